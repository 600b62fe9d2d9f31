// CGOLFont: the font is made once at construction (character set 204).
#include "gol/CGOLFont.h"

#include <algorithm>
#include <cstdio>

#include "uikit/CreateFontSimple.h"

namespace {
// A smaller request is raised to this without a message: height 4 becomes 10.
constexpr int kSmallestHeight = 10;
constexpr int kTallestHeight = platform::kMaxFontHeight;  // the tallest the text engine lays out
}  // namespace

CGOLFont::CGOLFont(const GOLD& d, int height, const char* face) : CGOLObject(d) {
    m_d.kind = GOL_FONT;
    // A font object has nothing to show, so it starts hidden.
    m_d.hidden = TRUE;
    // The clamped height is stored, as CGOL::NewList reads it back from size to lay out its rows.
    m_d.size = std::clamp(height, kSmallestHeight, kTallestHeight);
    if (height > kTallestHeight)
        std::fprintf(stderr, "GOL: a font of height %d is taller than text is laid out at; made %d high\n", height,
                     kTallestHeight);
    int style = m_d.subtype;
    // Style 1 is italic, 2 bold and 3 both; other values give the plain font.
    int weight = (style == 2 || style == 3) ? platform::FW_BOLD : platform::FW_NORMAL;
    BOOL italic = (style == 1 || style == 3) ? TRUE : FALSE;
    m_font = CreateFontSimple(m_d.size, weight, italic, platform::RUSSIAN_CHARSET, face);
}

CGOLFont::~CGOLFont() = default;
