// Internal state of the window system: one WindowData per live window, the toolkit widget
// that shows it, and the functions the message, timer, paint and input files share.
// GUI thread only, except where a function says otherwise.
#pragma once

#include <QImage>
#include <QRegion>
#include <QWidget>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/paint.h"
#include "platform/types.h"
#include "platform/window.h"

class QTimer;

namespace platform::detail {

class WindowWidget;

struct TimerData {
    QTimer* timer = nullptr;
    unsigned generation = 0;
    bool pending = false;  // a WM_TIMER of this timer waits in the queue
};

struct WindowData {
    HWND hwnd = nullptr;
    HWND parent = nullptr;
    HWND owner = nullptr;  // top-level windows: the top-level window it stays above
    bool topMost = false;
    WNDPROC proc;
    std::uintptr_t userData = 0;
    UINT id = 0;
    RECT rect;  // screen coordinates for a popup, parent-client for a child
    bool shown = false;
    bool enabled = true;
    bool destroying = false;
    std::string title;  // code page 1251
    COLORREF background = RGB(255, 255, 255);
    bool framed = false;  // WS_BORDER: a frame on the buffer's outermost pixels that no DC reaches
    WindowWidget* widget = nullptr;
    QImage buffer;   // retained back buffer of the client size
    QRegion update;  // update region, client coordinates
    bool erase = false;
    bool paintQueued = false;
    bool beganPaint = false;  // BeginPaint ran during the current WM_PAINT
    bool drawnOutsidePaint = false;  // a client DC drew into it (a repaint cannot redo that)
    std::unique_ptr<CDC> paintDc;  // between BeginPaint and EndPaint
    std::map<UINT_PTR, TimerData> timers;
    std::vector<HWND> children;  // back to front
};

// The widget of one window: shows the back buffer and turns toolkit input into messages.
class WindowWidget : public QWidget {
public:
    WindowWidget(HWND hwnd, QWidget* parent);
    HWND hwnd() const { return hwnd_; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    HWND hwnd_;
};

// Registry of live windows.
WindowData* Find(HWND hwnd);           // nullptr for a dead window
bool IsAlive(HWND hwnd);               // any thread
std::vector<HWND> TopLevelsBackToFront();
std::vector<HWND> AllWindows();
QWidget* WidgetOf(HWND hwnd);          // for platform code that puts toolkit controls in a window
HWND HwndOf(const QWidget* widget);    // the window of one of our widgets, or nullptr

// Queue (message.cpp). Post an item; the timer generation is checked at dispatch.
void EnqueueMessage(const MSG& msg, unsigned timerGeneration = 0);
void DropMessagesFor(HWND hwnd);
bool QueueEmpty();                      // any thread
LRESULT CallWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
void EndModalLoopsOf(HWND hwnd);        // the window died: its loops return -1
void InitMessagePump();
void ShutdownMessagePump();

// Timers (timer.cpp).
void KillAllTimers(WindowData& w);
bool TakeTimerTick(HWND hwnd, UINT_PTR id, unsigned generation);

// Painting (paint.cpp).
// The buffer at a new size, the old picture kept where it fits (and the frame drawn anew).
void ResizeBuffer(WindowData& w, int width, int height);
void QueuePaintIfNeeded(WindowData& w);
bool TakePaint(HWND hwnd);              // WM_PAINT about to be dispatched: still wanted?
void AfterPaintDispatch(HWND hwnd);     // validate what the procedure left
std::unique_ptr<CDC> MakeWindowDC(HWND hwnd, const QRegion* clip, bool flushOnDestroy);
// The whole client area painted by the procedure (WM_PAINT with erasing) into a fresh buffer,
// which is returned; the window's buffer, update region and queued paint stay as they were.
QImage RepaintIntoFreshBuffer(HWND hwnd);

// Activation (window.cpp): the display activates a top-level window when asked, later.
void RequestActivation(HWND topLevel);  // asks the display; counts as active until it answers
void ActivationReached(HWND topLevel);  // the display activated it (or nullptr: none of ours)
// SetFocus, and with activate false the focus the display gave a control noted as it is.
HWND MoveFocus(HWND hwnd, bool activate);
// A window of another program on the X display holds the keyboard (window_display_keyboard.cpp);
// false on other displays and while nobody's window, or the window manager's own, holds it.
bool KeyboardWithAnotherProgram();

// Input (window_input.cpp).
void RouteMouse(POINT screen, UINT msg, bool buttonDown);
void RouteKey(HWND hwnd, int qtKey, const QString& text, bool alt);
void InstallActivateOnPress();  // once, with the first window
UINT VirtualKeyFromQtKey(int qtKey);
int QtKeyFromVirtualKey(UINT vk);
int Cp1251LetterFromUnicode(char16_t c);  // -1 when not a Cyrillic letter

// Time stamp of messages: milliseconds since the application started.
DWORD MessageTime();

}  // namespace platform::detail
