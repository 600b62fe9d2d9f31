// Test support: what tests of every area use to drive and inspect windows headless.
// Link the library target platform_testmain (its main creates the application first).
// GoogleTest has a namespace ::testing too: with `using namespace platform;` in a test, write
// these as platform::testing::WaitIdle() and so on.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/paint.h"
#include "platform/types.h"

namespace platform::testing {

// Dispatches messages until the queue has stayed empty (no posted message, paint, pending
// toolkit event) or timeoutMs has passed; true when idle was reached. Timers that keep
// ticking do not count as busy unless a tick is already queued.
bool WaitIdle(int timeoutMs = 5000);

// Runs the event loop for ms milliseconds (timers tick meanwhile).
void PumpMessages(int ms);

// Runs the event loop until pred() is true or timeoutMs has passed; returns pred().
bool PumpUntil(const std::function<bool()>& pred, int timeoutMs = 5000);

// What the window shows, with its children, as a bitmap of its client size / as a PNG.
CBitmap GrabWindow(HWND hwnd);
bool GrabWindowPng(HWND hwnd, const std::string& path);
// What a monitor shows: every visible top-level window composed in z-order over black.
CBitmap GrabScreen(int monitor = 0);
bool GrabScreenPng(const std::string& path, int monitor = 0);

// The repaint oracle. What a window shows (its back buffer and those of its child windows, as
// the display gets them) against a full repaint of the same windows from their procedures:
// each window's whole client area painted by WM_PAINT (with erasing) into a fresh buffer,
// the real buffers, update regions and queued paints left as they were. Windows drawn
// outside WM_PAINT (client DCs: video frames, signal colours) and the windows of toolkit
// controls are not compared. Run it when the queue is idle (after WaitIdle): a paint still
// due is a difference too.
struct RepaintCheck {
    int pixels = 0;         // pixels that differ
    RECT box{};             // their bounding box, client coordinates of the window
    CBitmap shown;          // what the window shows (only when pixels > 0)
    CBitmap repainted;      // the same window after the full repaint (only when pixels > 0)
};
RepaintCheck CheckRepaint(HWND hwnd);
// The presentation: what the toolkit widget shows (a grab) against the buffers it should show,
// composed by the windows' own geometry, visibility and order.
RepaintCheck CheckPresentation(HWND hwnd);

// Input as a person gives it: client coordinates of hwnd converted to the screen, and the
// message goes wherever that point routes it (window under the point, disabled windows
// dropped). The messages are queued; WaitIdle dispatches them.
void MouseDown(HWND hwnd, int x, int y);
void MouseUp(HWND hwnd, int x, int y);
void MouseMove(HWND hwnd, int x, int y);
void Click(HWND hwnd, int x, int y);  // down and up at the same point
void MouseDownAt(POINT screen);
void MouseUpAt(POINT screen);

// A key pressed on hwnd (it gets the focus first), through the same translation as a real
// key: WM_KEYDOWN (or WM_SYSKEYDOWN with alt) and WM_CHAR for space, digits and letters.
void KeyPress(HWND hwnd, UINT vk, bool alt = false);
// Types 8-bit code page 1251 text: each character as its key (Cyrillic letters included).
void TypeText(HWND hwnd, const std::string& cp1251);

// Monitor layout seen by GetSystemMetrics / GetMonitorRect; an empty list restores the
// real screens. E.g. {{0,0,1024,768},{1024,0,1824,600}} adds a second monitor.
void SetMonitors(const std::vector<RECT>& monitors);

}  // namespace platform::testing
