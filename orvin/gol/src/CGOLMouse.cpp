// CGOL::MouseEvent: touches go to the window object, then to its objects from the top down.
#include "gol/CGOL.h"
#include "gol/CGOLObject.h"

namespace {
BOOL Offer(CGOLObject* o, BOOL left, BOOL down, int x, int y, HWND wnd) {
    if (left) return down ? o->OnLButtonDown(x, y, wnd) : o->OnLButtonUp(x, y, wnd);
    return down ? o->OnRButtonDown(x, y, wnd) : o->OnRButtonUp(x, y, wnd);
}
}  // namespace

int CGOL::MouseEvent(BOOL left, BOOL down, HWND wnd, int x, int y) {
    if (m_bInputSuspended) return 0;
    if (!down) {
        // Release every pressed push button of this instance, wherever the touch ended.
        for (std::size_t i = m_objects.size(); i-- > 0;) {
            CGOLObject* o = m_objects[i];
            if (o->GetKind() == GOL_BUTTON && o->GetSubtype() != 1 && o->GetStatus() == 1)
                Offer(o, left, FALSE, x, y, wnd);
        }
    }
    CGOLObject* window = WindowObject(wnd);
    if (window == nullptr || window->GetID() == 0) {
        Error("CGOL::pObject", 1037);
        return 0;
    }
    if (!Offer(window, left, down, x, y, wnd)) return 0;
    std::uint16_t id = window->GetID();
    int result = 0;
    for (std::size_t i = m_objects.size(); i-- > 0;) {
        if (i >= m_objects.size()) continue;  // a handler deleted objects
        CGOLObject* o = m_objects[i];
        if (o->GetParent() != id || !o->GetShow() || !o->GetEnable()) continue;
        result |= Offer(o, left, down, x, y, wnd);
        if (!m_bMouseToAll && result != 0) break;
    }
    return result;
}
