// Beep and WAV playback (process.h) on Qt Multimedia. Sounds play only when a GUI
// application runs on a real screen; headless (no application, or the offscreen and minimal
// platforms of tests) the file is checked and nothing is played.
#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/process.h"

namespace platform {

namespace {

bool HasAudibleGui() {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app) return false;
    QString name = QGuiApplication::platformName();
    return name != QLatin1String("offscreen") && name != QLatin1String("minimal");
}

// A RIFF file of the WAVE form.
bool IsWaveFile(std::string_view systemPath) {
    File f;
    char header[12];
    return f.Open(systemPath, OpenMode::Read) && f.Read(header, sizeof header) == 12 &&
           std::string_view(header, 4) == "RIFF" && std::string_view(header + 8, 4) == "WAVE";
}

// The one sound that plays (a new one replaces it); owned by the application.
QPointer<QSoundEffect>& CurrentEffect() {
    static QPointer<QSoundEffect> effect;
    return effect;
}

}  // namespace

void Beep() {
    if (HasAudibleGui()) QApplication::beep();
}

bool PlaySoundFile(std::string_view systemPath, bool synchronous) {
    if (!IsWaveFile(systemPath)) return false;
    if (!HasAudibleGui()) return true;
    StopSound();
    auto* effect = new QSoundEffect(QCoreApplication::instance());
    CurrentEffect() = effect;
    effect->setSource(QUrl::fromLocalFile(QString::fromStdString(MapPathString(systemPath))));
    effect->play();
    if (synchronous) {
        // Wait for the end of the sound (or a failure to load it), bounded by one minute.
        // The effect may be stopped and deleted meanwhile (StopSound from a message handler).
        QPointer<QSoundEffect> guard = effect;
        QEventLoop loop;
        QObject::connect(effect, &QSoundEffect::playingChanged, &loop, [&] {
            if (!guard || !guard->isPlaying()) loop.quit();
        });
        QObject::connect(effect, &QSoundEffect::statusChanged, &loop, [&] {
            if (!guard || guard->status() == QSoundEffect::Error) loop.quit();
        });
        QObject::connect(effect, &QObject::destroyed, &loop, &QEventLoop::quit);
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        if (effect->isPlaying() || effect->status() == QSoundEffect::Loading) loop.exec(QEventLoop::ExcludeUserInputEvents);
        return !guard || guard->status() != QSoundEffect::Error;
    }
    return true;
}

void StopSound() {
    QPointer<QSoundEffect>& effect = CurrentEffect();
    if (effect) {
        effect->stop();
        effect->deleteLater();
    }
    effect = nullptr;
}

}  // namespace platform
