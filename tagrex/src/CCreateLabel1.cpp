// CCreateLabel1: the label control's members by dispatch id.
#include "CCreateLabel1.h"

#include <cstdio>
#include <utility>

#include <platform/window.h>

#include "ICreateLabel.h"

using namespace platform;
using namespace etikon;  // the control's class and dispatch ids

namespace {

// What a method answers when the call itself failed: no link to the printer.
constexpr LONG kCallFailed = -1;

// Writes the failure to stderr with the member's dispatch id. The callers swallow the exception
// afterwards, so this line is the only trace of what went wrong.
void ReportCallFailure(DISPID id, const ComException& e) {
    std::fprintf(stderr, "tagrex: call of the label control's member %ld failed: %s\n", static_cast<long>(id),
                 e.what());
}

}  // namespace

BOOL CCreateLabel1::Create(const RECT& rect, HWND parent, UINT id) {
    return CreateControl(CLSID_CreateLabel, parent, rect, id) ? TRUE : FALSE;
}

// Hosts the control inside an existing dialog item and fills its client area. A text that is not a
// class id gives FALSE before any window is touched, the same answer as a failed creation, so the
// caller cannot tell the two apart.
BOOL CCreateLabel1::Attach(const std::string& classIdText, HWND itemWindow, UINT id) {
    const auto clsid = GuidFromString(classIdText);
    if (!clsid) return FALSE;
    RECT area{};
    GetClientRect(itemWindow, &area);
    return CreateControl(*clsid, itemWindow, area, id) ? TRUE : FALSE;
}

// Calls a member and hands back the printer's own result code. A COM failure is logged and becomes
// kCallFailed, so no such exception reaches the callers, which need to check only the number.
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

// Reads a property. On failure it answers 0, which looks the same as a property that really holds
// 0; only the log tells them apart.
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

// Writes a property. A failure is logged and nothing is returned, so a caller that goes on to
// print cannot learn from here that a value was not set.
template <class T>
void CCreateLabel1::Put(DISPID id, VARTYPE type, T&& value) {
    try {
        SetProperty(id, type, std::forward<T>(value));
    } catch (const ComException& e) {
        ReportCallFailure(id, e);
    }
}

LONG CCreateLabel1::Feed() { return Method(dispFeed); }
LONG CCreateLabel1::LoadLabel(const std::string& fileName) { return Method(dispLoadLabel, fileName); }
LONG CCreateLabel1::CreateImage() { return Method(dispCreateImage); }
LONG CCreateLabel1::PrintImage() { return Method(dispPrintImage); }
LONG CCreateLabel1::Offset(LONG value) { return Method(dispOffset, value); }
// BOOL is an integer type; the comparison makes a real bool of it, so the argument is passed on as
// a truth value and not as a number.
LONG CCreateLabel1::Sensor(BOOL on) { return Method(dispSensor, on != FALSE); }
LONG CCreateLabel1::GetStatus() { return Method(dispGetStatus); }
LONG CCreateLabel1::GetDeviceVersion() { return Method(dispGetDeviceVersion); }
LONG CCreateLabel1::MemoryTest() { return Method(dispMemoryTest); }
LONG CCreateLabel1::TestPrint() { return Method(dispTestPrint); }

// The type code named in each setter has to suit the C++ type passed: VT_R8 for double, VT_BSTR
// for text and VT_I4 for LONG.
void CCreateLabel1::SetWeight(double value) { Put(dispWeight, VT_R8, value); }
void CCreateLabel1::SetPrice(double value) { Put(dispPrice, VT_R8, value); }
void CCreateLabel1::SetCost(double value) { Put(dispCost, VT_R8, value); }
void CCreateLabel1::SetBarcode(const std::string& value) { Put(dispBarcode, VT_BSTR, value); }
void CCreateLabel1::SetName(const std::string& value) { Put(dispName, VT_BSTR, value); }
void CCreateLabel1::SetLabelNumber(LONG value) { Put(dispLabelNumber, VT_I4, value); }

LONG CCreateLabel1::GetaResultCode() { return Get(dispaResultCode); }
LONG CCreateLabel1::GetaStatus() { return Get(dispaStatus); }
LONG CCreateLabel1::GetaOffset() { return Get(dispaOffset); }
LONG CCreateLabel1::GetMinorVersion() { return Get(dispMinorVersion); }
LONG CCreateLabel1::GetMajorVersion() { return Get(dispMajorVersion); }
LONG CCreateLabel1::GetaSnsrPE() { return Get(dispaSnsrPE); }
LONG CCreateLabel1::GetaSnsrLAB() { return Get(dispaSnsrLAB); }
LONG CCreateLabel1::GetaSnsrTM() { return Get(dispaSnsrTM); }
LONG CCreateLabel1::GetaSnsrRUL() { return Get(dispaSnsrRUL); }
