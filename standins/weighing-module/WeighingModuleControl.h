// The weighing-module control: a dispatch-only control (no type library, no member names a
// host relies on) whose members reach the simulated module by dispatch id. The values a
// reading or the limits command fetched stay with the instance until the next such command,
// as a driver keeps the module's last answer.
#pragma once

#include "SimulatedScale.h"
#include "WeighingModuleSim.h"

#include "platform/comserver.h"

namespace standins::weighing {


using platform::HRESULT;
using platform::S_OK;

class WeighingModuleControl final : public platform::DispatchObject<WeighingModuleControl, platform::IDispatch> {
public:
    explicit WeighingModuleControl(platform::ServerModule* module);
    ~WeighingModuleControl() override;
    static const platform::DispatchTable<WeighingModuleControl>& Dispatch();

    // Every call is recorded; a call of the dispatch id a test made fail raises an exception.
    HRESULT Invoke(DISPID id, platform::REFIID iid, platform::LCID lcid, WORD flags, platform::DISPPARAMS* params,
                   platform::VARIANT* result, platform::EXCEPINFO* exception, platform::UINT* argError) override;

    // The link.
    HRESULT Connect(LONG* res);
    HRESULT get_Connected(platform::VARIANT_BOOL* connected);
    HRESULT ApplyBaudRate(LONG* res);
    HRESULT CompleteConnect(LONG* res);
    HRESULT put_Timeout(LONG timeout);
    HRESULT get_BaudRate(LONG* rate);
    HRESULT put_BaudRate(LONG rate);
    HRESULT put_PortNumber(LONG port);
    // Versions.
    HRESULT get_DriverVersionLS(LONG* version);
    HRESULT get_DriverVersionMS(LONG* version);
    HRESULT get_DeviceVersion(platform::BSTR* version);
    // Weighing.
    HRESULT Zero(LONG* res);
    HRESULT Tare(LONG* res);
    HRESULT PresetTare(LONG* res);
    HRESULT ReadWeight(LONG* res);
    HRESULT get_Status(LONG* status);
    HRESULT get_TareWeight(double* tare);
    HRESULT put_TareWeight(double tare);
    HRESULT get_Weight(double* weight);
    // Metrological values.
    HRESULT ReadLimits(LONG* res);
    HRESULT put_LimitsOption(LONG option);
    HRESULT get_MinWeight(double* value);
    HRESULT get_MaxWeight(double* value);
    HRESULT get_TareLimit(double* value);
    // Intervals e1 to e4 (index 0 to 3).
    template <int Index>
    HRESULT get_Interval(double* value) {
        *value = limits_.interval[Index];
        return S_OK;
    }

private:
    SimulatedScale& scale_;
    Reading reading_;
    double tareWeight_ = 0;   // dispatch id 63: the last tare read, or the one to preset
    Limits limits_;
};

}  // namespace standins::weighing
