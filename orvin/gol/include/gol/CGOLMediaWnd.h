// CGOLMediaWnd: the media host of a video object, a child window of the GOL window that
// shows the platform's media surface. A click on it becomes the video's object event.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <platform/media.h>

#include "gol/GOLTypes.h"

class CGOLMediaWnd {
public:
    CGOLMediaWnd() = default;
    ~CGOLMediaWnd();
    // Creates the hidden host at the area of the GOL window; `id` is the video's id, read
    // at each click.
    BOOL Create(const RECT& area, HWND golWindow, const std::uint16_t* id);
    // Sets the file (a local file below the allowed folders); FALSE when refused.
    BOOL SetURL(const char* path);
    void Show(BOOL show);
    void Play();
    void Stop();
    void Pause();
    void Close();
    void Move(const RECT& area);
    void SetLoop(BOOL loop);
    void SetVolume(int volume);
    void SetPosition(double seconds);
    double Position() const;
    double Duration() const;

    platform::CMediaPlayer* Player() { return m_player.get(); }

private:
    std::unique_ptr<platform::CMediaPlayer> m_player;
    const std::uint16_t* m_pID = nullptr;
    HWND m_hGOLWindow = nullptr;
};
