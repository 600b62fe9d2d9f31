// Media: the video surface of a window. The real player decodes with the toolkit's media
// player and draws each frame into the surface window's back buffer (so grabs and overlaps
// behave like any other painting); the headless stand-in keeps the same state and plays
// nothing. Only existing local files are accepted.
#include <QAudioOutput>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMediaPlayer>
#include <QPainter>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>

#include <algorithm>
#include <regex>

#include "paint_internal.h"
#include "platform/media.h"
#include "platform/paint.h"
#include "platform/window.h"
#include "window_internal.h"

namespace platform {

// Plays local media files in a child window of the caller's window. CMediaPlayer::Create picks the
// Qt-based player or, where that cannot run, the headless one, and both share the surface window,
// settings and handlers of PlayerBase. SetFile passes paths through the check here before a player
// accepts them, and Play does nothing while no file is set. In the Qt player decoded frames come
// from the sink to ShowFrame, which paints them into the surface.
bool IsPlayableLocalFile(const std::string& path) {
    if (path.empty()) return false;
    // A scheme ("http:", "file:", "rtsp:") of two letters or more: a URL, never played.
    // One letter before ':' would be a drive, which the path mapping has resolved already.
    static const std::regex scheme("^[A-Za-z][A-Za-z0-9+.-]+:");
    if (std::regex_search(path, scheme)) return false;
    QFileInfo info(QString::fromStdString(path));
    return info.exists() && info.isFile();
}

namespace {

// State shared by both players; the surface window reports clicks.
class PlayerBase : public CMediaPlayer {
public:
    HWND Window() const override { return hwnd_; }
    std::string File() const override { return file_; }
    int Volume() const override { return volume_; }
    bool Loop() const override { return loop_; }
    void SetClickHandler(std::function<void()> h) override { onClick_ = std::move(h); }
    void SetEndHandler(std::function<void()> h) override { onEnd_ = std::move(h); }
    ~PlayerBase() override {
        // The window may already be gone, for instance destroyed along with its parent.
        if (IsWindow(hwnd_)) DestroyWindow(hwnd_);
    }

protected:
    bool CreateSurface(HWND parent, const RECT& rect) {
        // The window procedure captures this, so the player must stay at its address while the
        // window lives.
        hwnd_ = CreateChildWindow(parent, rect, [this](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
            if (m == WM_LBUTTONUP && onClick_) {
                // Called through a copy, because the handler may replace onClick_ and would
                // otherwise destroy the function that is running.
                auto handler = onClick_;
                handler();
                return 0;
            }
            if (m == WM_ERASEBKGND) {
                // In this message w carries a CDC pointer. The surface is painted black, which is
                // what shows until a frame is drawn.
                if (auto* dc = reinterpret_cast<CDC*>(w)) {
                    RECT r;
                    GetClientRect(h, &r);
                    dc->FillSolidRect(r, RGB(0, 0, 0));
                }
                // A nonzero result tells the sender that the background is done.
                return 1;
            }
            return DefWindowProc(h, m, w, l);
        });
        return hwnd_ != nullptr;
    }

