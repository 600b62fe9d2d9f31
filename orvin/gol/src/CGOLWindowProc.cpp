// CGOL::WindowProc: the window procedure of every GOL window. It serves the newest
// instance. While a second instance lives, the main instance's windows stay drawn behind
// it: their paint and background requests, and notifications their objects posted, are
// served by the main instance; their touches and timer ticks are dropped without a report
// (the main screens take no input while an editor dialog is open).
#include "gol/CGOL.h"
#include "gol/CGOLObject.h"
#include "gol/CGOLWindow.h"

namespace {
bool OwnsWindow(const CGOL* gol, HWND wnd) {
    if (gol == nullptr) return false;
    for (CGOLObject* o : gol->Objects())
        if (o->Descriptor().hWnd == wnd) return true;
    return false;
}

// The instance whose objects include the window: the newest, else the main one.
CGOL* InstanceOf(CGOL* newest, HWND wnd) {
    if (newest != CGOL::Main() && !OwnsWindow(newest, wnd) && OwnsWindow(CGOL::Main(), wnd))
        return CGOL::Main();
    return newest;
}
}  // namespace

LRESULT CGOL::WindowProc(HWND wnd, UINT msg, WPARAM w, LPARAM l) {
    CGOL* newest = Newest();
    if (newest == nullptr) return 0;
    CGOL* gol = InstanceOf(newest, wnd);
    bool behind = gol != newest;  // a window of the main instance behind the second one
    switch (msg) {
    case platform::WM_PAINT:
        gol->OnPaint(wnd);
        return 0;
    case platform::WM_ERASEBKGND:
    case platform::WM_SIZE:
    case platform::WM_MOVE:
        if (CGOLObject* o = gol->WindowObject(wnd)) static_cast<CGOLWindow*>(o)->SetBackgroundDirty();
        // GOL windows have no background brush: erasing paints nothing.
        return msg == platform::WM_ERASEBKGND ? 1 : 0;
    case platform::WM_TIMER:
        if (!behind && !gol->m_bInputSuspended) {
            CGOLObject* o = gol->WindowObject(wnd);
            if (o != nullptr && o->GetID() != 0 && gol->pObject(o->GetID()) != nullptr)
                gol->GOLMessage(WM_GOL_TIMER, o->GetID(), 0);
        }
        return 0;
    case platform::WM_LBUTTONDOWN:
    case platform::WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: {
        BOOL left = (msg == platform::WM_LBUTTONDOWN || msg == platform::WM_LBUTTONUP);
        BOOL down = (msg == platform::WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN);
        if (!behind)
            gol->MouseEvent(left, down, wnd, platform::GET_X_LPARAM(l), platform::GET_Y_LPARAM(l));
        return platform::DefWindowProc(wnd, msg, w, l);
    }
    case GOLM_NOTIFY:
        gol->GOLMessage(WM_GOL_EVENT, w, 0);
        return 0;
    case GOLM_DELETE:
        newest->DeleteObject(static_cast<std::uint16_t>(w));
        return 0;
    case GOLM_REDRAW:
        newest->RedrawAll();
        return 0;
    case GOLM_MODAL:
        newest->SaveEnableStates(wnd);
        return 0;
    case GOLM_UNMODAL:
        newest->RestoreEnableStates();
        return 0;
    case GOLM_SUSPEND:
        newest->m_bInputSuspended = TRUE;
        return 0;
    case GOLM_RESUME:
        newest->m_bInputSuspended = FALSE;
        return 0;
    default:
        return platform::DefWindowProc(wnd, msg, w, l);
    }
}

void CGOL::SaveEnableStates(HWND receiving) {
    m_savedEnable.clear();
    for (CGOLObject* o : m_objects) {
        m_savedEnable.push_back(o != nullptr ? o->GetEnable() : 0);
        if (o != nullptr && o->Descriptor().hWnd != nullptr && o->Descriptor().hWnd != receiving)
            o->SetEnable(FALSE);
    }
}

void CGOL::RestoreEnableStates() {
    for (std::size_t i = 0; i < m_objects.size() && i < m_savedEnable.size(); ++i) {
        CGOLObject* o = m_objects[i];
        if (o->Descriptor().hWnd != nullptr) o->SetEnable(m_savedEnable[i]);
    }
}
