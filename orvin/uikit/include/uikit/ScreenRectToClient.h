// Converts both corners of a rectangle from screen to client coordinates of a window.
#pragma once

#include <platform/types.h>

// Nothing when the window or the rectangle is null.
void ScreenRectToClient(platform::HWND hwnd, platform::RECT* rect);
