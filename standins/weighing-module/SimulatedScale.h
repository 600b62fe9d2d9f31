// The one simulated weighing module of the process and its serial link: the commands the
// control forwards, worked on the shared ModuleState under one lock, and the record of every
// call that reached a control.
#pragma once

#include <mutex>
#include <vector>

#include "WeighingModuleSim.h"

namespace standins::weighing {

// What one reading of the module gives.
struct Reading {
    double weight = 0;   // net, kilograms
    double tare = 0;
    LONG status = 0;
};

struct Limits {
    double minWeight = 0;
    double maxWeight = 0;
    double tareLimit = 0;
    double interval[4] = {};
};

class SimulatedScale {
public:
    static SimulatedScale& Instance();

    ModuleState State();
    void SetState(const ModuleState& state);   // liveControls stays the library's own count
    void Reset();

    // The link.
    void SetPort(LONG port);     // a changed port closes the link
    void SetRate(LONG rate);     // takes effect at the next Connect or ApplyBaudRate
    LONG Rate();
    bool Connected();
    void SetTimeout(LONG timeout);
    void SetLimitsOption(LONG option);

    // The commands; each returns 0 or a ModuleError (or a forced code).
    LONG Connect();
    LONG ApplyBaudRate();
    LONG CompleteConnect();
    LONG Zero();
    LONG Tare();
    LONG PresetTare(double tare);
    LONG ReadWeight(Reading& reading);
    LONG ReadLimits(Limits& limits);

    // The status word of a state (bits of StatusBit).
    static LONG StatusWord(const ModuleState& state);

    void Record(const CallRecord& call);
    std::vector<CallRecord> Calls();
    void ClearCalls();

    // Control instances: the last one to go closes the link.
    void AddControl();
    int RemoveControl();   // instances left

private:
    SimulatedScale() = default;
    LONG Forced(Command command) const;
    // The command cannot reach the module: not connected, or the module is silent.
    bool Unreachable() const;

    std::mutex mutex_;
    ModuleState state_;
    std::vector<CallRecord> calls_;
};

}  // namespace standins::weighing
