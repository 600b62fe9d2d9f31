// CZRDriver: the weighing-module operations (zero, tare, weight, limits, versions).
#include "devices/CZRDriver.h"

#include "DriverCall.h"
#include "devices/CDrvKV.h"

using namespace platform;
using driver_detail::CallOr;

namespace {

// Outputs are optional: a null target is skipped. The overload below does the same for texts.
void Store(double* target, double value) {
    if (target) *target = value;
}

void Store(std::string* target, const std::string& value) {
    if (target) *target = value;
}

}  // namespace

int CZRDriver::Zero() {
    if (!m_pScale) return DRV_NO_CONTROL;
    // The fallback of -1 makes an exception look like a refusal, so both give DRV_ZERO_FAILED.
    const LONG result = CallOr(-1, [&] { return m_pScale->Zero(); });
    return result == 0 ? DRV_OK : DRV_ZERO_FAILED;
}

int CZRDriver::SetTare(double tareKg) {
    if (!m_pScale) return DRV_NO_CONTROL;
    const LONG result = CallOr(-1, [&] {
        // The value has to be in the control before PresetTare applies it. If setting it raises,
        // PresetTare is not reached and the result is DRV_TARE_FAILED.
        m_pScale->SetTareWeight(tareKg);
        return m_pScale->PresetTare();
    });
    return result == 0 ? DRV_OK : DRV_TARE_FAILED;
}

int CZRDriver::Tare() {
    if (!m_pScale) return DRV_NO_CONTROL;
    const LONG result = CallOr(-1, [&] { return m_pScale->Tare(); });
    return result == 0 ? DRV_OK : DRV_TARE_FAILED;
}

int CZRDriver::GetWeight(double* weight, double* tare, BOOL flags[kWeighingFlags]) {
    // The outputs are cleared before the first possible return, so a caller that ignores the code
    // sees zeros and no flags instead of an old reading.
    Store(weight, 0);
    Store(tare, 0);
    if (flags) std::fill(flags, flags + kWeighingFlags, FALSE);
    if (!m_pScale) return DRV_NO_CONTROL;

    // The reading is gathered here and copied out only when complete. An exception on the status,
    // after weight and tare were read, discards those two as well.
    struct Reading {
        bool ok = false;
        double weight = 0, tare = 0;
        LONG status = 0;
    };
    const Reading r = CallOr(Reading{}, [&] {
        Reading read;
        // ReadWeight comes first; the getters below are used only if it returned 0.
        if (m_pScale->ReadWeight() != 0) return read;
        read.weight = m_pScale->GetWeight();
        read.tare = m_pScale->GetTareWeight();
        read.status = m_pScale->GetStatus();
        read.ok = true;
        return read;
    });
    if (!r.ok) return DRV_WEIGHT_FAILED;
    Store(weight, r.weight);
    Store(tare, r.tare);
    // Bit n of the status becomes flags[n]: a status of 5 sets flags[0] and flags[2].
    if (flags)
        for (int bit = 0; bit < kWeighingFlags; ++bit) flags[bit] = (r.status >> bit) & 1 ? TRUE : FALSE;
    return DRV_OK;
}

// Unlike GetWeight, this does not clear its outputs: on failure they keep what the caller had in
// them.
int CZRDriver::GetScaleLimits(double* minimum, double* maximum, double* tareLimit, double* interval1,
                              double* interval2, double* interval3, double* interval4) {
    if (!m_pScale) return DRV_NO_CONTROL;
    struct Limits {
        bool ok = false;
        double minimum = 0, maximum = 0, tareLimit = 0, intervals[4] = {};
    };
    const Limits l = CallOr(Limits{}, [&] {
        Limits read;
        // A control that exists but is not connected leaves ok false, so the result is
        // DRV_LIMITS_FAILED and not DRV_NO_CONTROL.
        if (!m_pScale->GetConnected()) return read;
        // The option is set before ReadLimits, and the limits and intervals are fetched after it.
        m_pScale->SetLimitsOption(0);
        if (m_pScale->ReadLimits() != 0) return read;
        read.minimum = m_pScale->GetMinWeight();
        read.maximum = m_pScale->GetMaxWeight();
        read.tareLimit = m_pScale->GetTareLimit();
        read.intervals[0] = m_pScale->GetInterval1();
        read.intervals[1] = m_pScale->GetInterval2();
        read.intervals[2] = m_pScale->GetInterval3();
        read.intervals[3] = m_pScale->GetInterval4();
        read.ok = true;
        return read;
    });
    // Nothing has been stored yet at this point, so an exception on a late interval does not leave
    // the caller with half of the limits.
    if (!l.ok) return DRV_LIMITS_FAILED;
    Store(minimum, l.minimum);
    Store(maximum, l.maximum);
    Store(tareLimit, l.tareLimit);
    Store(interval1, l.intervals[0]);
    Store(interval2, l.intervals[1]);
    Store(interval3, l.intervals[2]);
    Store(interval4, l.intervals[3]);
    return DRV_OK;
}

int CZRDriver::GetScaleVersions(std::string* driverVersion, std::string* deviceVersion) const {
    // Stored texts are copied without calling the control, so no connection is needed.
    Store(driverVersion, m_sScaleDriverVersion);
    Store(deviceVersion, m_sScaleDeviceVersion);
    return DRV_OK;
}
