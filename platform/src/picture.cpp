// Pictures: BMP, JPEG or PNG decoded by the toolkit into a 32-bit bitmap.
#include <QImage>

#include "paint_internal.h"
#include "platform/picture.h"

namespace platform {

namespace {

// A failed decode replaces the bitmap with an empty one, so a previous picture does not stay
// behind a false result.
bool Adopt(CBitmap& bitmap, const QImage& decoded) {
    if (decoded.isNull()) {
        bitmap = CBitmap();
        return false;
    }
    // Other code reads the image as 32-bit RGB, the format CBitmap::Impl is declared to hold,
    // whatever the decoder delivered.
    bitmap.impl().image = decoded.convertToFormat(QImage::Format_RGB32);
    return true;
}

}  // namespace

bool CPicture::Load(const std::string& path) {
    QImage decoded;
    decoded.load(QString::fromStdString(path));
    return Adopt(bitmap_, decoded);
}

bool CPicture::LoadFromMemory(const void* data, std::size_t size) {
    QImage decoded;
    // Null data or a zero size leaves decoded null, and Adopt then takes the same path as for
    // undecodable data.
    if (data && size > 0)
        decoded.loadFromData(static_cast<const uchar*>(data), static_cast<int>(size));
    return Adopt(bitmap_, decoded);
}

void CPicture::Draw(CDC& dc, const RECT& dest) const {
    if (IsNull()) return;
    const int w = dest.right - dest.left, h = dest.bottom - dest.top;
    const bool smooth = dc.GetStretchBltMode() == HALFTONE;
    // An unscaled picture needs no scaled copy, and a zero or negative size cannot have one: right
    // 10 and left 30 give w = -20, which goes to StretchBlt as it is.
    if ((w == Width() && h == Height()) || w <= 0 || h <= 0) {
        dc.StretchBlt(dest.left, dest.top, w, h, bitmap_, 0, 0, Width(), Height());
        return;
    }
    if (scaled_.IsNull() || scaledWidth_ != w || scaledHeight_ != h || scaledSmooth_ != smooth) {
        // Scaled once the way the DC would scale it: the same pixels at any whole offset.
        scaled_ = CBitmap(w, h, RGB(0, 0, 0));
        CDC scaler(scaled_);
        scaler.SetStretchBltMode(dc.GetStretchBltMode());
        scaler.StretchBlt(0, 0, w, h, bitmap_, 0, 0, Width(), Height());
        scaledWidth_ = w;
        scaledHeight_ = h;
        scaledSmooth_ = smooth;
    }
    dc.BitBlt(dest.left, dest.top, w, h, scaled_, 0, 0);
}

void CPicture::Draw(CDC& dc, int x, int y) const {
    if (IsNull()) return;
    dc.BitBlt(x, y, Width(), Height(), bitmap_, 0, 0);
}

}  // namespace platform
