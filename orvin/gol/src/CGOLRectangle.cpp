// CGOLRectangle: one solid fill of the area.
#include "gol/CGOLRectangle.h"

CGOLRectangle::CGOLRectangle(const GOLD& d) : CGOLObject(d) { m_d.kind = GOL_RECTANGLE; }

CGOLRectangle::~CGOLRectangle() = default;

BOOL CGOLRectangle::Paint(GOLDC& dc) {
    if (m_d.hidden) return TRUE;
    // The pen and the brush are of one colour, so the frame and the fill are one solid area.
    dc.FillSolidRect(m_d.area, m_d.color);
    return TRUE;
}

void CGOLRectangle::SetArea(const RECT& r) {
    if (GOLRectEqual(r, m_d.area)) return;
    InvalidateArea();
    m_d.area = r;
    Draw(FALSE);
}
