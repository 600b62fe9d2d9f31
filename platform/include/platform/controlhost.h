// Hosting a COM control in a window, the way a class-library window hosts an ActiveX
// control: the wrapper creates the control by its class id as a child of a host window,
// keeps its IDispatch, and calls it by dispatch id.
//
//   class CCreateLabel : public platform::ControlHost { ... };
//   CCreateLabel label;
//   if (!label.CreateControl(CLSID_CreateLabel, mainWindow, {0, 0, 0, 0}, 102)) ...
//   LONG res = 0;
//   label.InvokeHelper(2, DISPATCH_METHOD, VT_I4, &res, "c:\\Labels\\a.lpr");
//   label.SetProperty(8, VT_R8, 1.25);
//
// Arguments of InvokeHelper go by their C++ type:
//   int/LONG -> VT_I4, short -> VT_I2, float -> VT_R4, double -> VT_R8, bool -> VT_BOOL,
//   ComDate{d} -> VT_DATE, const char* / std::string / std::string_view (cp1251) -> VT_BSTR,
//   IDispatch* -> VT_DISPATCH, const VARIANT& -> as it is,
//   LONG* -> VT_BYREF|VT_I4, double* -> VT_BYREF|VT_R8,
//   std::string* -> VT_BYREF|VT_BSTR (cp1251 in and out).
// The result goes to pvRet by vtRet:
//   VT_EMPTY: none (pvRet may be null); VT_I2: SHORT*; VT_I4: LONG*; VT_R4: float*;
//   VT_R8 and VT_DATE: double*; VT_BOOL: BOOL* (TRUE/FALSE); VT_BSTR: std::string* (cp1251);
//   VT_DISPATCH: IDispatch** (a new reference); VT_VARIANT: VARIANT* (the caller clears it).
// A failed HRESULT, or a result that does not convert to vtRet, raises ComException.
//
// Events: SetEventHandler(dispid, handler). When the control offers IEventSource, the host
// hands it a sink at creation; each event the control fires by dispatch id reaches the
// handler of that id on the caller's thread; events without a handler are ignored. A
// handler that throws answers the control's call with DISP_E_EXCEPTION (the exception does
// not unwind through the control).
#pragma once

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com.h"
#include "platform/types.h"

namespace platform {

// The one exception of failed dispatch calls.
class ComException : public std::runtime_error {
public:
    // text: what failed (cp1251); serverCode and description: from EXCEPINFO when the
    // control reported DISP_E_EXCEPTION.
    ComException(HRESULT hr, const std::string& text, SCODE serverCode = 0, std::string description = {});
    HRESULT Error() const { return hr_; }
    SCODE ServerCode() const { return serverCode_; }
    const std::string& Description() const { return description_; }

private:
    HRESULT hr_;
    SCODE serverCode_;
    std::string description_;
};

// Marks a DATE argument (DATE and double are one C++ type).
struct ComDate {
    DATE value;
};

// The arguments of one event, in natural order (argument 0 is the first).
class EventArgs {
public:
    explicit EventArgs(const DISPPARAMS* params) : params_(params) {}
    UINT Count() const;
    const VARIANT& operator[](UINT i) const;   // as sent (VT_BYREF possible)
    // Converted values; ComException(DISP_E_BADINDEX / DISP_E_TYPEMISMATCH) otherwise.
    LONG Long(UINT i) const;
    double Double(UINT i) const;
    bool Bool(UINT i) const;
    std::string Text(UINT i) const;   // cp1251

private:
    const DISPPARAMS* params_;
};

using EventHandler = std::function<void(const EventArgs&)>;

// One argument of InvokeHelper on its way to the control.
struct InvokeArg {
    VARIANT value{};                  // owned: cleared after the call (never what VT_BYREF points at)
    BSTR byrefText = nullptr;         // the BSTR behind VT_BYREF|VT_BSTR
    std::string* textOut = nullptr;   // where that BSTR goes back as cp1251
};

namespace detail {
void MakeArg(InvokeArg& a, LONG v);
void MakeArg(InvokeArg& a, short v);
void MakeArg(InvokeArg& a, float v);
void MakeArg(InvokeArg& a, double v);
void MakeArg(InvokeArg& a, bool v);
void MakeArg(InvokeArg& a, ComDate v);
void MakeArg(InvokeArg& a, const char* v);
void MakeArg(InvokeArg& a, const std::string& v);
void MakeArg(InvokeArg& a, std::string_view v);
void MakeArg(InvokeArg& a, IDispatch* v);
void MakeArg(InvokeArg& a, const VARIANT& v);
void MakeArg(InvokeArg& a, LONG* v);
void MakeArg(InvokeArg& a, double* v);
void MakeArg(InvokeArg& a, std::string* v);
}  // namespace detail

class ControlHost {
public:
    ControlHost();
    virtual ~ControlHost();   // DestroyControl()
    ControlHost(const ControlHost&) = delete;
    ControlHost& operator=(const ControlHost&) = delete;

