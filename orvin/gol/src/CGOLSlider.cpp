// CGOLSlider: arrangement of arrows and track, thumb placement, and touches.
#include "gol/CGOLSlider.h"

// Combines a track picture, a thumb picture and two arrow buttons into a control whose position is
// m_d.status on a scale up to m_d.size. CreateSlider builds the parts and Arrange places arrows
// and track; the thumb is placed anew at each visible paint, because it depends on the position.
// Releasing a touch on an arrow steps by one, and on the rest of the area jumps there. The owner
// is notified when the position really changed.
CGOLSlider::CGOLSlider(const GOLD& d) : CGOLObject(d) { m_d.kind = GOL_SLIDER; }

CGOLSlider::~CGOLSlider() = default;

BOOL CGOLSlider::CreateSlider(const char* track, const char* thumb, const char* firstUp,
                              const char* firstDown, const char* secondUp, const char* secondDown) {
    GOLD pd;
    pd.parent = m_d.parent;
    pd.area = m_d.area;
    pd.SetPictureCopy(track);
    m_pTrack = std::make_unique<CGOLPicture>(pd);
    m_pTrack->Create();
    pd.SetPictureCopy(thumb);
    m_pThumb = std::make_unique<CGOLPicture>(pd);
    m_pThumb->Create();
    GOLD bd;
    bd.parent = m_d.parent;
    bd.area = m_d.area;
    m_pFirst = std::make_unique<CGOLButton>(bd);
    m_pSecond = std::make_unique<CGOLButton>(bd);
    if (!m_pFirst->CreateButton(firstUp, firstDown, firstUp, firstDown) ||
        !m_pSecond->CreateButton(secondUp, secondDown, secondUp, secondDown))
        return FALSE;
    // Arrange tests just m_pFirst before it uses all four parts, so it has to wait until they all
    // exist.
    Arrange();
    m_d.border = 2;
    return TRUE;
}

// Gives the extent of an arrow, and of the thumb, along the slider. A slider of 200 by 20 gives
// 20, as 70 is below 200. At 60 by 20, 70 reaches the length, so the result is 30 and the two
// arrows fill everything.
int CGOLSlider::Thickness() const {
    int t = Horizontal() ? m_d.area.Height() : m_d.area.Width();
    if (t * 7 / 2 >= Length()) t = Length() / 2;
    return t;
}

int CGOLSlider::Length() const { return Horizontal() ? m_d.area.Width() : m_d.area.Height(); }

RECT CGOLSlider::FirstArrowArea() const {
    const RECT& a = m_d.area;
    int t = Thickness();
    return Horizontal() ? GOLRect(a.left, a.top, a.left + t, a.bottom)
                        : GOLRect(a.left, a.top, a.right, a.top + t);
}

RECT CGOLSlider::SecondArrowArea() const {
    const RECT& a = m_d.area;
    int t = Thickness();
    return Horizontal() ? GOLRect(a.right - t, a.top, a.right, a.bottom)
                        : GOLRect(a.left, a.bottom - t, a.right, a.bottom);
}

RECT CGOLSlider::TrackArea() const {
    const RECT& a = m_d.area;
    int t = Thickness();
    return Horizontal() ? GOLRect(a.left + t, a.top, a.right - t, a.bottom)
                        : GOLRect(a.left, a.top + t, a.right, a.bottom - t);
}

void CGOLSlider::Arrange() {
    int t = Horizontal() ? m_d.area.Height() : m_d.area.Width();
    // The same test as in Thickness, and the two have to agree: when the arrows take the whole
    // length, no room is left for track and thumb.
    m_bCompact = (t * 7 / 2 >= Length()) ? TRUE : FALSE;
    if (!m_pFirst) return;
    m_pFirst->SetArea(FirstArrowArea());
    m_pSecond->SetArea(SecondArrowArea());
    m_pTrack->SetArea(TrackArea());
    m_pTrack->SetShow(!m_bCompact);
    m_pThumb->SetShow(!m_bCompact);
}

