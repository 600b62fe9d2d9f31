// The simulated weighing module: zero, tare, readings and limits worked out from the load on
// the pan, the stability and the faults that a test or the simulator panel sets.
#include "SimulatedScale.h"

#include <cmath>

namespace standins::weighing {
namespace {

// With a maximum of 15 kg this allows loads from -0.3 to 0.3 kg.
constexpr double kZeroRangeShare = 0.02;   // zeroing allowed within 2 % of the maximum
// With a maximum of 15 kg and a first interval of 0.005 kg, overload begins above 15.045 kg.
constexpr double kOverloadIntervals = 9;   // overload beyond the maximum plus nine intervals
// The call record of a long run keeps its newest calls: a host polls several times a second.
constexpr std::size_t kKeptCalls = 100000;

// Weights are derived from the load on every request and never stored. A load of 1.2 with zero at
// 0.2 and a tare of 0.3 gives gross 1.0 and net 0.7.
double Gross(const ModuleState& s) { return s.load - s.zero; }
double Net(const ModuleState& s) { return Gross(s) - s.tare; }
bool Bit(LONG word, int bit) { return (word >> bit) & 1; }

}  // namespace

SimulatedScale& SimulatedScale::Instance() {
    // Never destroyed: controls and the panel may still ask while static objects go.
    static SimulatedScale* scale = new SimulatedScale;
    return *scale;
}

ModuleState SimulatedScale::State() {
    std::lock_guard<std::mutex> lock(mutex_);
    return state_;
}

void SimulatedScale::SetState(const ModuleState& state) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The count belongs to the controls that exist, not to the caller's state. Overwriting it
    // would make RemoveControl close the link too early or too late.
    const int live = state_.liveControls;
    state_ = state;
    // Forces a terminator, so a version text that fills the whole array can still be read as a
    // string.
    state_.deviceVersion[kTextSize - 1] = '\0';
    state_.liveControls = live;
}

void SimulatedScale::Reset() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Controls outlive a reset. With two alive and the count back at 0, the first one to go would
    // already close the link.
    const int live = state_.liveControls;
    state_ = ModuleState{};
    state_.liveControls = live;
    calls_.clear();
}

void SimulatedScale::SetPort(LONG port) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Setting the same port again keeps an open link.
    if (port != state_.port) state_.connected = false;
    state_.port = port;
}

void SimulatedScale::SetRate(LONG rate) {
    std::lock_guard<std::mutex> lock(mutex_);
    state_.rate = rate;
}

LONG SimulatedScale::Rate() {
    std::lock_guard<std::mutex> lock(mutex_);
    return state_.rate;
}

bool SimulatedScale::Connected() {
    std::lock_guard<std::mutex> lock(mutex_);
    return state_.connected;
}

void SimulatedScale::SetTimeout(LONG timeout) {
    std::lock_guard<std::mutex> lock(mutex_);
    state_.timeout = timeout;
}

void SimulatedScale::SetLimitsOption(LONG option) {
    std::lock_guard<std::mutex> lock(mutex_);
    state_.limitsOption = option;
}

LONG SimulatedScale::Forced(Command command) const { return state_.commandError[static_cast<int>(command)]; }

// Connect does not ask this, since it is the command that opens the link.
bool SimulatedScale::Unreachable() const { return !state_.connected || !state_.answering; }

LONG SimulatedScale::Connect() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Dropped first, so a failed attempt leaves the link closed even if it was open before.
    state_.connected = false;
    if (LONG code = Forced(Command::Connect)) return code;
    // Port and rate must both match those the module listens on. Once ApplyBaudRate has moved it
    // to rate 3, a Connect at rate 1 gets kNoAnswer.
    state_.connected =
        state_.answering && state_.port == state_.answerPort && state_.rate == state_.answerRate;
    return state_.connected ? kDone : kNoAnswer;
}

LONG SimulatedScale::ApplyBaudRate() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Reachability is tested before the forced code, so a forced error shows only over an open
    // link to an answering module. The commands below keep the same order.
    if (Unreachable()) return kNoAnswer;
    if (LONG code = Forced(Command::ApplyBaudRate)) return code;
    // A refused rate, such as 7, leaves answerRate as it was, so the module still listens at its
    // former rate.
    if (state_.rate < 0 || state_.rate > 6) return kBadParameter;
    state_.answerRate = state_.rate;   // both ends now talk at the new rate
    return kDone;
}

LONG SimulatedScale::CompleteConnect() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (Unreachable()) return kNoAnswer;
    return Forced(Command::CompleteConnect);
}

LONG SimulatedScale::Zero() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (Unreachable()) return kNoAnswer;
    if (LONG code = Forced(Command::Zero)) return code;
    // Faults are read from the status word, so bits forced by a test block zeroing just like a
    // computed overload.
    const LONG status = StatusWord(state_);
    if (Bit(status, kBitMeasureFault) || Bit(status, kBitOverload)) return kModuleFault;
    if (!state_.stable) return kNotStable;
    // Compares the raw load, not the gross weight, so repeated zeroing cannot creep past the
    // range. With a maximum of 15, zero at 0.2 and a load of 0.35, the gross is only 0.15, but
    // 0.35 exceeds 0.3 and is refused.
    if (std::fabs(state_.load) > kZeroRangeShare * state_.maxWeight) return kOutsideZeroRange;
    state_.zero = state_.load;
    state_.tare = 0;   // a new zero leaves no tare behind
    return kDone;
}

