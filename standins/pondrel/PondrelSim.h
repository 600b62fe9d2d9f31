// The simulated weight module behind the weight-module library (libPondrel.so): the state
// that tests set and read, and the log of the command codes the host sent.
//
// The module is one per process. Callers never link libPondrel.so: the functions below find
// its exports through LoadLibrary("Pondrel.dll"), so a test reaches the same library (and the
// same state) as the host that loaded it.
//
//   standins::pondrel::UpdateModule([](PondrelState& s) { s.weight = 1.25; s.status = 1; });
//   std::vector<int> codes = standins::pondrel::CallLog();
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/library.h"

namespace standins::pondrel {

constexpr const char* kLibraryName = "Pondrel.dll";
constexpr int kDeviceNameChars = 64;

// Everything the simulated module answers with. Fields marked "out" are written by the
// module (what the host last sent); the others are set by tests.
struct PondrelState {
    // Reading: weight (code 2), tare (code 11), status bits (code 1), module error (code 84).
    double weight = 0;
    double tare = 0;
    int32_t status = 0;
    int32_t error = 0;

    // Link: the module answers code 91 with 0 only after code 49 with linkOuter and code 66
    // with linkInner. linkOuter 0: it answers at once; -1: it never answers.
    int32_t linkOuter = 0;
    int32_t linkInner = 0;
    int32_t setting = 5;            // what code 39 writes
    int32_t refuseSetting = 0;      // answer of code 75 (nonzero: the host gives up)
    int32_t refuseMode = 0;         // answer of code 86 (nonzero: the host gives up)
    int32_t noIdentifier = 0;       // answer of code 93 (nonzero: no device identifier)

    // Identity.
    int32_t identifier = 0x1234;    // code 95
    int32_t auxiliary = 0;          // code 94
    char16_t deviceName[kDeviceNameChars] = u"Pondrel KV-15";  // code 8

    // Metrology: Min (29), Max (30), tare limit (31), e1..e4 (36, 35, 34, 33), range
    // maxima 1..3 (25, 24, 23).
    double minWeight = 0.04;
    double maxWeight = 15;
    double tareLimit = 6;
    double interval[4] = {0.005, 0.01, 0, 0};
    double rangeMax[3] = {6, 15, 0};

    // Answers of the operations: zero (69), preset tare (70), tare (71).
    int32_t zeroResult = 0;
    int32_t presetTareResult = 0;
    int32_t tareResult = 0;

    // File version of the library (four parts), as the host reads it from the library file.
    uint16_t fileVersion[4] = {2, 1, 0, 7};

    // Milliseconds each command takes (0: at once), to make overlapping calls visible.
    int32_t callDelayMs = 0;

    // out: what the host sent last.
    int32_t timeout = 0;            // code 42
    int32_t mode = -1;              // code 55
    int32_t outer = 0;              // code 49
    int32_t inner = 0;              // code 66
    double presetTare = 0;          // code 43 (8 bytes, taken as a double)
    // out: calls that entered while another call was still inside the library.
    int32_t overlaps = 0;
};

}  // namespace standins::pondrel

// The exports behind the functions below.
extern "C" {
void PondrelSim_GetState(standins::pondrel::PondrelState* state);
void PondrelSim_SetState(const standins::pondrel::PondrelState* state);
// With codes null: the number of codes in the log; else copies at most maxCodes of them
// and returns how many it copied.
int PondrelSim_GetCalls(int* codes, int maxCodes);
void PondrelSim_ClearCalls();
void PondrelSim_Reset();                              // defaults, empty log
}

namespace standins::pondrel {

namespace detail {
inline platform::HMODULE SimLibrary() {
    static platform::HMODULE module = platform::LoadLibrary(kLibraryName);
    if (!module) throw std::runtime_error("weight-module stand-in: " + platform::LibraryLastError());
    return module;
}
template <class F>
F SimExport(const char* name) {
    F fn = platform::GetProc<F>(SimLibrary(), name);
    if (!fn) throw std::runtime_error(std::string("weight-module stand-in lacks ") + name);
    return fn;
}
}  // namespace detail

inline PondrelState GetModuleState() {
    PondrelState state;
    detail::SimExport<decltype(&PondrelSim_GetState)>("PondrelSim_GetState")(&state);
    return state;
}

inline void SetModuleState(const PondrelState& state) {
    detail::SimExport<decltype(&PondrelSim_SetState)>("PondrelSim_SetState")(&state);
}

// Changes the module's state in one step: fn gets the current state and may change it.
template <class Fn>
void UpdateModule(Fn fn) {
    PondrelState state = GetModuleState();
    fn(state);
    SetModuleState(state);
}

// Command codes the host sent since the last reset or ClearCalls, oldest first.
inline std::vector<int> CallLog() {
    auto get = detail::SimExport<decltype(&PondrelSim_GetCalls)>("PondrelSim_GetCalls");
    std::vector<int> codes(static_cast<std::size_t>(get(nullptr, 0)));
    codes.resize(static_cast<std::size_t>(get(codes.data(), static_cast<int>(codes.size()))));
    return codes;
}

inline void ClearCallLog() { detail::SimExport<decltype(&PondrelSim_ClearCalls)>("PondrelSim_ClearCalls")(); }
inline void ResetModule() { detail::SimExport<decltype(&PondrelSim_Reset)>("PondrelSim_Reset")(); }

}  // namespace standins::pondrel
