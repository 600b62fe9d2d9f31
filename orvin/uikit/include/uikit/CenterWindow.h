// Placement of a window on the 1024 x 768 screen, keeping its size; the window is then shown
// and redrawn at once with its background.
#pragma once

#include <platform/types.h>

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
// The bottom edge of a window placed low.
constexpr int kLowBottom = 760;

// x = (1024 - width) / 2, y = (768 - height) / 2.
void CenterWindow(platform::HWND hwnd);
// x as CenterWindow, y = 760 - height.
void CenterWindowLow(platform::HWND hwnd);
// CenterWindowLow when placement is not 0, else CenterWindow.
void PlaceWindow(platform::HWND hwnd, int placement);
