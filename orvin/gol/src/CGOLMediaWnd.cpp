// CGOLMediaWnd: the platform media surface as the host of a video object.
#include "gol/CGOLMediaWnd.h"

#include <platform/window.h>

#include "gol/GOLFileAccess.h"

// Holds one platform media player and passes playback, placement and position calls on to it.
// Create has to succeed first: while m_player is empty the other calls do nothing or return FALSE
// or zero. Create leaves the player stopped and hidden, SetURL starts a file, and Show ties
// visibility to playback. A click is posted to m_hGOLWindow as GOLM_NOTIFY.
CGOLMediaWnd::~CGOLMediaWnd() = default;

BOOL CGOLMediaWnd::Create(const RECT& area, HWND golWindow, const std::uint16_t* id) {
    m_hGOLWindow = golWindow;
    // The address is kept, not the number, so the click handler reads the id current at that
    // moment; the id has to outlive the player.
    m_pID = id;
    m_player = platform::CMediaPlayer::Create(golWindow, area);
    if (!m_player) return FALSE;
    m_player->Stop();
    platform::ShowWindow(m_player->Window(), platform::SW_HIDE);
    m_player->SetClickHandler([this] {
        if (m_pID != nullptr && *m_pID != 0 && m_hGOLWindow != nullptr)
            platform::PostMessage(m_hGOLWindow, GOLM_NOTIFY, *m_pID, 0);
    });
    return TRUE;
}

BOOL CGOLMediaWnd::SetURL(const char* path) {
    if (!m_player) return FALSE;
    // An empty path from here counts as failure and leaves the player as it was.
    std::string native = GOLConfinedFile(path);
    if (native.empty() || !m_player->SetFile(native)) return FALSE;
    m_player->Play();  // a newly set file starts by itself
    return TRUE;
}

void CGOLMediaWnd::Show(BOOL show) {
    if (!m_player) return;
    if (show) {
        m_player->Play();
        platform::ShowWindow(m_player->Window(), platform::SW_SHOW);
    } else {
        m_player->Stop();
        platform::ShowWindow(m_player->Window(), platform::SW_HIDE);
    }
}

void CGOLMediaWnd::Play() {
    if (m_player) m_player->Play();
}
void CGOLMediaWnd::Stop() {
    if (m_player) m_player->Stop();
}
void CGOLMediaWnd::Pause() {
    if (m_player) m_player->Pause();
}
// Closing keeps the position, so that the same file set again plays on from there.
void CGOLMediaWnd::Close() {
    if (m_player) m_player->Pause();
}

void CGOLMediaWnd::Move(const RECT& area) {
    if (!m_player) return;
    platform::MoveWindow(m_player->Window(), area.left, area.top, area.Width(), area.Height(), TRUE);
}

void CGOLMediaWnd::SetLoop(BOOL loop) {
    if (m_player) m_player->SetLoop(loop != 0);
}

void CGOLMediaWnd::SetVolume(int volume) {
    if (m_player) m_player->SetVolume(volume);
}

void CGOLMediaWnd::SetPosition(double seconds) {
    // The player counts in milliseconds, so 2.5 seconds become 2500 and smaller fractions are cut
    // off.
    if (m_player) m_player->SetPosition(static_cast<long long>(seconds * 1000.0));
}

double CGOLMediaWnd::Position() const { return m_player ? m_player->Position() / 1000.0 : 0.0; }

double CGOLMediaWnd::Duration() const { return m_player ? m_player->Duration() / 1000.0 : 0.0; }
