// End of the session: SIGTERM becomes WM_QUERYENDSESSION / WM_ENDSESSION for a registered
// window (RegisterEndSessionWindow).
//
// The signal handler only writes one byte to a pipe (the self-pipe); a socket notifier on
// the GUI thread reads it and does the work there, between messages, as Windows delivers
// the session end to the thread that owns the window.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <cerrno>

#include "platform/app.h"
#include "platform/process.h"
#include "platform/window.h"

namespace platform {

namespace {

int g_pipe[2] = {-1, -1};  // written by the signal handler, read on the GUI thread

struct EndSession {
    HWND target = nullptr;
    QPointer<QSocketNotifier> notifier;
    bool running = false;  // a session end is being delivered (no re-entry)
};

EndSession& State() {
    static EndSession state;
    return state;
}

void OnSigterm(int) {
    int saved = errno;
    char byte = 'T';
    ssize_t ignored = ::write(g_pipe[1], &byte, 1);
    (void)ignored;
    errno = saved;
}

void DrainPipe() {
    char buf[64];
    while (::read(g_pipe[0], buf, sizeof buf) > 0) {
    }
}

// On the GUI thread: asks the window, tells it the outcome, and ends the loop when agreed.
// Without a live window the program simply ends its loop.
void DeliverEndSession() {
    DrainPipe();
    EndSession& s = State();
    if (s.running) return;
    s.running = true;
    bool agreed = true;
    if (s.target && IsWindow(s.target)) {
        agreed = SendMessage(s.target, WM_QUERYENDSESSION, 0, 0) != 0;
        SendMessage(s.target, WM_ENDSESSION, agreed ? TRUE : FALSE, 0);
    }
    if (agreed) PostQuitMessage(0);
    s.running = false;
}

bool InstallHandler() {
    if (g_pipe[0] < 0 && ::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    struct sigaction sa {};
    sa.sa_handler = OnSigterm;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    return ::sigaction(SIGTERM, &sa, nullptr) == 0;
}

}  // namespace

bool RegisterEndSessionWindow(HWND target) {
    if (!QCoreApplication::instance()) return false;
    EndSession& s = State();
    s.target = target;
    if (!InstallHandler()) return false;
    if (!s.notifier) {
        s.notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, QCoreApplication::instance());
        QObject::connect(s.notifier.data(), &QSocketNotifier::activated, [] { DeliverEndSession(); });
    }
    return true;
}

}  // namespace platform
