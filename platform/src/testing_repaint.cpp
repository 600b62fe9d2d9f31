// The repaint oracle: a window's buffers against a full repaint of them, and the widgets'
// presentation against the buffers.
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "paint_internal.h"
#include "platform/testing.h"
#include "window_internal.h"

namespace platform::testing {

using namespace platform::detail;

namespace {

// One of our windows in a top-level window's tree: where its client area lies in the
// top-level's client coordinates, and the part of it that its ancestors let show.
struct Placed {
    HWND hwnd;
    // Can be negative or lie outside visible, when the window starts left of or above its parent.
    QPoint origin;
    // Never empty in a collected entry. Siblings and children lying on top are not subtracted from
    // it.
    QRect visible;
};

// A window whose widget holds a toolkit control: the control shows, not the buffer.
bool HostsControl(const WindowData& w) {
    for (QObject* child : w.widget->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && !dynamic_cast<WindowWidget*>(widget)) return true;
    }
    return false;
}

// Lists a window before its children, and the children in their stored order, so drawing the list
// from front to end lets later windows cover earlier ones. A hidden or fully clipped window drops
// its whole subtree. A child at x 90, 20 wide, in a parent 100 wide keeps columns 90 to 99.
void Collect(HWND h, QPoint origin, QRect clip, std::vector<Placed>& out) {
    WindowData* w = Find(h);
    if (!w || !w->shown) return;
    const QRect own(origin, QSize(w->rect.Width(), w->rect.Height()));
    const QRect visible = own & clip;
    if (visible.isEmpty()) return;
    out.push_back({h, origin, visible});
    for (HWND c : w->children)
        if (WindowData* cw = Find(c)) Collect(c, origin + QPoint(cw->rect.left, cw->rect.top), visible, out);
}

std::vector<Placed> Tree(HWND top) {
    std::vector<Placed> out;
    WindowData* w = Find(top);
    // Collect looks only at the flags from top downwards; this also rejects a window whose
    // ancestor is hidden.
    if (!w || !IsWindowVisible(top)) return out;
    Collect(top, QPoint(0, 0), QRect(0, 0, w->rect.Width(), w->rect.Height()), out);
    return out;
}

// area is in top-level coordinates, the images in the window's own, so offset is subtracted before
// reading. Both images need 32-bit pixels and must cover the shifted area. With area columns 30 to
// 39 and offset 25, columns 5 to 14 are compared, 40 bytes a row.
void AddDifferences(const QImage& a, const QImage& b, const QRect& area, QPoint offset, RepaintCheck& check,
                    QRect& box) {
    const int left = area.left() - offset.x(), right = area.right() - offset.x();
    const auto bytes = static_cast<std::size_t>(right - left + 1) * sizeof(QRgb);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y - offset.y()));
        const auto* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y - offset.y()));
        // Equal rows are skipped whole. The unused top byte counts here, so the loop below masks
        // it out before calling a pixel different.
        if (std::memcmp(ra + left, rb + left, bytes) == 0) continue;
        for (int x = left; x <= right; ++x) {
            if (((ra[x] ^ rb[x]) & 0xFFFFFF) == 0) continue;
            ++check.pixels;
            box |= QRect(x + offset.x(), y, 1, 1);
        }
    }
}

void Finish(RepaintCheck& check, const QRect& box) {
    // QRect's right and bottom are inclusive, RECT's exclusive: a single pixel at (4, 6) gives 4,
    // 6, 5, 7.
    if (check.pixels > 0) check.box = RECT{box.left(), box.top(), box.right() + 1, box.bottom() + 1};
}

CBitmap FromImage(QImage image) {
    CBitmap out;
    out.impl().image = std::move(image);
    return out;
}

// What our windows' buffers show, composed by their own visibility and order; the windows
// of controls as their widgets draw themselves.
QImage ComposeBuffers(HWND top) {
    // The caller must have made sure that top is alive.
    WindowData* t = Find(top);
    QImage out(t->rect.Width(), t->rect.Height(), QImage::Format_RGB32);
    out.fill(Qt::black);
    QPainter p(&out);
    for (const Placed& placed : Tree(top)) {
        WindowData* w = Find(placed.hwnd);
        p.setClipRect(placed.visible);
        if (HostsControl(*w))
            w->widget->render(&p, placed.origin, QRegion(), QWidget::DrawChildren);
        else
            p.drawImage(placed.origin, w->buffer);
    }
    return out;
}

}  // namespace

// Differences add up per window, so a spot that differs in both a parent and the child over it
// counts twice.
RepaintCheck CheckRepaint(HWND hwnd) {
    RepaintCheck check;
    QRect box;
    std::vector<std::pair<HWND, QImage>> differing;
    for (const Placed& placed : Tree(hwnd)) {
        WindowData* w = Find(placed.hwnd);
        if (!w || w->drawnOutsidePaint || HostsControl(*w)) continue;
        QImage fresh = RepaintIntoFreshBuffer(placed.hwnd);
        // Looked up again after the repaint: a window gone or resized by then is skipped, as the
        // comparison needs equal sizes.
        w = Find(placed.hwnd);
        if (!w || fresh.size() != w->buffer.size()) continue;
        const int before = check.pixels;
        AddDifferences(w->buffer, fresh, placed.visible, placed.origin, check, box);
        if (check.pixels > before) differing.emplace_back(placed.hwnd, std::move(fresh));
    }
    Finish(check, box);
    if (check.pixels == 0) return check;
    check.shown = GrabWindow(hwnd);
    // The fresh images stand in for the buffers during the second grab only; the same swap
    // afterwards puts the originals back.
    for (auto& [h, image] : differing) std::swap(Find(h)->buffer, image);
    check.repainted = GrabWindow(hwnd);
    for (auto& [h, image] : differing) std::swap(Find(h)->buffer, image);
    return check;
}

RepaintCheck CheckPresentation(HWND hwnd) {
    RepaintCheck check;
    WindowData* w = Find(hwnd);
    if (!w || !IsWindowVisible(hwnd)) return check;
    QImage composed = ComposeBuffers(hwnd);
    CBitmap grabbed = GrabWindow(hwnd);
    // Without a grab of the same size no pixels can be paired, so all count as different: 200 by
    // 100 gives 20000.
    if (grabbed.IsNull() || grabbed.impl().image.size() != composed.size()) {
        check.pixels = composed.width() * composed.height();
        check.box = RECT{0, 0, composed.width(), composed.height()};
    } else {
        QRect box;
        AddDifferences(grabbed.impl().image, composed, composed.rect(), QPoint(0, 0), check, box);
        Finish(check, box);
    }
    if (check.pixels > 0) {
        check.shown = std::move(grabbed);
        check.repainted = FromImage(std::move(composed));
    }
    return check;
}

}  // namespace platform::testing
