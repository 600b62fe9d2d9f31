// CGOL::MouseEvent: touches go to the window object, then to its objects from the top down.
#include <algorithm>
#include <vector>

#include "gol/CGOL.h"
#include "gol/CGOLObject.h"

namespace {
BOOL Offer(CGOLObject* o, BOOL left, BOOL down, int x, int y, HWND wnd) {
    if (left) return down ? o->OnLButtonDown(x, y, wnd) : o->OnLButtonUp(x, y, wnd);
    return down ? o->OnRButtonDown(x, y, wnd) : o->OnRButtonUp(x, y, wnd);
}
}  // namespace

// A pressed push button under the released touch is released by the walk after the window,
// so that the owner hears of the window first and then of the button; every other pressed
// push button of the instance is released before, wherever it is.
int CGOL::MouseEvent(BOOL left, BOOL down, HWND wnd, int x, int y) {
    if (m_bInputSuspended) return 0;
    CGOLObject* window = WindowObject(wnd);
    std::vector<CGOLObject*> underTouch;
    if (!down) {
        for (std::size_t i = m_objects.size(); i-- > 0;) {
            CGOLObject* o = m_objects[i];
            if (o->GetKind() != GOL_BUTTON || o->GetSubtype() == 1 || o->GetStatus() != 1) continue;
            if (window != nullptr && o->GetParent() == window->GetID() && o->GetShow() &&
                o->GetEnable() && GOLPtInRect(o->Descriptor().area, x, y))
                underTouch.push_back(o);
            else
                Offer(o, left, FALSE, x, y, wnd);
        }
    }
    int result = 0;
    if (window == nullptr || window->GetID() == 0) {
        Error("CGOL::pObject", 1037);
    } else if (Offer(window, left, down, x, y, wnd)) {
        std::uint16_t id = window->GetID();
        for (std::size_t i = m_objects.size(); i-- > 0;) {
            if (i >= m_objects.size()) continue;  // a handler deleted objects
            CGOLObject* o = m_objects[i];
            if (o->GetParent() != id || !o->GetShow() || !o->GetEnable()) continue;
            result |= Offer(o, left, down, x, y, wnd);
            if (!m_bMouseToAll && result != 0) break;
        }
    }
    // Those the walk did not reach (it stopped early) are released now.
    for (CGOLObject* o : underTouch) {
        bool alive = std::find(m_objects.begin(), m_objects.end(), o) != m_objects.end();
        if (alive && o->GetStatus() == 1) Offer(o, left, FALSE, x, y, wnd);
    }
    return result;
}
