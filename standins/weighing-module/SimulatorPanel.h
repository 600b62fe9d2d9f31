// The simulator panel: a small window with which a person weighs on the simulated module
// (load, stability, overload, faults), sees what the module reports, and presses the four
// keys of the scale keyboard (zero, tare, feed, print) through the keyboard stand-in.
//
// A host gets it when the environment variable SCALE_SIMULATOR_PANEL is set to anything but
// "" or "0": the first weighing-module control of the process opens it, and it closes when
// the last control goes. Tests open and close it through WeighingModuleSim.h. A person drags
// it by its title bar and folds it to that bar; it comes back where it was left, folded or
// not (SimulatorPanelPlace.h).
#pragma once

#include <string>

#include "WeighingModuleSim.h"

#include "platform/types.h"

namespace standins::weighing {

// Control ids of the panel's template (res/SimulatorPanel.rc).
enum : int {
    kPanelDialog = 100,
    kPanelLoad = 1001,
    kPanelStable = 1002,
    kPanelOverload = 1003,
    kPanelZeroFault = 1004,
    kPanelMeasureFault = 1005,
    kPanelSilent = 1006,
    kPanelReadings = 1007,
    kPanelKeyZero = 1011,     // key function 1
    kPanelKeyTare = 1012,     // 2
    kPanelKeyFeed = 1014,     // 4
    kPanelKeyPrint = 1015,    // 5
    kPanelTitle = 1020,       // the title bar: a press drags the panel
    kPanelFold = 1021,        // folds the panel to its title bar and opens it again
};

// The title bar's height: a folded panel is that high.
constexpr int kPanelTitleHeight = 28;

class SimulatorPanel {
public:
    // Opens the panel when SCALE_SIMULATOR_PANEL asks for it and a GUI runs on this thread.
    static void OpenWhenAsked();
    // Opens it (once); null when there is no GUI on this thread.
    static platform::HWND Open();
    static void Close();
    static platform::HWND Window();   // null while closed

    // What the panel shows of the module (cp1251): net and tare, the link, the status bits.
    static std::string ReadingsText(const ModuleState& state);
    // A load typed by a person ("1,25" or "1.25"); false when it is not a number.
    static bool ParseLoad(const std::string& text, double* load);
};

}  // namespace standins::weighing
