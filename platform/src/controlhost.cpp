// Hosting a control: creation in a child window, calls by dispatch id with the variant
// conversions of the wrapper's types, and the event sink that routes events to handlers.
#include "platform/controlhost.h"

#include "platform/comserver.h"
#include "platform/window.h"

namespace platform {
namespace {

std::string IdText(DISPID id) { return "dispatch id " + std::to_string(id); }

// The host's sink: IDispatch whose Invoke runs the host's handler of the event's id.
class HostEventSink final : public ComObject<IDispatch> {
public:
    explicit HostEventSink(ControlHost* host) : ComObject<IDispatch>(nullptr), host_(host) {}
    // Called by DisconnectEvents. A control that keeps its reference to the sink can go on firing:
    // Invoke then answers S_OK and drops the event.
    void Detach() { host_ = nullptr; }

    // The sink offers neither type information nor names; events reach it by id alone.
    HRESULT GetTypeInfoCount(UINT* count) override {
        if (!count) return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
        if (info) *info = nullptr;
        return DISP_E_BADINDEX;
    }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return DISP_E_UNKNOWNNAME; }
    HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                   UINT*) override {
        if (result) VariantInit(result);
        if (!host_) return S_OK;   // the host is gone; the event has no one to reach
        // Stands in for a missing argument list, so handlers see a count of 0.
        DISPPARAMS none{nullptr, nullptr, 0, 0};
        try {
            host_->DispatchEvent(id, params ? params : &none);   // events without a handler are ignored
            return S_OK;
        } catch (const std::exception& e) {
            // A handler's failure goes back to the control that fired the event.
            if (exception) {
                *exception = EXCEPINFO{};
                exception->scode = E_FAIL;
                // By COM's rules the receiver of the EXCEPINFO frees this string.
                exception->bstrDescription = BstrFromCp1251(e.what());
            }
            return DISP_E_EXCEPTION;
        }
    }

private:
    // Not owned; null once the sink is detached.
    ControlHost* host_;
};

// Only the type tag is set here; the caller must fill the union member that goes with vt.
VARIANT ValueOf(VARTYPE vt) {
    VARIANT v;
    VariantInit(&v);
    v.vt = vt;
    return v;
}

// Stores a result already converted to vtRet where the wrapper's pointer expects it.
void StoreResult(VARIANT& result, VARTYPE vtRet, void* pvRet) {
    // pvRet must point to exactly the type its case writes, for instance a std::string for VT_BSTR
    // and a four-byte BOOL, not a bool, for VT_BOOL. A smaller target would have its neighbours
    // overwritten.
    switch (vtRet) {
        case VT_I2: *static_cast<SHORT*>(pvRet) = result.iVal; break;
        case VT_I4: *static_cast<LONG*>(pvRet) = result.lVal; break;
        case VT_R4: *static_cast<float*>(pvRet) = result.fltVal; break;
        case VT_R8: *static_cast<double*>(pvRet) = result.dblVal; break;
        case VT_DATE: *static_cast<double*>(pvRet) = result.date; break;
        // VARIANT_TRUE is -1; callers get the plain TRUE, 1.
        case VT_BOOL: *static_cast<BOOL*>(pvRet) = result.boolVal ? TRUE : FALSE; break;
        case VT_BSTR: *static_cast<std::string*>(pvRet) = Cp1251FromBstr(result.bstrVal); break;
        case VT_DISPATCH:
            *static_cast<IDispatch**>(pvRet) = result.pdispVal;   // the reference passes to the caller
            // Marked empty so that the VariantClear below does not release the pointer just handed
            // over.
            result.vt = VT_EMPTY;
            break;
        case VT_UNKNOWN:
            *static_cast<IUnknown**>(pvRet) = result.punkVal;
            result.vt = VT_EMPTY;
            break;
        // A type without a case leaves the caller's variable as it was.
        default: break;
    }
    VariantClear(&result);
}

void FreeException(EXCEPINFO& info) {
    // A server may put off filling in the strings until this call, so it comes before they are
    // freed.
    if (info.pfnDeferredFillIn) info.pfnDeferredFillIn(&info);
    SysFreeString(info.bstrSource);
    SysFreeString(info.bstrDescription);
    SysFreeString(info.bstrHelpFile);
    info = EXCEPINFO{};
}

}  // namespace

// ---------------------------------------------------------------------------------------

