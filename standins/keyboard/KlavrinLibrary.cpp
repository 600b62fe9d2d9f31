// The exports of libKlavrin.so: the keyboard library's four functions and those through which
// tests and the simulator panel press its keys (KlavrinSim.h).
#include "SimulatedKeyboard.h"

using standins::keyboard::KeyboardInfo;
using standins::keyboard::SimulatedKeyboard;

// Exposes one shared simulated keyboard as plain C functions, so that a host and a test looking
// the names up in the loaded library drive the same object. The exports forward to it and turn its
// bools into 1 or 0. C linkage keeps the names unmangled for the lookup, and the visibility
// attribute exports them even in a build that hides symbols.
#define KLAVRIN_EXPORT extern "C" __attribute__((visibility("default")))

KLAVRIN_EXPORT void SetKBFunction(KBFunction callback) { SimulatedKeyboard::Instance().SetFunction(callback); }

KLAVRIN_EXPORT int Start(int port) { return SimulatedKeyboard::Instance().Start(port); }

KLAVRIN_EXPORT void Stop() { SimulatedKeyboard::Instance().Stop(); }

KLAVRIN_EXPORT int GetConnected() { return SimulatedKeyboard::Instance().Connected() ? 1 : 0; }

KLAVRIN_EXPORT void KlavrinSim_SetPort(int port) { SimulatedKeyboard::Instance().SetPort(port); }

KLAVRIN_EXPORT int KlavrinSim_Press(int keyFunction) { return SimulatedKeyboard::Instance().Press(keyFunction) ? 1 : 0; }

KLAVRIN_EXPORT int KlavrinSim_WaitIdle(int timeoutMs) { return SimulatedKeyboard::Instance().WaitIdle(timeoutMs) ? 1 : 0; }

KLAVRIN_EXPORT void KlavrinSim_GetInfo(KeyboardInfo* info) {
    // With a null pointer the call does nothing.
    if (info) *info = SimulatedKeyboard::Instance().Info();
}

KLAVRIN_EXPORT void KlavrinSim_Reset() { SimulatedKeyboard::Instance().Reset(); }
