// CGOLObject: default behaviour of every GOL object.
#include "gol/CGOLObject.h"

#include <cstring>

#include "gol/CGOL.h"
#include "gol/GOLNumber.h"

// Holds the state and default reactions that GOL objects build on: a descriptor copy, the owner
// and the window drawn into. Construction attaches the object to CGOL::Newest(), so the owner has
// to exist first. A link carried in by the descriptor is dropped, along with the target's
// backLink, and has to be made again through Link. Setters such as SetColor skip equal values,
// store the new one and call Draw, which only invalidates; painting follows later. Touches pass
// HitTest, and an accepted release ends in Notify, which posts the object's id.
CGOLObject::CGOLObject(const GOLD& d) : m_pD(&m_d), m_d(d) {
    m_pOwner = CGOL::Newest();
    if (m_pOwner != nullptr) m_hDrawWnd = m_pOwner->hWnd(m_d.parent);
    if (m_d.link != 0 && m_pOwner != nullptr) {
        if (CGOLObject* target = m_pOwner->pObject(static_cast<std::uint16_t>(m_d.link)))
            target->Descriptor().backLink = 0;
    }
    m_d.link = 0;
}

CGOLObject::~CGOLObject() = default;

BOOL CGOLObject::Create() { return TRUE; }

void CGOLObject::Draw(BOOL background) {
    if (m_hDrawWnd == nullptr) return;
    // Parts with id 0, such as the slider inside a CGOLList, do not mark the window but still
    // invalidate their own area.
    if (m_d.id != 0 && m_pOwner != nullptr) m_pOwner->MarkWindowDirty(m_hDrawWnd, background);
    InvalidateArea();
}

void CGOLObject::InvalidateArea() const {
    if (m_hDrawWnd == nullptr) return;
    // The border lies outside the area: with border 2, an area from 10 to 50 is invalidated from 8
    // to 52.
    RECT r = GOLRect(m_d.area.left - m_d.border, m_d.area.top - m_d.border,
                     m_d.area.right + m_d.border, m_d.area.bottom + m_d.border);
    GOLInvalidate(m_hDrawWnd, &r);
}

// Connects this object to a target that remembers a single partner, as a text does with a
// CGOLKeyboard. It returns FALSE and changes nothing when the owner or the target is not found.
BOOL CGOLObject::Link(std::uint16_t id) {
    if (m_pOwner == nullptr) return FALSE;
    CGOLObject* target = m_pOwner->pObject(id);
    if (target == nullptr) return FALSE;
    std::uint16_t previous = static_cast<std::uint16_t>(target->Descriptor().backLink);
    if (previous != 0) {
        // The former partner must let go before the new id is stored, since its Unlink sets the
        // target's backLink to 0.
        if (CGOLObject* other = m_pOwner->pObject(previous)) other->Unlink();
    }
    // The id is kept as a signed 16-bit number, so 40000 is stored as -25536; readers cast back to
    // uint16_t before looking it up.
    target->Descriptor().backLink = static_cast<std::int16_t>(m_d.id);
    m_d.link = static_cast<std::int16_t>(id);
    return TRUE;
}

void CGOLObject::Unlink() {
    if (m_d.link != 0 && m_pOwner != nullptr) {
        if (CGOLObject* target = m_pOwner->pObject(static_cast<std::uint16_t>(m_d.link)))
            target->Descriptor().backLink = 0;
    }
    m_d.link = 0;
}

// 0 means the key was not taken, which makes CGOLKeyboard post it to its own window instead.
int CGOLObject::OnKey(char, int) { return 0; }
std::uint16_t CGOLObject::GetID() const { return m_d.id; }
BOOL CGOLObject::GetShow() const { return !m_d.hidden; }
BOOL CGOLObject::GetEnable() const { return !m_d.disabled; }
int CGOLObject::GetKind() const { return m_d.kind; }
int CGOLObject::GetSubtype() const { return m_d.subtype; }
RECT& CGOLObject::GetArea(RECT& out) const {
    out = m_d.area;
    return out;
}
double CGOLObject::GetValue() { return m_d.value; }
std::uint16_t CGOLObject::GetParent() const { return m_d.parent; }
HFONT CGOLObject::GetHFont() const { return nullptr; }
int CGOLObject::GetStatus() { return m_d.status; }
int CGOLObject::GetSize() { return m_d.size; }
const char* CGOLObject::GetText() { return m_d.text != nullptr ? m_d.text : ""; }
const char* CGOLObject::GetPicture() const { return m_d.picture; }

