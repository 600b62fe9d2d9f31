// Names of the platform layer that the toolkit uses unqualified, and the toolkit's messages.
#pragma once

#include <platform/types.h>

using platform::BOOL;
using platform::BYTE;
using platform::COLORREF;
using platform::DWORD;
using platform::HWND;
using platform::LONG;
using platform::LPARAM;
using platform::LRESULT;
using platform::POINT;
using platform::RECT;
using platform::UINT;
using platform::WORD;
using platform::WPARAM;
using platform::TRUE;
using platform::FALSE;

// Messages of the toolkit. The first two go to the owner window, the GOLM_ ones to GOL windows.
enum : UINT {
    WM_GOL_EVENT = platform::WM_USER + 100,  // first: object id
    WM_GOL_TIMER = platform::WM_USER + 101,  // first: id of the window whose timer ticked
    GOLM_NOTIFY = platform::WM_USER + 200,   // first: object id (object -> its GOL window)
    GOLM_DELETE = 0x4CA,                     // first: object id to delete
    GOLM_REDRAW = 0x4CB,                     // redraw every GOL window
    GOLM_MODAL = 0x4CC,                      // save enable states, disable the other windows
    GOLM_UNMODAL = 0x4CD,                    // give the saved enable states back
    GOLM_SUSPEND = 0x4CE,                    // input suspended = 1
    GOLM_RESUME = 0x4CF,                     // input suspended = 0
};

// Right-button messages (numbers as in Windows); the platform routes only the left button.
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;

// Object kinds (values of GOLD::kind).
enum : int {
    GOL_FONT = 1,
    GOL_RECTANGLE = 3,
    GOL_PICTURE = 5,
    GOL_SLIDER = 6,
    GOL_BUTTON = 7,
    GOL_TEXT = 8,
    GOL_LIST = 9,
    GOL_VIDEO = 10,
    GOL_VIEWER = 12,
    GOL_WINDOW = 13,
    GOL_KEYBOARD = 17,
};

inline RECT GOLRect(LONG left, LONG top, LONG right, LONG bottom) {
    RECT r;
    r.left = left;
    r.top = top;
    r.right = right;
    r.bottom = bottom;
    return r;
}

inline bool GOLRectEqual(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Right and bottom edges excluded.
inline bool GOLPtInRect(const RECT& r, int x, int y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}