LONG SimulatedScale::Tare() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (Unreachable()) return kNoAnswer;
    if (LONG code = Forced(Command::Tare)) return code;
    const LONG status = StatusWord(state_);
    if (Bit(status, kBitMeasureFault) || Bit(status, kBitOverload)) return kModuleFault;
    if (!state_.stable) return kNotStable;
    const double gross = Gross(state_);
    // Works from gross, so a new tare replaces the old one instead of adding to it: gross 0.5 with
    // tare 0.2 gives tare 0.5 and net 0.
    if (gross > state_.tareLimit) return kTareAboveLimit;
    state_.tare = gross > 0 ? gross : 0;   // taring an empty pan clears the tare
    return kDone;
}

LONG SimulatedScale::PresetTare(double tare) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (Unreachable()) return kNoAnswer;
    if (LONG code = Forced(Command::PresetTare)) return code;
    // Written as a negation so that NaN is refused along with negative values.
    if (!(tare >= 0)) return kBadParameter;
    if (tare > state_.tareLimit) return kTareAboveLimit;
    // The value does not come from the pan, so neither stability nor overload matters here.
    state_.tare = tare;
    return kDone;
}

LONG SimulatedScale::ReadWeight(Reading& reading) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (Unreachable()) return kNoAnswer;
    if (LONG code = Forced(Command::ReadWeight)) return code;
    // All three values come from one state under one lock, so they agree with each other. On an
    // error the caller's reading is left untouched.
    reading.weight = Net(state_);
    reading.tare = state_.tare;
    reading.status = StatusWord(state_);
    return kDone;
}

LONG SimulatedScale::ReadLimits(Limits& limits) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (Unreachable()) return kNoAnswer;
    if (LONG code = Forced(Command::ReadLimits)) return code;
    // Limits are given only for option 0.
    if (state_.limitsOption != 0) return kBadParameter;
    limits.minWeight = state_.minWeight;
    limits.maxWeight = state_.maxWeight;
    limits.tareLimit = state_.tareLimit;
    for (int i = 0; i < 4; ++i) limits.interval[i] = state_.interval[i];
    return kDone;
}

// Takes no lock and works on the state it is given, because Zero, Tare and ReadWeight call it
// while holding the mutex, which is not recursive.
LONG SimulatedScale::StatusWord(const ModuleState& s) {
    const double gross = Gross(s);
    const double net = Net(s);
    // Only bits 0 to 8 can be forced. The steps below add bits and never clear any, so a forced
    // bit stays set whatever the load says.
    LONG word = static_cast<LONG>(s.forcedStatus & 0x1FF);
    auto set = [&word](int bit, bool on) {
        if (on) word |= LONG{1} << bit;
    };
    set(kBitAtZero, std::fabs(gross) <= s.interval[0] / 4);
    set(kBitNegative, net < 0);
    set(kBitTare, s.tare != 0);
    set(kBitStable, s.stable);
    set(kBitOverload, gross > s.maxWeight + kOverloadIntervals * s.interval[0]);
    set(kBitAboveMax, gross > s.maxWeight);
    // Evaluated after the other bits are in the word, so forced faults count too. With a maximum
    // of 15 and an interval of 0.005, a gross of 15.02 is above the maximum but not yet overload,
    // and already prevents weighable from being set here.
    const bool faulted = Bit(word, kBitOverload) || Bit(word, kBitAboveMax) || Bit(word, kBitMeasureFault) ||
                         Bit(word, kBitZeroFault);
    set(kBitWeighable, s.stable && !faulted && net >= s.minWeight);
    return word;
}

void SimulatedScale::Record(const CallRecord& call) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Drops the oldest 50000 calls in one go, so the costly shift of the vector happens once per
    // 50000 calls and not on every new one.
    if (calls_.size() >= kKeptCalls) calls_.erase(calls_.begin(), calls_.begin() + kKeptCalls / 2);
    calls_.push_back(call);
}

std::vector<CallRecord> SimulatedScale::Calls() {
    std::lock_guard<std::mutex> lock(mutex_);
    return calls_;
}

void SimulatedScale::ClearCalls() {
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.clear();
}

void SimulatedScale::AddControl() {
    std::lock_guard<std::mutex> lock(mutex_);
    ++state_.liveControls;
}

int SimulatedScale::RemoveControl() {
    std::lock_guard<std::mutex> lock(mutex_);
    // The count stops at 0, so a surplus call cannot make it negative and upset later controls.
    if (state_.liveControls > 0) --state_.liveControls;
    if (state_.liveControls == 0) state_.connected = false;
    // Read under the same lock as the decrement, so the caller gets the count its own removal
    // left.
    return state_.liveControls;
}

}  // namespace standins::weighing
