// CreateImage: draws the loaded template with the current field texts at 8 dots per
// millimetre into WorkImage (texts, frames, pictures, barcodes), turns it by 180 degrees when
// the registry asks for it, and dithers it into the print image MonoImage.
#include "TCreateLabel.h"

#include "Dither.h"
#include "barcode.h"

#include "platform/registry.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <exception>

namespace etikon {
namespace {

using platform::CDC;
using platform::RECT;

constexpr platform::COLORREF kWhite = platform::RGB(255, 255, 255);
constexpr platform::COLORREF kBlack = platform::RGB(0, 0, 0);
constexpr const char* kEtikonKey = "\\Software\\Korvent\\Etikon";

bool IsSingleLineKind(int kind) {
    return kind == 0 || kind == 1 || kind == 2 || kind == 4 || (kind >= 6 && kind <= 14) || kind == 17;
}
bool IsWrappedKind(int kind) { return kind == 5 || kind == 15 || kind == 16; }

// One pen stroke from (x0, y0) to (x1, y1), the end point left out, as a polyline draws
// it. Drawn dot by dot so that the bevels of an octagon land on exactly the dots a
// Bresenham line gives, whatever the toolkit's rules for thin diagonal lines.
void Stroke(CDC& dc, int x0, int y0, int x1, int y1) {
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    while (x0 != x1 || y0 != y1) {
        dc.SetPixel(x0, y0, kBlack);
        const int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x0 += sx; }
        if (e2 <= dx) { err += dx; y0 += sy; }
    }
}

// The octagon of a frame, 2-dot bevels, on the corners of r.
void DrawOctagon(CDC& dc, const RECT& r) {
    const platform::POINT p[] = {{r.left + 2, r.top},     {r.right - 2, r.top},   {r.right, r.top + 2},
                                 {r.right, r.bottom - 2}, {r.right - 2, r.bottom}, {r.left + 2, r.bottom},
                                 {r.left, r.bottom - 2},  {r.left, r.top + 2},     {r.left + 2, r.top}};
    for (std::size_t i = 0; i + 1 < std::size(p); ++i) Stroke(dc, p[i].x, p[i].y, p[i + 1].x, p[i + 1].y);
}

void FrameRectangle(CDC& dc, const RECT& r) { dc.FrameRect(r, platform::CBrush(kBlack)); }

void TurnHalfCircle(platform::CBitmap& image) {
    const int w = image.Width(), h = image.Height();
    for (int y = 0; y < (h + 1) / 2; ++y) {
        std::uint32_t* top = image.Row(y);
        std::uint32_t* bottom = image.Row(h - 1 - y);
        const int limit = (y == h - 1 - y) ? w / 2 : w;
        for (int x = 0; x < limit; ++x) std::swap(top[x], bottom[w - 1 - x]);
    }
}

platform::UINT HorizontalFlags(int align) {
    switch (align % 3) {
    case 1: return platform::DT_RIGHT;
    case 2: return platform::DT_CENTER;
    default: return platform::DT_LEFT;
    }
}

}  // namespace

bool TCreateLabel::ReadRotate(bool& rotate) const {
    using namespace platform;
    if (const auto value = RegGetDword(HKEY_CURRENT_USER, kEtikonKey, "Rotate")) {
        rotate = *value != 0;
        return true;
    }
    rotate = false;
    // A value of another type is a fault of the set-up, not "no turn".
    return !RegGetString(HKEY_CURRENT_USER, kEtikonKey, "Rotate").has_value();
}

int TCreateLabel::CreateImage() {
    if (!loaded_) return resNotLoaded;
    monoImage_ = TMonoImage();  // a failed drawing must not leave an older label to print
    try {
        fieldText_[fkWeight] = WeightText(weight_, weightMark_);
        workImage_ = platform::CBitmap(labelWidth_ * 8, labelHeight_ * 8, kWhite);
        bool barcodeMissed = false;
        {
            CDC dc(workImage_);
            dc.SetAntialiasing(false);
            for (TLabelObject& object : objects_)
                if (object.visible) DrawObject(dc, object, barcodeMissed);
        }
        if (!ReadRotate(rotateLabel_)) return resFailed;
        if (rotateLabel_) TurnHalfCircle(workImage_);
        monoImage_ = DitherImage(workImage_);
        return barcodeMissed ? resBarcodeNotDrawn : resOk;
    } catch (const std::exception&) {
        return resFailed;
    }
}

void TCreateLabel::DrawObject(CDC& dc, TLabelObject& o, bool& barcodeMissed) {
    dc.SelectObject(o.Font.font);
    dc.SelectObject(platform::CBrush(kWhite));
    const RECT field = o.Field();
    if (IsSingleLineKind(o.kind)) {
        DrawFieldText(dc, o, fieldText_[o.kind], field, false, o.frame != 0);
    } else if (IsWrappedKind(o.kind)) {
        if (!o.transparent) dc.FillSolidRect(field, kWhite);
        DrawFieldText(dc, o, fieldText_[o.kind], field, true, o.frame != 0);
    } else if (o.kind == kKindBarcode) {
        DrawBarcodeObject(dc, o, barcodeMissed);
    } else if (o.kind == kKindPicture) {
        DrawPicture(dc, o);
    } else if (o.kind == kKindTextBlock) {
        DrawTextBlock(dc, o);
    }
}

