// CDeviceControlWnd: hosting a device control and the call forms its wrappers use.
#include "devices/CDeviceControlWnd.h"

#include <platform/window.h>

using namespace platform;

BOOL CDeviceControlWnd::CreateHosted(REFCLSID clsid, const char* windowName, const RECT& rect, HWND parent, UINT id,
                                     bool visible) {
    // Returns before the title is set, since without a control there is no window to name.
    if (!CreateControl(clsid, parent, rect, id, visible)) return FALSE;
    // A null name becomes an empty title.
    SetWindowText(GetSafeHwnd(), windowName ? windowName : "");
    return TRUE;
}

// The id must name a member that returns an I4, because the variant type is fixed here. A failed
// call leaves by exception, so the 0 is only a starting value.
LONG CDeviceControlWnd::CallMethod(DISPID id) {
    LONG result = 0;
    InvokeHelper(id, DISPATCH_METHOD, VT_I4, &result);
    return result;
}

LONG CDeviceControlWnd::GetLong(DISPID id) {
    LONG result = 0;
    GetProperty(id, VT_I4, &result);
    return result;
}

double CDeviceControlWnd::GetDouble(DISPID id) {
    double result = 0;
    GetProperty(id, VT_R8, &result);
    return result;
}

std::string CDeviceControlWnd::GetText(DISPID id) {
    std::string result;
    GetProperty(id, VT_BSTR, &result);
    return result;
}