ComException::ComException(HRESULT hr, const std::string& text, SCODE serverCode, std::string description)
    : std::runtime_error(text + ": " + HResultName(hr) + (description.empty() ? "" : " (" + description + ")")),
      hr_(hr), serverCode_(serverCode), description_(std::move(description)) {}

UINT EventArgs::Count() const { return params_ ? params_->cArgs : 0; }

const VARIANT& EventArgs::operator[](UINT i) const {
    if (i >= Count()) throw ComException(DISP_E_BADINDEX, "event argument " + std::to_string(i));
    // COM stores arguments last first: with three of them, index 0 reads rgvarg[2] and index 2
    // reads rgvarg[0]. The check above also covers an event without params, whose count is 0.
    return params_->rgvarg[Count() - 1 - i];
}

namespace {
// Converts into a fresh VARIANT that the caller owns; the control's own argument stays untouched.
// Numbers and booleans hold nothing to free, so only Text has to clear its copy.
VARIANT Converted(const VARIANT& v, VARTYPE vt, UINT i) {
    VARIANT out;
    VariantInit(&out);
    HRESULT hr = VariantChangeType(&out, &v, 0, vt);
    // Every failed conversion is reported as a type mismatch, a number too large for vt included.
    if (FAILED(hr)) throw ComException(DISP_E_TYPEMISMATCH, "event argument " + std::to_string(i));
    return out;
}
}  // namespace

LONG EventArgs::Long(UINT i) const { return Converted((*this)[i], VT_I4, i).lVal; }

double EventArgs::Double(UINT i) const { return Converted((*this)[i], VT_R8, i).dblVal; }

bool EventArgs::Bool(UINT i) const { return Converted((*this)[i], VT_BOOL, i).boolVal != 0; }

std::string EventArgs::Text(UINT i) const {
    VARIANT v = Converted((*this)[i], VT_BSTR, i);
    std::string text = Cp1251FromBstr(v.bstrVal);
    VariantClear(&v);
    return text;
}

// ---------------------------------------------------------------------------------------

namespace detail {
// The by-value overloads leave a.value owning what it holds until InvokeArgs clears it.
void MakeArg(InvokeArg& a, LONG v) { a.value = MakeVariantI4(v); }
void MakeArg(InvokeArg& a, short v) {
    a.value = ValueOf(VT_I2);
    a.value.iVal = v;
}
void MakeArg(InvokeArg& a, float v) {
    a.value = ValueOf(VT_R4);
    a.value.fltVal = v;
}
void MakeArg(InvokeArg& a, double v) { a.value = MakeVariantR8(v); }
void MakeArg(InvokeArg& a, bool v) { a.value = MakeVariantBool(v); }
void MakeArg(InvokeArg& a, ComDate v) { a.value = MakeVariantDate(v.value); }
void MakeArg(InvokeArg& a, const char* v) { a.value = MakeVariantBstr(v ? v : ""); }
void MakeArg(InvokeArg& a, const std::string& v) { a.value = MakeVariantBstr(v); }
void MakeArg(InvokeArg& a, std::string_view v) { a.value = MakeVariantBstr(v); }
void MakeArg(InvokeArg& a, IDispatch* v) {
    a.value = ValueOf(VT_DISPATCH);
    a.value.pdispVal = v;
    // Balances the release that VariantClear does after the call.
    if (v) v->AddRef();
}
void MakeArg(InvokeArg& a, const VARIANT& v) {
    VariantInit(&a.value);
    HRESULT hr = VariantCopy(&a.value, &v);
    if (FAILED(hr)) throw ComException(hr, "argument variant");
}
// The control writes straight into *v, so v must stay valid until the call returns. Clearing a
// VT_BYREF variant frees nothing.
void MakeArg(InvokeArg& a, LONG* v) {
    a.value = ValueOf(VT_BYREF | VT_I4);
    a.value.plVal = v;
}
void MakeArg(InvokeArg& a, double* v) {
    a.value = ValueOf(VT_BYREF | VT_R8);
    a.value.pdblVal = v;
}
// The text travels both ways: the control may replace the BSTR in byrefText, and InvokeArgs copies
// it back to *v. The variant points into a itself, so a must not be moved or copied between here
// and the call, as a growing vector would do.
void MakeArg(InvokeArg& a, std::string* v) {
    a.byrefText = BstrFromCp1251(*v);
    a.textOut = v;
    a.value = ValueOf(VT_BYREF | VT_BSTR);
    a.value.pbstrVal = &a.byrefText;
}
}  // namespace detail

