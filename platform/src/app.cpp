// The application object: creates the toolkit application once and runs the main loop.
#include "platform/app.h"

#include <QApplication>
#include <QEventLoop>
#include <QThread>

#include <memory>
#include <string>
#include <vector>

#include "window_internal.h"
#include "repaint_check_hook.h"

namespace platform {
namespace {

// An application that a library made for its host is never destroyed: the host does not
// know of it, and at the process's end the toolkit's own state may already be gone. It stays
// reachable through this pointer.
QApplication* g_leftToTheProcessEnd = nullptr;

struct AppState {
    std::vector<std::string> args;
    std::vector<char*> argv;
    int argc = 0;
    std::unique_ptr<QApplication> app;
    bool madeForAHost = false;

    ~AppState() {
        if (madeForAHost) g_leftToTheProcessEnd = app.release();
    }
};

AppState& State() {
    static AppState s;
    return s;
}

// The programs place their windows in screen coordinates and stack them themselves, which
// a Wayland compositor does not let a client do: on a Wayland desktop with an X server beside
// it, they run on that X server. QT_QPA_PLATFORM, when set, decides.
void PreferX11() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

}  // namespace

void InitApplication(int argc, char** argv) {
    AppState& s = State();
    if (s.app || QCoreApplication::instance()) return;
    s.args.clear();
    for (int i = 0; i < argc && argv && argv[i]; ++i) s.args.emplace_back(argv[i]);
    if (s.args.empty()) s.args.emplace_back("scale");
    s.argv.clear();
    for (auto& a : s.args) s.argv.push_back(a.data());
    s.argv.push_back(nullptr);
    s.argc = static_cast<int>(s.args.size());
    PreferX11();
    s.app = std::make_unique<QApplication>(s.argc, s.argv.data());
    QApplication::setQuitOnLastWindowClosed(false);
    detail::InitMessagePump();
    detail::StartRepaintCheckHook();
}

bool IsApplicationInitialised() { return QCoreApplication::instance() != nullptr; }

bool EnsureApplication() {
    if (IsApplicationInitialised()) return false;
    const bool noDisplay = qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (noDisplay && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    InitApplication(0, nullptr);
    State().madeForAHost = true;
    return true;
}

bool IsGuiThread() {
    QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

void PumpWaitingMessages() {
    if (!IsGuiThread()) return;
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void ExitApplication() {
    AppState& s = State();
    if (!s.app) return;
    for (HWND h : detail::TopLevelsBackToFront()) DestroyWindow(h);
    detail::ShutdownMessagePump();
    s.app.reset();
}

}  // namespace platform
