// The simulated weight module behind libPondrel.so: answers the command codes of ExecCommand
// from its state and logs every code it is sent. Safe to call from any thread; the host is
// expected to call ExecCommand from one thread at a time, and calls that overlap are counted.
#pragma once

#include <mutex>

#include "CommandLog.h"
#include "PondrelSim.h"

namespace standins::pondrel {

class SimulatedWeightModule {
public:
    static SimulatedWeightModule& Instance();

    int Exec(int code, void* data);

    PondrelState State();
    void SetState(const PondrelState& state);
    int Calls(int* codes, int maxCodes);
    void ClearCalls();
    void Reset();

private:
    SimulatedWeightModule();
    int Answer(int code, void* data);
    bool Answers() const;
    void RegisterVersion() const;

    std::mutex mutex_;
    PondrelState state_;
    CommandLog log_;
};

}  // namespace standins::pondrel
