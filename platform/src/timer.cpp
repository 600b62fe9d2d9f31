// Per-window timers. A toolkit timer per (window, id) queues WM_TIMER when it fires, unless
// a tick of that timer is still waiting (at most one pending). Restarting or killing a timer
// makes its waiting tick stale, and stale ticks are dropped at dispatch.
#include <QTimer>

#include "window_internal.h"

namespace platform {
namespace detail {

void KillAllTimers(WindowData& w) {
    for (auto& [id, t] : w.timers) delete t.timer;
    w.timers.clear();
}

bool TakeTimerTick(HWND hwnd, UINT_PTR id, unsigned generation) {
    WindowData* w = Find(hwnd);
    if (!w) return false;
    auto it = w->timers.find(id);
    if (it == w->timers.end() || it->second.generation != generation) return false;
    it->second.pending = false;
    return true;
}

namespace {

unsigned g_generation = 0;

void Fire(HWND hwnd, UINT_PTR id) {
    WindowData* w = Find(hwnd);
    if (!w) return;
    auto it = w->timers.find(id);
    if (it == w->timers.end() || it->second.pending) return;
    it->second.pending = true;
    MSG m;
    m.hwnd = hwnd;
    m.message = WM_TIMER;
    m.wParam = id;
    EnqueueMessage(m, it->second.generation);
}

}  // namespace
}  // namespace detail

using namespace detail;

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs) {
    WindowData* w = Find(hwnd);
    if (!w) return 0;
    TimerData& t = w->timers[id];
    if (!t.timer) {
        t.timer = new QTimer;
        t.timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(t.timer, &QTimer::timeout, [hwnd, id] { Fire(hwnd, id); });
    }
    t.generation = ++g_generation;
    t.pending = false;
    t.timer->start(static_cast<int>(elapseMs == 0 ? 1 : elapseMs));
    return id == 0 ? 1 : id;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
    WindowData* w = Find(hwnd);
    if (!w) return FALSE;
    auto it = w->timers.find(id);
    if (it == w->timers.end()) return FALSE;
    delete it->second.timer;
    w->timers.erase(it);
    return TRUE;
}

}  // namespace platform
