// The repaint check of the test build, for the end-to-end scenarios on a real display: with
// SCALE_REPAINT_CHECK naming a folder, the program looks there every 100 ms for a file
// "check.request". It then deletes it, dispatches until idle, runs the repaint oracle on
// every visible top-level window and writes "check.result" (the line "ok", or one line per
// differing window), its composed screen "check.png" and, for each differing window n,
// "check-<n>-shown.png" and "check-<n>-repainted.png", and "check.windows": where each shown
// window lies on the first monitor ("x y width height" a line). Files appear whole (written
// aside, then renamed), the result last; the program then waits (a few seconds at most) for
// "check.grabbed", the scenario's sign that it has grabbed the X screen.
#include "repaint_check_hook.h"

#ifdef SCALE_REPAINT_CHECK_HOOK

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <QFile>
#include <QGuiApplication>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/testing.h"
#include "platform/text.h"
#include "platform/window.h"
#include "window_internal.h"

namespace platform::detail {
namespace {

bool Publish(const QString& folder, const QString& name, const std::string& content) {
    const QString aside = folder + "/." + name + ".part";
    QFile f(aside);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    f.write(content.data(), static_cast<qint64>(content.size()));
    f.close();
    QFile::remove(folder + "/" + name);
    return QFile::rename(aside, folder + "/" + name);
}

bool PublishPng(const QString& folder, const QString& name, const CBitmap& bitmap) {
    const QString aside = folder + "/." + name + ".part.png";
    if (bitmap.IsNull() || !bitmap.SavePng(aside.toStdString())) return false;
    QFile::remove(folder + "/" + name);
    return QFile::rename(aside, folder + "/" + name);
}

std::string Line(HWND h, const testing::RepaintCheck& c) {
    RECT r;
    GetWindowRect(h, &r);
    const std::string title = QString::fromStdU16String(Cp1251ToUtf16(GetWindowText(h))).toStdString();
    char buf[256];
    std::snprintf(buf, sizeof buf, "\" at %d,%d %dx%d: %d pixels differ in %dx%d+%d+%d\n", r.left, r.top,
                  r.Width(), r.Height(), c.pixels, c.box.right - c.box.left, c.box.bottom - c.box.top, c.box.left,
                  c.box.top);
    return "window \"" + title + buf;
}

// The part of the window on the first monitor, as "x y width height".
std::string Place(HWND h) {
    RECT r, m = GetMonitorRect(0);
    GetWindowRect(h, &r);
    const LONG left = std::max(r.left, m.left), top = std::max(r.top, m.top);
    const LONG right = std::min(r.right, m.right), bottom = std::min(r.bottom, m.bottom);
    if (right <= left || bottom <= top) return std::string();
    return std::to_string(left - m.left) + " " + std::to_string(top - m.top) + " " + std::to_string(right - left) +
           " " + std::to_string(bottom - top) + "\n";
}

// The screen stays as checked until the scenario has grabbed the X screen ("check.grabbed"),
// at most a few seconds: no message is dispatched meanwhile, so that the clock or a blinking
// caret does not change what the X screen is compared with.
void AwaitTheGrab(const QString& folder) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 5000) {
        if (QFile::remove(folder + "/check.grabbed")) return;
        QThread::msleep(5);
    }
}

void RunCheck(const QString& folder) {
    testing::WaitIdle(5000);
    std::string result, places;
    int n = 0;
    for (HWND h : TopLevelsBackToFront()) {
        if (!IsWindowVisible(h)) continue;
        places += Place(h);
        testing::RepaintCheck c = testing::CheckRepaint(h);
        if (c.pixels == 0) continue;
        ++n;
        result += Line(h, c);
        PublishPng(folder, QString("check-%1-shown.png").arg(n), c.shown);
        PublishPng(folder, QString("check-%1-repainted.png").arg(n), c.repainted);
    }
    PublishPng(folder, "check.png", testing::GrabScreen(0));
    // What was painted reaches the display server before the scenario grabs it: the toolkit
    // sends its drawing when its loop next waits, and the loop stands still until the grab.
    QGuiApplication::sync();
    Publish(folder, "check.windows", places);
    Publish(folder, "check.result", result.empty() ? std::string("ok\n") : result);
    AwaitTheGrab(folder);
}

}  // namespace

void StartRepaintCheckHook() {
    const QString folder = qEnvironmentVariable("SCALE_REPAINT_CHECK");
    if (folder.isEmpty() || !QDir(folder).exists()) return;
    auto* timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, [folder] {
        static bool running = false;  // the wait for idle runs the loop, and this timer with it
        if (running || !QFile::exists(folder + "/check.request")) return;
        running = true;
        QFile::remove(folder + "/check.request");
        RunCheck(folder);
        running = false;
    });
    timer->start(100);
}

}  // namespace platform::detail

#else

namespace platform::detail {
void StartRepaintCheckHook() {}
}  // namespace platform::detail

#endif
