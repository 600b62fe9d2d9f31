// Screen metrics and the mouse cursor. Offscreen the toolkit's screen size is arbitrary, so
// the scale's own 1024 x 768 is reported there; tests may configure monitors of their own.
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <vector>

#include "platform/testing.h"
#include "platform/window.h"

namespace platform {
namespace {

// An empty list means no configured layout. The reference lets SetMonitors replace the stored
// list, and passing an empty vector brings back the real screens or the default.
std::vector<RECT>& ConfiguredMonitors() {
    static std::vector<RECT> monitors;
    return monitors;
}

// Configured monitors win, then the fixed rectangle, then the toolkit's screens. The primary
// screen is added first because index 0 and SM_CXSCREEN / SM_CYSCREEN read the front element.
std::vector<RECT> Monitors() {
    if (!ConfiguredMonitors().empty()) return ConfiguredMonitors();
    if (!QGuiApplication::instance() || QGuiApplication::platformName() == "offscreen")
        return {RECT{0, 0, 1024, 768}};
    std::vector<RECT> out;
    QScreen* primary = QGuiApplication::primaryScreen();
    auto add = [&out](QScreen* s) {
        QRect g = s->geometry();
        // RECT edges are exclusive, while QRect::right() is left + width - 1. A 1920 wide screen
        // at 0 therefore needs the sum to give 1920, not 1919.
        out.push_back(RECT{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()});
    };
    if (primary) add(primary);
    for (QScreen* s : QGuiApplication::screens())
        if (s != primary) add(s);
    // GetSystemMetrics calls front() without a check, so the result must not be empty.
    if (out.empty()) out.push_back(RECT{0, 0, 1024, 768});
    return out;
}

int g_cursorCount = 0;

}  // namespace

int GetMonitorCount() { return static_cast<int>(Monitors().size()); }

RECT GetMonitorRect(int index) {
    std::vector<RECT> m = Monitors();
    if (index < 0 || index >= static_cast<int>(m.size())) return RECT{};
    return m[static_cast<std::size_t>(index)];
}

int GetSystemMetrics(int index) {
    std::vector<RECT> m = Monitors();
    RECT all = m.front();
    // Grows one rectangle around the monitors; left can go negative. Monitors spanning 0..1024 and
    // -800..0 give left -800 and right 1024.
    for (const RECT& r : m) {
        all.left = std::min(all.left, r.left);
        all.top = std::min(all.top, r.top);
        all.right = std::max(all.right, r.right);
        all.bottom = std::max(all.bottom, r.bottom);
    }
    switch (index) {
    case SM_CXSCREEN: return m.front().Width();
    case SM_CYSCREEN: return m.front().Height();
    case SM_XVIRTUALSCREEN: return all.left;
    case SM_YVIRTUALSCREEN: return all.top;
    case SM_CXVIRTUALSCREEN: return all.Width();
    case SM_CYVIRTUALSCREEN: return all.Height();
    case SM_CMONITORS: return static_cast<int>(m.size());
    default: return 0;
    }
}

// Override cursors stack in the toolkit, so one is pushed or popped only when the count crosses
// between 0 and -1. Going from -1 to -2 changes just the count.
int ShowCursor(BOOL show) {
    const bool wasShown = g_cursorCount >= 0;
    g_cursorCount += show ? 1 : -1;
    const bool isShown = g_cursorCount >= 0;
    if (QGuiApplication::instance() && wasShown != isShown) {
        if (isShown)
            QGuiApplication::restoreOverrideCursor();
        else
            QGuiApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
    }
    return g_cursorCount;
}

void testing::SetMonitors(const std::vector<RECT>& monitors) { ConfiguredMonitors() = monitors; }

}  // namespace platform
