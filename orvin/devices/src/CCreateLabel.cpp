// CCreateLabel: Etikon's label control called by dispatch id (ids fixed by the control's
// interface). Every call lets platform::ComException through to the caller.
#include "devices/CCreateLabel.h"

using namespace platform;

namespace {

// Dispatch ids of the members the wrapper calls.
enum : DISPID {
    // Methods and properties share one set of numbers, so an id alone does not tell how to call
    // it: kBrightness (17) is a method that takes a value, kBrightnessValue (35) a property that
    // is read. An id has to stay paired with the call form and the variant type used below.
    kFeed = 1,
    kLoadLabel = 2,
    kCreateImage = 3,
    kPrintImage = 4,
    kDescription = 7,
    kWeight = 8,
    kPrice = 9,
    kCost = 10,
    kBarcode = 12,
    kItemCode = 13,
    kName = 14,
    kShelfLife = 15,
    kValidityDate = 16,
    kBrightness = 17,
    kPrintCopy = 18,
    kTare = 19,
    kLabelNumber = 20,
    kScaleNumber = 21,
    kEquivalent = 22,
    kROSTEST = 23,
    kStringMessage = 24,
    kShopName = 25,
    kBarcodeType = 26,
    kWeightMark = 27,
    kSetPaper = 30,
    kSensor = 31,
    kResultCode = 33,
    kStatus = 34,
    kBrightnessValue = 35,
    kOffsetValue = 36,
    kGetStatus = 37,
    kTimeout = 38,
    kOperator = 39,
    kDate = 40,
    kTime = 41,
    kGetDeviceVersion = 42,
    kMinorVersion = 43,
    kMajorVersion = 44,
    kGetDriverVersion = 45,
    kVersionMS = 46,
    kVersionLS = 47,
    kCheckBarcodeSize = 48,
};

}  // namespace

// The class id is all this adds to CreateHosted. FALSE means there is no window, so no other
// member may be called on the object.
BOOL CCreateLabel::Create(const char* windowName, const RECT& rect, HWND parent, UINT id, bool visible) {
    return CreateHosted(CLSID_CreateLabel, windowName, rect, parent, id, visible);
}

LONG CCreateLabel::Feed() { return CallMethod(kFeed); }

// CallMethod covers calls without arguments only, so a method with one calls InvokeHelper itself.
// The I4 arrives through the pointer; when the call fails the exception leaves first, and the
// initial 0 is never returned as a result.
LONG CCreateLabel::LoadLabel(const std::string& fileName) {
    LONG result = 0;
    InvokeHelper(kLoadLabel, DISPATCH_METHOD, VT_I4, &result, fileName);
    return result;
}

LONG CCreateLabel::CreateImage() { return CallMethod(kCreateImage); }
LONG CCreateLabel::PrintImage() { return CallMethod(kPrintImage); }

// Sends the value as it is. The range 1 to 15 is kept by CZRDriver::SetBrightness, so a direct
// caller must keep to it.
LONG CCreateLabel::Brightness(LONG value) {
    LONG result = 0;
    InvokeHelper(kBrightness, DISPATCH_METHOD, VT_I4, &result, value);
    return result;
}

LONG CCreateLabel::PrintCopy() { return CallMethod(kPrintCopy); }

LONG CCreateLabel::SetPaper(LONG value) {
    LONG result = 0;
    InvokeHelper(kSetPaper, DISPATCH_METHOD, VT_I4, &result, value);
    return result;
}

// The argument goes out as a bool, unlike the LONG of SetPaper, while the result is still an I4.
LONG CCreateLabel::Sensor(bool value) {
    LONG result = 0;
    InvokeHelper(kSensor, DISPATCH_METHOD, VT_I4, &result, value);
    return result;
}

// Calls method 37; GetaStatus below is a different member, the read of property 34.
LONG CCreateLabel::GetStatus() { return CallMethod(kGetStatus); }
// Returns a result code and not a version. CZRDriver::ReadPrinterVersions calls it first, and only
// at 0 goes on to the numbers in GetMajorVersion and GetMinorVersion.
LONG CCreateLabel::GetDeviceVersion() { return CallMethod(kGetDeviceVersion); }

