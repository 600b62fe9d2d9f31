// Dot masks of the human-readable characters (see BarcodeGlyphs.h).
#include "BarcodeGlyphs.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "TBarcode.h"

namespace etikon {
namespace {

constexpr std::uint32_t kBlackPixel = 0xFF000000u;
constexpr std::uint32_t kWhitePixel = 0xFFFFFFFFu;

struct TGlyphMask {
    int width = 0;                          // the cell's width: the character's text extent
    std::vector<std::pair<int, int>> dots;  // black dots from the cell's top-left corner
};

// Draws the character on a white scratch image with room around its cell for overhangs,
// and keeps the black dots.
TGlyphMask DrawGlyph(int cellHeight, char c) {
    const int margin = 2 * cellHeight + 8;
    platform::CBitmap scratch(3 * cellHeight + 2 * margin, cellHeight + 2 * margin, platform::RGB(255, 255, 255));
    TGlyphMask mask;
    {
        platform::CDC dc(scratch);
        dc.SetAntialiasing(false);
        // The cell is as wide as the character in the regular face of the cell's height; the
        // smaller condensed character is centred in it.
        const std::string text(1, c);
        dc.SelectObject(platform::CFont::Create(cellHeight, platform::FW_NORMAL, false, platform::DEFAULT_CHARSET, "Arial"));
        mask.width = dc.GetTextExtent(text).cx;
        dc.SelectObject(BarcodeTextFont(cellHeight));
        dc.SetTextColor(platform::RGB(0, 0, 0));
        dc.SetBkMode(platform::TRANSPARENT);
        dc.TextOut(margin + (mask.width - dc.GetTextExtent(text).cx) / 2, margin, text);
    }
    for (int y = 0; y < scratch.Height(); ++y) {
        const std::uint32_t* row = scratch.Row(y);
        for (int x = 0; x < scratch.Width(); ++x)
            if ((row[x] & 0xFFFFFFu) != 0xFFFFFFu) mask.dots.emplace_back(x - margin, y - margin);
    }
    return mask;
}

const TGlyphMask& Glyph(int cellHeight, char c) {
    static std::mutex mutex;
    static std::map<std::pair<int, unsigned char>, TGlyphMask> masks;
    const std::pair<int, unsigned char> key{cellHeight, static_cast<unsigned char>(c)};
    std::lock_guard lock(mutex);
    auto it = masks.find(key);
    if (it == masks.end()) it = masks.emplace(key, DrawGlyph(cellHeight, c)).first;
    return it->second;
}

}  // namespace

void DrawTextCells(platform::CBitmap& image, const std::vector<TTextCell>& cells, int top, int cellHeight) {
    const int w = image.Width(), h = image.Height();
    std::vector<std::uint32_t*> rows(static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) rows[static_cast<std::size_t>(y)] = image.Row(y);
    for (const TTextCell& cell : cells) {
        const TGlyphMask& glyph = Glyph(cellHeight, cell.c);
        const int left = std::clamp(cell.x, 0, w), right = std::clamp(cell.x + glyph.width, 0, w);
        for (int y = std::max(top, 0); y < std::min(top + cellHeight, h); ++y)
            std::fill(rows[static_cast<std::size_t>(y)] + left, rows[static_cast<std::size_t>(y)] + right, kWhitePixel);
        for (const auto& [dx, dy] : glyph.dots) {
            const int x = cell.x + dx, y = top + dy;
            if (x >= 0 && x < w && y >= 0 && y < h) rows[static_cast<std::size_t>(y)][x] = kBlackPixel;
        }
    }
}

}  // namespace etikon
