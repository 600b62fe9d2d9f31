// The test control and the four exports of an in-process server library.
#include "testcontrol.h"

#include <stdexcept>

#include "platform/comserver.h"
#include "platform/text.h"

namespace comtest {
namespace {

// One lock count for the library: the class factory and the objects receive this module, get_Locks
// reports its count and DllCanUnloadNow answers from it.
ServerModule g_module;

// The served object. Its methods can be called directly through the interface or by dispatch id
// through the table in Dispatch().
class TestControl final : public DispatchObject<TestControl, ITestControl2, IEventSource> {
public:
    // ITestControl is only a base of ITestControl2 here, so its id is listed separately.
    explicit TestControl(ServerModule* module) : DispatchObject(module, {IID_ITestControl}) {}
    ~TestControl() override { SysFreeString(text_); }

    HRESULT Add(LONG a, LONG b, LONG* sum) override {
        *sum = a + b;
        return S_OK;
    }
    HRESULT put_Text(BSTR text) override {
        SysFreeString(text_);
        // Copied by stored length, not up to a terminator, so embedded NULs survive.
        text_ = SysAllocStringLen(text, SysStringLen(text));
        return S_OK;
    }
    // The caller receives a copy of its own to free; text_ stays with the object.
    HRESULT get_Text(BSTR* text) override {
        *text = SysAllocStringLen(text_, SysStringLen(text_));
        return S_OK;
    }
    HRESULT put_Value(DOUBLE value) override {
        value_ = value;
        return S_OK;
    }
    HRESULT get_Value(DOUBLE* value) override {
        *value = value_;
        return S_OK;
    }
    HRESULT put_Flag(VARIANT_BOOL flag) override {
        flag_ = flag;
        return S_OK;
    }
    HRESULT get_Flag(VARIANT_BOOL* flag) override {
        *flag = flag_;
        return S_OK;
    }
    HRESULT put_Stamp(DATE stamp) override {
        stamp_ = stamp;
        return S_OK;
    }
    HRESULT get_Stamp(DATE* stamp) override {
        *stamp = stamp_;
        return S_OK;
    }
    // The first four arguments are read and then overwritten in place: 1, 2, 3.0 and "x" come back
    // as 2, 4, 1.5 and "x!".
    HRESULT Split(LONG* a, LONG* b, DOUBLE* c, BSTR* s, VARIANT_BOOL* ok) override {
        *a += 1;
        *b *= 2;
        *c /= 2;
        // The new text is built before the caller's string is freed, since it is made from it. The
        // caller then owns the replacement.
        std::u16string text = U16FromBstr(*s) + u"!";
        SysFreeString(*s);
        *s = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
        *ok = VARIANT_TRUE;
        return S_OK;
    }
    HRESULT Fail(LONG code, LONG* res) override {
        *res = 0;
        // The text shows only the low 16 bits, so 0x80040005 reads "Отказ 5", while the full code
        // is returned.
        SetComErrorText(std::string("Отказ "_cp1251) + std::to_string(code & 0xFFFF));
        return code;
    }
    // Fails by a C++ exception rather than an HRESULT, so a direct caller must be ready to catch
    // it.
    HRESULT Throw() override { throw std::runtime_error("boom"); }
    HRESULT Fire(LONG code) override {
        VARIANT text;
        VariantInit(&text);
        text.vt = VT_BSTR;
        text.bstrVal = SysAllocStringLen(text_, SysStringLen(text_));
        // The result is kept so that the text copy can be freed after the sinks have been called.
        HRESULT hr = sinks_.Fire(kEventChanged, {MakeVariantI4(code), text});
        VariantClear(&text);
        return hr;
    }
    HRESULT get_Locks(LONG* locks) override {
        *locks = g_module.LockCount();
        return S_OK;
    }

    HRESULT Advise(IDispatch* sink, DWORD* cookie) override { return sinks_.Advise(sink, cookie); }
    HRESULT Unadvise(DWORD cookie) override { return sinks_.Unadvise(cookie); }

    static const DispatchTable<TestControl>& Dispatch() {
        // Built once, on first use. A property takes two rows under one id, put and get, and
        // parameter names leave out the trailing result. DATE is a double in COM, so Stamp needs
        // the date builders to differ from Value.
        static const DispatchTable<TestControl> table{
            DispMethod<&TestControl::Add>(kIdAdd, "Add", "a b"),
            DispPut<&TestControl::put_Text>(kIdText, "Text"),
            DispGet<&TestControl::get_Text>(kIdText, "Text"),
            DispPut<&TestControl::put_Value>(kIdValue, "Value"),
            DispGet<&TestControl::get_Value>(kIdValue, "Value"),
            DispPut<&TestControl::put_Flag>(kIdFlag, "Flag"),
            DispGet<&TestControl::get_Flag>(kIdFlag, "Flag"),
            DispPutDate<&TestControl::put_Stamp>(kIdStamp, "Stamp"),
            DispGetDate<&TestControl::get_Stamp>(kIdStamp, "Stamp"),
            DispMethod<&TestControl::Split>(kIdSplit, "Split", "a b c s"),
            DispMethod<&TestControl::Fail>(kIdFail, "Fail", "code"),
            DispMethod<&TestControl::Throw>(kIdThrow, "Throw"),
            DispMethod<&TestControl::Fire>(kIdFire, "Fire", "code"),
            DispGet<&TestControl::get_Locks>(kIdLocks, "Locks"),
        };
        return table;
    }
    // ITestControl with its 13 rows, then ITestControl2 adding Locks.
    static ITypeInfo* TypeInfo() {
        // The 13 counts table rows from the top, put and get separately. A new ITestControl row
        // must go before Locks and raise this number. Attach takes over the reference it is given,
        // and callers get a borrowed pointer.
        static const ComPtr<ITypeInfo> info = ComPtr<ITypeInfo>::Attach(CreateDispatchTypeInfo(
            Dispatch(), {{"ITestControl", IID_ITestControl, 13, "The test control"},
                         {"ITestControl2", IID_ITestControl2, 1}}));
        return info.Get();
    }

private:
    BSTR text_ = nullptr;
    DOUBLE value_ = 0;
    VARIANT_BOOL flag_ = VARIANT_FALSE;
    DATE stamp_ = 0;
    EventSinks sinks_;
};

// Registering and unregistering both start from this description, so they work on the same ids.
ServerClassRegistration Registration() {
    ServerClassRegistration reg;
    reg.clsid = CLSID_TestControl;
    reg.description = "Platform test control";
    reg.progId = kProgId;
    reg.typeLib = LIBID_TestServer;
    reg.typeLibName = "PlatformTest";
    reg.control = true;
    return reg;
}

}  // namespace
}  // namespace comtest

using namespace platform;

// The exports have C linkage so that they can be looked up by their plain names.
extern "C" HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    // The output is already null here, so a refused class, such as CLSID_NotServed, leaves no
    // stray pointer behind.
    if (clsid != comtest::CLSID_TestControl) return CLASS_E_CLASSNOTAVAILABLE;
    return ClassFactory<comtest::TestControl>::Serve(&comtest::g_module, iid, object);
}

extern "C" HRESULT DllCanUnloadNow() { return comtest::g_module.CanUnloadNow(); }

extern "C" HRESULT DllRegisterServer() {
    return RegisterServerClass(comtest::Registration(), reinterpret_cast<const void*>(&DllRegisterServer));
}

extern "C" HRESULT DllUnregisterServer() { return UnregisterServerClass(comtest::Registration()); }