// ---------------------------------------------------------------------------------------

ControlHost::ControlHost() = default;

// The window procedure captures this, so the window has to go before the host does.
ControlHost::~ControlHost() { DestroyControl(); }

bool ControlHost::Fail(HRESULT hr, std::string text) {
    lastError_ = hr;
    lastErrorText_ = std::move(text);
    return false;
}

// Works in the order object, window, events. A failure in a later step undoes the earlier ones
// through DestroyControl and leaves the reason in lastError_ and lastErrorText_. Calling it while
// a control is hosted fails and leaves that control alone.
bool ControlHost::CreateControl(REFCLSID clsid, HWND parent, const RECT& rect, UINT id, bool visible) {
    if (IsCreated()) return Fail(E_UNEXPECTED, "a control is already hosted here");
    lastError_ = S_OK;
    lastErrorText_.clear();
    HRESULT hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                                  reinterpret_cast<void**>(&dispatch_));
    if (FAILED(hr)) {
        dispatch_ = nullptr;
        return Fail(hr, ComLastError());
    }
    const DWORD style = visible ? DWORD{WS_VISIBLE} : DWORD{0};
    // The control goes with its window, also when a parent's destruction takes the window.
    auto proc = [this](HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) -> LRESULT {
        // window_ is assigned only after CreateChildWindow returns, and ReleaseControl resets it,
        // so the default handling below has to use hwnd.
        if (msg == WM_DESTROY && hwnd == window_) ReleaseControl();
        return DefWindowProc(hwnd, msg, wParam, lParam);
    };
    window_ = IsWindow(parent) ? CreateChildWindow(parent, rect, proc, style, id) : nullptr;
    if (!window_) {
        DestroyControl();
        return Fail(E_HANDLE, "class " + GuidToString(clsid) + ": no parent window for the control");
    }
    id_ = id;
    hr = ConnectEvents();
    if (FAILED(hr)) {
        DestroyControl();
        return Fail(hr, "class " + GuidToString(clsid) + ": the control refuses the event sink");
    }
    return true;
}

HRESULT ControlHost::ConnectEvents() {
    HRESULT hr = dispatch_->QueryInterface(IID_IEventSource, reinterpret_cast<void**>(&eventSource_));
    if (FAILED(hr)) {
        eventSource_ = nullptr;   // a control without events
        return S_OK;
    }
    auto* sink = new HostEventSink(this);
    sink->AddRef();
    sink_ = sink;
    // When Advise fails, the source and the sink stay set here; CreateControl then cleans them up
    // through DestroyControl.
    return eventSource_->Advise(sink_, &cookie_);
}

void ControlHost::DisconnectEvents() {
    if (eventSource_) {
        // A cookie of 0 means that no connection was made.
        if (cookie_) eventSource_->Unadvise(cookie_);
        eventSource_->Release();
    }
    eventSource_ = nullptr;
    cookie_ = 0;
    if (sink_) {
        // The cast holds because ConnectEvents is where sink_ gets its object, a HostEventSink.
        // Detach must precede Release, which may delete the sink.
        static_cast<HostEventSink*>(sink_)->Detach();   // the control may still hold it
        sink_->Release();
        sink_ = nullptr;
    }
}

// Can run twice in a row, since each pointer is nulled once released. Events are cut off first, so
// whatever the control fires on its way out no longer reaches the host.
void ControlHost::ReleaseControl() {
    DisconnectEvents();
    if (dispatch_) dispatch_->Release();
    dispatch_ = nullptr;
    window_ = nullptr;
    id_ = 0;
}

void ControlHost::DestroyControl() {
    if (window_ && IsWindow(window_)) DestroyWindow(window_);   // releases the control on WM_DESTROY
    // Needed when there is no window, as after a failed creation; after WM_DESTROY it finds
    // nothing left to do.
    ReleaseControl();
}

