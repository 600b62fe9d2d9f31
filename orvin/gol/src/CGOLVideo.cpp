// CGOLVideo: GOL properties mapped onto the media host.
#include "gol/CGOLVideo.h"

#include <cstdint>
#include <cstring>

// Translates GOL properties into calls on the media host it owns. Status 0 pauses, 2 stops and
// other values play. Setters and getters differ in meaning: SetValue sets the volume but GetValue
// returns the position, and SetSize moves the position but GetSize returns the duration. If the
// host cannot be created, Create still succeeds and the object carries on without playback.
CGOLVideo::CGOLVideo(const GOLD& d) : CGOLObject(d) { m_d.kind = GOL_VIDEO; }

CGOLVideo::~CGOLVideo() = default;

BOOL CGOLVideo::Create() {
    m_pHost = std::make_unique<CGOLMediaWnd>();
    if (!m_pHost->Create(m_d.area, m_hDrawWnd, &m_d.id)) m_pHost.reset();
    if (m_pHost) {
        m_pHost->SetLoop(m_d.subtype & 1);
    }
    m_d.hidden = TRUE;
    // No status matches -1, so the SetStatus below does not return early and really stops the
    // player.
    m_d.status = -1;
    SetStatus(2);
    return TRUE;
}

void CGOLVideo::SetPicture(const char* path) {
    const char* wanted = path != nullptr ? path : "";
    if (m_pHost) {
        m_pHost->Close();
        m_pHost->SetLoop(m_d.subtype & 1);
        BOOL ok;
        // The same path plays on instead of being loaded again. This needs the old m_d.picture, so
        // the new path is stored at the very end.
        if (std::strncmp(wanted, m_d.picture, GOLD::kPictureMax) == 0 && *wanted != '\0') {
            m_pHost->Play();
            ok = TRUE;
        } else {
            ok = m_pHost->SetURL(wanted);
        }
        m_d.status = ok ? 1 : 0;
    }
    m_d.SetPictureCopy(path);
}

void CGOLVideo::SetStatus(int n) {
    if (!m_pHost || n == m_d.status) return;
    if (n == 0) {
        m_pHost->Pause();
        m_d.status = 0;
    } else if (n == 2) {
        m_pHost->Stop();
        m_d.status = 2;
    } else {
        m_pHost->Play();
        m_d.status = 1;
    }
}

void CGOLVideo::SetShow(BOOL show) {
    BOOL hidden = show ? FALSE : TRUE;
    if (!m_pHost || hidden == m_d.hidden) return;
    m_d.hidden = hidden;
    m_pHost->Show(show);
}

void CGOLVideo::SetArea(const RECT& r) {
    if (GOLRectEqual(r, m_d.area)) return;
    m_d.area = r;
    if (m_pHost) m_pHost->Move(r);
}

int CGOLVideo::VolumeOf(double value) {
    // Written as a negation so that NaN, too, gives 0 instead of reaching the cast. A value of
    // 55.9 gives 55.
    if (!(value > 0.0)) return 0;
    if (value >= 100.0) return 100;
    return static_cast<int>(value);
}

void CGOLVideo::SetValue(double value) {
    m_d.value = value;
    if (m_pHost) m_pHost->SetVolume(VolumeOf(value));
}

void CGOLVideo::SetSize(int seconds) {
    if (m_pHost) m_pHost->SetPosition(static_cast<double>(static_cast<std::uint32_t>(seconds)));
}

int CGOLVideo::GetSize() { return m_pHost ? static_cast<int>(m_pHost->Duration()) : 0; }

double CGOLVideo::GetValue() { return m_pHost ? m_pHost->Position() : 0.0; }