void TCreateLabel::DrawFieldText(CDC& dc, const TLabelObject& o, const std::string& text, const RECT& f,
                                 bool wrap, bool frame) {
    using namespace platform;
    dc.SetBkMode(o.transparent ? TRANSPARENT : OPAQUE);
    dc.SetBkColor(kWhite);
    const int vertical = o.align / 3;
    const UINT flags = DT_NOPREFIX | HorizontalFlags(o.align) | (wrap ? UINT(DT_WORDBREAK) : 0u);
    RECT r = f;
    if ((frame && o.frameMode == 0) || vertical != 0) {
        if (text.empty()) {
            r = {-10, -10, -10, -10};  // its frame falls outside the label
        } else {
            RECT box = f;
            dc.DrawText(text, &box, flags | DT_CALCRECT);
            box.right = std::min(box.right, f.right);
            box.bottom = std::min(box.bottom, f.bottom);
            int dx = 0, dy = 0;
            if (o.align % 3 == 1) dx = f.right - box.right;
            if (o.align % 3 == 2) dx = (f.right - box.right + 1) / 2;
            if (vertical == 1) dy = (f.bottom - box.bottom + 1) / 2;
            if (vertical == 2) dy = f.bottom - box.bottom;
            r = {box.left + dx, box.top + dy, box.right + dx, box.bottom + dy};
        }
    }
    dc.SetTextColor(o.Font.colour);
    if (!text.empty()) dc.DrawText(text, &r, flags);
    if (!frame) return;
    if (o.frameMode == 1) r = f;
    if (o.frameShape == 0) {
        FrameRectangle(dc, r);
    } else if (o.frameShape == 1) {
        DrawOctagon(dc, {r.left, r.top, r.right - 1, r.bottom - 1});
    }
}

void TCreateLabel::DrawBarcodeObject(CDC& dc, TLabelObject& o, bool& barcodeMissed) {
    o.Bitmap = platform::CBitmap();
    const int options = o.frameMode * 256 + ((o.Flags & kFlagOption) ? 1 : 0);
    DrawBarcode(o.Bitmap, fieldText_[fkBarcode], barcodeType_, o.Module(), o.height * 8, o.width * 8,
                (o.Flags & kFlagShowText) != 0, options);
    if (o.Bitmap.IsNull()) {
        barcodeMissed = true;
        return;
    }
    const RECT f = o.Field();
    dc.FillSolidRect(f, kWhite);
    const int x = f.left + (o.width * 8 - o.Bitmap.Width()) / 2;
    const int y = f.top + (o.height * 8 - o.Bitmap.Height()) / 2;
    dc.BitBlt(x, y, o.Bitmap.Width(), o.Bitmap.Height(), o.Bitmap, 0, 0);
}

void TCreateLabel::DrawPicture(CDC& dc, const TLabelObject& o) {
    if (o.Bitmap.IsNull()) return;
    const RECT f = o.Field();
    RECT covered = f;
    if (o.PictureMode == -1) {
        dc.BitBlt(f.left, f.top, o.Bitmap.Width(), o.Bitmap.Height(), o.Bitmap, 0, 0);
        covered = {f.left, f.top, f.left + o.Bitmap.Width(), f.top + o.Bitmap.Height()};
    } else {
        dc.StretchBlt(f.left, f.top, f.Width(), f.Height(), o.Bitmap, 0, 0, o.Bitmap.Width(), o.Bitmap.Height());
    }
    if (o.frame) FrameRectangle(dc, covered);
}

void TCreateLabel::DrawTextBlock(CDC& dc, const TLabelObject& o) {
    using namespace platform;
    const RECT f = o.Field();
    if (!o.transparent) dc.FillSolidRect(f, kWhite);
    const UINT flags = DT_NOPREFIX | HorizontalFlags(o.align);
    auto heightOf = [&](const std::string& line) {
        RECT box = f;
        dc.DrawText(line.empty() ? std::string(" ") : line, &box, flags | DT_CALCRECT);
        return std::pair<int, int>(box.Width(), box.Height());
    };
    const int n = static_cast<int>(o.Lines.size());
    const int h = n > 0 ? heightOf(o.Lines[0]).second : 0;
    // The block of n lines of the first line's height placed in the field: the free height
    // split evenly (middle) or all above (bottom).
    const int free = f.Height() - h * n;
    const int vertical = o.align / 3;
    const int shift = n == 0 ? 0 : vertical == 1 ? (free + 1) / 2 : vertical == 2 ? free : 0;
    int top = f.top + shift;
    int widest = 0;
    TLabelObject line = o;
    line.align = static_cast<std::uint8_t>(o.align % 3);  // each line's own rectangle fits it
    for (const std::string& text : o.Lines) {
        const auto [width, height] = heightOf(text);
        widest = std::max(widest, width);
        DrawFieldText(dc, line, text, {f.left, top, f.right, top + height}, false, false);
        top += height;
    }
    if (!o.frame || widest <= 0) return;
    RECT r{f.left, f.top, f.right - 1, f.bottom};
    if (o.frameMode == 0 && vertical != 0) {  // around the lines
        r.top = f.top + shift;
        r.bottom = std::min<LONG>(f.top + shift + h * n, f.bottom);
    }
    if (o.frameShape == 0) FrameRectangle(dc, r);
    else if (o.frameShape == 1) DrawOctagon(dc, r);
}

}  // namespace etikon