// Uses up the values in args: they are cleared whether the call succeeds or throws ComException,
// so a caller cannot send the same vector again.
void ControlHost::InvokeArgs(DISPID id, WORD flags, VARTYPE vtRet, void* pvRet, std::vector<InvokeArg>& args) {
    std::vector<VARIANT> reversed;
    // Arguments a, b, c go out as c, b, a, the order EventArgs undoes for events. These are
    // shallow copies; args still owns the contents, so reversed is never cleared.
    for (auto it = args.rbegin(); it != args.rend(); ++it) reversed.push_back(it->value);
    // IDispatch wants the new value of a property passed as a named argument with this id.
    DISPID putId = DISPID_PROPERTYPUT;
    bool put = (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
    DISPPARAMS params{reversed.empty() ? nullptr : reversed.data(), put ? &putId : nullptr,
                      static_cast<UINT>(reversed.size()), put ? 1u : 0u};
    VARIANT result;
    VariantInit(&result);
    EXCEPINFO exception{};
    UINT argError = 0;
    HRESULT hr = dispatch_ ? dispatch_->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params,
                                               vtRet == VT_EMPTY ? nullptr : &result, &exception, &argError)
                           : E_UNEXPECTED;
    // Done before hr is looked at, so that a failed call leaks nothing. Text arguments are copied
    // back even then.
    for (InvokeArg& a : args) {
        if (a.textOut) *a.textOut = Cp1251FromBstr(a.byrefText);
        SysFreeString(a.byrefText);
        a.byrefText = nullptr;
        VariantClear(&a.value);
    }
    if (FAILED(hr)) {
        VariantClear(&result);
        std::string description = Cp1251FromBstr(exception.bstrDescription);
        // scode means something only when the control reported an exception of its own.
        SCODE code = hr == DISP_E_EXCEPTION ? exception.scode : 0;
        FreeException(exception);
        throw ComException(hr, dispatch_ ? IdText(id) + " failed" : "no control is hosted", code, description);
    }
    FreeException(exception);
    if (vtRet == VT_EMPTY) return;
    if (!pvRet) {
        VariantClear(&result);
        return;
    }
    // Handed over unconverted; the caller now owns the VARIANT and has to clear it.
    if (vtRet == VT_VARIANT) {
        *static_cast<VARIANT*>(pvRet) = result;
        return;
    }
    // Converts in place: a control that answers VT_I2 7 where VT_I4 is wanted yields the LONG 7.
    hr = VariantChangeType(&result, &result, 0, vtRet);
    if (FAILED(hr)) {
        VARTYPE got = result.vt;
        VariantClear(&result);
        throw ComException(DISP_E_TYPEMISMATCH,
                           IdText(id) + " returned type " + std::to_string(got) + ", not " + std::to_string(vtRet));
    }
    StoreResult(result, vtRet, pvRet);
}

void ControlHost::GetProperty(DISPID id, VARTYPE vtProp, void* pvProp) {
    std::vector<InvokeArg> none;
    InvokeArgs(id, DISPATCH_PROPERTYGET, vtProp, pvProp, none);
}

// args must hold at least the value, in args[0]. It is converted to the property's type before the
// call; a by-reference value goes as it is.
void ControlHost::SetPropertyArg(DISPID id, VARTYPE vtProp, std::vector<InvokeArg>& args) {
    VARIANT& value = args[0].value;
    if (value.vt != vtProp && !(value.vt & VT_BYREF)) {
        VARTYPE given = value.vt;
        HRESULT hr = VariantChangeType(&value, &value, 0, vtProp);
        if (FAILED(hr)) {
            // InvokeArgs, which normally clears the values, is not reached on this path.
            VariantClear(&value);
            throw ComException(DISP_E_TYPEMISMATCH, IdText(id) + ": a value of type " + std::to_string(given) +
                                                        " does not convert to " + std::to_string(vtProp));
        }
    }
    InvokeArgs(id, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, args);
}

// A second handler for the same id replaces the first, and an empty one counts as none.
void ControlHost::SetEventHandler(DISPID id, EventHandler handler) { handlers_[id] = std::move(handler); }

void ControlHost::RemoveEventHandler(DISPID id) { handlers_.erase(id); }

// Runs on the control's own argument list, so a handler must not keep its EventArgs after
// returning. What the handler throws passes through here to the sink's Invoke.
bool ControlHost::DispatchEvent(DISPID id, const DISPPARAMS* params) {
    auto it = handlers_.find(id);
    if (it == handlers_.end() || !it->second) return false;
    EventHandler handler = it->second;   // the handler may replace itself
    handler(EventArgs(params));
    return true;
}

}  // namespace platform
