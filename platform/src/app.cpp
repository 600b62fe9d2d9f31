// The application object: creates the toolkit application once and runs the main loop.
#include "platform/app.h"

#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QThread>

#include <cstdio>
#include <cstdlib>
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

// When the X server goes away the toolkit says so and ends the process with exit() from
// inside its event loop, which would destroy the program's static objects (the application
// among them) under the running loop. The process ends at once instead, with the same code,
// as after a power cut: what the program stored is on the disk already.
QtMessageHandler g_previousHandler = nullptr;
bool g_displayEndInstalled = false;

void EndWithTheDisplay(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (g_previousHandler)
        g_previousHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(message));
    if (type == QtWarningMsg && message.startsWith(QLatin1String("The X11 connection broke"))) {
        std::fflush(nullptr);
        std::_Exit(1);
    }
}

void InstallDisplayEnd() {
    if (g_displayEndInstalled) return;
    g_displayEndInstalled = true;
    g_previousHandler = qInstallMessageHandler(EndWithTheDisplay);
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
    InstallDisplayEnd();
    s.app = std::make_unique<QApplication>(s.argc, s.argv.data());
    QApplication::setQuitOnLastWindowClosed(false);
    detail::InitMessagePump();
    detail::StartRepaintCheckHook();
}

bool IsApplicationInitialised() { return QCoreApplication::instance() != nullptr; }

bool HasGuiApplication() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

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
