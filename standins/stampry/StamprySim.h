// The simulated printer behind the printer-manager library (libStampry.so): the state that
// tests set and read, what the host sent with each command code, and the log of the codes.
//
// The printer is one per process. Callers never link libStampry.so: the functions below find
// its exports through LoadLibrary("Stampry.dll"), so a test reaches the same library (and the
// same state) as the host that loaded it.
//
//   standins::stampry::UpdatePrinter([](StampryState& s) { s.flags = 0x25; });
//   StamprySent sent = standins::stampry::GetSent();   // sent.doubleValue[50]: the price
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/library.h"

namespace standins::stampry {

constexpr const char* kLibraryName = "Stampry.dll";
constexpr int kCodes = 64;          // command codes 0..63
constexpr int kTextChars = 256;     // a text the host passes: 256 UTF-16 characters
constexpr int kBufferBytes = 512;   // the buffer of codes 16 and 17

// Everything the simulated printer answers with. Fields marked "out" are written by the
// printer; the others are set by tests.
struct StampryState {
    int32_t error = 0;                 // code 1 (printer error, 0 none)
    int32_t flags = 0x25;              // code 30 (printer flags)
    int32_t versionsUnavailable = 0;   // answer of code 3
    uint32_t managerVersion[2] = {0x00030001, 0x00010002};  // codes 23 (low), 24 (high)
    int32_t printerMajor = 4;          // code 25
    int32_t printerMinor = 12;         // code 26
    int32_t extraResult = 0;           // code 31 (extra result after a print command)
    // Answers of the action codes 4, 7, 8, 9, 11, 12, 14, 15, 16 and 17 (0 success).
    int32_t answer[kCodes] = {};
    int32_t callDelayMs = 0;           // milliseconds each command takes

    int32_t labelsPrinted = 0;         // out: code 8 then 7 both answered 0
    int32_t overlaps = 0;              // out: calls that entered while another was inside
};

// What the host passed with each code, the last time it sent it.
struct StamprySent {
    int32_t intValue[kCodes] = {};             // i32 in: 4, 12, 14, 15, 34..40, 41
    double doubleValue[kCodes] = {};           // f64 in: 48..51
    unsigned char bytes[kCodes][8] = {};       // 8 bytes in: 52
    char16_t text[kCodes][kTextChars] = {};    // texts in: 42..47
    unsigned char buffer[kCodes][kBufferBytes] = {};  // buffers: 16, 17
};

}  // namespace standins::stampry

// The exports behind the functions below.
extern "C" {
void StamprySim_GetState(standins::stampry::StampryState* state);
void StamprySim_SetState(const standins::stampry::StampryState* state);
void StamprySim_GetSent(standins::stampry::StamprySent* sent);
// With codes null: the number of codes in the log; else copies at most maxCodes of them
// and returns how many it copied.
int StamprySim_GetCalls(int* codes, int maxCodes);
void StamprySim_ClearCalls();
void StamprySim_Reset();                              // defaults, nothing sent, empty log
}

namespace standins::stampry {

namespace detail {
inline platform::HMODULE SimLibrary() {
    static platform::HMODULE module = platform::LoadLibrary(kLibraryName);
    if (!module) throw std::runtime_error("printer-manager stand-in: " + platform::LibraryLastError());
    return module;
}
template <class F>
F SimExport(const char* name) {
    F fn = platform::GetProc<F>(SimLibrary(), name);
    if (!fn) throw std::runtime_error(std::string("printer-manager stand-in lacks ") + name);
    return fn;
}
}  // namespace detail

inline StampryState GetPrinterState() {
    StampryState state;
    detail::SimExport<decltype(&StamprySim_GetState)>("StamprySim_GetState")(&state);
    return state;
}

inline void SetPrinterState(const StampryState& state) {
    detail::SimExport<decltype(&StamprySim_SetState)>("StamprySim_SetState")(&state);
}

// Changes the printer's state in one step: fn gets the current state and may change it.
template <class Fn>
void UpdatePrinter(Fn fn) {
    StampryState state = GetPrinterState();
    fn(state);
    SetPrinterState(state);
}

// Large: keep it on the heap.
inline std::unique_ptr<StamprySent> GetSent() {
    auto sent = std::make_unique<StamprySent>();
    detail::SimExport<decltype(&StamprySim_GetSent)>("StamprySim_GetSent")(sent.get());
    return sent;
}

// Command codes the host sent since the last reset or ClearCalls, oldest first.
inline std::vector<int> CallLog() {
    auto get = detail::SimExport<decltype(&StamprySim_GetCalls)>("StamprySim_GetCalls");
    std::vector<int> codes(static_cast<std::size_t>(get(nullptr, 0)));
    codes.resize(static_cast<std::size_t>(get(codes.data(), static_cast<int>(codes.size()))));
    return codes;
}

inline void ClearCallLog() { detail::SimExport<decltype(&StamprySim_ClearCalls)>("StamprySim_ClearCalls")(); }
inline void ResetPrinter() { detail::SimExport<decltype(&StamprySim_Reset)>("StamprySim_Reset")(); }

}  // namespace standins::stampry
