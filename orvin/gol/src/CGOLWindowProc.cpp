// CGOL::WindowProc: the window procedure of every GOL window. It serves the newest
// instance; paint requests of the main instance's windows are served by the main instance
// while a second one lives, so its screens stay drawn behind an editor dialog.
#include "gol/CGOL.h"
#include "gol/CGOLObject.h"
#include "gol/CGOLWindow.h"

namespace {
CGOL* PaintingInstance(CGOL* newest, HWND wnd) {
    for (CGOL* gol : {newest, CGOL::Main()}) {
        if (gol == nullptr) continue;
        for (CGOLObject* o : gol->Objects())
            if (o->Descriptor().hWnd == wnd) return gol;
    }
    return newest;
}
}  // namespace

LRESULT CGOL::WindowProc(HWND wnd, UINT msg, WPARAM w, LPARAM l) {
    CGOL* gol = Newest();
    if (gol == nullptr) return 0;
    switch (msg) {
    case platform::WM_PAINT:
        PaintingInstance(gol, wnd)->OnPaint(wnd);
        return 0;
    case platform::WM_ERASEBKGND:
    case platform::WM_SIZE:
    case platform::WM_MOVE:
        if (CGOLObject* o = gol->WindowObject(wnd)) static_cast<CGOLWindow*>(o)->SetBackgroundDirty();
        // GOL windows have no background brush: erasing paints nothing.
        return msg == platform::WM_ERASEBKGND ? 1 : 0;
    case platform::WM_TIMER:
        if (!gol->m_bInputSuspended) {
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
        gol->MouseEvent(left, down, wnd, platform::GET_X_LPARAM(l), platform::GET_Y_LPARAM(l));
        return platform::DefWindowProc(wnd, msg, w, l);
    }
    case GOLM_NOTIFY:
        gol->GOLMessage(WM_GOL_EVENT, w, 0);
        return 0;
    case GOLM_DELETE:
        gol->DeleteObject(static_cast<std::uint16_t>(w));
        return 0;
    case GOLM_REDRAW:
        gol->RedrawAll();
        return 0;
    case GOLM_MODAL:
        gol->m_savedEnable.clear();
        for (CGOLObject* o : gol->m_objects) {
            gol->m_savedEnable.push_back(o != nullptr ? o->GetEnable() : 0);
            if (o != nullptr && o->Descriptor().hWnd != nullptr && o->Descriptor().hWnd != wnd)
                o->SetEnable(FALSE);
        }
        return 0;
    case GOLM_UNMODAL:
        for (std::size_t i = 0; i < gol->m_objects.size() && i < gol->m_savedEnable.size(); ++i) {
            CGOLObject* o = gol->m_objects[i];
            if (o->Descriptor().hWnd != nullptr) o->SetEnable(gol->m_savedEnable[i]);
        }
        return 0;
    case GOLM_SUSPEND:
        gol->m_bInputSuspended = TRUE;
        return 0;
    case GOLM_RESUME:
        gol->m_bInputSuspended = FALSE;
        return 0;
    default:
        return platform::DefWindowProc(wnd, msg, w, l);
    }
}