void CGOLSlider::SetArea(const RECT& r) {
    CGOLObject::SetArea(r);
    Arrange();
}

void CGOLSlider::SetSize(int maximum) {
    // Zero keeps the present maximum. A negative or too large one passes here and becomes 0xFFFF
    // at the next placing of the thumb or release.
    if (maximum == 0) return;
    CGOLObject::SetSize(maximum);
}

void CGOLSlider::PlaceThumb() {
    // The fields are corrected directly, because the setters would ask for another repaint while
    // this one is running.
    if (m_d.size <= 0 || m_d.size > 0xFFFF) m_d.size = 0xFFFF;
    if (m_d.status > m_d.size) m_d.status = m_d.size;
    const RECT& a = m_d.area;
    int t = Thickness();
    int l = Length();
    // The thumb's travel is the length less both arrows and the thumb itself. With length 200,
    // thickness 20, size 100 and status 50 it is 20 + 140 * 50 / 100 = 90, so the thumb covers 90
    // to 110.
    long long along = t + static_cast<long long>(l - 3 * t) * m_d.status / m_d.size;
    int s = static_cast<int>(along);
    RECT r = Horizontal() ? GOLRect(a.left + s, a.top, a.left + s + t, a.bottom)
                          : GOLRect(a.left, a.top + s, a.right, a.top + s + t);
    if (m_pThumb) m_pThumb->Descriptor().area = r;
}

RECT CGOLSlider::ThumbArea() {
    PlaceThumb();
    return m_pThumb ? m_pThumb->Descriptor().area : RECT{};
}

BOOL CGOLSlider::Paint(GOLDC& dc) {
    if (m_d.hidden) return TRUE;
    PlaceThumb();
    BOOL ok = TRUE;
    if (m_pTrack) ok = m_pTrack->Paint(dc) && ok;
    if (m_pThumb) ok = m_pThumb->Paint(dc) && ok;
    if (m_pFirst) ok = m_pFirst->Paint(dc) && ok;
    if (m_pSecond) ok = m_pSecond->Paint(dc) && ok;
    return ok;
}

BOOL CGOLSlider::OnLButtonDown(int x, int y, HWND wnd) {
    if (!m_pFirst) return FALSE;
    // Both arrows are asked before the results are joined, since || alone would skip the second.
    BOOL a = m_pFirst->OnLButtonDown(x, y, wnd);
    BOOL b = m_pSecond->OnLButtonDown(x, y, wnd);
    return a || b;
}

BOOL CGOLSlider::OnLButtonUp(int x, int y, HWND wnd) {
    if (!m_pFirst) return FALSE;
    if (m_d.size <= 0 || m_d.size > 0xFFFF) m_d.size = 0xFFFF;
    long long p = m_d.status;
    BOOL result = FALSE;
    BOOL second = m_pSecond->OnLButtonUp(x, y, wnd);
    BOOL first = m_pFirst->OnLButtonUp(x, y, wnd);
    if (second || first) {
        if (second && p < m_d.size) ++p;
        if (first && p > 0) --p;
        result = TRUE;
    } else if (!m_bCompact && GOLPtInRect(m_d.area, x, y)) {
        int t = Thickness();
        long long offset = Horizontal() ? x - m_d.area.left - t : y - m_d.area.top - t;
        // A touch before the track's start counts as far beyond the end (unsigned offset).
        std::uint32_t unsignedOffset = static_cast<std::uint32_t>(offset);
        int span = Length() - 2 * t;
        // The size + 1 possible positions share the span evenly. With span 160 and size 100,
        // offset 80 gives 80 * 101 / 160 = 50 and offset 159 gives 100; a touch on or past the end
        // gives more and is cut back below.
        p = span > 0 ? static_cast<long long>(unsignedOffset) * (m_d.size + 1) / span : m_d.size;
        result = TRUE;
    }
    if (p > m_d.size) p = m_d.size;
    if (p != m_d.status) {
        // The new position is stored before the notification goes out, so that a handler can read
        // it.
        SetStatus(static_cast<int>(p));
        Notify();
    }
    return result;
}
