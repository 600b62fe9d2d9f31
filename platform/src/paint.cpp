// Update regions, WM_PAINT and the window DCs. Each window's back buffer is retained: a
// paint only redraws what its procedure draws inside the update region's clip.
#include <QPainter>

#include "paint_internal.h"
#include "platform/paint.h"
#include "window_internal.h"

namespace platform {
namespace detail {
namespace {

// A DC on a window's back buffer; it shows what it drew when it is destroyed.
class WindowDC : public CDC {
public:
    // Collects invalid areas for each window and has them redrawn into its retained image by
    // WM_PAINT. InvalidateRect grows the update region and queues one message; TakePaint checks
    // that it is still wanted, BeginPaint turns the region into the clip of a DC, and EndPaint
    // drops the DC and asks the widget to show the area. AfterPaintDispatch tidies up and queues
    // again if something became invalid meanwhile. UpdateWindow runs the procedure at once,
    // without the queue. Since a procedure may destroy its window, data is looked up again by
    // handle after such calls.
    explicit WindowDC(std::unique_ptr<Impl> impl) : CDC(std::move(impl)) {}
};

QRegion ClientRegion(const WindowData& w) { return QRegion(0, 0, w.rect.Width(), w.rect.Height()); }

// The frame of a window made with WS_BORDER: the system's window-frame grey on the outermost
// pixel of the client area, where a dialog template places no control.
constexpr COLORREF kFrameColour = RGB(100, 100, 100);
constexpr int kFrameWidth = 1;

// The part of a buffer of that size that the window's painting reaches: all of it, or what
// lies inside the frame.
QRect Reach(const WindowData& w, QSize size) {
    const QRect all(QPoint(0, 0), size);
    return w.framed ? all.adjusted(kFrameWidth, kFrameWidth, -kFrameWidth, -kFrameWidth) : all;
}

// A buffer of that size as nothing has painted it yet: the background inside the frame.
QImage BlankBuffer(const WindowData& w, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(ToQColor(w.framed ? kFrameColour : w.background));
    if (w.framed) {
        QPainter p(&image);
        p.fillRect(Reach(w, size), ToQColor(w.background));
    }
    return image;
}

void Flush(HWND hwnd, const QRect& area, bool now) {
    WindowData* w = Find(hwnd);
    if (!w || !w->widget) return;
    if (now)
        w->widget->repaint(area);
    else
        w->widget->update(area);
}

}  // namespace

void ResizeBuffer(WindowData& w, int width, int height) {
    QImage next = BlankBuffer(w, QSize(std::max(width, 0), std::max(height, 0)));
    if (!w.buffer.isNull()) {
        // The old frame stays out: it would stand as a line inside a grown window.
        const QRect kept = Reach(w, w.buffer.size()) & Reach(w, next.size());
        QPainter p(&next);
        p.drawImage(kept.topLeft(), w.buffer, kept);
    }
    w.buffer = next;
    w.update &= ClientRegion(w);
}

void QueuePaintIfNeeded(WindowData& w) {
    // A hidden window keeps its region but gets no message; a later call, once it is visible,
    // queues it. The flag holds the queue to one paint per window.
    if (w.paintQueued || w.update.isEmpty() || !IsWindowVisible(w.hwnd)) return;
    w.paintQueued = true;
    MSG m;
    m.hwnd = w.hwnd;
    m.message = WM_PAINT;
    EnqueueMessage(m);
}

bool TakePaint(HWND hwnd) {
    WindowData* w = Find(hwnd);
    if (!w) return false;
    // Cleared before the procedure runs, so that an invalidation made while painting can queue the
    // next message.
    w->paintQueued = false;
    w->beganPaint = false;
    return !w->update.isEmpty() && IsWindowVisible(hwnd);
}

void AfterPaintDispatch(HWND hwnd) {
    WindowData* w = Find(hwnd);
    if (!w) return;
    if (w->paintDc) {  // the procedure forgot EndPaint
        w->paintDc.reset();
        Flush(hwnd, QRect(0, 0, w->rect.Width(), w->rect.Height()), false);
    }
    // Without this a procedure that ignores WM_PAINT would keep its region, and the call at the
    // end would queue the same paint forever.
    if (!w->beganPaint) {  // not painted: validate as the default handling does
        w->update = QRegion();
        w->erase = false;
    }
    w->beganPaint = false;
    QueuePaintIfNeeded(*w);
}

std::unique_ptr<CDC> MakeWindowDC(HWND hwnd, const QRegion* clip, bool flushOnDestroy) {
    WindowData* w = Find(hwnd);
    if (!w) return nullptr;
    // A framed window's DCs never reach its frame.
    QRegion reach;
    if (w->framed) {
        reach = QRegion(Reach(*w, w->buffer.size()));
        if (clip) reach &= *clip;
        clip = &reach;
    }
    std::unique_ptr<CDC::Impl> impl = MakeDcImpl(&w->buffer, clip);
    if (flushOnDestroy) impl->onDestroy = [hwnd] { Flush(hwnd, QRect(), false); };
    return std::make_unique<WindowDC>(std::move(impl));
}

QImage RepaintIntoFreshBuffer(HWND hwnd) {
    WindowData* w = Find(hwnd);
    if (!w) return QImage();
    QImage fresh = BlankBuffer(*w, w->buffer.size());
    std::swap(w->buffer, fresh);
    const QRegion update = w->update;
    const bool erase = w->erase, queued = w->paintQueued, began = w->beganPaint;
    w->update = ClientRegion(*w);
    w->erase = true;
    w->paintQueued = true;  // what the paint invalidates queues no WM_PAINT of its own
    w->beganPaint = false;
    CallWindowProc(hwnd, WM_PAINT, 0, 0);
    w = Find(hwnd);
    if (!w) return QImage();
    w->paintDc.reset();
    std::swap(w->buffer, fresh);
    w->update = update;
    w->erase = erase;
    w->paintQueued = queued;
    w->beganPaint = began;
    return fresh;
}

}  // namespace detail

using namespace detail;

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    WindowData* w = Find(hwnd);
    if (!w) return FALSE;
    const QRect client(0, 0, w->rect.Width(), w->rect.Height());
    const QRect area = rect ? ToQRect(*rect) & client : client;
    if (area.isEmpty()) return TRUE;
    // Already due for painting (a list filled row by row asks for its area again and again).
    // QRegion::contains(QRect) only tells whether they overlap: the whole area must be in it.
    if ((w->erase || !erase) && (QRegion(area) - w->update).isEmpty()) {
        QueuePaintIfNeeded(*w);
        return TRUE;
    }
    QRegion add(area);
    w->update += add;
    if (erase) w->erase = true;
    QueuePaintIfNeeded(*w);
    return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
    WindowData* w = Find(hwnd);
    if (!w) return FALSE;
    if (rect)
        w->update -= QRegion(ToQRect(*rect));
    else
        w->update = QRegion();
    // A partial validation keeps the erase request for what is left of the region.
    if (w->update.isEmpty()) w->erase = false;
    return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, RECT* rect) {
    WindowData* w = Find(hwnd);
    if (!w || w->update.isEmpty()) {
        if (rect) *rect = RECT{};
        return FALSE;
    }
    QRect b = w->update.boundingRect();
    // RECT ends are exclusive while QRect::right() is the last column, so the width is added: left
    // 5, width 10 gives 5 to 15.
    if (rect) *rect = RECT{b.left(), b.top(), b.left() + b.width(), b.top() + b.height()};
    return TRUE;
}

