// Error diffusion to one bit per dot (see Dither.h).
#include "Dither.h"

#include <vector>

namespace etikon {

int GreyOf(std::uint32_t p) {
    const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    return (76 * r + 151 * g + 29 * b) / 256;
}

TMonoImage DitherImage(platform::CBitmap& image) {
    const int w = image.Width(), h = image.Height();
    TMonoImage mono;
    mono.width = w;
    mono.height = h;
    mono.bits.assign(static_cast<std::size_t>(mono.RowBytes()) * static_cast<std::size_t>(h), 0);
    // One grid row per image row in visiting order (bottom row first) plus the extra row that
    // catches the shares beyond the top; a spare column on each side catches the shares
    // beyond the left and right edges, so no share indexes outside the grid.
    const int gw = w + 2;
    std::vector<int> grid(static_cast<std::size_t>(gw) * static_cast<std::size_t>(h + 1), 0);
    auto at = [&](int visit, int x) -> int& { return grid[static_cast<std::size_t>(visit) * gw + (x + 1)]; };
    for (int visit = 0; visit < h; ++visit) {
        const std::uint32_t* row = image.Row(h - 1 - visit);
        for (int x = 0; x < w; ++x) at(visit, x) = GreyOf(row[x]);
    }
    for (int visit = 0; visit < h; ++visit) {
        const int y = h - 1 - visit;
        std::uint32_t* row = image.Row(y);
        std::uint8_t* bits = mono.bits.data() + static_cast<std::size_t>(y) * mono.RowBytes();
        for (int x = 0; x < w; ++x) {
            const int grey = at(visit, x);
            const int value = grey >= 128 ? 255 : 0;
            const int error = grey - value;
            at(visit, x + 1) += error * 7 / 16;
            at(visit + 1, x - 1) += error * 3 / 16;
            at(visit + 1, x) += error * 5 / 16;
            at(visit + 1, x + 1) += error / 16;
            row[x] = 0xFF000000u | (value ? 0x00FFFFFFu : 0u);
            if (!value) bits[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        }
    }
    return mono;
}

}  // namespace etikon
