// Offscreen bitmaps: 32-bit images with pixel and row access, saved as PNG or BMP. The
// 1-bit BMP is written field by field so its bytes do not depend on the toolkit.
#include <QBuffer>
#include <QByteArray>

#include <cstdio>
#include <fstream>
#include <vector>

#include "paint_internal.h"

namespace platform {

using namespace detail;

// Holds one 32-bit QImage behind impl_ and gives it value semantics: copies duplicate the pixels,
// moves swap the images. A null image stands for an empty bitmap, and access, filling and saving
// test for it instead of failing. Pixel calls and Row pointers work on the same memory. PNG and
// ordinary BMP are left to QImage, while SaveBmp1 reduces the pixels to black and white and builds
// the file in memory before writing it once.
CBitmap::CBitmap() : impl_(std::make_unique<Impl>()) {}

CBitmap::CBitmap(int width, int height, COLORREF fill) : impl_(std::make_unique<Impl>()) {
    if (width <= 0 || height <= 0) return;
    impl_->image = QImage(width, height, QImage::Format_RGB32);
    impl_->image.fill(ToQColor(fill));
}

// A deep copy: with QImage's shared data, a Row pointer taken earlier from one bitmap could write
// into both.
CBitmap::CBitmap(const CBitmap& o) : impl_(std::make_unique<Impl>()) { impl_->image = o.impl_->image.copy(); }

CBitmap& CBitmap::operator=(const CBitmap& o) {
    if (this != &o) impl_->image = o.impl_->image.copy();
    return *this;
}

// The source gets the fresh null image and remains a usable empty bitmap.
CBitmap::CBitmap(CBitmap&& o) noexcept : impl_(std::make_unique<Impl>()) { impl_->image.swap(o.impl_->image); }

// The old image of this bitmap ends up in o, and moving a bitmap onto itself changes nothing.
CBitmap& CBitmap::operator=(CBitmap&& o) noexcept {
    impl_->image.swap(o.impl_->image);
    return *this;
}

CBitmap::~CBitmap() = default;

bool CBitmap::IsNull() const { return impl_->image.isNull(); }
int CBitmap::Width() const { return impl_->image.width(); }
int CBitmap::Height() const { return impl_->image.height(); }

COLORREF CBitmap::GetPixel(int x, int y) const {
    if (!impl_->image.valid(x, y)) return CLR_INVALID;
    return FromQRgb(impl_->image.pixel(x, y));
}

void CBitmap::SetPixel(int x, int y, COLORREF c) {
    if (impl_->image.valid(x, y))
        impl_->image.setPixel(x, y, qRgb(GetRValue(c), GetGValue(c), GetBValue(c)));
}

// Points to Width() pixels laid out as 0xffRRGGBB, which is not the COLORREF order. The pointer is
// good only until the image is replaced.
std::uint32_t* CBitmap::Row(int y) {
    if (y < 0 || y >= impl_->image.height()) return nullptr;
    return reinterpret_cast<std::uint32_t*>(impl_->image.scanLine(y));
}

// constScanLine does not detach shared image data, so reading costs no copy.
const std::uint32_t* CBitmap::Row(int y) const {
    if (y < 0 || y >= impl_->image.height()) return nullptr;
    return reinterpret_cast<const std::uint32_t*>(impl_->image.constScanLine(y));
}

void CBitmap::Fill(COLORREF c) {
    if (!IsNull()) impl_->image.fill(ToQColor(c));
}

bool CBitmap::SavePng(const std::string& path) const {
    return !IsNull() && impl_->image.save(QString::fromStdString(path), "PNG");
}

bool CBitmap::SaveBmp(const std::string& path) const {
    return !IsNull() && impl_->image.save(QString::fromStdString(path), "BMP");
}

// An empty string means either a null bitmap or a failed encoding.
std::string CBitmap::EncodePng() const {
    if (IsNull()) return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!impl_->image.save(&buffer, "PNG")) return {};
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

namespace {

// Low byte first whatever the host's byte order: 0x1234 is written as 34 12.
void Put16(std::vector<unsigned char>& out, unsigned v) {
    out.push_back(static_cast<unsigned char>(v & 0xFF));
    out.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}

void Put32(std::vector<unsigned char>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

}  // namespace

// File header (14 bytes), BITMAPINFOHEADER (40), palette black and white (8), then rows
// bottom-up, 1 bit per pixel, most significant bit first, each row padded to 4 bytes.
bool CBitmap::SaveBmp1(const std::string& path) const {
    if (IsNull()) return false;
    const int w = Width(), h = Height();
    // Rounds up to whole 32-bit units: 32 pixels give 63 / 32 * 4 = 4 bytes, 33 give 64 / 32 * 4 =
    // 8.
    const std::uint32_t stride = static_cast<std::uint32_t>((w + 31) / 32 * 4);
    const std::uint32_t dataSize = stride * static_cast<std::uint32_t>(h);
    const std::uint32_t offset = 14 + 40 + 8;
    std::vector<unsigned char> out;
    out.reserve(offset + dataSize);
    out.push_back('B');
    out.push_back('M');
    // Size of the whole file: 33 by 10 pixels take 62 + 8 * 10 = 142 bytes.
    Put32(out, offset + dataSize);
    Put32(out, 0);
    Put32(out, offset);
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(w));
    // A positive height declares the rows bottom-up, so it must agree with the loop below.
    Put32(out, static_cast<std::uint32_t>(h));
    Put16(out, 1);  // planes
    Put16(out, 1);  // bits per pixel
    Put32(out, 0);  // no compression
    Put32(out, dataSize);
    Put32(out, 0);  // pixels per metre, x and y: not given
    Put32(out, 0);
    Put32(out, 2);  // colours used
    Put32(out, 0);
    Put32(out, 0x00000000);  // palette 0: black
    Put32(out, 0x00FFFFFF);  // palette 1: white
    for (int y = h - 1; y >= 0; --y) {
        const std::uint32_t* row = Row(y);
        // Starts all zero, so dark pixels and the padding need no writing.
        std::vector<unsigned char> bits(stride, 0);
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = row[x];
            // The weights add up to 1000, keeping the result in 0 to 255. Pure red gives 76 and
            // turns black, pure green 149 and turns white.
            const unsigned lum = (299 * ((p >> 16) & 0xFF) + 587 * ((p >> 8) & 0xFF) + 114 * (p & 0xFF)) / 1000;
            // Pixel 10 lands in byte 1 under the mask 0x80 >> 2 = 0x20; a set bit selects palette
            // entry 1, white.
            if (lum >= 128) bits[static_cast<std::size_t>(x / 8)] |= static_cast<unsigned char>(0x80 >> (x % 8));
        }
        out.insert(out.end(), bits.begin(), bits.end());
    }
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    // A failed open also ends here as false, because writing to a failed stream does nothing.
    return static_cast<bool>(f);
}

}  // namespace platform
