// CGOLWindow: window creation, background repaint and timer.
#include "gol/CGOLWindow.h"

#include <cstdio>
#include <string>

#include "gol/CGOL.h"
#include "gol/GOLArea.h"

namespace {
// Wraps one native window and the background picture that fills it. CreateWindow has to succeed
// first, because it sets the handle that Draw, SetShow, SetEnable, SetTimer and SetArea test
// before they touch the native window. Changes of visibility, area or picture mark the background
// dirty and invalidate the window; the drawing itself follows in Paint, which consumes the mark.
// The class counter is shared by all windows of the process.
unsigned g_windowClassCounter = 0;  // names the window class of each GOL window in turn
constexpr platform::UINT_PTR kTimerID = 1;
}  // namespace

CGOLWindow::CGOLWindow(const GOLD& d) : CGOLObject(d) { m_d.kind = GOL_WINDOW; }

CGOLWindow::~CGOLWindow() {
    // The timer is stopped while the handle is still valid, so this must stay ahead of
    // DestroyWindow.
    if (m_bTimerRunning && m_d.hWnd != nullptr) platform::KillTimer(m_d.hWnd, kTimerID);
    m_pBackground.reset();
    if (m_d.hWnd != nullptr) platform::DestroyWindow(m_d.hWnd);
}

BOOL CGOLWindow::CreateWindow(const char* picture, BOOL child) {
    char name[32];
    // The counter is raised before use, so the first window gets GOLWNDCLASS1. Eleven letters, at
    // most ten digits and the terminator fit the 32 bytes.
    std::snprintf(name, sizeof name, "GOLWNDCLASS%1u", ++g_windowClassCounter);
    m_className = name;
    m_bChild = child;
    // A popup is placed in screen coordinates, so the parent's position is added: a parent at 100,
    // 50 and an area at 10, 20 give 110, 70. A child window keeps its area as given.
    if (!child && m_d.parent != 0 && m_pOwner != nullptr) {
        int dx = m_pOwner->GetX(m_d.parent), dy = m_pOwner->GetY(m_d.parent);
        m_d.area = GOLRect(m_d.area.left + dx, m_d.area.top + dy, m_d.area.right + dx,
                           m_d.area.bottom + dy);
    }
    m_d.area = GOLWindowArea(m_d.area);
    HWND wnd = child ? platform::CreateChildWindow(m_hDrawWnd, m_d.area, &CGOL::WindowProc,
                                                   platform::WS_VISIBLE)
                     : platform::CreatePopupWindow(m_d.area, &CGOL::WindowProc, platform::WS_VISIBLE,
                                                   std::string(), m_hDrawWnd);
    if (wnd == nullptr) return FALSE;
    m_d.hWnd = wnd;
    m_d.SetPictureCopy(picture);
    // The background has its own descriptor, whose area starts at 0, 0 because it is painted in
    // the window's own coordinates.
    GOLD pd;
    pd.parent = m_d.id;
    pd.area = GOLRect(0, 0, m_d.area.Width(), m_d.area.Height());
    pd.SetPictureCopy(picture);
    m_pBackground = std::make_unique<CGOLPicture>(pd);
    m_pBackground->Create();
    m_pBackground->SetEnable(FALSE);
    return TRUE;
}

void CGOLWindow::Draw(BOOL background) {
    if (background) m_bBackgroundDirty = TRUE;
    if (m_d.hWnd != nullptr) GOLInvalidate(m_d.hWnd, nullptr);
}

// The background is painted under every update region, not only after a request with
// background: the objects over it are all painted again in that region, and a transparent
// text or a picture that keeps its aspect would otherwise be drawn over its own last image
// (antialiased edges darken, an old text shows through a new one).
BOOL CGOLWindow::Paint(GOLDC& dc) {
    if (m_d.hidden) return TRUE;
    m_bBackgroundDirty = FALSE;
    return m_pBackground ? m_pBackground->Paint(dc) : TRUE;
}

void CGOLWindow::SetShow(BOOL show) {
    if (m_d.hWnd == nullptr) return;
    BOOL hidden = show ? FALSE : TRUE;
    if (hidden == m_d.hidden) return;
    m_d.hidden = hidden;
    if (show) {
        // Hiding changes the background's picture but leaves m_d.picture alone, which is why the
        // name can be handed back here.
        if (m_pBackground) m_pBackground->SetPicture(m_d.picture);
        platform::ShowWindow(m_d.hWnd, platform::SW_SHOW);
        Draw(TRUE);
        GOLUpdateWindow(m_d.hWnd);
    } else {
        if (m_pBackground) m_pBackground->SetPicture("");
        platform::ShowWindow(m_d.hWnd, platform::SW_HIDE);
        Draw(TRUE);
    }
}

void CGOLWindow::SetEnable(BOOL enable) {
    if (m_d.hWnd == nullptr) return;
    m_d.disabled = enable ? FALSE : TRUE;
    platform::EnableWindow(m_d.hWnd, enable ? TRUE : FALSE);
}

void CGOLWindow::SetTimer(int ms) {
    // The interval is stored even without a window; 0 stops a running timer.
    m_d.timer = ms;
    if (m_d.hWnd == nullptr) return;
    if (ms == 0) {
        if (m_bTimerRunning) platform::KillTimer(m_d.hWnd, kTimerID);
        m_bTimerRunning = FALSE;
        return;
    }
    platform::SetTimer(m_d.hWnd, kTimerID, static_cast<UINT>(ms));
    m_bTimerRunning = TRUE;
}

// The RECT is relative to the parent window; the stored area is the result with the
// parent's position added, so that it stays in the coordinates the window is placed in.
void CGOLWindow::SetArea(const RECT& r) {
    if (m_d.hWnd == nullptr) return;
    BOOL wasShown = !m_d.hidden;
    if (wasShown) {
        // The flag is set directly and not through SetShow, which would also change the
        // background's picture. A window that was hidden before the move stays hidden.
        m_d.hidden = TRUE;
        platform::ShowWindow(m_d.hWnd, platform::SW_HIDE);
    }
    RECT a = r;
    if (m_d.parent != 0 && m_pOwner != nullptr) {
        int dx = m_pOwner->GetX(m_d.parent), dy = m_pOwner->GetY(m_d.parent);
        a = GOLRect(a.left + dx, a.top + dy, a.right + dx, a.bottom + dy);
    }
    // Bounded before it is stored, so that the descriptor, the native window and the background
    // agree on one size.
    a = GOLWindowArea(a);
    m_d.area = a;
    platform::MoveWindow(m_d.hWnd, a.left, a.top, a.Width(), a.Height(), TRUE);
    if (m_pBackground) m_pBackground->SetArea(GOLRect(0, 0, a.Width(), a.Height()));
    m_bBackgroundDirty = TRUE;
    if (wasShown) {
        m_d.hidden = FALSE;
        platform::ShowWindow(m_d.hWnd, platform::SW_SHOW);
        Draw(TRUE);
    }
}

void CGOLWindow::SetPicture(const char* name) {
    CGOLObject::SetPicture(name);
    if (m_pBackground) m_pBackground->SetPicture(name);
    Draw(TRUE);
}
