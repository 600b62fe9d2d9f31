// CZRKeyboard: the binding of the scale keyboard's library "Klavrin.dll". The library
// reports function keys through a callback, possibly on a thread of its own.
#pragma once

#include <platform/library.h>

class CZRKeyboard {
public:
    // The library's function types.
    using KeyFunctionCallback = void (*)(int keyFunction);
    using SetKBFunctionFn = void (*)(KeyFunctionCallback callback);
    using StartFn = int (*)(int port);
    using StopFn = void (*)();
    using GetConnectedFn = int (*)();

    // Loads the library; it counts as loaded only when all four functions are found,
    // otherwise it is unloaded again.
    CZRKeyboard();
    // When loaded: unregisters the callback, stops and unloads the library.
    virtual ~CZRKeyboard();
    CZRKeyboard(const CZRKeyboard&) = delete;
    CZRKeyboard& operator=(const CZRKeyboard&) = delete;

    // Registers KeyboardCallback, then starts the library on port 0, 1, 2, 3 in turn until
    // one start returns above 0. Returns the last start's result, 0 when not loaded.
    int Start();

    bool IsLoaded() const { return m_bLoaded; }

private:
    bool m_bLoaded = false;
    platform::HMODULE m_hLibrary = nullptr;
    SetKBFunctionFn m_pSetKBFunction = nullptr;
    StartFn m_pStart = nullptr;
    StopFn m_pStop = nullptr;
    GetConnectedFn m_pGetConnected = nullptr;
};