// The control writes the four halves through the caller's pointers, which are handed on unchecked.
// Each MS and LS pair makes one four-part version.
BOOL CCreateLabel::GetDriverVersion(LONG* driverMS, LONG* driverLS, LONG* configMS, LONG* configLS) {
    BOOL result = FALSE;
    InvokeHelper(kGetDriverVersion, DISPATCH_METHOD, VT_BOOL, &result, driverMS, driverLS, configMS, configLS);
    return result;
}

BOOL CCreateLabel::CheckBarcodeSize() {
    BOOL result = FALSE;
    InvokeHelper(kCheckBarcodeSize, DISPATCH_METHOD, VT_BOOL, &result);
    return result;
}

std::string CCreateLabel::GetDescription() { return GetText(kDescription); }

LONG CCreateLabel::GetBarcodeType() { return GetLong(kBarcodeType); }
// This and the next three getters read properties 33 to 36; none of them calls a method of the
// control.
LONG CCreateLabel::GetaResultCode() { return GetLong(kResultCode); }
LONG CCreateLabel::GetaStatus() { return GetLong(kStatus); }
LONG CCreateLabel::GetaBrightness() { return GetLong(kBrightnessValue); }
LONG CCreateLabel::GetaOffset() { return GetLong(kOffsetValue); }
LONG CCreateLabel::GetMinorVersion() { return GetLong(kMinorVersion); }
LONG CCreateLabel::GetMajorVersion() { return GetLong(kMajorVersion); }
// Upper half of a version whose lower half is GetVersionLS; the two together make one four-part
// text in CZRDriver::ReadPrinterVersions.
LONG CCreateLabel::GetVersionMS() { return GetLong(kVersionMS); }
LONG CCreateLabel::GetVersionLS() { return GetLong(kVersionLS); }

// In each setter the variant type must match the C++ type of the value: VT_R8 for double, VT_I4
// for LONG, VT_BSTR for text, VT_BOOL for bool.
void CCreateLabel::SetWeight(double value) { SetProperty(kWeight, VT_R8, value); }
void CCreateLabel::SetPrice(double value) { SetProperty(kPrice, VT_R8, value); }
void CCreateLabel::SetCost(double value) { SetProperty(kCost, VT_R8, value); }
void CCreateLabel::SetBarcode(const std::string& value) { SetProperty(kBarcode, VT_BSTR, value); }
void CCreateLabel::SetItemCode(LONG value) { SetProperty(kItemCode, VT_I4, value); }
void CCreateLabel::SetName(const std::string& value) { SetProperty(kName, VT_BSTR, value); }
void CCreateLabel::SetShelfLife(LONG value) { SetProperty(kShelfLife, VT_I4, value); }
void CCreateLabel::SetValidityDate(const std::string& value) { SetProperty(kValidityDate, VT_BSTR, value); }
void CCreateLabel::SetTare(double value) { SetProperty(kTare, VT_R8, value); }
void CCreateLabel::SetLabelNumber(LONG value) { SetProperty(kLabelNumber, VT_I4, value); }
void CCreateLabel::SetScaleNumber(LONG value) { SetProperty(kScaleNumber, VT_I4, value); }
void CCreateLabel::SetEquivalent(double value) { SetProperty(kEquivalent, VT_R8, value); }
void CCreateLabel::SetROSTEST(const std::string& value) { SetProperty(kROSTEST, VT_BSTR, value); }
void CCreateLabel::SetStringMessage(const std::string& value) { SetProperty(kStringMessage, VT_BSTR, value); }
void CCreateLabel::SetShopName(const std::string& value) { SetProperty(kShopName, VT_BSTR, value); }
void CCreateLabel::SetWeightMark(bool value) { SetProperty(kWeightMark, VT_BOOL, value); }
void CCreateLabel::SetTimeout(LONG value) { SetProperty(kTimeout, VT_I4, value); }
void CCreateLabel::SetOperator(LONG value) { SetProperty(kOperator, VT_I4, value); }
// A COM DATE is a plain double, so ComDate gives it a type of its own and sets it apart from the
// VT_R8 values above. The whole part counts days and the fraction is the time of day: 0.25 is
// 06:00.
void CCreateLabel::SetDate(DATE value) { SetProperty(kDate, VT_DATE, ComDate{value}); }
void CCreateLabel::SetTime(DATE value) { SetProperty(kTime, VT_DATE, ComDate{value}); }
