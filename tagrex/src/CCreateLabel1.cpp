// CCreateLabel1: the label control's members by dispatch id.
#include "CCreateLabel1.h"

#include <cstdio>
#include <utility>

#include <platform/window.h>

using namespace platform;

namespace {

enum : DISPID {
    kFeed = 1,
    kLoadLabel = 2,
    kCreateImage = 3,
    kPrintImage = 4,
    kWeight = 8,
    kPrice = 9,
    kCost = 10,
    kBarcode = 12,
    kName = 14,
    kLabelNumber = 20,
    kOffset = 28,
    kSensor = 31,
    kResultCode = 33,
    kStatus = 34,
    kOffsetValue = 36,
    kGetStatus = 37,
    kGetDeviceVersion = 42,
    kMinorVersion = 43,
    kMajorVersion = 44,
    kSnsrPE = 49,
    kSnsrLAB = 53,
    kSnsrTM = 54,
    kSnsrRUL = 55,
    kMemoryTest = 56,
    kTestPrint = 57,
};

// What a method answers when the call itself failed: no link to the printer.
constexpr LONG kCallFailed = -1;

void ReportCallFailure(DISPID id, const ComException& e) {
    std::fprintf(stderr, "tagrex: call of the label control's member %ld failed: %s\n", static_cast<long>(id),
                 e.what());
}

}  // namespace

BOOL CCreateLabel1::Create(const RECT& rect, HWND parent, UINT id) {
    return CreateControl(CLSID_TagrexCreateLabel, parent, rect, id) ? TRUE : FALSE;
}

BOOL CCreateLabel1::Attach(const std::string& classIdText, HWND itemWindow, UINT id) {
    const auto clsid = GuidFromString(classIdText);
    if (!clsid) return FALSE;
    RECT area{};
    GetClientRect(itemWindow, &area);
    return CreateControl(*clsid, itemWindow, area, id) ? TRUE : FALSE;
}

template <class... A>
LONG CCreateLabel1::Method(DISPID id, A&&... args) {
    LONG result = kCallFailed;
    try {
        InvokeHelper(id, DISPATCH_METHOD, VT_I4, &result, std::forward<A>(args)...);
    } catch (const ComException& e) {
        ReportCallFailure(id, e);
        return kCallFailed;
    }
    return result;
}

LONG CCreateLabel1::Get(DISPID id) {
    LONG value = 0;
    try {
        GetProperty(id, VT_I4, &value);
    } catch (const ComException& e) {
        ReportCallFailure(id, e);
        return 0;
    }
    return value;
}

template <class T>
void CCreateLabel1::Put(DISPID id, VARTYPE type, T&& value) {
    try {
        SetProperty(id, type, std::forward<T>(value));
    } catch (const ComException& e) {
        ReportCallFailure(id, e);
    }
}

LONG CCreateLabel1::Feed() { return Method(kFeed); }
LONG CCreateLabel1::LoadLabel(const std::string& fileName) { return Method(kLoadLabel, fileName); }
LONG CCreateLabel1::CreateImage() { return Method(kCreateImage); }
LONG CCreateLabel1::PrintImage() { return Method(kPrintImage); }
LONG CCreateLabel1::Offset(LONG value) { return Method(kOffset, value); }
LONG CCreateLabel1::Sensor(BOOL on) { return Method(kSensor, on != FALSE); }
LONG CCreateLabel1::GetStatus() { return Method(kGetStatus); }
LONG CCreateLabel1::GetDeviceVersion() { return Method(kGetDeviceVersion); }
LONG CCreateLabel1::MemoryTest() { return Method(kMemoryTest); }
LONG CCreateLabel1::TestPrint() { return Method(kTestPrint); }

void CCreateLabel1::SetWeight(double value) { Put(kWeight, VT_R8, value); }
void CCreateLabel1::SetPrice(double value) { Put(kPrice, VT_R8, value); }
void CCreateLabel1::SetCost(double value) { Put(kCost, VT_R8, value); }
void CCreateLabel1::SetBarcode(const std::string& value) { Put(kBarcode, VT_BSTR, value); }
void CCreateLabel1::SetName(const std::string& value) { Put(kName, VT_BSTR, value); }
void CCreateLabel1::SetLabelNumber(LONG value) { Put(kLabelNumber, VT_I4, value); }

LONG CCreateLabel1::GetaResultCode() { return Get(kResultCode); }
LONG CCreateLabel1::GetaStatus() { return Get(kStatus); }
LONG CCreateLabel1::GetaOffset() { return Get(kOffsetValue); }
LONG CCreateLabel1::GetMinorVersion() { return Get(kMinorVersion); }
LONG CCreateLabel1::GetMajorVersion() { return Get(kMajorVersion); }
LONG CCreateLabel1::GetaSnsrPE() { return Get(kSnsrPE); }
LONG CCreateLabel1::GetaSnsrLAB() { return Get(kSnsrLAB); }
LONG CCreateLabel1::GetaSnsrTM() { return Get(kSnsrTM); }
LONG CCreateLabel1::GetaSnsrRUL() { return Get(kSnsrRUL); }
