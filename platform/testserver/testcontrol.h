// The interface of the test control served by libComTestServer.so: a small dual
// interface with one member of every kind and type the COM-like layer carries, a derived
// second interface answered by the same object, and one event.
#pragma once

#include "platform/com.h"

namespace comtest {

using namespace platform;

constexpr CLSID CLSID_TestControl =
    MakeGuid(0x6F1B2C3D, 0x4A5E, 0x4B70, 0x9C, 0x81, 0x2D, 0x3E, 0x4F, 0x50, 0x61, 0x72);
// Registered by the tests to the same library, which does not serve it.
constexpr CLSID CLSID_NotServed =
    MakeGuid(0x6F1B2C3D, 0x4A5E, 0x4B70, 0x9C, 0x81, 0x2D, 0x3E, 0x4F, 0x50, 0x61, 0x73);
constexpr GUID LIBID_TestServer =
    MakeGuid(0x6F1B2C3D, 0x4A5E, 0x4B70, 0x9C, 0x81, 0x2D, 0x3E, 0x4F, 0x50, 0x61, 0x74);
constexpr IID IID_ITestControl = MakeGuid(0x6F1B2C3D, 0x4A5E, 0x4B70, 0x9C, 0x81, 0x2D, 0x3E, 0x4F, 0x50, 0x61, 0x75);
constexpr IID IID_ITestControl2 = MakeGuid(0x6F1B2C3D, 0x4A5E, 0x4B70, 0x9C, 0x81, 0x2D, 0x3E, 0x4F, 0x50, 0x61, 0x76);

constexpr const char* kProgId = "PlatformTest.TestControl";
constexpr const char* kLibraryName = "ComTestServer.dll";

// Dispatch ids.
enum : DISPID {
    kIdAdd = 1,         // method (LONG a, LONG b) -> LONG a + b
    kIdText = 2,        // get/put BSTR
    kIdValue = 3,       // get/put R8
    kIdFlag = 4,        // get/put BOOL
    kIdStamp = 5,       // get/put DATE
    kIdSplit = 6,       // method (byref LONG a, byref LONG b, byref R8 c, byref BSTR s) -> BOOL:
                        //   a + 1, b * 2, c / 2, s + "!"
    kIdFail = 7,        // method (LONG code) -> LONG: returns code as its HRESULT, text "Отказ N"
    kIdThrow = 8,       // method (): throws std::runtime_error("boom")
    kIdFire = 9,        // method (LONG code): fires kEventChanged (code, Text)
    kIdLocks = 10,      // get LONG: the library's lock count (ITestControl2)
    kEventChanged = 100,
};

class ITestControl : public IDispatch {
public:
    static constexpr IID kIID = IID_ITestControl;
    virtual HRESULT Add(LONG a, LONG b, LONG* sum) = 0;
    virtual HRESULT put_Text(BSTR text) = 0;
    virtual HRESULT get_Text(BSTR* text) = 0;
    virtual HRESULT put_Value(DOUBLE value) = 0;
    virtual HRESULT get_Value(DOUBLE* value) = 0;
    virtual HRESULT put_Flag(VARIANT_BOOL flag) = 0;
    virtual HRESULT get_Flag(VARIANT_BOOL* flag) = 0;
    virtual HRESULT put_Stamp(DATE stamp) = 0;
    virtual HRESULT get_Stamp(DATE* stamp) = 0;
    virtual HRESULT Split(LONG* a, LONG* b, DOUBLE* c, BSTR* s, VARIANT_BOOL* ok) = 0;
    virtual HRESULT Fail(LONG code, LONG* res) = 0;
    virtual HRESULT Throw() = 0;
    virtual HRESULT Fire(LONG code) = 0;

protected:
    ~ITestControl() = default;
};

class ITestControl2 : public ITestControl {
public:
    static constexpr IID kIID = IID_ITestControl2;
    virtual HRESULT get_Locks(LONG* locks) = 0;

protected:
    ~ITestControl2() = default;
};

}  // namespace comtest
