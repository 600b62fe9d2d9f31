// CGOL::OnPaint: a GOL window paints its background, then its objects in creation order.
#include "gol/CGOL.h"
#include "gol/CGOLObject.h"

// Paints the window object first and then its children without a window of their own, in list
// order, so later ones cover earlier ones. Failures are gathered and reported once, after
// EndPaint.
BOOL CGOL::OnPaint(HWND wnd) {
    platform::PAINTSTRUCT ps;
    GOLDC* dc = platform::BeginPaint(wnd, &ps);
    if (dc == nullptr) return FALSE;
    dc->SetStretchBltMode(platform::HALFTONE);
    BOOL result = TRUE;
    CGOLObject* window = WindowObject(wnd);
    if (window != nullptr && window->GetShow()) {
        result = window->Paint(*dc);
        std::uint16_t id = window->GetID();
        for (CGOLObject* o : m_objects) {
            if (o->GetParent() != id || o->Descriptor().hWnd != nullptr) continue;
            // Paint stands before && so that it still runs after an earlier object failed.
            result = o->Paint(*dc) && result;
        }
    }
    platform::EndPaint(wnd, &ps);
    if (!result) Error("CGOL::OnPaint", 1008);
    return result;
}
