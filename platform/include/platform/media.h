// Media: a video surface as a child window, on the toolkit's media player. When the program
// runs headless (QT_QPA_PLATFORM=offscreen) or no media back end exists, a stand-in is used
// that plays nothing but keeps the whole state (file, playing / paused / stopped, position,
// volume, loop), so callers and tests behave the same.
//
// Only local files are played: a name with a URL scheme ("http://", "file:", ...) or one that
// is not an existing regular file is refused.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/types.h"

namespace platform {

class CMediaPlayer {
public:
    enum class State { Stopped, Playing, Paused };

    // Creates the surface as a child window of parent at rect (parent-client coordinates),
    // visible. nullptr for a dead parent.
    static std::unique_ptr<CMediaPlayer> Create(HWND parent, const RECT& rect);
    virtual ~CMediaPlayer() = default;

    virtual HWND Window() const = 0;  // the child window of the surface
    virtual bool IsHeadless() const = 0;

    // Sets the file to play (stops what plays); false when refused.
    virtual bool SetFile(const std::string& path) = 0;
    virtual std::string File() const = 0;
    virtual void Play() = 0;   // from the current position; nothing without a file
    virtual void Pause() = 0;
    virtual void Stop() = 0;   // position back to 0
    virtual State GetState() const = 0;
    virtual long long Position() const = 0;  // ms
    virtual void SetPosition(long long ms) = 0;
    virtual long long Duration() const = 0;  // ms; 0 when unknown (always in the stand-in)
    virtual void SetVolume(int volume) = 0;  // 0..100, clamped
    virtual int Volume() const = 0;
    virtual void SetLoop(bool loop) = 0;  // restart at the end
    virtual bool Loop() const = 0;

    // Called on the GUI thread when the surface is clicked (button released over it).
    virtual void SetClickHandler(std::function<void()> handler) = 0;
    // Called when the file has played to its end (not when looping).
    virtual void SetEndHandler(std::function<void()> handler) = 0;
};

// True when the name is a local file name (no URL scheme) of an existing regular file.
bool IsPlayableLocalFile(const std::string& path);

}  // namespace platform
