// The weight module's answers, code by code, and the test side's state and log.
#include "SimulatedWeightModule.h"

#include <chrono>
#include <cstring>
#include <thread>

#include "platform/process.h"

namespace standins::pondrel {

namespace {

// With a null pointer nothing is written and the command still returns its result, so a host may
// send a reading code just to have it logged. memcpy is used because the buffer arrives as void*
// and its alignment is unknown.
void WriteInt(void* data, int32_t value) {
    if (data) std::memcpy(data, &value, sizeof value);
}

// The caller's buffer must have room for all 8 bytes; the size is not passed in and cannot be
// checked here.
void WriteDouble(void* data, double value) {
    if (data) std::memcpy(data, &value, sizeof value);
}

// Null reads as 0, so code 42 sent without data stores a timeout of 0 instead of keeping the old
// one.
int32_t ReadInt(const void* data) {
    int32_t value = 0;
    if (data) std::memcpy(&value, data, sizeof value);
    return value;
}

}  // namespace

SimulatedWeightModule& SimulatedWeightModule::Instance() {
    static SimulatedWeightModule module;
    return module;
}

SimulatedWeightModule::SimulatedWeightModule() { RegisterVersion(); }

// The log entry is made before the lock is taken, and the call object lives until the return, so
// the delay below still counts as time inside the library.
int SimulatedWeightModule::Exec(int code, void* data) {
    CommandLog::Call call(log_, code);
    int delayMs = 0;
    int result = 0;
    {
        std::lock_guard lock(mutex_);
        if (call.Overlapped()) ++state_.overlaps;
        delayMs = state_.callDelayMs;
        result = Answer(code, data);
    }
    // The wait comes after mutex_ is released. A second command can then enter while this one
    // sleeps, and tests can read or set the state meanwhile.
    if (delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    return result;
}

// Needs mutex_ held. With linkOuter 2 and linkInner 4, codes 49 and 66 must last have sent 2 and
// 4; sending 1 with code 49 afterwards silences the module again.
bool SimulatedWeightModule::Answers() const {
    if (state_.linkOuter == 0) return true;
    if (state_.linkOuter < 0) return false;
    return state_.outer == state_.linkOuter && state_.inner == state_.linkInner;
}

// Codes the module does not know answer 0 and write nothing.
int SimulatedWeightModule::Answer(int code, void* data) {
    PondrelState& s = state_;
    switch (code) {
        case 1: WriteInt(data, s.status); return 0;
        case 2: WriteDouble(data, s.weight); return 0;
        case 8:
            // Copies the whole array of 64 char16_t, 128 bytes, however short the name is, so the
            // host's buffer must be that large.
            if (data) std::memcpy(data, s.deviceName, sizeof s.deviceName);
            return 0;
        case 11: WriteDouble(data, s.tare); return 0;
        case 23: WriteDouble(data, s.rangeMax[2]); return 0;
        case 24: WriteDouble(data, s.rangeMax[1]); return 0;
        case 25: WriteDouble(data, s.rangeMax[0]); return 0;
        case 29: WriteDouble(data, s.minWeight); return 0;
        case 30: WriteDouble(data, s.maxWeight); return 0;
        case 31: WriteDouble(data, s.tareLimit); return 0;
        case 33: WriteDouble(data, s.interval[3]); return 0;
        case 34: WriteDouble(data, s.interval[2]); return 0;
        case 35: WriteDouble(data, s.interval[1]); return 0;
        case 36: WriteDouble(data, s.interval[0]); return 0;
        case 39: WriteInt(data, s.setting); return 0;
        case 42: s.timeout = ReadInt(data); return 0;
        case 43:
            if (data) std::memcpy(&s.presetTare, data, sizeof s.presetTare);
            return 0;
        case 49: s.outer = ReadInt(data); return 0;
        case 55: s.mode = ReadInt(data); return 0;
        case 66: s.inner = ReadInt(data); return 0;
        case 69:
            if (s.zeroResult == 0) s.weight = 0;
            return s.zeroResult;
        case 70:
            if (s.presetTareResult == 0) s.tare = s.presetTare;
            return s.presetTareResult;
        case 71:
            if (s.tareResult == 0) {
                // The tare takes the weight before the weight is zeroed: a load of 2 becomes tare
                // 2, weight 0. A nonzero tareResult leaves both as they were.
                s.tare = s.weight;
                s.weight = 0;
            }
            return s.tareResult;
        case 75: return s.refuseSetting;
        case 84: return s.error;
        case 86: return s.refuseMode;
        case 91: return Answers() ? 0 : 1;
        case 93: return s.noIdentifier;
        case 94: WriteInt(data, s.auxiliary); return 0;
        case 95: WriteInt(data, s.identifier); return 0;
        default: return 0;
    }
}

// Reads state_ without locking, so callers hold mutex_, except the constructor, which runs before
// anyone else can reach the object.
void SimulatedWeightModule::RegisterVersion() const {
    platform::FileVersion version;
    for (int i = 0; i < 4; ++i) version.part[i] = state_.fileVersion[i];
    platform::RegisterModuleVersion(kLibraryName, version);
}

PondrelState SimulatedWeightModule::State() {
    std::lock_guard lock(mutex_);
    return state_;
}

void SimulatedWeightModule::SetState(const PondrelState& state) {
    std::lock_guard lock(mutex_);
    // Replaces the whole state, including the fields the host last sent; a caller wanting to keep
    // those starts from State(). The log is untouched.
    state_ = state;
    // Forces a terminator, so a name that fills all 64 places loses its last character but can
    // still be read as a string.
    state_.deviceName[kDeviceNameChars - 1] = 0;
    RegisterVersion();
}

int SimulatedWeightModule::Calls(int* codes, int maxCodes) { return log_.Copy(codes, maxCodes); }

void SimulatedWeightModule::ClearCalls() { log_.Clear(); }

void SimulatedWeightModule::Reset() {
    std::lock_guard lock(mutex_);
    state_ = PondrelState{};
    log_.Clear();
    RegisterVersion();
}

}  // namespace standins::pondrel
