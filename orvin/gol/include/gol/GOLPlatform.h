// What the toolkit takes from the platform layer: windows, painting, fonts.
#pragma once

#include <platform/paint.h>
#include <platform/window.h>

#include "gol/GOLTypes.h"

// A font handle: the address of a font held by a font object or by the keypad fonts.
using HFONT = const platform::CFont*;
using GOLDC = platform::CDC;

inline BOOL GOLPost(HWND wnd, UINT msg, WPARAM w, LPARAM l) {
    return platform::PostMessage(wnd, msg, w, l);
}
inline void GOLInvalidate(HWND wnd, const RECT* r) { platform::InvalidateRect(wnd, r, FALSE); }
inline void GOLValidate(HWND wnd, const RECT* r) { platform::ValidateRect(wnd, r); }
inline void GOLUpdateWindow(HWND wnd) { platform::UpdateWindow(wnd); }

// Converts both corners of a rectangle from screen to the window's client coordinates.
inline void GOLScreenRectToClient(HWND wnd, RECT& r) {
    POINT a{r.left, r.top}, b{r.right, r.bottom};
    platform::ScreenToClient(wnd, &a);
    platform::ScreenToClient(wnd, &b);
    r = GOLRect(a.x, a.y, b.x, b.y);
}