void CGOLObject::SetColor(COLORREF c) {
    if (c == m_d.color) return;
    m_d.color = c;
    Draw(FALSE);
}

void CGOLObject::SetBackColor(COLORREF c) {
    if (c == m_d.backColor) return;
    m_d.backColor = c;
    Draw(FALSE);
}

void CGOLObject::SetStatus(int status) {
    if (status == m_d.status) return;
    m_d.status = status;
    Draw(FALSE);
}

void CGOLObject::SetSize(int size) {
    if (size == m_d.size) return;
    m_d.size = size;
    Draw(FALSE);
}

void CGOLObject::SetShow(BOOL show) {
    BOOL hidden = show ? FALSE : TRUE;
    if (hidden == m_d.hidden) return;
    m_d.hidden = hidden;
    // Hiding uncovers what lies behind, so the background is redrawn too; showing redraws without
    // it.
    Draw(m_d.hidden);
}

void CGOLObject::SetEnable(BOOL enable) {
    BOOL disabled = enable ? FALSE : TRUE;
    if (disabled == m_d.disabled) return;
    m_d.disabled = disabled;
    Draw(FALSE);
}

void CGOLObject::SetValue(double value) {
    if (value == m_d.value) return;
    m_d.value = GOLRound(value, 6);
    Draw(FALSE);
}

void CGOLObject::SetTimer(int) {}

void CGOLObject::SetArea(const RECT& r) {
    if (GOLRectEqual(r, m_d.area)) return;
    InvalidateArea();  // what it leaves is repainted too
    m_d.area = r;
    Draw(TRUE);
}

void CGOLObject::SetText(const char*) {}

void CGOLObject::SetPicture(const char* name) {
    const char* wanted = name != nullptr ? name : "";
    // Null counts as an empty name, and names that agree in their first kPictureMax characters
    // count as equal.
    if (std::strncmp(wanted, m_d.picture, GOLD::kPictureMax) == 0) return;
    m_d.SetPictureCopy(name);
    Draw(FALSE);
}

void CGOLObject::SetOption(int option) {
    m_d.option = option;
    Draw(TRUE);
}

void CGOLObject::SetSubtype(int subtype) {
    m_d.subtype = subtype;
    Draw(TRUE);
}

BOOL CGOLObject::HitTest(int x, int y) const {
    if (m_d.hidden || m_d.disabled) return FALSE;
    RECT r = m_d.area;
    // An object with its own window has its area converted from screen to client coordinates, to
    // match x and y; other areas are compared as they are.
    if (m_d.hWnd != nullptr) GOLScreenRectToClient(m_d.hWnd, r);
    return GOLPtInRect(r, x, y) ? TRUE : FALSE;
}

BOOL CGOLObject::OnLButtonDown(int x, int y, HWND) { return HitTest(x, y); }

// The owner hears of a touch on release, not on press, and only if the release falls inside the
// area.
BOOL CGOLObject::OnLButtonUp(int x, int y, HWND) {
    if (!HitTest(x, y)) return FALSE;
    Notify();
    return TRUE;
}

BOOL CGOLObject::OnRButtonDown(int, int, HWND) { return FALSE; }
BOOL CGOLObject::OnRButtonUp(int, int, HWND) { return FALSE; }

BOOL CGOLObject::Notify() {
    if (m_d.id == 0) return FALSE;
    // The object's own window comes first, then the one it is drawn in; without either, nothing is
    // posted and the result is FALSE.
    HWND target = m_d.hWnd != nullptr ? m_d.hWnd : m_hDrawWnd;
    if (target == nullptr) return FALSE;
    return GOLPost(target, GOLM_NOTIFY, m_d.id, 0);
}
