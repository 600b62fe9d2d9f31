// The message queue of the GUI thread: one FIFO for posted messages, timer ticks, input and
// paint requests, drained by a toolkit object so that it runs in every event loop (the main
// loop, nested modal loops, a busy caller's PumpWaitingMessages). Every queued message passes
// the pre-translate hook before it reaches its window procedure.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <atomic>
#include <deque>
#include <mutex>
#include <vector>

#include "platform/app.h"
#include "platform/window.h"
#include "window_internal.h"

namespace platform {
namespace detail {
namespace {

constexpr QEvent::Type kWakeEvent = static_cast<QEvent::Type>(QEvent::User + 611);

struct QueueItem {
    MSG msg;
    unsigned timerGeneration = 0;
};

// Drains the queue when woken; lives on the GUI thread.
class MessagePump : public QObject {
public:
    bool event(QEvent* e) override;
};

struct ModalLoop {
    HWND hwnd = nullptr;
    QEventLoop* loop = nullptr;
    int code = -1;
    bool ended = false;
};

struct QueueState {
    std::mutex mutex;
    std::deque<QueueItem> items;
    bool wakePending = false;
    MessagePump* pump = nullptr;
    PreTranslateHook hook;
    std::vector<ModalLoop*> loops;  // innermost last
    bool quitPending = false;
    int quitCode = 0;
    QElapsedTimer clock;
};

QueueState& Q() {
    static QueueState q;
    return q;
}

// Caller holds the mutex.
void WakeLocked(QueueState& q) {
    if (q.wakePending || !q.pump) return;
    q.wakePending = true;
    QCoreApplication::postEvent(q.pump, new QEvent(kWakeEvent));
}

bool PopItem(QueueItem* out) {
    QueueState& q = Q();
    std::lock_guard lock(q.mutex);
    if (q.items.empty()) return false;
    *out = q.items.front();
    q.items.pop_front();
    // A nested loop started by this item's procedure must find the rest.
    if (!q.items.empty()) WakeLocked(q);
    return true;
}

void HandleQuit(int code) {
    QueueState& q = Q();
    q.quitPending = true;
    q.quitCode = code;
    for (ModalLoop* l : q.loops) {
        l->ended = true;
        l->code = -1;
        l->loop->exit(-1);
    }
}

// Checks that a queued message is still wanted, lets the hook see it, and dispatches it.
void Dispatch(QueueItem& item) {
    MSG& m = item.msg;
    if (m.message == WM_QUIT) {
        HandleQuit(static_cast<int>(m.wParam));
        return;
    }
    if (!IsAlive(m.hwnd)) return;
    if (m.message == WM_TIMER && !TakeTimerTick(m.hwnd, m.wParam, item.timerGeneration)) return;
    if (m.message == WM_PAINT && !TakePaint(m.hwnd)) return;
    QueueState& q = Q();
    if (q.hook) {
        PreTranslateHook hook = q.hook;  // the hook may replace itself
        if (hook(m)) return;
    }
    if (!IsAlive(m.hwnd)) return;
    CallWindowProc(m.hwnd, m.message, m.wParam, m.lParam);
    if (m.message == WM_PAINT) AfterPaintDispatch(m.hwnd);
}

// Dispatches what was queued when the wake arrived; later items wait for the next wake so
// that toolkit events (input, timers) are not starved by a procedure that keeps posting.
void Drain() {
    QueueState& q = Q();
    std::size_t budget;
    {
        std::lock_guard lock(q.mutex);
        q.wakePending = false;
        budget = q.items.size();
    }
    QueueItem item;
    while (budget-- > 0 && PopItem(&item)) Dispatch(item);
}

bool MessagePump::event(QEvent* e) {
    if (e->type() != kWakeEvent) return QObject::event(e);
    Drain();
    return true;
}

}  // namespace

void InitMessagePump() {
    QueueState& q = Q();
    std::lock_guard lock(q.mutex);
    if (q.pump) return;
    q.pump = new MessagePump;
    q.clock.start();
    q.quitPending = false;
    if (!q.items.empty()) WakeLocked(q);
}

void ShutdownMessagePump() {
    QueueState& q = Q();
    std::lock_guard lock(q.mutex);
    delete q.pump;
    q.pump = nullptr;
    q.items.clear();
    q.wakePending = false;
    q.hook = nullptr;
    q.quitPending = false;
}

DWORD MessageTime() {
    QueueState& q = Q();
    return q.clock.isValid() ? static_cast<DWORD>(q.clock.elapsed()) : 0;
}

void EnqueueMessage(const MSG& msg, unsigned timerGeneration) {
    QueueState& q = Q();
    QueueItem item{msg, timerGeneration};
    if (item.msg.time == 0) item.msg.time = MessageTime();
    std::lock_guard lock(q.mutex);
    q.items.push_back(item);
    WakeLocked(q);
}

void DropMessagesFor(HWND hwnd) {
    QueueState& q = Q();
    std::lock_guard lock(q.mutex);
    std::erase_if(q.items, [hwnd](const QueueItem& i) { return i.msg.hwnd == hwnd; });
}

bool QueueEmpty() {
    QueueState& q = Q();
    std::lock_guard lock(q.mutex);
    return q.items.empty();
}

LRESULT CallWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    WindowData* w = Find(hwnd);
    if (!w) return 0;
    // A copy: the procedure may destroy its window (and with it the stored function).
    WNDPROC proc = w->proc;
    if (!proc) return DefWindowProc(hwnd, msg, wParam, lParam);
    return proc(hwnd, msg, wParam, lParam);
}

void EndModalLoopsOf(HWND hwnd) {
    for (ModalLoop* l : Q().loops) {
        if (l->hwnd == hwnd && !l->ended) {
            l->ended = true;
            l->code = -1;
            l->loop->exit(-1);
        }
    }
}

}  // namespace detail

