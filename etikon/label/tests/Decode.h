// Decodes a 1-bit image with zxing, an independent decoder, after adding a white quiet zone
// (our symbols are drawn without one).
#pragma once

#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace etikon::test {

// dot(x, y) true for a black dot.
inline std::string DecodeDots(int width, int height, const std::function<bool(int, int)>& dot,
                              ZXing::BarcodeFormats formats = ZXing::BarcodeFormats{}) {
    constexpr int pad = 40;
    const int w = width + 2 * pad, h = height + 2 * pad;
    std::vector<std::uint8_t> lum(static_cast<std::size_t>(w) * h, 255);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (dot(x, y)) lum[static_cast<std::size_t>(y + pad) * w + x + pad] = 0;
    ZXing::DecodeHints hints;
    hints.setTryHarder(true);
    if (!formats.empty()) hints.setFormats(formats);
    const ZXing::Result r = ZXing::ReadBarcode(ZXing::ImageView(lum.data(), w, h, ZXing::ImageFormat::Lum), hints);
    return r.isValid() ? r.text() : std::string("<none>");
}

}  // namespace etikon::test
