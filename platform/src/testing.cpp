// Test support: waiting for an idle queue, grabbing windows and screens, and input given as
// a person gives it (through the same routing and key translation as real input).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPainter>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include "paint_internal.h"
#include "platform/testing.h"
#include "platform/text.h"
#include "window_internal.h"

namespace platform::testing {

using namespace platform::detail;

// Alternates between delivering posted events and running the event loop until the queue stays
// empty for three rounds in a row; handlers run here, so callers must expect re-entry.
bool WaitIdle(int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    int quietRounds = 0;
    while (clock.elapsed() < timeoutMs) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (QueueEmpty()) {
            // One empty round is not enough, since an event handled in one round can lead to more
            // work in the next. Empty, empty, busy puts the count back to 0, and three more empty
            // rounds are needed.
            if (++quietRounds >= 3) return true;
        } else {
            quietRounds = 0;
        }
    }
    // Reached at the deadline, or at once when timeoutMs is 0 or less: a queue that is empty now
    // counts as idle even without three quiet rounds.
    return QueueEmpty();
}

void PumpMessages(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool PumpUntil(const std::function<bool()>& pred, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!pred()) {
        // The condition gets a last test at the deadline, as it may have become true since the
        // loop tested it.
        if (clock.elapsed() >= timeoutMs) return pred();
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    }
    return true;
}

bool ShownOnDisplay(HWND hwnd) {
    QWidget* w = WidgetOf(hwnd);
    return w && w->isVisible();
}

CBitmap GrabWindow(HWND hwnd) {
    CBitmap out;
    QWidget* w = WidgetOf(hwnd);
    if (!w) return out;
    // The widget renders itself into the image, so windows lying over it do not show. The
    // conversion keeps the format that CBitmap::Impl holds.
    out.impl().image = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    return out;
}

bool GrabWindowPng(HWND hwnd, const std::string& path) {
    CBitmap b = GrabWindow(hwnd);
    return !b.IsNull() && b.SavePng(path);
}

CBitmap GrabScreen(int monitor) {
    RECT m = GetMonitorRect(monitor);
    CBitmap out(m.Width(), m.Height(), RGB(0, 0, 0));
    if (out.IsNull()) return out;
    QPainter p(&out.impl().image);
    for (HWND h : TopLevelsBackToFront()) {
        if (!IsWindowVisible(h)) continue;
        RECT r;
        GetWindowRect(h, &r);
        CBitmap shot = GrabWindow(h);
        // Later windows cover earlier ones, hence the back-to-front order. With a monitor starting
        // at x 1920, a window at 2000 is drawn at 80; what falls outside the bitmap is clipped.
        if (!shot.IsNull()) p.drawImage(r.left - m.left, r.top - m.top, shot.impl().image);
    }
    return out;
}

bool GrabScreenPng(const std::string& path, int monitor) {
    CBitmap b = GrabScreen(monitor);
    return !b.IsNull() && b.SavePng(path);
}

namespace {

// The window only supplies the origin of the client coordinates; the routing gets a screen point.
void MouseAt(HWND hwnd, int x, int y, UINT msg, bool down) {
    POINT p{x, y};
    if (!ClientToScreen(hwnd, &p)) return;
    RouteMouse(p, msg, down);
}

void SendKey(HWND hwnd, int qtKey, const QString& text, bool alt) {
    QWidget* w = WidgetOf(hwnd);
    if (!w) return;
    SetFocus(hwnd);
    QKeyEvent e(QEvent::KeyPress, qtKey, alt ? Qt::AltModifier : Qt::NoModifier, text);
    QCoreApplication::sendEvent(w, &e);
}

}  // namespace

void MouseDown(HWND hwnd, int x, int y) { MouseAt(hwnd, x, y, WM_LBUTTONDOWN, true); }
void MouseUp(HWND hwnd, int x, int y) { MouseAt(hwnd, x, y, WM_LBUTTONUP, false); }
void MouseMove(HWND hwnd, int x, int y) { MouseAt(hwnd, x, y, WM_MOUSEMOVE, false); }

void Click(HWND hwnd, int x, int y) {
    MouseDown(hwnd, x, y);
    MouseUp(hwnd, x, y);
}

void MouseDownAt(POINT screen) { RouteMouse(screen, WM_LBUTTONDOWN, true); }
void MouseUpAt(POINT screen) { RouteMouse(screen, WM_LBUTTONUP, false); }

void KeyPress(HWND hwnd, UINT vk, bool alt) {
    QString text;
    if (!alt) {
        if (vk == VK_SPACE) text = QStringLiteral(" ");
        else if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) text = QChar(static_cast<char16_t>(vk)).toLower();
    }
    SendKey(hwnd, QtKeyFromVirtualKey(vk), text, alt);
}

void TypeText(HWND hwnd, const std::string& cp1251) {
    for (unsigned char c : cp1251) {
        const QChar ch(Cp1251ToUnicode(c));
        const QChar upper = ch.toUpper();
        int key = upper.unicode();
        // The key code comes from the upper-case letter while the text keeps its case: 'c' gives
        // Key_A + 2, which is Key_C, with the text "c". Other characters, Cyrillic included, use
        // their upper-case code point as the key.
        if (upper >= u'A' && upper <= u'Z') key = Qt::Key_A + (upper.unicode() - u'A');
        SendKey(hwnd, key, QString(ch), false);
    }
}

}  // namespace platform::testing