using namespace detail;

BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (hwnd == HWND_BROADCAST) {
        for (HWND h : TopLevelsBackToFront()) PostMessage(h, msg, wParam, lParam);
        return TRUE;
    }
    if (!hwnd || !IsAlive(hwnd)) return FALSE;
    MSG m;
    m.hwnd = hwnd;
    m.message = msg;
    m.wParam = wParam;
    m.lParam = lParam;
    EnqueueMessage(m);
    return TRUE;
}

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!IsAlive(hwnd)) return 0;
    if (IsGuiThread()) return CallWindowProc(hwnd, msg, wParam, lParam);
    QueueState& q = Q();
    QPointer<MessagePump> pump;
    {
        std::lock_guard lock(q.mutex);
        pump = q.pump;
    }
    if (!pump) return 0;
    LRESULT result = 0;
    QMetaObject::invokeMethod(
        pump.data(), [&] { result = CallWindowProc(hwnd, msg, wParam, lParam); },
        Qt::BlockingQueuedConnection);
    return result;
}

PreTranslateHook SetPreTranslateHook(PreTranslateHook hook) {
    PreTranslateHook previous = std::move(Q().hook);
    Q().hook = std::move(hook);
    return previous;
}

void PostQuitMessage(int exitCode) {
    MSG m;
    m.message = WM_QUIT;
    m.wParam = static_cast<WPARAM>(exitCode);
    EnqueueMessage(m);
}

int RunModalLoop(HWND hwnd) {
    QueueState& q = Q();
    if (!IsAlive(hwnd) || !IsGuiThread() || q.quitPending) return -1;
    QEventLoop loop;
    ModalLoop entry{hwnd, &loop};
    q.loops.push_back(&entry);
    loop.exec(QEventLoop::AllEvents);
    std::erase(q.loops, &entry);
    return entry.code;
}

BOOL EndModalLoop(HWND hwnd, int code) {
    if (!hwnd) return FALSE;
    QueueState& q = Q();
    for (auto it = q.loops.rbegin(); it != q.loops.rend(); ++it) {
        ModalLoop* l = *it;
        if (l->hwnd == hwnd && !l->ended) {
            l->ended = true;
            l->code = code;
            l->loop->exit(code);
            return TRUE;
        }
    }
    return FALSE;
}

BOOL IsInModalLoop(HWND hwnd) {
    for (ModalLoop* l : Q().loops)
        if (l->hwnd == hwnd && !l->ended) return TRUE;
    return FALSE;
}

int RunMessageLoop() {
    QueueState& q = Q();
    if (!IsGuiThread()) return -1;
    if (!q.quitPending) {
        QEventLoop loop;
        ModalLoop entry{nullptr, &loop};
        q.loops.push_back(&entry);
        loop.exec(QEventLoop::AllEvents);
        std::erase(q.loops, &entry);
    }
    q.quitPending = false;
    return q.quitCode;
}

}  // namespace platform
