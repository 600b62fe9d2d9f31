// The weighing-module control's members and its dispatch table.
#include "WeighingModuleControl.h"

#include "SimulatorPanel.h"

namespace standins::weighing {

using namespace platform;

namespace {

// The numeric value of an argument as it arrived, for the call record.
double NumberOf(const VARIANT& v) {
    // Reads the field that matches the type tag, with no conversion. Strings, references and other
    // types are recorded as 0, and a true VARIANT_BOOL, stored as -1, as 1.
    switch (v.vt) {
        case VT_I4: return v.lVal;
        case VT_I2: return v.iVal;
        case VT_R4: return v.fltVal;
        case VT_R8: return v.dblVal;
        case VT_DATE: return v.date;
        case VT_BOOL: return v.boolVal ? 1 : 0;
        default: return 0;
    }
}

HRESULT RaiseSimulatedFailure(DISPID id, EXCEPINFO* exception) {
    // A caller of Invoke may pass no EXCEPINFO; it then learns of the failure from the return code
    // alone. Otherwise the two strings pass to the caller, who frees them.
    if (exception) {
        *exception = EXCEPINFO{};
        exception->scode = E_FAIL;
        exception->bstrSource = BstrFromCp1251("DrvKV");
        exception->bstrDescription = BstrFromCp1251("simulated failure of dispatch id " + std::to_string(id));
    }
    return DISP_E_EXCEPTION;
}

}  // namespace

WeighingModuleControl::WeighingModuleControl(ServerModule* module)
    : DispatchObject(module), scale_(SimulatedScale::Instance()) {
    // The control is counted before the panel may open, and the destructor closes the panel only
    // when the count is back to 0. With two controls alive, destroying one leaves the panel open.
    scale_.AddControl();
    SimulatorPanel::OpenWhenAsked();
}

WeighingModuleControl::~WeighingModuleControl() {
    if (scale_.RemoveControl() == 0) SimulatorPanel::Close();
}

HRESULT WeighingModuleControl::Invoke(DISPID id, REFIID iid, LCID lcid, WORD flags, DISPPARAMS* params,
                                      VARIANT* result, EXCEPINFO* exception, UINT* argError) {
    // Dispatch arguments arrive in reverse order, so the first argument is the last element: with
    // two arguments it is rgvarg[1]. A property put has its new value in rgvarg[0].
    const double value = params && params->cArgs > 0 && params->rgvarg ? NumberOf(params->rgvarg[params->cArgs - 1]) : 0;
    // Recorded before the failure test and before dispatch, so a call that is made to fail, or
    // whose id the table lacks, still appears in the record.
    scale_.Record(CallRecord{id, flags, value});
    if (id == scale_.State().failingDispId) return RaiseSimulatedFailure(id, exception);
    return DispatchObject::Invoke(id, iid, lcid, flags, params, result, exception, argError);
}

// The module's outcome goes into res while the HRESULT stays S_OK. A refused connection is
// therefore kNoAnswer in the return value, not a dispatch error; the other commands follow the
// same pattern.
HRESULT WeighingModuleControl::Connect(LONG* res) {
    *res = scale_.Connect();
    return S_OK;
}

// Automation's true is -1, so the C++ bool is mapped explicitly.
HRESULT WeighingModuleControl::get_Connected(VARIANT_BOOL* connected) {
    *connected = scale_.Connected() ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

HRESULT WeighingModuleControl::ApplyBaudRate(LONG* res) {
    *res = scale_.ApplyBaudRate();
    return S_OK;
}

HRESULT WeighingModuleControl::CompleteConnect(LONG* res) {
    *res = scale_.CompleteConnect();
    return S_OK;
}

HRESULT WeighingModuleControl::put_Timeout(LONG timeout) {
    scale_.SetTimeout(timeout);
    return S_OK;
}

// Read from the shared module, not from this instance, so it gives the rate another control may
// have set.
HRESULT WeighingModuleControl::get_BaudRate(LONG* rate) {
    *rate = scale_.Rate();
    return S_OK;
}

HRESULT WeighingModuleControl::put_BaudRate(LONG rate) {
    // An index outside the range is refused with a dispatch error and the old rate stays: 6 is
    // accepted, 7 is not.
    if (rate < 0 || rate > 6) {
        SetComErrorText("rate index " + std::to_string(rate) + " is not 0 to 6");
        return E_INVALIDARG;
    }
    scale_.SetRate(rate);
    return S_OK;
}

HRESULT WeighingModuleControl::put_PortNumber(LONG port) {
    // Ports count from 1, so 0 is refused as well; the port set before is kept.
    if (port < 1 || port > 4) {
        SetComErrorText("port number " + std::to_string(port) + " is not 1 to 4");
        return E_INVALIDARG;
    }
    scale_.SetPort(port);
    return S_OK;
}

HRESULT WeighingModuleControl::get_DriverVersionLS(LONG* version) {
    *version = scale_.State().driverVersionLS;
    return S_OK;
}

HRESULT WeighingModuleControl::get_DriverVersionMS(LONG* version) {
    *version = scale_.State().driverVersionMS;
    return S_OK;
}

// Over a dead link the result is an empty string with S_OK, not an error. A new BSTR is made for
// each call and belongs to the caller.
HRESULT WeighingModuleControl::get_DeviceVersion(BSTR* version) {
    // The module tells its version only over a live link.
    const ModuleState state = scale_.State();
    *version = BstrFromCp1251(state.connected && state.answering ? state.deviceVersion : "");
    return S_OK;
}

HRESULT WeighingModuleControl::Zero(LONG* res) {
    *res = scale_.Zero();
    return S_OK;
}

HRESULT WeighingModuleControl::Tare(LONG* res) {
    *res = scale_.Tare();
    return S_OK;
}

// Sends whatever tareWeight_ holds now, so put_TareWeight must come after the last ReadWeight. If
// 0.5 is put and a reading with tare 0 follows, this presets 0.
HRESULT WeighingModuleControl::PresetTare(LONG* res) {
    *res = scale_.PresetTare(tareWeight_);
    return S_OK;
}

HRESULT WeighingModuleControl::ReadWeight(LONG* res) {
    // Read into a local first, so a failed command leaves the previous weight, status and tare to
    // be read.
    Reading reading;
    *res = scale_.ReadWeight(reading);
    if (*res == kDone) {
        reading_ = reading;
        tareWeight_ = reading.tare;
    }
    return S_OK;
}

// Returns the status of the last successful ReadWeight without asking the module; a load changed
// since then does not show until the next reading.
HRESULT WeighingModuleControl::get_Status(LONG* status) {
    *status = reading_.status;
    return S_OK;
}

HRESULT WeighingModuleControl::get_TareWeight(double* tare) {
    *tare = tareWeight_;
    return S_OK;
}

// Only stores the value. The module learns of it when PresetTare is called, and judges it then.
HRESULT WeighingModuleControl::put_TareWeight(double tare) {
    tareWeight_ = tare;
    return S_OK;
}

HRESULT WeighingModuleControl::get_Weight(double* weight) {
    *weight = reading_.weight;
    return S_OK;
}

HRESULT WeighingModuleControl::ReadLimits(LONG* res) {
    // As with ReadWeight, the earlier limits survive a failed command. The minimum, maximum, tare
    // limit and intervals all come from this one answer.
    Limits limits;
    *res = scale_.ReadLimits(limits);
    if (*res == kDone) limits_ = limits;
    return S_OK;
}

HRESULT WeighingModuleControl::put_LimitsOption(LONG option) {
    // The option is passed on unchecked and the put succeeds; an option the module does not
    // support is reported as kBadParameter by a command's result.
    scale_.SetLimitsOption(option);
    return S_OK;
}

HRESULT WeighingModuleControl::get_MinWeight(double* value) {
    *value = limits_.minWeight;
    return S_OK;
}

HRESULT WeighingModuleControl::get_MaxWeight(double* value) {
    *value = limits_.maxWeight;
    return S_OK;
}

HRESULT WeighingModuleControl::get_TareLimit(double* value) {
    *value = limits_.tareLimit;
    return S_OK;
}

// Maps each dispatch id to a member. The table is built at the first call and shared by all
// instances. An id that can be read and written, such as BaudRate or TareWeight, needs two
// entries, one for get and one for put; a property with one entry works in that direction only.
// Interval names count from 1, the template index from 0.
const DispatchTable<WeighingModuleControl>& WeighingModuleControl::Dispatch() {
    using C = WeighingModuleControl;
    static const DispatchTable<C> table{
        DispMethod<&C::Connect>(kIdConnect, "Connect"),
        DispGet<&C::get_Connected>(kIdConnected, "Connected"),
        DispGet<&C::get_DriverVersionLS>(kIdDriverVersionLS, "DriverVersionLS"),
        DispGet<&C::get_DriverVersionMS>(kIdDriverVersionMS, "DriverVersionMS"),
        DispGet<&C::get_DeviceVersion>(kIdDeviceVersion, "DeviceVersion"),
        DispMethod<&C::ApplyBaudRate>(kIdApplyBaudRate, "ApplyBaudRate"),
        DispMethod<&C::Zero>(kIdZero, "Zero"),
        DispMethod<&C::Tare>(kIdTare, "Tare"),
        DispMethod<&C::PresetTare>(kIdPresetTare, "PresetTare"),
        DispMethod<&C::ReadWeight>(kIdReadWeight, "ReadWeight"),
        DispPut<&C::put_Timeout>(kIdTimeout, "Timeout"),
        DispGet<&C::get_BaudRate>(kIdBaudRate, "BaudRate"),
        DispPut<&C::put_BaudRate>(kIdBaudRate, "BaudRate"),
        DispPut<&C::put_PortNumber>(kIdPortNumber, "PortNumber"),
        DispGet<&C::get_Status>(kIdStatus, "Status"),
        DispGet<&C::get_TareWeight>(kIdTareWeight, "TareWeight"),
        DispPut<&C::put_TareWeight>(kIdTareWeight, "TareWeight"),
        DispGet<&C::get_Weight>(kIdWeight, "Weight"),
        DispGet<&C::get_MaxWeight>(kIdMaxWeight, "MaxWeight"),
        DispMethod<&C::ReadLimits>(kIdReadLimits, "ReadLimits"),
        DispMethod<&C::CompleteConnect>(kIdCompleteConnect, "CompleteConnect"),
        DispPut<&C::put_LimitsOption>(kIdLimitsOption, "LimitsOption"),
        DispGet<&C::get_MinWeight>(kIdMinWeight, "MinWeight"),
        DispGet<&C::get_TareLimit>(kIdTareLimit, "TareLimit"),
        DispGet<&C::get_Interval<0>>(kIdInterval1, "Interval1"),
        DispGet<&C::get_Interval<1>>(kIdInterval2, "Interval2"),
        DispGet<&C::get_Interval<2>>(kIdInterval3, "Interval3"),
        DispGet<&C::get_Interval<3>>(kIdInterval4, "Interval4"),
    };
    return table;
}

}  // namespace standins::weighing
