// Windows and messages: opaque window handles over toolkit widgets, with our own message
// queue on top. All functions but PostMessage, PostQuitMessage, IsWindow and SendMessage
// must be called on the GUI thread.
//
// Coordinates: a popup (top-level) window is placed in screen coordinates, a child window
// in its parent's client coordinates. Windows have no frame: the client area is the whole
// window, so GetClientRect is (0, 0, width, height).
//
// Queue: posted messages, timer ticks, mouse and key input and paint requests for every
// window of the GUI thread go through one FIFO queue and are dispatched in order. Before
// dispatch, the pre-translate hook sees each of them (also inside nested modal loops) and
// may swallow it. Sent messages (SendMessage) call the window procedure directly.
//
// Input: mouse and touch arrive as WM_LBUTTONDOWN / WM_LBUTTONUP / WM_MOUSEMOVE with signed
// 16-bit client coordinates in lParam (GET_X_LPARAM / GET_Y_LPARAM). Every mouse message
// goes to the visible window under the point (no capture: a release goes where it happens);
// a disabled window, or any window inside a disabled popup, gets no mouse input (the message
// is dropped). Keys go to the focus window: WM_KEYDOWN with the Windows virtual-key code,
// followed for space, digits and letters by WM_CHAR with the code-page-1251 byte; with Alt
// held, WM_SYSKEYDOWN and no WM_CHAR.
#pragma once

#include <functional>
#include <string>

#include "platform/types.h"

namespace platform {

// The window procedure of one window. Unhandled messages should go to DefWindowProc.
using WNDPROC = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;

// Creates a top-level window at rect (screen coordinates), newest on top of the z-order.
// style: WS_VISIBLE shows it at once, WS_DISABLED creates it disabled, WS_BORDER gives it a
// thin dark frame on the outermost pixel of its client area (a dialog box over its owner shows
// where it ends), which the window's own painting never covers. The procedure gets
// WM_CREATE before the function returns. Returns nullptr when the application is missing.
// An owned window (owner: any window; its top-level window is taken) always stays above its
// owner: raising the owner raises the windows it owns with it, above it, in their order.
HWND CreatePopupWindow(const RECT& rect, WNDPROC proc, DWORD style = 0,
                       const std::string& title = std::string(), HWND owner = nullptr);

// Creates a child window of parent at rect (parent-client coordinates), on top of its
// siblings. id is the control id (GetDlgCtrlID). Returns nullptr for a dead parent.
HWND CreateChildWindow(HWND parent, const RECT& rect, WNDPROC proc, DWORD style = WS_VISIBLE,
                       UINT id = 0);

// Sends WM_DESTROY to the window and then to its children (the parent first, as Windows
// does), kills their timers and drops their queued messages. The handle is never reused.
BOOL DestroyWindow(HWND hwnd);

// True for a live window (any thread).
BOOL IsWindow(HWND hwnd);

// The default handling: WM_ERASEBKGND fills the update region with the window's
// background colour and returns 1; WM_PAINT validates; WM_CLOSE destroys; others return 0.
LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Replaces the window procedure; returns the previous one (for subclassing).
WNDPROC SetWindowProc(HWND hwnd, WNDPROC proc);

// One pointer-sized slot per window for its owner (GWLP_USERDATA). 0 at creation.
void SetWindowUserData(HWND hwnd, std::uintptr_t data);
std::uintptr_t GetWindowUserData(HWND hwnd);

// Show and hide. SW_SHOW brings a popup to the top of the z-order and invalidates it; a popup
// shown for the first time takes the keyboard (is activated), except from a top-most window
// of another owner that has the keyboard in a text field: a person typing there (a tool
// panel beside the program) keeps typing.
enum : int { SW_HIDE = 0, SW_SHOWNORMAL = 1, SW_SHOWNOACTIVATE = 4, SW_SHOW = 5, SW_SHOWNA = 8 };
BOOL ShowWindow(HWND hwnd, int cmd);  // returns whether the window was visible before
BOOL IsWindowVisible(HWND hwnd);      // visible itself and all its parents

// Moves and resizes (coordinates as at creation). The back buffer keeps its overlapping
// pixels; the window is invalidated when repaint is TRUE. WM_MOVE / WM_SIZE are sent.
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint = TRUE);
BOOL SetWindowPos(HWND hwnd, int x, int y);  // move only, keep the size

// Enabling. Sends WM_ENABLE when the state changes; returns whether it was disabled before.
BOOL EnableWindow(HWND hwnd, BOOL enable);
BOOL IsWindowEnabled(HWND hwnd);