    HWND hwnd_ = nullptr;
    std::string file_;
    // Kept within 0 to 100 by SetVolume in both players.
    int volume_ = 100;
    bool loop_ = false;
    std::function<void()> onClick_;
    std::function<void()> onEnd_;
};

// A small state machine without a clock: the position changes only through SetPosition and Stop,
// and the end handler is not called.
class HeadlessPlayer : public PlayerBase {
public:
    bool Init(HWND parent, const RECT& rect) { return CreateSurface(parent, rect); }
    bool IsHeadless() const override { return true; }
    bool SetFile(const std::string& path) override {
        // Stops first, so a new file starts from position 0. A refused path also clears the old
        // file, so a later Play has no effect.
        Stop();
        if (!IsPlayableLocalFile(path)) {
            file_.clear();
            return false;
        }
        file_ = path;
        return true;
    }
    void Play() override {
        if (!file_.empty()) state_ = State::Playing;
    }
    void Pause() override {
        // Pausing a stopped player leaves it stopped.
        if (state_ == State::Playing) state_ = State::Paused;
    }
    void Stop() override {
        state_ = State::Stopped;
        position_ = 0;
    }
    State GetState() const override { return state_; }
    long long Position() const override { return position_; }
    // Negative positions become 0. There is no upper limit, as no duration is known here.
    void SetPosition(long long ms) override { position_ = std::max(0LL, ms); }
    long long Duration() const override { return 0; }
    void SetVolume(int v) override { volume_ = std::clamp(v, 0, 100); }
    void SetLoop(bool loop) override { loop_ = loop; }

private:
    State state_ = State::Stopped;
    long long position_ = 0;
};

class QtPlayer : public PlayerBase {
public:
    // False means that the surface or the media backend is not available; Create then discards
    // this object.
    bool Init(HWND parent, const RECT& rect) {
        if (!CreateSurface(parent, rect)) return false;
        player_.setAudioOutput(&audio_);
        player_.setVideoSink(&sink_);
        // The lambda uses this without a guard; the connection ends with its sender, which is a
        // member of the same object.
        QObject::connect(&sink_, &QVideoSink::videoFrameChanged, [this](const QVideoFrame& f) { ShowFrame(f); });
        QObject::connect(&player_, &QMediaPlayer::mediaStatusChanged, [this](QMediaPlayer::MediaStatus s) {
            // With looping on, the end is not reported. The handler is copied for the same reason
            // as the click handler.
            if (s == QMediaPlayer::EndOfMedia && !loop_ && onEnd_) {
                auto handler = onEnd_;
                handler();
            }
        });
        return player_.isAvailable();
    }
    bool IsHeadless() const override { return false; }
    bool SetFile(const std::string& path) override {
        Stop();
        if (!IsPlayableLocalFile(path)) {
            file_.clear();
            // An empty source unloads the previous file, so the player agrees with the cleared
            // file_.
            player_.setSource(QUrl());
            return false;
        }
        file_ = path;
        // fromLocalFile takes the path literally, so characters such as '#' or '%' in a file name
        // do not act as URL syntax.
        player_.setSource(QUrl::fromLocalFile(QString::fromStdString(path)));
        return true;
    }
    void Play() override {
        if (!file_.empty()) player_.play();
    }
    void Pause() override { player_.pause(); }
    void Stop() override { player_.stop(); }
    State GetState() const override {
        switch (player_.playbackState()) {
        case QMediaPlayer::PlayingState: return State::Playing;
        case QMediaPlayer::PausedState: return State::Paused;
        default: return State::Stopped;
        }
    }
    long long Position() const override { return player_.position(); }
    void SetPosition(long long ms) override { player_.setPosition(std::max(0LL, ms)); }
    long long Duration() const override { return player_.duration(); }
    void SetVolume(int v) override {
        volume_ = std::clamp(v, 0, 100);
        // The audio output takes 0.0 to 1.0: a request of 150 is clamped to 100 and gives 1.0, and
        // 25 gives 0.25.
        audio_.setVolume(static_cast<float>(volume_) / 100.0f);
    }
    void SetLoop(bool loop) override {
        loop_ = loop;
        // setLoops takes the total number of plays, so 1 means once without repetition.
        player_.setLoops(loop ? QMediaPlayer::Infinite : 1);
    }

private:
    void ShowFrame(const QVideoFrame& frame) {
        QImage image = frame.toImage();
        // A frame may fail to convert to an image, and one may arrive after the surface window is
        // gone.
        if (image.isNull() || !IsWindow(hwnd_)) return;
        auto dc = GetClientDC(hwnd_);
        RECT r;
        GetClientRect(hwnd_, &r);
        // Letterboxed into the surface, aspect kept.
        QSize fit = image.size().scaled(r.right, r.bottom, Qt::KeepAspectRatio);
        // fit already has the right proportions, so the ratio is ignored here to get exactly that
        // size.
        QImage scaled = image.scaled(fit, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                            .convertToFormat(QImage::Format_RGB32);
        CBitmap b;
        b.impl().image = scaled;
        // The whole surface is blackened first, so the bars beside the picture hold nothing from
        // an earlier frame.
        dc->FillSolidRect(r, RGB(0, 0, 0));
        // Centres the picture: a 1920x1080 frame in a 400x400 surface becomes 400x225, drawn at x
        // 0 and y 87.
        dc->BitBlt((r.right - fit.width()) / 2, (r.bottom - fit.height()) / 2, fit.width(), fit.height(), b, 0, 0);
    }

    QMediaPlayer player_;
    QAudioOutput audio_;
    QVideoSink sink_;
};

}  // namespace

std::unique_ptr<CMediaPlayer> CMediaPlayer::Create(HWND parent, const RECT& rect) {
    if (!IsWindow(parent)) return nullptr;
    // Qt's offscreen platform shows no windows, so the real player is not tried there.
    if (QGuiApplication::platformName() != "offscreen") {
        auto real = std::make_unique<QtPlayer>();
        if (real->Init(parent, rect)) return real;
    }
    auto standIn = std::make_unique<HeadlessPlayer>();
    // Without a surface window there is no player at all, so callers must handle null.
    if (!standIn->Init(parent, rect)) return nullptr;
    return standIn;
}

}  // namespace platform
