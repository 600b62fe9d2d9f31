// The simulated weighing module behind the weighing-module control (libDrvKV.so): the state
// that tests and the simulator panel set and read, and the module's own error codes.
//
// The module and its serial link are one per process: every control instance talks to the
// same simulated module, and the port and rate the driver last set are kept for the next
// instance. Callers never link libDrvKV.so: the functions below find its exports through
// LoadLibrary("DrvKV.dll"), so a test reaches the same library (and the same state) as the
// control that the host creates by its class id.
//
//   standins::weighing::UpdateModule([](ModuleState& s) { s.load = 1.25; s.stable = false; });
//   ModuleState now = standins::weighing::GetModuleState();
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/com.h"
#include "platform/library.h"
#include "platform/types.h"

namespace standins::weighing {

using platform::DISPID;
using platform::LONG;
using platform::WORD;

// The control's class id.
constexpr platform::CLSID CLSID_WeighingModule =
    platform::MakeGuid(0xB432A339, 0x3F9D, 0x46C0, 0xBB, 0xBE, 0x02, 0xDA, 0x74, 0x46, 0x9C, 0x9B);
// The library's Windows name (LoadLibrary and scale-regsvr find libDrvKV.so by it).
constexpr const char* kLibraryName = "DrvKV.dll";

// Dispatch ids of the control (its members have no names a host relies on).
enum : DISPID {
    kIdConnect = 1,
    kIdConnected = 12,
    kIdDriverVersionLS = 15,
    kIdDriverVersionMS = 16,
    kIdDeviceVersion = 25,
    kIdApplyBaudRate = 35,
    kIdZero = 38,
    kIdTare = 39,
    kIdPresetTare = 40,
    kIdReadWeight = 41,
    kIdTimeout = 55,
    kIdBaudRate = 56,
    kIdPortNumber = 57,
    kIdStatus = 62,
    kIdTareWeight = 63,
    kIdWeight = 64,
    kIdMaxWeight = 65,
    kIdReadLimits = 78,
    kIdCompleteConnect = 81,
    kIdLimitsOption = 84,
    kIdMinWeight = 90,
    kIdTareLimit = 92,
    kIdInterval1 = 98,
    kIdInterval2 = 99,
    kIdInterval3 = 100,
    kIdInterval4 = 101,
};

// Results of the module's commands: 0 done, else the module's error code.
enum ModuleError : LONG {
    kDone = 0,
    kNoAnswer = 1,          // not connected, or the module does not answer on this port and rate
    kBadParameter = 2,      // limits option other than 0, negative preset tare
    kNotStable = 3,         // zero or tare asked while the load moves
    kOutsideZeroRange = 4,  // zero asked with more than 2 % of the maximum on the pan
    kTareAboveLimit = 5,    // tare larger than the module's tare limit
    kModuleFault = 6,       // zero or tare asked during a measurement fault or an overload
};

// Commands whose failure a test can force (ModuleState::commandError).
enum class Command : int {
    Connect,
    ApplyBaudRate,
    Zero,
    Tare,
    PresetTare,
    ReadWeight,
    ReadLimits,
    CompleteConnect,
    Count,
};

// Bits of the status word the module reports with each reading.
enum StatusBit : int {
    kBitWeighable = 0,     // stable, no fault, and the net weight at least the minimum
    kBitAtZero = 1,        // the gross weight lies within a quarter of interval 1 around zero
    kBitNegative = 2,      // the net weight is below zero
    kBitTare = 3,          // a tare is in effect
    kBitStable = 4,        // the load does not move
    kBitZeroFault = 5,     // the automatic zero at power-on failed
    kBitOverload = 6,      // more than the maximum plus nine intervals on the pan
    kBitMeasureFault = 7,  // the measurement failed
    kBitAboveMax = 8,      // more than the maximum on the pan
};

constexpr int kTextSize = 64;

struct ModuleState {
    // The module.
    double load = 0;         // kilograms on the pan, counted from the power-on zero
    bool stable = true;      // the load does not move
    bool answering = true;   // false: the module is silent (switched off, cable out)
    LONG answerPort = 1;     // the module answers only at this port (1 to 4) ...
    LONG answerRate = 6;     // ... and this rate index (0 to 6)
    std::uint32_t forcedStatus = 0;  // bits added to every status word (faults, overload)
    double zero = 0;         // the zero point set by the last zeroing, kilograms of load
    double tare = 0;         // the tare in effect, kilograms
    double minWeight = 0.04;
    double maxWeight = 15.0;
    double tareLimit = 6.0;
    double interval[4] = {0.002, 0.005, 0, 0};
    LONG driverVersionMS = 0x00010002;   // the driver's version 1.2.3.4
    LONG driverVersionLS = 0x00030004;
    char deviceVersion[kTextSize] = "1.07";  // cp1251, NUL-terminated
    // A non-zero code makes that command fail with it (and do nothing).
    LONG commandError[static_cast<int>(Command::Count)] = {};
    // Calls of this dispatch id raise a dispatch exception; 0 for none.
    DISPID failingDispId = 0;

