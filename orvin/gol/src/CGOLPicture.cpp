// CGOLPicture: one cache reference per picture object; checked again at every paint so that
// a path released by the application (its file replaced) is loaded afresh.
#include "gol/CGOLPicture.h"

#include <cstring>

#include "gol/CGOL.h"
#include "gol/CGOLImageCache.h"

CGOLPicture::CGOLPicture(const GOLD& d) : CGOLObject(d) { m_d.kind = GOL_PICTURE; }

CGOLPicture::~CGOLPicture() { ReleaseHeld(); }

void CGOLPicture::ReleaseHeld() {
    // A reference is given back only while the entry is still the one this object took;
    // after the entry was freed or reloaded the reference is no longer ours.
    if (m_image && CGOLImageCache::Holds(m_heldPath.c_str(), m_image.get()))
        CGOLImageCache::Release(m_heldPath.c_str());
    m_image.reset();
    m_heldPath.clear();
}

BOOL CGOLPicture::Create() {
    std::string wanted = m_d.picture;
    if (m_image && m_heldPath == wanted && CGOLImageCache::Holds(wanted.c_str(), m_image.get()))
        return TRUE;
    std::string fallback = m_pOwner != nullptr ? m_pOwner->PicturePath("GOLEmpty.bmp") : "";
    if (m_image && m_heldPath == fallback && !fallback.empty() &&
        CGOLImageCache::Holds(fallback.c_str(), m_image.get())) {
        // Showing the stand-in: try the wanted file again (it may have arrived meanwhile).
        auto image = CGOLImageCache::Load(wanted.c_str());
        if (!image) return TRUE;
        ReleaseHeld();
        m_image = image;
        m_heldPath = wanted;
        return TRUE;
    }
    ReleaseHeld();
    m_image = CGOLImageCache::Load(wanted.c_str());
    m_heldPath = wanted;
    if (!m_image && !fallback.empty()) {
        m_image = CGOLImageCache::Load(fallback.c_str());
        m_heldPath = fallback;
    }
    if (!m_image) m_heldPath.clear();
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
