// CDrvKV: the window that hosts the weighing-module driver control and calls it by
// dispatch id. The control has no type library and no member names; the names below are
// the wrapper's. Only CZRDriver uses it.
//
// A failed dispatch call raises platform::ComException to the caller; the wrapper catches
// nothing (CZRDriver turns every such failure into the failure code of its operation).
#pragma once

#include <string>

#include "devices/CDeviceControlWnd.h"

#include <platform/com.h>
#include <platform/types.h>

// Class id of the weighing-module driver control.
inline constexpr platform::CLSID CLSID_DrvKV =
    platform::MakeGuid(0xB432A339, 0x3F9D, 0x46C0, 0xBB, 0xBE, 0x02, 0xDA, 0x74, 0x46, 0x9C, 0x9B);

class CDrvKV : public CDeviceControlWnd {
public:
    // Hosts the control as a child window of parent (hidden unless visible) with the given
    // window name and control id; deleting the wrapper destroys the window and releases the
    // control. FALSE when the control cannot be created.
    platform::BOOL Create(const char* windowName, const platform::RECT& rect, platform::HWND parent,
                          platform::UINT id, bool visible = false);

    // Methods: 0 = done, else the module's error code.
    platform::LONG Connect();          // on the port and rate set
    platform::LONG ApplyBaudRate();    // puts the rate index just set into effect
    platform::LONG Zero();
    platform::LONG Tare();             // the current load becomes the tare
    platform::LONG PresetTare();       // the tare set with SetTareWeight
    platform::LONG ReadWeight();       // fetches weight, tare and status
    platform::LONG ReadLimits();       // fetches the metrological values
    platform::LONG CompleteConnect();  // once after every successful connection

    // Properties.
    platform::BOOL GetConnected();
    platform::LONG GetDriverVersionLS();
    platform::LONG GetDriverVersionMS();
    std::string GetDeviceVersion();
    void SetTimeout(platform::LONG milliseconds);
    platform::LONG GetBaudRate();              // rate index 0 to 6
    void SetBaudRate(platform::LONG rateIndex);
    void SetPortNumber(platform::LONG port);   // serial port 1 to 4
    platform::LONG GetStatus();                // status word, bits 0 to 8
    double GetTareWeight();                    // kilograms
    void SetTareWeight(double kilograms);
    double GetWeight();                        // kilograms
    double GetMaxWeight();
    void SetLimitsOption(platform::LONG option);
    double GetMinWeight();
    double GetTareLimit();
    double GetInterval1();
    double GetInterval2();
    double GetInterval3();
    double GetInterval4();
};
