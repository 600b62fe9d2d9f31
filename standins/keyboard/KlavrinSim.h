// The simulated keyboard behind the keyboard library (libKlavrin.so): what tests and the
// simulator panel use to press its keys. The functions find the library's exports through
// LoadLibrary("Klavrin.dll"), so they reach the same library the host loaded; callers never
// link it.
//
//   standins::keyboard::SetKeyboardPort(2);      // the keyboard answers Start(2) only
//   ... host starts the library ...
//   standins::keyboard::PressKey(standins::keyboard::kKeyTare);
//   standins::keyboard::WaitKeysDelivered();     // every press handed to the callback
#pragma once

#include <stdexcept>
#include <string>

#include "platform/library.h"

namespace standins::keyboard {

// Key functions of the scale keyboard.
enum KeyFunction : int { kKeyZero = 1, kKeyTare = 2, kKeyFeed = 4, kKeyPrint = 5 };

constexpr int kDefaultPort = 1;
constexpr const char* kLibraryName = "Klavrin.dll";

struct KeyboardInfo {
    int started;        // 1 while started
    int port;           // the port at which the keyboard answers (-1: no keyboard attached)
    int startedPort;    // the port it was started on, -1 while stopped
    int callbackSet;    // 1 while a callback is registered
    int delivered;      // presses handed to a callback since the last reset
    int dropped;        // presses that found no callback
};

}  // namespace standins::keyboard

// The exports behind the functions below.
extern "C" {
void KlavrinSim_SetPort(int port);
int KlavrinSim_Press(int keyFunction);     // 1 queued, 0 when the keyboard is not started
int KlavrinSim_WaitIdle(int timeoutMs);    // 1 when every queued press was handed over
void KlavrinSim_GetInfo(standins::keyboard::KeyboardInfo* info);
void KlavrinSim_Reset();                   // stopped, no callback, default port, counters 0
}

namespace standins::keyboard {

namespace detail {
inline platform::HMODULE SimLibrary() {
    static platform::HMODULE module = platform::LoadLibrary(kLibraryName);
    if (!module) throw std::runtime_error("keyboard stand-in: " + platform::LibraryLastError());
    return module;
}
template <class F>
F SimExport(const char* name) {
    F fn = platform::GetProc<F>(SimLibrary(), name);
    if (!fn) throw std::runtime_error(std::string("keyboard stand-in lacks ") + name);
    return fn;
}
}  // namespace detail

inline void SetKeyboardPort(int port) { detail::SimExport<decltype(&KlavrinSim_SetPort)>("KlavrinSim_SetPort")(port); }
inline bool PressKey(int keyFunction) {
    return detail::SimExport<decltype(&KlavrinSim_Press)>("KlavrinSim_Press")(keyFunction) > 0;
}
inline bool WaitKeysDelivered(int timeoutMs = 5000) {
    return detail::SimExport<decltype(&KlavrinSim_WaitIdle)>("KlavrinSim_WaitIdle")(timeoutMs) > 0;
}
inline KeyboardInfo GetKeyboardInfo() {
    KeyboardInfo info{};
    detail::SimExport<decltype(&KlavrinSim_GetInfo)>("KlavrinSim_GetInfo")(&info);
    return info;
}
inline void ResetKeyboard() { detail::SimExport<decltype(&KlavrinSim_Reset)>("KlavrinSim_Reset")(); }

}  // namespace standins::keyboard
