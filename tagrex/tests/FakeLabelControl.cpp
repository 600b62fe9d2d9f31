// A stand-in of the label control for the replies the printer emulator cannot give: a memory
// test that finds an error (its reply carries the failing address in the status and version
// fields, the values in the sensor fields), and a status request whose call itself fails.
// Registered under the label control's class id in a test's root, it is created by the
// wizard as the real control is.
#include <stdexcept>

#include <platform/comserver.h>

#include "ICreateLabel.h"

using namespace platform;

namespace {

ServerModule g_module;

class IFakeLabel : public IDispatch {
public:
    static constexpr IID kIID = MakeGuid(0x6D0F3A51, 0x2C7B, 0x4E0A, 0x9B, 0x1E, 0x3F, 0x52, 0x77, 0x0C, 0xA4, 0x18);
};

class TFakeLabel final : public DispatchObject<TFakeLabel, IFakeLabel> {
public:
    // The memory test's reply: address 0x56781234 read 0xAA where 0x55 was written.
    static constexpr LONG kStatus = 0x1234, kMinor = 0x56, kMajor = 0x78, kRead = 0xAA, kExpected = 0x55;

    explicit TFakeLabel(ServerModule* module) : DispatchObject(module, {}) {}

    HRESULT MemoryTest(LONG* res) { return Answer(res); }
    HRESULT GetStatus(LONG*) { throw std::runtime_error("the control lost its printer object"); }
    HRESULT ResultCode(LONG* v) { return Answer(v, 1); }
    HRESULT Status(LONG* v) { return Answer(v, kStatus); }
    HRESULT Minor(LONG* v) { return Answer(v, kMinor); }
    HRESULT Major(LONG* v) { return Answer(v, kMajor); }
    HRESULT SnsrPE(LONG* v) { return Answer(v, kRead); }
    HRESULT SnsrLAB(LONG* v) { return Answer(v, kExpected); }

    static const DispatchTable<TFakeLabel>& Dispatch() {
        using namespace etikon;
        static const DispatchTable<TFakeLabel> table{
            DispMethod<&TFakeLabel::MemoryTest>(dispMemoryTest, "MemoryTest"),
            DispMethod<&TFakeLabel::GetStatus>(dispGetStatus, "GetStatus"),
            DispGet<&TFakeLabel::ResultCode>(dispaResultCode, "aResultCode"),
            DispGet<&TFakeLabel::Status>(dispaStatus, "aStatus"),
            DispGet<&TFakeLabel::Minor>(dispMinorVersion, "MinorVersion"),
            DispGet<&TFakeLabel::Major>(dispMajorVersion, "MajorVersion"),
            DispGet<&TFakeLabel::SnsrPE>(dispaSnsrPE, "aSnsrPE"),
            DispGet<&TFakeLabel::SnsrLAB>(dispaSnsrLAB, "aSnsrLAB"),
        };
        return table;
    }

private:
    static HRESULT Answer(LONG* out, LONG value = 0) {
        *out = value;
        return S_OK;
    }
};

ServerClassRegistration Registration() {
    ServerClassRegistration reg;
    reg.clsid = etikon::CLSID_CreateLabel;
    reg.description = "Label control stand-in of the service program's tests";
    reg.control = true;
    return reg;
}

}  // namespace

extern "C" HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (clsid != etikon::CLSID_CreateLabel) return CLASS_E_CLASSNOTAVAILABLE;
    return ClassFactory<TFakeLabel>::Serve(&g_module, iid, object);
}

extern "C" HRESULT DllCanUnloadNow() { return g_module.CanUnloadNow(); }

extern "C" HRESULT DllRegisterServer() {
    return RegisterServerClass(Registration(), reinterpret_cast<const void*>(&DllRegisterServer));
}

extern "C" HRESULT DllUnregisterServer() { return UnregisterServerClass(Registration()); }
