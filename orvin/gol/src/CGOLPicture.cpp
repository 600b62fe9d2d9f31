// CGOLPicture: one cache reference per picture object; checked again at every paint so that
// a path released by the application (its file replaced) is loaded afresh.
#include "gol/CGOLPicture.h"

#include <cstring>

#include "gol/CGOL.h"
#include "gol/CGOLImageCache.h"

CGOLPicture::CGOLPicture(const GOLD& d) : CGOLObject(d) { m_d.kind = GOL_PICTURE; }

CGOLPicture::~CGOLPicture() { ReleaseHeld(); }

// A reference is given back only to the entry it was taken from; after that entry was freed
// the reference is no longer ours.
void CGOLPicture::ReleaseHeld() {
    if (!m_heldPath.empty()) CGOLImageCache::GiveBack(m_heldPath.c_str(), m_heldSerial);
    m_image.reset();
    m_heldPath.clear();
    m_heldSerial = 0;
}

// The held entry's current picture (it may have been read again); FALSE once it is gone.
BOOL CGOLPicture::Refresh() {
    if (m_heldPath.empty()) return FALSE;
    std::shared_ptr<CGOLImage> current = CGOLImageCache::Current(m_heldPath.c_str(), m_heldSerial);
    if (!current) return FALSE;
    m_image = current;
    return TRUE;
}

// Takes a reference for the path and gives back the one held so far; nothing changes when
// the path cannot be had.
BOOL CGOLPicture::Take(const std::string& path) {
    unsigned serial = 0;
    std::shared_ptr<CGOLImage> image = CGOLImageCache::Load(path.c_str(), &serial);
    if (!image) return FALSE;
    ReleaseHeld();
    m_image = image;
    m_heldPath = path;
    m_heldSerial = serial;
    return TRUE;
}

BOOL CGOLPicture::Create() {
    std::string wanted = m_d.picture;
    if (m_heldPath == wanted && Refresh()) return TRUE;
    std::string fallback = m_pOwner != nullptr ? m_pOwner->PicturePath("GOLEmpty.bmp") : "";
    if (!fallback.empty() && m_heldPath == fallback && Refresh()) {
        Take(wanted);  // showing the stand-in: the wanted file may have arrived meanwhile
        return TRUE;
    }
    ReleaseHeld();
    if (!Take(wanted) && !fallback.empty()) Take(fallback);
    return TRUE;
}

void CGOLPicture::SetPicture(const char* path) {
    const char* wanted = path != nullptr ? path : "";
    if (std::strncmp(wanted, m_d.picture, GOLD::kPictureMax) == 0) return;
    m_d.SetPictureCopy(path);
    Create();
    Draw(FALSE);
}

RECT CGOLPicture::DrawRect() const {
    RECT a = m_d.area;
    if (m_d.subtype != 1 || !m_image || m_image->Width() <= 0 || m_image->Height() <= 0) return a;
    double t = static_cast<double>(m_image->Width()) / m_image->Height();
    int aw = a.Width(), ah = a.Height();
    double u = static_cast<double>(aw) / ah;
    int w = aw, h = ah;
    if (u > t)
        w = static_cast<int>(t * ah);
    else if (u < t)
        h = static_cast<int>(aw / t);
    int x = a.left + (aw - w) / 2, y = a.top + (ah - h) / 2;
    return GOLRect(x, y, x + w, y + h);
}

BOOL CGOLPicture::Paint(GOLDC& dc) {
    if (m_d.hidden || m_d.area.Width() == 0 || m_d.area.Height() == 0) return TRUE;
    Create();
    if (!m_image) return TRUE;
    return m_image->Render(dc, DrawRect());
}
