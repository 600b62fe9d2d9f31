// CGOLButton: the picture follows status and enable state at every paint.
#include "gol/CGOLButton.h"

#include <cstring>

// Shows a button as one child picture, whose file is chosen from four paths by status and enable
// state. CreateButton has to run before painting, since it stores the paths and makes the child
// that Paint draws. Presses and releases change the status, and Notify filters the reports: a push
// button reports on its release, a toggle on a release inside its area.
CGOLButton::CGOLButton(const GOLD& d) : CGOLObject(d) { m_d.kind = GOL_BUTTON; }

CGOLButton::~CGOLButton() = default;

BOOL CGOLButton::CreateButton(const char* up, const char* down, const char* disabledUp,
                              const char* disabledDown) {
    m_paths[0].Assign(up);
    m_paths[1].Assign(down);
    m_paths[2].Assign(disabledUp);
    m_paths[3].Assign(disabledDown);
    GOLD pd;
    pd.parent = m_d.parent;
    pd.area = m_d.area;
    pd.SetPictureCopy(m_paths[0]);
    m_pPicture = std::make_unique<CGOLPicture>(pd);
    m_pPicture->Create();
    return TRUE;
}

BOOL CGOLButton::Paint(GOLDC& dc) {
    if (m_d.hidden) return TRUE;
    // A disabled button adds 2 to its status, so status 1 gives index 3, the disabled down
    // picture.
    int index = (m_d.disabled ? m_d.status + 2 : m_d.status) & 3;
    const char* path = m_paths[index];
    if (std::strncmp(path, m_d.picture, GOLD::kPictureMax) != 0) {
        CGOLObject::SetPicture(path);
        if (m_pPicture) m_pPicture->SetPicture(path);
    }
    return m_pPicture ? m_pPicture->Paint(dc) : TRUE;
}

void CGOLButton::SetArea(const RECT& r) {
    CGOLObject::SetArea(r);
    if (m_pPicture) m_pPicture->SetArea(r);
}

void CGOLButton::SetShow(BOOL show) {
    BOOL hidden = show ? FALSE : TRUE;
    if (hidden == m_d.hidden) return;
    // A push button comes back raised, while a toggle keeps the status it had when hidden.
    if (show && !IsToggle()) m_d.status = 0;
    m_d.hidden = hidden;
    Draw(m_d.hidden);
}

void CGOLButton::SetOption(int option) {
    if (m_pPicture) m_pPicture->SetOption(option);
}

BOOL CGOLButton::OnLButtonDown(int x, int y, HWND) {
    if (!HitTest(x, y)) return FALSE;
    if (IsToggle()) return FALSE;
    if (m_d.status != 1) SetStatus(1);
    Notify();
    return TRUE;
}

BOOL CGOLButton::OnLButtonUp(int x, int y, HWND) {
    if (m_d.disabled || m_d.hidden) return FALSE;
    if (IsToggle()) {
        if (GOLPtInRect(m_d.area, x, y)) {
            SetStatus(m_d.status == 1 ? 0 : 1);
            Notify();
        }
        return FALSE;
    }
    // There is no area test here: a pressed button must come up even when the pointer has left it.
    if (m_d.status != 1) return FALSE;
    SetStatus(0);
    Notify();
    return TRUE;
}

BOOL CGOLButton::Notify() {
    // Status is still 1 when OnLButtonDown calls this, so the press itself reports nothing.
    if (!IsToggle() && m_d.status == 1) return FALSE;
    return CGOLObject::Notify();
}