    // The serial link as the driver set it.
    LONG port = 1;
    LONG rate = 6;
    bool connected = false;
    LONG timeout = 0;        // the reply timeout the driver set, milliseconds
    LONG limitsOption = 0;

    int liveControls = 0;    // control instances alive (read only)
};

// One call that reached a control: its dispatch id, the kind (DISPATCH_METHOD, _PROPERTYGET,
// _PROPERTYPUT) and the numeric value of its first argument (0 when it has none).
struct CallRecord {
    DISPID id;
    WORD kind;
    double value;
};

}  // namespace standins::weighing

// The exports behind the functions below.
extern "C" {
void DrvKVSim_GetState(standins::weighing::ModuleState* state);
void DrvKVSim_SetState(const standins::weighing::ModuleState* state);
void DrvKVSim_Reset();
// Copies up to capacity records and returns how many it copied; with a null out, how many
// there are.
int DrvKVSim_GetCalls(standins::weighing::CallRecord* out, int capacity);
void DrvKVSim_ClearCalls();
void* DrvKVSim_OpenPanel();   // the panel's window (opened when needed), null without a GUI
void DrvKVSim_ClosePanel();
void* DrvKVSim_PanelWindow();  // null when closed
}

namespace standins::weighing {

namespace detail {
// The library loaded once for the process (it stays loaded, as the host keeps it too).
inline platform::HMODULE SimLibrary() {
    static platform::HMODULE module = platform::LoadLibrary(kLibraryName);
    if (!module) throw std::runtime_error("weighing-module stand-in: " + platform::LibraryLastError());
    return module;
}
template <class F>
F SimExport(const char* name) {
    F fn = platform::GetProc<F>(SimLibrary(), name);
    if (!fn) throw std::runtime_error(std::string("weighing-module stand-in lacks ") + name);
    return fn;
}
}  // namespace detail

inline ModuleState GetModuleState() {
    ModuleState state;
    detail::SimExport<decltype(&DrvKVSim_GetState)>("DrvKVSim_GetState")(&state);
    return state;
}
inline void SetModuleState(const ModuleState& state) {
    detail::SimExport<decltype(&DrvKVSim_SetState)>("DrvKVSim_SetState")(&state);
}
template <class F>
void UpdateModule(F&& change) {
    ModuleState state = GetModuleState();
    change(state);
    SetModuleState(state);
}
// The module as at power-on, the link unset, the call record empty.
inline void ResetModule() { detail::SimExport<decltype(&DrvKVSim_Reset)>("DrvKVSim_Reset")(); }

inline std::vector<CallRecord> ModuleCalls() {
    auto get = detail::SimExport<decltype(&DrvKVSim_GetCalls)>("DrvKVSim_GetCalls");
    std::vector<CallRecord> calls(static_cast<std::size_t>(get(nullptr, 0)));
    calls.resize(static_cast<std::size_t>(get(calls.data(), static_cast<int>(calls.size()))));
    return calls;
}
inline void ClearModuleCalls() { detail::SimExport<decltype(&DrvKVSim_ClearCalls)>("DrvKVSim_ClearCalls")(); }

inline platform::HWND OpenSimulatorPanel() {
    return static_cast<platform::HWND>(detail::SimExport<decltype(&DrvKVSim_OpenPanel)>("DrvKVSim_OpenPanel")());
}
inline void CloseSimulatorPanel() { detail::SimExport<decltype(&DrvKVSim_ClosePanel)>("DrvKVSim_ClosePanel")(); }
inline platform::HWND SimulatorPanelWindow() {
    return static_cast<platform::HWND>(detail::SimExport<decltype(&DrvKVSim_PanelWindow)>("DrvKVSim_PanelWindow")());
}

}  // namespace standins::weighing
