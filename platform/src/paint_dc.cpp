// The device context: GDI-style drawing on an image through one QPainter. Rectangles,
// frames and axis-parallel lines are filled pixel by pixel (exact edges at any setting);
// text and other shapes follow the antialiasing switch.
#include <QFontMetrics>

#include <algorithm>
#include <cstdlib>

#include "paint_internal.h"
#include "platform/text.h"

namespace platform {
namespace detail {

QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

COLORREF FromQRgb(QRgb rgb) {
    return RGB(static_cast<BYTE>(qRed(rgb)), static_cast<BYTE>(qGreen(rgb)), static_cast<BYTE>(qBlue(rgb)));
}

// RECT excludes its right and bottom edge, while QRect::right() is the last pixel inside, so the
// size is passed and not the corners: a RECT from 10 to 20 becomes width 10 with right() 19. Code
// going back to a RECT therefore adds left and width. An inverted RECT gives an invalid QRect,
// which Fill ignores.
QRect ToQRect(const RECT& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

// The DC keeps the bare pointer, so the image must outlive it. With no target or a null image the
// painter never begins; Active is then false and drawing calls do nothing, while text can still be
// measured.
std::unique_ptr<CDC::Impl> MakeDcImpl(QImage* target, const QRegion* clip) {
    auto impl = std::make_unique<CDC::Impl>();
    impl->target = target;
    if (target && !target->isNull()) {
        impl->painter.begin(target);
        if (clip) impl->painter.setClipRegion(*clip);
        // Off as the resting state, which keeps Fill's edges exact; LineTo and Ellipse switch it
        // on only between a save and a restore.
        impl->painter.setRenderHint(QPainter::Antialiasing, false);
        impl->painter.setRenderHint(QPainter::TextAntialiasing, true);
    }
    return impl;
}

}  // namespace detail

using namespace detail;

namespace {

bool Active(const CDC::Impl& d) { return d.painter.isActive(); }

// Works on a copy, so the selected font keeps its own strategy. Measuring and drawing both take
// their font from here; otherwise the widths used for wrapping and centring could differ from what
// is drawn.
QFont PaintFont(const CDC::Impl& d) {
    QFont f = d.font.impl().font;
    if (!d.antialias) f.setStyleStrategy(QFont::StyleStrategy(f.styleStrategy() | QFont::NoAntialias));
    return f;
}

// Measures against the target image when there is one, so that the metrics match the device the
// text is drawn on.
QFontMetrics Metrics(const CDC::Impl& d) {
    if (d.target && !d.target->isNull()) return QFontMetrics(PaintFont(d), d.target);
    return QFontMetrics(PaintFont(d));
}

TextCell Cell(const CDC::Impl& d) {
    return CellOf(PaintFont(d), d.target && !d.target->isNull() ? d.target : nullptr);
}

// Takes the colour directly and leaves the painter's pen and brush alone. An empty or inverted
// rectangle is skipped, so callers need not check their sizes.
void Fill(CDC::Impl& d, const QRect& r, COLORREF c) {
    if (Active(d) && r.isValid()) d.painter.fillRect(r, ToQColor(c));
}

// The text of a line split into words that fit width (words are never cut).
std::vector<QString> WrapLine(const QString& line, int width, const QFontMetrics& m) {
    std::vector<QString> out;
    QString current;
    // Doubled spaces come out as empty words, which puts them back when the words are joined
    // again.
    const QStringList words = line.split(u' ');
    for (const QString& word : words) {
        QString candidate = current.isEmpty() ? word : current + u' ' + word;
        // Greedy: with words 20 wide, spaces 5 and a width of 50, "aa bb" (45) fits and "cc" (70
        // in all) starts the next line. The test for an empty current line lets a word wider than
        // the limit stand alone without a blank line before it.
        if (!current.isEmpty() && m.horizontalAdvance(candidate) > width) {
            out.push_back(current);
            current = word;
        } else {
            current = candidate;
        }
    }
    // Pushed even when empty, so a blank line in the text keeps its height.
    out.push_back(current);
    return out;
}

// Returns at least one line, also for empty text. Carriage returns go first so that a CR LF pair
// counts as one break; a trailing newline adds an empty last line. DT_SINGLELINE wins over
// DT_WORDBREAK.
std::vector<QString> LayoutLines(const QString& text, UINT format, int width, const QFontMetrics& m) {
    QString t = text;
    t.remove(u'\r');
    if (format & DT_SINGLELINE) {
        t.replace(u'\n', u' ');
        return {t};
    }
    std::vector<QString> lines;
    for (const QString& line : t.split(u'\n')) {
        if (format & DT_WORDBREAK) {
            for (QString& l : WrapLine(line, width, m)) lines.push_back(std::move(l));
        } else {
            lines.push_back(line);
        }
    }
    return lines;
}

// Takes the top left corner of the text cell, and the caller must have checked that the painter is
// active. The font and pen set here stay on the painter, which is harmless as other drawing sets
// its own.
void DrawLineText(CDC::Impl& d, int x, int y, const QString& s, const QFontMetrics& m) {
    const TextCell cell = Cell(d);
    if (d.bkMode == OPAQUE) Fill(d, QRect(x, y, m.horizontalAdvance(s), cell.height), d.bkColour);
    d.painter.setFont(PaintFont(d));
    d.painter.setPen(ToQColor(d.textColour));
    // The toolkit places text by its baseline: with y 100 and an ascent of 12 the baseline is at
    // 112.
    d.painter.drawText(QPoint(x, y + cell.ascent), s);
}

// Draws the image into target. Under a clip of several rectangles the toolkit splits a large
// image's lines among its worker threads and waits for them, which costs more than the copy:
// the image is drawn once per clip rectangle instead, each time at the same place and scale,
// so every pixel is computed as at once. That holds for a copy at the image's own size and
// for a smooth stretch (the same filter at every pixel); a plain stretch is drawn at once, as
// the toolkit scales it by other means under a single rectangle.
void DrawImageClipped(CDC::Impl& d, const QRect& target, const QImage& image, bool smooth) {
    const bool split = smooth || target.size() == image.size();
    // An empty region stands for "draw at once": it has no rectangles, so the test below takes the
    // single call for a plain stretch and for an unclipped painter alike.
    const QRegion clip = split && d.painter.hasClipping() ? d.painter.clipRegion() : QRegion();
    if (clip.rectCount() <= 1) {
        d.painter.drawImage(target, image);
        return;
    }
    for (const QRect& r : clip & target) {
        d.painter.save();
        // Replaces the clip instead of narrowing it; r is already a part of the old clip, so
        // nothing outside that is touched, and the restore brings the full clip back for the next
        // round.
        d.painter.setClipRect(r);
        d.painter.drawImage(target, image);
        d.painter.restore();
    }
}

// Copies src (sx, sy, sw, sh) into dst (x, y, w, h); negative extents mirror as in GDI.
BOOL Blit(CDC::Impl& d, const QImage& srcImage, int x, int y, int w, int h, int sx, int sy,
          int sw, int sh, DWORD rop, bool smooth) {
    if (!Active(d) || srcImage.isNull()) return FALSE;
    // Must be worked out before the extents are made positive below. Two negative extents cancel
    // out, so a BitBlt, which passes the same size twice, never mirrors.
    bool mirrorX = (w < 0) != (sw < 0);
    bool mirrorY = (h < 0) != (sh < 0);
    // The start pixel stays included: x 10 with w -4 becomes x 7 with w 4, the pixels 7 to 10.
    if (w < 0) { x += w + 1; w = -w; }
    if (h < 0) { y += h + 1; h = -h; }
    if (sw < 0) { sx += sw + 1; sw = -sw; }
    if (sh < 0) { sy += sh + 1; sh = -sh; }
    if (w == 0 || h == 0 || sw == 0 || sh == 0) return TRUE;
    // A copy when the source is the target itself or only a part of it is drawn; a whole other
    // image is drawn as it is (copying a screen's background at every paint costs much).
    const bool whole = sx == 0 && sy == 0 && sw == srcImage.width() && sh == srcImage.height();
    // QImage::copy sets pixels beyond the source's edges to 0, so a source rectangle that sticks
    // out is still drawn at its full size.
    QImage part = whole && &srcImage != d.target ? srcImage : srcImage.copy(sx, sy, sw, sh);
    if (mirrorX || mirrorY) part = part.mirrored(mirrorX, mirrorY);
    // Source replaces the target's pixels without blending. Any rop other than SRCAND and SRCPAINT
    // is treated as a plain copy.
    QPainter::CompositionMode mode = QPainter::CompositionMode_Source;
    if (rop == SRCAND) mode = QPainter::RasterOp_SourceAndDestination;
    if (rop == SRCPAINT) mode = QPainter::RasterOp_SourceOrDestination;
    // The mode and the hint must not outlive this call: a raster operation left on the painter
    // would also change later fills and text.
    d.painter.save();
    d.painter.setCompositionMode(mode);
    d.painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    DrawImageClipped(d, QRect(x, y, w, h), part, smooth);
    d.painter.restore();
    return TRUE;
}

}  // namespace

CDC::CDC(CBitmap& target) : impl_(MakeDcImpl(&target.impl().image, nullptr)) {}

CDC::CDC(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// The painter ends before the hook runs, so the hook finds the image finished and released; for a
// window DC from GetClientDC the hook schedules the widget's update.
CDC::~CDC() {
    if (impl_->painter.isActive()) impl_->painter.end();
    if (impl_->onDestroy) impl_->onDestroy();
}

// The setters here only store the value and return the old one, which the caller passes back to
// restore it. Each drawing call reads the stored values afresh.
CPen CDC::SelectObject(const CPen& pen) { return std::exchange(impl_->pen, pen); }
CBrush CDC::SelectObject(const CBrush& brush) { return std::exchange(impl_->brush, brush); }
CFont CDC::SelectObject(const CFont& font) { return std::exchange(impl_->font, font); }
COLORREF CDC::SetTextColor(COLORREF c) { return std::exchange(impl_->textColour, c); }
COLORREF CDC::SetBkColor(COLORREF c) { return std::exchange(impl_->bkColour, c); }
int CDC::SetBkMode(int mode) { return std::exchange(impl_->bkMode, mode); }
int CDC::SetStretchBltMode(int mode) { return std::exchange(impl_->stretchMode, mode); }
int CDC::GetStretchBltMode() const { return impl_->stretchMode; }

bool CDC::SetAntialiasing(bool on) {
    bool old = std::exchange(impl_->antialias, on);
    if (Active(*impl_)) {
        // Only text needs the hint changed now; lines and ellipses read the stored switch when
        // they are drawn.
        impl_->painter.setRenderHint(QPainter::TextAntialiasing, on);
    }
    return old;
}

// Can only narrow the clip; widening it again takes a SaveDC before and a RestoreDC after.
void CDC::IntersectClipRect(const RECT& rect) {
    if (Active(*impl_)) impl_->painter.setClipRect(ToQRect(rect), Qt::IntersectClip);
}

// Saves the painter's state, such as the clip. The pen, brush, font, colours and current point
// live in Impl and are not part of it.
void CDC::SaveDC() {
    if (Active(*impl_)) impl_->painter.save();
}

void CDC::RestoreDC() {
    if (Active(*impl_)) impl_->painter.restore();
}

RECT CDC::GetClipBox() const {
    Impl& d = *impl_;
    QRect all = d.target ? d.target->rect() : QRect();
    // This is the bounding box of the clip, so with a clip of several rectangles it may hold
    // pixels that cannot be drawn; RectVisible and ClipHolds test the exact region.
    QRect b = Active(d) && d.painter.hasClipping() ? d.painter.clipBoundingRect().toAlignedRect() & all : all;
    return RECT{b.left(), b.top(), b.left() + b.width(), b.top() + b.height()};
}

// True if any pixel of rect could be drawn. With a clip from 0 to 50, a rect from 40 to 60 is
// visible here, but ClipHolds denies it. Without an active painter the answer is true, so a caller
// does not skip its drawing.
bool CDC::RectVisible(const RECT& rect) const {
    Impl& d = *impl_;
    if (!Active(d) || !d.target) return true;
    const QRect r = ToQRect(rect) & d.target->rect();
    if (r.isEmpty()) return false;
    return !d.painter.hasClipping() || d.painter.clipRegion().intersects(r);
}

// True only if the clip lets through all of rect that lies on the image; parts beyond the image do
// not count.
bool CDC::ClipHolds(const RECT& rect) const {
    Impl& d = *impl_;
    if (!Active(d) || !d.target) return false;
    const QRect r = ToQRect(rect) & d.target->rect();
    return !d.painter.hasClipping() || (QRegion(r) - d.painter.clipRegion()).isEmpty();
}

void CDC::FillSolidRect(const RECT& rect, COLORREF colour) { Fill(*impl_, ToQRect(rect), colour); }

void CDC::FillRect(const RECT& rect, const CBrush& brush) {
    if (!brush.IsNull()) Fill(*impl_, ToQRect(rect), brush.Colour());
}

void CDC::FrameRect(const RECT& r, const CBrush& brush) {
    if (brush.IsNull() || r.right <= r.left || r.bottom <= r.top) return;
    const COLORREF c = brush.Colour();
    Fill(*impl_, QRect(r.left, r.top, r.right - r.left, 1), c);
    // The frame lies inside the rectangle: its last row is bottom - 1 and its last column right -
    // 1, as RECT excludes both edges.
    Fill(*impl_, QRect(r.left, r.bottom - 1, r.right - r.left, 1), c);
    Fill(*impl_, QRect(r.left, r.top, 1, r.bottom - r.top), c);
    Fill(*impl_, QRect(r.right - 1, r.top, 1, r.bottom - r.top), c);
}

void CDC::Rectangle(int left, int top, int right, int bottom) {
    Impl& d = *impl_;
    if (right <= left || bottom <= top) return;
    if (!d.brush.IsNull()) Fill(d, QRect(left, top, right - left, bottom - top), d.brush.Colour());
    if (d.pen.Style() == PS_NULL) return;
    // Limits the pen to half the size, rounded up, so opposite strips meet but never leave the
    // rectangle: 7 wide with a pen of 5 gives 4, the columns 0 to 3 and 3 to 6.
    const int pw = std::min({d.pen.Width(), (right - left + 1) / 2, (bottom - top + 1) / 2});
    const COLORREF c = d.pen.Colour();
    Fill(d, QRect(left, top, right - left, pw), c);
    Fill(d, QRect(left, bottom - pw, right - left, pw), c);
    Fill(d, QRect(left, top, pw, bottom - top), c);
    Fill(d, QRect(right - pw, top, pw, bottom - top), c);
}

POINT CDC::MoveTo(int x, int y) { return std::exchange(impl_->current, POINT{x, y}); }

void CDC::LineTo(int x, int y) {
    Impl& d = *impl_;
    // The current point moves before any early return, so a chain of LineTo calls goes on from the
    // right place even with a null pen.
    const POINT from = std::exchange(d.current, POINT{x, y});
    if (!Active(d) || d.pen.Style() == PS_NULL) return;
    const int pw = d.pen.Width();
    // Pixels of the width that go above or left of the line: none for widths 1 and 2, one for 3
    // and 4. A pen of 4 at y 10 covers the rows 9 to 12.
    const int lo = (pw - 1) / 2;
    if (d.pen.Style() == PS_SOLID && (from.y == y || from.x == x)) {
        // Axis-parallel: exact pixels, the end point excluded.
        if (from.y == y && from.x != x) {
            // The shift by one keeps the start pixel in and the end pixel out in both directions:
            // 5 to 10 fills 5 to 9, and 10 to 5 fills 6 to 10.
            int a = std::min(from.x, x + (x < from.x ? 1 : 0)), b = std::max(from.x + (x < from.x ? 1 : 0), x);
            Fill(d, QRect(a, y - lo, b - a, pw), d.pen.Colour());
        } else if (from.x == x && from.y != y) {
            int a = std::min(from.y, y + (y < from.y ? 1 : 0)), b = std::max(from.y + (y < from.y ? 1 : 0), y);
            Fill(d, QRect(x - lo, a, pw, b - a), d.pen.Colour());
        }
        // A solid line of zero length gets here without drawing anything.
        return;
    }
    QPen pen(ToQColor(d.pen.Colour()), pw, d.pen.Style() == PS_DASH ? Qt::DashLine
                                           : d.pen.Style() == PS_DOT ? Qt::DotLine : Qt::SolidLine,
             Qt::FlatCap);
    d.painter.save();
    d.painter.setRenderHint(QPainter::Antialiasing, d.antialias);
    d.painter.setPen(pen);
    // Half a pixel moves the ends to pixel centres, as whole coordinates lie on the edges between
    // pixels.
    d.painter.drawLine(QPointF(from.x + 0.5, from.y + 0.5), QPointF(x + 0.5, y + 0.5));
    d.painter.restore();
}

void CDC::Ellipse(int left, int top, int right, int bottom) {
    Impl& d = *impl_;
    if (!Active(d) || right <= left || bottom <= top) return;
    d.painter.save();
    d.painter.setRenderHint(QPainter::Antialiasing, d.antialias);
    if (d.pen.Style() == PS_NULL)
        d.painter.setPen(Qt::NoPen);
    else
        d.painter.setPen(QPen(ToQColor(d.pen.Colour()), d.pen.Width()));
    if (d.brush.IsNull())
        d.painter.setBrush(Qt::NoBrush);
    else
        d.painter.setBrush(ToQColor(d.brush.Colour()));
    // The outline is drawn centred on its path, so the path moves in by half the pen: between 0
    // and 20 with a pen of 2 it runs from 1 to 19 and the ink ends at the bounds.
    const double half = d.pen.Style() == PS_NULL ? 0.0 : d.pen.Width() / 2.0;
    d.painter.drawEllipse(QRectF(left + half, top + half, right - left - 2 * half, bottom - top - 2 * half));
    d.painter.restore();
}

// Reads the image itself, so the clip has no effect; SetPixel goes through Fill and is clipped.
COLORREF CDC::GetPixel(int x, int y) const {
    const QImage* img = impl_->target;
    if (!img || !img->valid(x, y)) return CLR_INVALID;
    return FromQRgb(img->pixel(x, y));
}

void CDC::SetPixel(int x, int y, COLORREF colour) { Fill(*impl_, QRect(x, y, 1, 1), colour); }

// Needs no active painter. The height is that of one line, whatever the text holds.
SIZE CDC::GetTextExtent(const std::string& text) const {
    QFontMetrics m = Metrics(*impl_);
    return SIZE{m.horizontalAdvance(TextForFont(text, impl_->font)), Cell(*impl_).height};
}

BOOL CDC::GetTextMetrics(TEXTMETRIC* tm) const {
    if (!tm) return FALSE;
    QFontMetrics m = Metrics(*impl_);
    const TextCell cell = Cell(*impl_);
    tm->tmHeight = cell.height;
    tm->tmAscent = cell.ascent;
    tm->tmDescent = cell.descent;
    // What the cell has above the font's nominal size: a cell of 16 with a 13 pixel font gives 3.
    tm->tmInternalLeading = std::max(0, cell.height - impl_->font.impl().font.pixelSize());
    tm->tmAveCharWidth = m.averageCharWidth();
    tm->tmMaxCharWidth = m.maxWidth();
    return TRUE;
}

BOOL CDC::TextOut(int x, int y, const std::string& text) {
    if (!Active(*impl_)) return FALSE;
    DrawLineText(*impl_, x, y, TextForFont(text, impl_->font), Metrics(*impl_));
    return TRUE;
}

int CDC::DrawText(const std::string& text, RECT* rect, UINT format) {
    Impl& d = *impl_;
    if (!rect) return 0;
    QFontMetrics m = Metrics(d);
    const QString s = TextForFont(text, d.font);
    const std::vector<QString> lines = LayoutLines(s, format, rect->right - rect->left, m);
    const int lineHeight = Cell(d).height;
    const int height = lineHeight * static_cast<int>(lines.size());
    // Measures only: nothing is drawn, rect is changed, and no active painter is needed.
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const QString& l : lines) widest = std::max(widest, m.horizontalAdvance(l));
        // Wrapped text keeps the given width unless a single word is wider; other text gets
        // exactly the width of its longest line.
        if (!(format & DT_WORDBREAK) || widest > rect->right - rect->left) rect->right = rect->left + widest;
        rect->bottom = rect->top + height;
        return height;
    }
    if (!Active(d)) return 0;
    int y = rect->top;
    // Vertical alignment applies to single-line text only; several lines start at the top.
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER) y = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
        else if (format & DT_BOTTOM) y = rect->bottom - lineHeight;
    }
    // Besides the clip, this also brings back the font and pen that DrawLineText changes.
    d.painter.save();
    if (!(format & DT_NOCLIP)) d.painter.setClipRect(ToQRect(*rect), Qt::IntersectClip);
    for (const QString& line : lines) {
        const int w = m.horizontalAdvance(line);
        int x = rect->left;
        // Text wider than the rectangle sticks out equally on both sides: 60 in a width of 40
        // starts 10 to the left.
        if (format & DT_CENTER) x = rect->left + (rect->right - rect->left - w) / 2;
        else if (format & DT_RIGHT) x = rect->right - w;
        DrawLineText(d, x, y, line, m);
        y += lineHeight;
    }
    d.painter.restore();
    // Counted from the rectangle's top, so it includes the alignment offset: a line of 16 centred
    // in 40 starts at 12 and returns 28.
    return (y - rect->top);
}

