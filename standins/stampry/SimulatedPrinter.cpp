// The printer's answers, code by code, what it keeps of the host's data, and the test side.
#include "SimulatedPrinter.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

namespace standins::stampry {

namespace {

// A null pointer is accepted: the query still answers 0 and the value goes nowhere. The copy goes
// through memcpy, so the host's pointer need not be aligned for an int32_t.
void WriteInt(void* data, int32_t value) {
    if (data) std::memcpy(data, &value, sizeof value);
}

// What the data pointer of a code carries into the printer.
enum class Carries { Nothing, Int, Double, Bytes8, Text, Buffer };

// Exec receives an untyped pointer, so this table alone decides how many bytes Take reads through
// it. A code listed under the wrong kind would make Take read too much or too little of the host's
// memory. Codes 23 to 26, 30 and 31 fall to Nothing because their pointer is an output, filled by
// Answer.
Carries CarriedBy(int code) {
    switch (code) {
        case 4: case 12: case 14: case 15: case 34: case 35: case 36: case 37: case 38:
        case 39: case 40: case 41:
            return Carries::Int;
        case 48: case 49: case 50: case 51:
            return Carries::Double;
        case 52:
            return Carries::Bytes8;
        case 42: case 43: case 44: case 45: case 46: case 47:
            return Carries::Text;
        case 16: case 17:
            return Carries::Buffer;
        default:
            return Carries::Nothing;
    }
}

// A text of at most kTextChars characters, read up to its terminator.
void CopyText(char16_t (&slot)[kTextChars], const char16_t* text) {
    // At most 255 characters are copied, so a text of 300 is cut and still ends in a terminator.
    std::size_t n = 0;
    while (n + 1 < kTextChars && text[n] != 0) {
        slot[n] = text[n];
        ++n;
    }
    // Clears the whole rest of the slot, so no tail of a longer earlier text remains behind a
    // shorter one.
    std::fill(slot + n, slot + kTextChars, u'\0');
}

}  // namespace

SimulatedPrinter& SimulatedPrinter::Instance() {
    static SimulatedPrinter printer;
    return printer;
}

SimulatedPrinter::SimulatedPrinter() : sent_(std::make_unique<StamprySent>()) {}

int SimulatedPrinter::Exec(int code, void* data) {
    // Built before the lock is taken and alive until Exec returns, so the call spans the wait for
    // the mutex and the simulated delay as well.
    CommandLog::Call call(log_, code);
    int delayMs = 0;
    int result = 0;
    {
        std::lock_guard lock(mutex_);
        if (call.Overlapped()) ++state_.overlaps;
        delayMs = state_.callDelayMs;
        // What the host sent is kept before the answer is worked out, so a code set to fail still
        // leaves its data in sent_.
        Take(code, data);
        result = Answer(code, data);
    }
    // The delay was copied under the lock and is slept after its release, so a test can read or
    // change the state while a slow command is still running.
    if (delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    return result;
}

void SimulatedPrinter::Take(int code, const void* data) {
    // The range check guards the arrays of 64 entries: code 64 or -1 stores nothing, yet Exec
    // still answers it.
    if (!data || code < 0 || code >= kCodes) return;
    switch (CarriedBy(code)) {
        case Carries::Int: std::memcpy(&sent_->intValue[code], data, sizeof(int32_t)); break;
        case Carries::Double: std::memcpy(&sent_->doubleValue[code], data, sizeof(double)); break;
        case Carries::Bytes8: std::memcpy(sent_->bytes[code], data, 8); break;
        case Carries::Text: CopyText(sent_->text[code], static_cast<const char16_t*>(data)); break;
        // Reads the full 512 bytes whatever the host filled in, so its buffer must be at least
        // that long.
        case Carries::Buffer: std::memcpy(sent_->buffer[code], data, kBufferBytes); break;
        case Carries::Nothing: break;
    }
}

// Codes the printer does not know answer 0 and write nothing.
int SimulatedPrinter::Answer(int code, void* data) {
    StampryState& s = state_;
    switch (code) {
        case 1: return s.error;
        case 3: return s.versionsUnavailable;
        case 23: WriteInt(data, static_cast<int32_t>(s.managerVersion[0])); return 0;
        case 24: WriteInt(data, static_cast<int32_t>(s.managerVersion[1])); return 0;
        case 25: WriteInt(data, s.printerMajor); return 0;
        case 26: WriteInt(data, s.printerMinor); return 0;
        case 30: WriteInt(data, s.flags); return 0;
        case 31: WriteInt(data, s.extraResult); return 0;
        case 8:
            // A failing code 8 also cancels a label that an earlier code 8 had begun.
            printing_ = s.answer[8] == 0;
            return s.answer[8];
        case 7:
            if (s.answer[7] == 0 && printing_) ++s.labelsPrinted;
            // Cleared even when code 7 fails, so the label is lost and counting one takes a new
            // code 8.
            printing_ = false;
            return s.answer[7];
        default:
            // Codes with a case of their own, such as 30, ignore their entry in answer.
            return code >= 0 && code < kCodes ? s.answer[code] : 0;
    }
}

StampryState SimulatedPrinter::State() {
    std::lock_guard lock(mutex_);
    return state_;
}

void SimulatedPrinter::SetState(const StampryState& state) {
    std::lock_guard lock(mutex_);
    // Replaces the counters labelsPrinted and overlaps too, while printing_ stays: a label begun
    // before the change can still be finished after it.
    state_ = state;
}

void SimulatedPrinter::Sent(StamprySent& out) {
    std::lock_guard lock(mutex_);
    out = *sent_;
}

int SimulatedPrinter::Calls(int* codes, int maxCodes) { return log_.Copy(codes, maxCodes); }

void SimulatedPrinter::ClearCalls() { log_.Clear(); }

void SimulatedPrinter::Reset() {
    std::lock_guard lock(mutex_);
    state_ = StampryState{};
    *sent_ = StamprySent{};
    printing_ = false;
    log_.Clear();
}

}  // namespace standins::stampry
