// The simulated printer behind libStampry.so: answers the command codes of ExecCommand from
// its state, keeps what the host sent with each code and logs every code. Safe to call from
// any thread; the host is expected to call ExecCommand from one thread at a time, and calls
// that overlap are counted.
#pragma once

#include <memory>
#include <mutex>

#include "CommandLog.h"
#include "StamprySim.h"

namespace standins::stampry {

class SimulatedPrinter {
public:
    static SimulatedPrinter& Instance();

    int Exec(int code, void* data);

    StampryState State();
    void SetState(const StampryState& state);
    void Sent(StamprySent& out);
    int Calls(int* codes, int maxCodes);
    void ClearCalls();
    void Reset();

private:
    SimulatedPrinter();
    int Answer(int code, void* data);
    void Take(int code, const void* data);

    std::mutex mutex_;
    StampryState state_;
    std::unique_ptr<StamprySent> sent_;
    bool printing_ = false;   // code 8 succeeded; code 7 finishes the label
    CommandLog log_;
};

}  // namespace standins::stampry