BOOL UpdateWindow(HWND hwnd) {
    WindowData* w = Find(hwnd);
    if (!w) return FALSE;
    if (w->update.isEmpty() || !IsWindowVisible(hwnd)) return TRUE;
    w->beganPaint = false;
    // A paint message already in the queue does no harm: TakePaint later finds the region empty
    // and drops it, unless more was invalidated.
    CallWindowProc(hwnd, WM_PAINT, 0, 0);
    AfterPaintDispatch(hwnd);
    Flush(hwnd, QRect(), false);
    return TRUE;
}

BOOL RedrawWindow(HWND hwnd, const RECT* rect, UINT flags) {
    WindowData* w = Find(hwnd);
    if (!w) return FALSE;
    if (flags & RDW_INVALIDATE) InvalidateRect(hwnd, rect, (flags & RDW_ERASE) ? TRUE : FALSE);
    if (flags & RDW_VALIDATE) ValidateRect(hwnd, rect);
    if (flags & RDW_ALLCHILDREN) {
        // A copy, since procedures run by the recursion may create or destroy children.
        std::vector<HWND> children = w->children;
        for (HWND c : children) {
            WindowData* cw = Find(c);
            if (!cw) continue;
            if (!rect) {
                RedrawWindow(c, nullptr, flags);
                continue;
            }
            // The parent's rectangle in the child's coordinates: 30 to 80 with the child at 50
            // becomes -20 to 30, which InvalidateRect then cuts to the client area.
            RECT r{rect->left - cw->rect.left, rect->top - cw->rect.top, rect->right - cw->rect.left,
                   rect->bottom - cw->rect.top};
            RECT client{0, 0, cw->rect.Width(), cw->rect.Height()};
            if (r.right <= client.left || r.bottom <= client.top || r.left >= client.right ||
                r.top >= client.bottom)
                continue;
            RedrawWindow(c, &r, flags);
        }
    }
    // Comes after the recursion, so with an update flag the children paint before their parent.
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) UpdateWindow(hwnd);
    return TRUE;
}

CDC* BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
    WindowData* w = Find(hwnd);
    // One paint at a time: a second BeginPaint before EndPaint gets null.
    if (!w || !ps || w->paintDc) return nullptr;
    QRegion clip = w->update;
    const bool erase = w->erase;
    // The region is emptied before anything is drawn, so areas invalidated during the paint belong
    // to the next one.
    w->update = QRegion();
    w->erase = false;
    w->beganPaint = true;
    QRect b = clip.boundingRect();
    ps->rcPaint = RECT{b.left(), b.top(), b.left() + b.width(), b.top() + b.height()};
    ps->fErase = FALSE;
    w->paintDc = MakeWindowDC(hwnd, &clip, false);
    CDC* dc = w->paintDc.get();
    // A zero result means that the background was not erased; fErase then leaves that to the
    // caller.
    if (erase && !SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0)) ps->fErase = TRUE;
    if (!Find(hwnd)) return nullptr;  // destroyed while erasing
    ps->hdc = dc;
    return dc;
}

BOOL EndPaint(HWND hwnd, PAINTSTRUCT* ps) {
    WindowData* w = Find(hwnd);
    if (!w || !ps) return FALSE;
    if (w->paintDc && w->paintDc.get() == ps->hdc) w->paintDc.reset();
    ps->hdc = nullptr;
    Flush(hwnd, ToQRect(ps->rcPaint), false);
    return TRUE;
}

CPaintDC::CPaintDC(HWND hwnd) : hwnd_(hwnd) { BeginPaint(hwnd, &ps_); }

CPaintDC::~CPaintDC() {
    // EndPaint clears hdc, so an earlier explicit call is not repeated here.
    if (ps_.hdc) EndPaint(hwnd_, &ps_);
}

std::unique_ptr<CDC> GetClientDC(HWND hwnd) {
    if (WindowData* w = Find(hwnd)) w->drawnOutsidePaint = true;
    return MakeWindowDC(hwnd, nullptr, true);
}

}  // namespace platform
