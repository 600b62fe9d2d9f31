// CDrvKV: the weighing-module driver control called by dispatch id (the control has no
// member names; the ids are its contract). Every call lets platform::ComException through.
#include "devices/CDrvKV.h"

using namespace platform;

namespace {

// Dispatch ids of the weighing-module control.
enum : DISPID {
    // Some operations need two ids, a property for the value and a method that acts on it: the
    // rate goes into kBaudRate (56) and kApplyBaudRate (35) puts it into effect.
    kConnect = 1,
    kConnected = 12,
    kDriverVersionLS = 15,
    kDriverVersionMS = 16,
    kDeviceVersion = 25,
    kApplyBaudRate = 35,
    kZero = 38,
    kTare = 39,
    kPresetTare = 40,
    kReadWeight = 41,
    kTimeout = 55,
    kBaudRate = 56,
    kPortNumber = 57,
    kStatus = 62,
    kTareWeight = 63,
    kWeight = 64,
    kMaxWeight = 65,
    kReadLimits = 78,
    kCompleteConnect = 81,
    kLimitsOption = 84,
    kMinWeight = 90,
    kTareLimit = 92,
    kInterval1 = 98,
    kInterval2 = 99,
    kInterval3 = 100,
    kInterval4 = 101,
};

}  // namespace

BOOL CDrvKV::Create(const char* windowName, const RECT& rect, HWND parent, UINT id, bool visible) {
    return CreateHosted(CLSID_DrvKV, windowName, rect, parent, id, visible);
}

// Takes no arguments: port, rate and timeout are properties, so they must be set before the call.
LONG CDrvKV::Connect() { return CallMethod(kConnect); }
LONG CDrvKV::ApplyBaudRate() { return CallMethod(kApplyBaudRate); }
LONG CDrvKV::Zero() { return CallMethod(kZero); }
LONG CDrvKV::Tare() { return CallMethod(kTare); }
// The tare travels by property 63, so SetTareWeight has to come first.
LONG CDrvKV::PresetTare() { return CallMethod(kPresetTare); }
// GetWeight, GetTareWeight and GetStatus belong after this call, which fetches the values they
// return.
LONG CDrvKV::ReadWeight() { return CallMethod(kReadWeight); }
LONG CDrvKV::ReadLimits() { return CallMethod(kReadLimits); }
LONG CDrvKV::CompleteConnect() { return CallMethod(kCompleteConnect); }

// The base class has no getter for VT_BOOL, so this one passes its own BOOL to GetProperty.
BOOL CDrvKV::GetConnected() {
    BOOL result = FALSE;
    GetProperty(kConnected, VT_BOOL, &result);
    return result;
}

// Low half of the driver version; GetDriverVersionMS gives the high half, and each holds two
// 16-bit parts.
LONG CDrvKV::GetDriverVersionLS() { return GetLong(kDriverVersionLS); }
LONG CDrvKV::GetDriverVersionMS() { return GetLong(kDriverVersionMS); }

std::string CDrvKV::GetDeviceVersion() { return GetText(kDeviceVersion); }

void CDrvKV::SetTimeout(LONG milliseconds) { SetProperty(kTimeout, VT_I4, milliseconds); }
LONG CDrvKV::GetBaudRate() { return GetLong(kBaudRate); }
// Sets the index only, without a range check. The search follows it with Connect; on a module
// already connected ApplyBaudRate follows instead.
void CDrvKV::SetBaudRate(LONG rateIndex) { SetProperty(kBaudRate, VT_I4, rateIndex); }
void CDrvKV::SetPortNumber(LONG port) { SetProperty(kPortNumber, VT_I4, port); }
LONG CDrvKV::GetStatus() { return GetLong(kStatus); }
double CDrvKV::GetTareWeight() { return GetDouble(kTareWeight); }
// Writes the same property that GetTareWeight reads, so a later ReadWeight can replace the value
// set here.
void CDrvKV::SetTareWeight(double kilograms) { SetProperty(kTareWeight, VT_R8, kilograms); }
double CDrvKV::GetWeight() { return GetDouble(kWeight); }
double CDrvKV::GetMaxWeight() { return GetDouble(kMaxWeight); }
void CDrvKV::SetLimitsOption(LONG option) { SetProperty(kLimitsOption, VT_I4, option); }
double CDrvKV::GetMinWeight() { return GetDouble(kMinWeight); }
double CDrvKV::GetTareLimit() { return GetDouble(kTareLimit); }
double CDrvKV::GetInterval1() { return GetDouble(kInterval1); }
double CDrvKV::GetInterval2() { return GetDouble(kInterval2); }
double CDrvKV::GetInterval3() { return GetDouble(kInterval3); }
double CDrvKV::GetInterval4() { return GetDouble(kInterval4); }