    // Creates the control of class clsid (CoCreateInstance, IDispatch) in a new child window
    // of parent at rect with control id id. False on failure, with LastError() the HRESULT
    // and LastErrorText() the reason; nothing is left behind then. A second call while a
    // control exists fails with E_UNEXPECTED.
    bool CreateControl(REFCLSID clsid, HWND parent, const RECT& rect, UINT id, bool visible = false);
    // Unadvises the event sink, releases the control and destroys the child window. The
    // control is also released when its window is destroyed otherwise (with its parent).
    void DestroyControl();

    bool IsCreated() const { return dispatch_ != nullptr; }
    HWND GetSafeHwnd() const { return window_; }
    UINT GetDlgCtrlID() const { return id_; }
    // The control's IDispatch (no new reference), 0 when none.
    IDispatch* GetControlDispatch() const { return dispatch_; }
    HRESULT LastError() const { return lastError_; }
    const std::string& LastErrorText() const { return lastErrorText_; }

    template <class... A>
    void InvokeHelper(DISPID id, WORD flags, VARTYPE vtRet, void* pvRet, A&&... args) {
        std::vector<InvokeArg> list(sizeof...(A));
        std::size_t i = 0;
        ((detail::MakeArg(list[i++], std::forward<A>(args))), ...);
        InvokeArgs(id, flags, vtRet, pvRet, list);
    }
    void GetProperty(DISPID id, VARTYPE vtProp, void* pvProp);
    // The value goes as its C++ type (above) converted to vtProp.
    template <class T>
    void SetProperty(DISPID id, VARTYPE vtProp, T&& value) {
        std::vector<InvokeArg> list(1);
        detail::MakeArg(list[0], std::forward<T>(value));
        SetPropertyArg(id, vtProp, list);
    }

    void SetEventHandler(DISPID id, EventHandler handler);
    void RemoveEventHandler(DISPID id);
    // Runs the handler of an event (what the sink calls); false when there is none.
    bool DispatchEvent(DISPID id, const DISPPARAMS* params);

    // The core of every call: arguments in natural order; frees them afterwards.
    void InvokeArgs(DISPID id, WORD flags, VARTYPE vtRet, void* pvRet, std::vector<InvokeArg>& args);

private:
    void SetPropertyArg(DISPID id, VARTYPE vtProp, std::vector<InvokeArg>& args);
    bool Fail(HRESULT hr, std::string text);
    void ReleaseControl();
    HRESULT ConnectEvents();
    void DisconnectEvents();

    HWND window_ = nullptr;
    UINT id_ = 0;
    IDispatch* dispatch_ = nullptr;
    IDispatch* sink_ = nullptr;          // our sink object, alive while connected
    IEventSource* eventSource_ = nullptr;
    DWORD cookie_ = 0;
    HRESULT lastError_ = S_OK;
    std::string lastErrorText_;
    std::map<DISPID, EventHandler> handlers_;
};

}  // namespace platform
