// CDeviceControlWnd: what the two control wrappers share, a window that hosts one device
// control by its class id and calls its methods and properties by dispatch id. Deleting
// the wrapper destroys its window, which releases the hosted control. A failed dispatch call
// raises platform::ComException to the caller.
#pragma once

#include <string>

#include <platform/com.h>
#include <platform/controlhost.h>
#include <platform/types.h>

class CDeviceControlWnd : public platform::ControlHost {
protected:
    // Hosts the control as a child window of parent (hidden unless visible) with the given
    // window name and control id. FALSE when the control cannot be created.
    platform::BOOL CreateHosted(platform::REFCLSID clsid, const char* windowName, const platform::RECT& rect,
                                platform::HWND parent, platform::UINT id, bool visible);

    // A method without arguments that returns an I4.
    platform::LONG CallMethod(platform::DISPID id);
    // Property gets.
    platform::LONG GetLong(platform::DISPID id);
    double GetDouble(platform::DISPID id);
    std::string GetText(platform::DISPID id);
};
