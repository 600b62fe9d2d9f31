// The callback that CZRKeyboard registers with the keyboard library. It may run on a
// thread of that library, so it only posts WM_SCALE_KEYBOARD (key function, 0) to the main
// window (g_hMainWindow), when one is recorded. Key functions: 1 zero, 2 tare, 4 feed,
// 5 print.
#pragma once

#include <platform/types.h>

// WM_USER+106: first parameter the key function, second 0; posted to the main window.
constexpr platform::UINT WM_SCALE_KEYBOARD = platform::WM_USER + 106;

void KeyboardCallback(int keyFunction);
