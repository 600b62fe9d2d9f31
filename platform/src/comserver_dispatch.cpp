// Server side of IDispatch: the dispatch table, argument access and the mapping of a
// member's failure to DISP_E_EXCEPTION with EXCEPINFO.
#include "platform/comserver.h"

namespace platform {
namespace {

// Carries an automation call to a server object: Invoke checks the call, Find picks the table row,
// and the row's function reads its arguments through a DispatchCall. A failure goes back unchanged
// unless the call reports that the member ran; then it becomes DISP_E_EXCEPTION with an EXCEPINFO.
// The description for that travels in this per-thread string, so SetComErrorText must be called on
// the thread that runs the member, before it returns.
thread_local std::string t_errorText;

bool EqualNoCase(std::u16string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char16_t x = a[i];
        char y = b[i];
        if (x >= u'A' && x <= u'Z') x = static_cast<char16_t>(x - u'A' + u'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        // Only ASCII letters are folded. The unsigned cast keeps a byte above 127 from turning
        // negative where char is signed.
        if (x != static_cast<unsigned char>(y)) return false;
    }
    return true;
}

void FillException(EXCEPINFO* info, const char* source, HRESULT code, const std::string& text) {
    if (!info) return;
    *info = EXCEPINFO{};
    info->scode = code;
    info->bstrSource = BstrFromCp1251(source ? source : "");
    info->bstrDescription = BstrFromCp1251(text.empty() ? HResultName(code) : text);
}

}  // namespace

void SetComErrorText(std::string_view cp1251) { t_errorText = std::string(cp1251); }

std::string TakeComErrorText() {
    std::string text = std::move(t_errorText);
    // A moved-from string has an unspecified value, so this clear ensures that a text is reported
    // once.
    t_errorText.clear();
    return text;
}

namespace detail {
void ClearSlots(VARIANT* slots, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) VariantClear(&slots[i]);
}
}  // namespace detail

DispatchCall::DispatchCall(DISPPARAMS* params, VARIANT* result) : params_(params), result_(result) {
    VariantInit(&scratch_);
    // A caller that wants no result still gets a valid target for the member to write to; the
    // destructor clears that one and leaves a caller's own result alone.
    if (!result_) result_ = &scratch_;
}

DispatchCall::~DispatchCall() { VariantClear(&scratch_); }

UINT DispatchCall::Count() const { return params_ ? params_->cArgs : 0; }

HRESULT DispatchCall::Arg(UINT i, VARTYPE vt, VARIANT* converted) {
    if (i >= Count()) return DISP_E_BADPARAMCOUNT;
    // rgvarg holds the arguments last first, while i counts from the left: with three arguments, i
    // = 0 reads index 2. argError_ keeps the index into rgvarg.
    UINT index = Count() - 1 - i;
    HRESULT hr = VariantChangeType(converted, &params_->rgvarg[index], 0, vt);
    if (FAILED(hr)) {
        argError_ = index;
        return DISP_E_TYPEMISMATCH;
    }
    return S_OK;
}

HRESULT DispatchCall::ByRef(UINT i, VARTYPE vt, void** target) {
    if (i >= Count()) return DISP_E_BADPARAMCOUNT;
    UINT index = Count() - 1 - i;
    const VARIANT& arg = params_->rgvarg[index];
    // Nothing is converted here, since the member writes through the pointer: for VT_I4 the
    // argument must be exactly VT_BYREF | VT_I4.
    if (arg.vt != (VT_BYREF | vt) || !arg.byref) {
        argError_ = index;
        return DISP_E_TYPEMISMATCH;
    }
    *target = arg.byref;
    return S_OK;
}

DispatchTableBase::DispatchTableBase(std::vector<DispatchEntryBase> entries) : entries_(std::move(entries)) {}

const DispatchEntryBase* DispatchTableBase::Find(DISPID id, WORD flags) const {
    // A put is only a put; a caller asking for "method or get" (as script hosts do) gets
    // the method when there is one, else the get.
    const WORD order[] = {DISPATCH_PROPERTYPUT, DISPATCH_METHOD, DISPATCH_PROPERTYGET};
    WORD wanted = flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF) ? DISPATCH_PROPERTYPUT : flags;
    for (WORD kind : order) {
        if (!(wanted & kind)) continue;
        for (const DispatchEntryBase& e : entries_)
            if (e.id == id && e.kind == kind) return &e;
    }
    return nullptr;
}

HRESULT DispatchTableBase::IdsOfNames(LPOLESTR* names, UINT count, DISPID* ids) const {
    if (!names || !ids || count == 0) return E_INVALIDARG;
    for (UINT i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
    std::u16string_view wanted = names[0] ? std::u16string_view(names[0]) : std::u16string_view();
    for (const DispatchEntryBase& e : entries_) {
        if (EqualNoCase(wanted, e.name)) {
            ids[0] = e.id;
            // Argument names are not resolved: with count above 1 the member's id is set, the
            // others stay DISPID_UNKNOWN and the call reports an unknown name.
            return count == 1 ? S_OK : DISP_E_UNKNOWNNAME;
        }
    }
    return DISP_E_UNKNOWNNAME;
}

HRESULT DispatchTableBase::Invoke(void* self, DISPID id, REFIID iid, WORD flags, DISPPARAMS* params,
                                  VARIANT* result, EXCEPINFO* exception, UINT* argError) const {
    if (iid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
    if (!params) return E_INVALIDARG;
    if (params->cArgs && !params->rgvarg) return E_INVALIDARG;
    const DispatchEntryBase* entry = Find(id, flags);
    if (!entry) return DISP_E_MEMBERNOTFOUND;
    // The only named argument understood is the value of a put.
    bool put = entry->kind == DISPATCH_PROPERTYPUT;
    if (params->cNamedArgs > (put ? 1u : 0u)) return DISP_E_NONAMEDARGS;
    if (params->cNamedArgs == 1 && (!params->rgdispidNamedArgs || params->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT))
        return DISP_E_PARAMNOTFOUND;
    // VariantInit marks the result empty without freeing what it held.
    if (result) VariantInit(result);
    // Drops text left on this thread by earlier work, which would otherwise describe a failure of
    // this call.
    TakeComErrorText();
    DispatchCall call(params, result);
    HRESULT hr = entry->invoke(self, call);
    if (SUCCEEDED(hr)) return hr;
    if (!call.MemberRan()) {
        if (hr == DISP_E_TYPEMISMATCH && argError) *argError = call.ArgError();
        return hr;
    }
    FillException(exception, entry->name, hr, TakeComErrorText());
    return DISP_E_EXCEPTION;
}

}  // namespace platform
