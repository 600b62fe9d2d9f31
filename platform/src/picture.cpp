// Pictures: BMP, JPEG or PNG decoded by the toolkit into a 32-bit bitmap.
#include <QImage>

#include "paint_internal.h"
#include "platform/picture.h"

namespace platform {

namespace {

bool Adopt(CBitmap& bitmap, const QImage& decoded) {
    if (decoded.isNull()) {
        bitmap = CBitmap();
        return false;
    }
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
    if (data && size > 0)
        decoded.loadFromData(static_cast<const uchar*>(data), static_cast<int>(size));
    return Adopt(bitmap_, decoded);
}

void CPicture::Draw(CDC& dc, const RECT& dest) const {
    if (IsNull()) return;
    dc.StretchBlt(dest.left, dest.top, dest.right - dest.left, dest.bottom - dest.top, bitmap_, 0, 0,
                  Width(), Height());
}

void CPicture::Draw(CDC& dc, int x, int y) const {
    if (IsNull()) return;
    dc.BitBlt(x, y, Width(), Height(), bitmap_, 0, 0);
}

}  // namespace platform
