// Asks the main window to show and redraw itself (WM_SCALE_RAISE, sent).
#pragma once

#include <platform/types.h>

// WM_USER+2: first parameter 0, second a text that is not read; sent to the main window.
constexpr platform::UINT WM_SCALE_RAISE = platform::WM_USER + 2;

// Nothing when no main window is recorded.
void RefreshMainWindow(const char* text);