// Source and target may be the same DC; Blit then copies the source pixels before it draws.
BOOL CDC::BitBlt(int x, int y, int w, int h, const CDC& src, int sx, int sy, DWORD rop) {
    if (!src.impl_->target) return FALSE;
    return Blit(*impl_, *src.impl_->target, x, y, w, h, sx, sy, w, h, rop, false);
}

BOOL CDC::BitBlt(int x, int y, int w, int h, const CBitmap& src, int sx, int sy, DWORD rop) {
    return Blit(*impl_, src.impl().image, x, y, w, h, sx, sy, w, h, rop, false);
}

BOOL CDC::StretchBlt(int x, int y, int w, int h, const CDC& src, int sx, int sy, int sw, int sh,
                     DWORD rop) {
    if (!src.impl_->target) return FALSE;
    // The target's stretch mode decides, not the source's: HALFTONE gives the smooth filter, any
    // other mode the plain one.
    return Blit(*impl_, *src.impl_->target, x, y, w, h, sx, sy, sw, sh, rop, impl_->stretchMode == HALFTONE);
}

BOOL CDC::StretchBlt(int x, int y, int w, int h, const CBitmap& src, int sx, int sy, int sw, int sh,
                     DWORD rop) {
    return Blit(*impl_, src.impl().image, x, y, w, h, sx, sy, sw, sh, rop, impl_->stretchMode == HALFTONE);
}

}  // namespace platform