// Z-order: raise to the top among its siblings (top-level windows among top-levels, with the
// windows they own). The display shows the top-level windows in this order, and input goes
// by it: the window seen under a point is the one that gets the touch.
BOOL BringWindowToTop(HWND hwnd);
// A top-most top-level window stays above every other one (a status or tool window).
BOOL SetWindowTopMost(HWND hwnd, BOOL topMost);
HWND GetWindowOwner(HWND hwnd);  // the owner given at creation, nullptr when none

// Geometry. GetWindowRect is in screen coordinates; GetClientRect is (0,0,w,h).
BOOL GetClientRect(HWND hwnd, RECT* rect);
BOOL GetWindowRect(HWND hwnd, RECT* rect);
BOOL ScreenToClient(HWND hwnd, POINT* pt);
BOOL ClientToScreen(HWND hwnd, POINT* pt);

// The topmost visible window (deepest child) under a screen point, or nullptr. Disabled
// windows are found too; input routing drops what they would get.
HWND WindowFromPoint(POINT screenPt);

// Relations.
HWND GetParent(HWND hwnd);  // nullptr for a popup
UINT GetDlgCtrlID(HWND hwnd);
HWND GetDlgItem(HWND parent, UINT id);  // first child with that id

// Title text, 8-bit code page 1251.
BOOL SetWindowText(HWND hwnd, const std::string& text);
std::string GetWindowText(HWND hwnd);

// Background colour used by the default WM_ERASEBKGND (default white).
void SetWindowBackground(HWND hwnd, COLORREF colour);

// Keyboard focus: the window that gets WM_KEYDOWN / WM_CHAR. Returns the previous one. A
// window in a top-level window that does not have the keyboard activates that top-level
// window (as a shown popup does, and under the same rule).
HWND SetFocus(HWND hwnd);
HWND GetFocus();
// The top-level window that has the keyboard, or was asked last to take it; nullptr when
// none of the program's windows has it.
HWND GetActiveWindow();

// Messages.
// Queues the message for the window's procedure; callable from any thread; messages from
// one thread arrive in the order posted. FALSE for a null or dead window.
// HWND_BROADCAST posts to every top-level window.
BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);

// Calls the window procedure and returns its result. On the GUI thread it calls directly;
// from another thread it waits until the GUI thread has run it. 0 for a dead window.
LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);

// The thread's pre-translate hook: sees every queued message for every window before
// dispatch (posted, WM_TIMER, input, WM_PAINT), in the main loop and in nested modal
// loops; returning true swallows the message. WM_QUIT is not shown. Returns the previous
// hook. An empty function removes it.
using PreTranslateHook = std::function<bool(MSG&)>;
PreTranslateHook SetPreTranslateHook(PreTranslateHook hook);

// Timers: WM_TIMER (wParam = id) through the queue every elapseMs; at most one tick of a
// timer waits in the queue at a time (ticks due meanwhile are merged). SetTimer with an id
// that runs already restarts it (a waiting tick is dropped). After KillTimer no WM_TIMER of
// that id arrives. Returns the id (1 for id 0), 0 for a dead window.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs);
BOOL KillTimer(HWND hwnd, UINT_PTR id);

// Nested modal loop for hwnd: keeps dispatching queued messages and timers until
// EndModalLoop(hwnd, code) (returns code), the window is destroyed (returns -1) or WM_QUIT
// arrives (returns -1, and the quit passes on to outer loops). Loops nest: ending an outer
// loop while an inner one runs takes effect when the inner one has returned.
int RunModalLoop(HWND hwnd);
// Ends hwnd's modal loop with code; FALSE when no loop runs for hwnd.
BOOL EndModalLoop(HWND hwnd, int code);
// True while a modal loop runs for hwnd.
BOOL IsInModalLoop(HWND hwnd);

// Screen metrics. Offscreen there is one 1024 x 768 screen unless a test configures
// monitors (testing.h). Monitor 0 is the primary one.
enum : int {
    SM_CXSCREEN = 0,
    SM_CYSCREEN = 1,
    SM_XVIRTUALSCREEN = 76,
    SM_YVIRTUALSCREEN = 77,
    SM_CXVIRTUALSCREEN = 78,
    SM_CYVIRTUALSCREEN = 79,
    SM_CMONITORS = 80,
};
int GetSystemMetrics(int index);
int GetMonitorCount();
RECT GetMonitorRect(int index);  // empty RECT for a monitor that does not exist

// Mouse cursor: a display counter as in Windows; the cursor is shown while it is >= 0.
// Returns the new counter.
int ShowCursor(BOOL show);

}  // namespace platform
