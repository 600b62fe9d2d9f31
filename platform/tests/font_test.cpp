// Fonts and text: face mapping, Windows heights, extents equal to what is drawn, DrawText's
// alignment, word-break and calc-rect, antialiasing off, code page 1251 and Wingdings glyphs.
#include <gtest/gtest.h>

#include <string>

#include "platform/paint.h"

using namespace platform;

namespace {

// The tests render or measure text through a CDC on a small in-memory bitmap and compare what the
// font code reports with the pixels that appear. InkOf turns a bitmap into the bounding box of its
// non-white pixels, and the layout tests check that box against extents, metrics and rectangles.
// This relies on a new bitmap being white and on the default text colour being black. A font has
// to be selected into the CDC before measuring, since extents and metrics are those of the
// selected font.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// Starts inside out, so the first inked pixel sets all four edges through min and max. One pixel
// at (3, 4) gives left 3, top 4, right 4, bottom 5; with no ink, right stays -1 and Any() is
// false.
struct Ink {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // right/bottom exclusive
    bool Any() const { return right >= 0; }
};

// A pixel counts as soon as it differs from pure white, so faint antialiased edges widen the box
// and a coloured text background is measured as well.
Ink InkOf(const CBitmap& b) {
    Ink ink;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            if (b.GetPixel(x, y) != kWhite) {
                ink.left = std::min(ink.left, x);
                ink.top = std::min(ink.top, y);
                ink.right = std::max(ink.right, x + 1);
                ink.bottom = std::max(ink.bottom, y + 1);
            }
    return ink;
}

// The lower-case entry checks that case does not matter in a face name, and the last one that an
// unknown face falls back to a sans family instead of failing.
TEST(PlatformFont, WindowsFacesMapToInstalledFaces) {
    const struct {
        const char* face;
        const char* family;
    } cases[] = {
        {"Arial", "Liberation Sans"},          {"Arial Cyr", "Liberation Sans"},
        {"arial narrow", "Liberation Sans Narrow"}, {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},    {"MS Sans Serif", "Liberation Sans"},
        {"Wingdings", "DejaVu Sans"},          {"No Such Face", "Liberation Sans"},
    };
    for (auto c : cases) EXPECT_EQ(CFont::Create(20, FW_NORMAL, false, RUSSIAN_CHARSET, c.face).MappedFamily(), c.family) << c.face;
}

// A positive height asks for the whole cell, ascent plus descent; a negative one asks for the
// character height, to which the internal leading is added. For 20 the cell must come out at 18 to
// 20, while for -20 it must be taller than 20.
TEST(PlatformFont, PositiveHeightIsTheCellNegativeTheCharacter) {
    for (int h : {12, 16, 20, 32, 48}) {
        CBitmap bmp(10, 10);
        CDC dc(bmp);
        TEXTMETRIC cell, character;
        dc.SelectObject(CFont::Create(h, FW_BOLD, false, RUSSIAN_CHARSET, "Arial Cyr"));
        dc.GetTextMetrics(&cell);
        dc.SelectObject(CFont::Create(-h, FW_BOLD, false, RUSSIAN_CHARSET, "Arial Cyr"));
        dc.GetTextMetrics(&character);
        EXPECT_LE(cell.tmHeight, h) << h;
        // The cell may fall up to two pixels short of the request, but the check above does not
        // let it exceed it.
        EXPECT_GE(cell.tmHeight, h - 2) << h;
        EXPECT_GT(character.tmHeight, h) << "the cell adds the internal leading";
        EXPECT_EQ(cell.tmAscent + cell.tmDescent, cell.tmHeight);
    }
}

// Heights beyond the tallest the text engine lays out are bounded there: the faces' metrics
// stop growing above it, so a search for the cell's pixel size would never end.
TEST(PlatformFont, HeightsBeyondTheTallestAreBounded) {
    // The lowest value is -2147483647 because the next one down has no positive counterpart in a
    // 32-bit LONG.
    for (LONG h : {LONG{20360}, LONG{2147483647}, LONG{-20360}, LONG{-2147483647}}) {
        CBitmap bmp(10, 10);
        CDC dc(bmp);
        TEXTMETRIC tm;
        dc.SelectObject(CFont::Create(h, FW_NORMAL, false, RUSSIAN_CHARSET, "Arial"));
        dc.GetTextMetrics(&tm);
        EXPECT_GT(tm.tmHeight, kMaxFontHeight / 2) << h;
        // The upper bound leaves a quarter on top of the maximum, since a negative height limits
        // the character and the cell still adds its leading.
        EXPECT_LE(tm.tmHeight, kMaxFontHeight * 5 / 4) << h;
    }
}

TEST(PlatformFont, ExtentMatchesTheInkOfTheDrawnText) {
    const struct {
        const char* face;
        int height;
        int weight;
        bool italic;
        std::string text;
    } cases[] = {
        {"Arial Cyr", 32, FW_BOLD, false, "12.345 kg"},
        {"Arial", -14, FW_NORMAL, false, "Hello, World"},
        {"Times New Roman", 24, FW_NORMAL, true, "Italic text"},
        {"Courier New", 20, FW_NORMAL, false, "MMMMiiii"},
        {"Arial Narrow", 28, FW_BOLD, false, "\xD6\xE5\xED\xE0 \xE7\xE0 \xEA\xE3"},  // "Цена за кг"
        {"MS Sans Serif", 16, FW_BOLD, false, "\xC2\xE5\xF1"},                     // "Вес"
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.face + std::string(" ") + c.text);
        CBitmap bmp(600, 100);
        CDC dc(bmp);
        // Smoothed edges would count as ink and blur the box by a pixel, so they are turned off
        // before measuring.
        dc.SetAntialiasing(false);
        dc.SetBkMode(TRANSPARENT);
        dc.SelectObject(CFont::Create(c.height, c.weight, c.italic, RUSSIAN_CHARSET, c.face));
        const SIZE ext = dc.GetTextExtent(c.text);
        TEXTMETRIC tm;
        dc.GetTextMetrics(&tm);
        EXPECT_EQ(ext.cy, tm.tmHeight);
        dc.TextOut(50, 20, c.text);
        const Ink ink = InkOf(bmp);
        ASSERT_TRUE(ink.Any());
        // Slanted glyphs lean out of their advance width, so italics get a quarter of the cell
        // height on either side: 6 pixels for a 24-pixel cell. Upright text gets 2.
        const int slack = c.italic ? tm.tmHeight / 4 : 2;
        EXPECT_GE(ink.left, 50 - slack);
        EXPECT_LE(ink.right, 50 + ext.cx + slack);
        // Without this lower limit an extent far too wide would still pass the two edge checks. An
        // extent of 100 needs at least 80 pixels of ink.
        EXPECT_GE(ink.right - ink.left, ext.cx * 8 / 10) << "the extent is not much wider than the ink";
        // No slack vertically: y given to TextOut is the top of the cell, and the glyphs have to
        // stay within its height.
        EXPECT_GE(ink.top, 20);
        EXPECT_LE(ink.bottom, 20 + ext.cy);
    }
}

// These pairs are ones that kerning would pull together. Their extent must equal the sum of the
// two single letters, so a caller may add up widths measured separately.
TEST(PlatformFont, ExtentsAddUpWithoutKerning) {
    CBitmap bmp(10, 10);
    CDC dc(bmp);
    dc.SelectObject(CFont::Create(40, FW_NORMAL, false, ANSI_CHARSET, "Arial"));
    for (const char* pair : {"AV", "To", "Wa", "LT"}) {
        const std::string a(1, pair[0]), b(1, pair[1]);
        EXPECT_EQ(dc.GetTextExtent(pair).cx, dc.GetTextExtent(a).cx + dc.GetTextExtent(b).cx) << pair;
    }
}

// Runs both ways: with antialiasing off no pixel may be anything but white or black, and with it
// on at least one must be, which shows that the switch has an effect.
TEST(PlatformFont, AntialiasingOffDrawsOnlyTwoColours) {
    for (bool aa : {false, true}) {
        CBitmap bmp(200, 60);
        CDC dc(bmp);
        dc.SetAntialiasing(aa);
        dc.SetBkMode(TRANSPARENT);
        dc.SelectObject(CFont::Create(40, FW_NORMAL, true, ANSI_CHARSET, "Arial"));
        dc.TextOut(5, 5, "Ag&%");
        // A slanted line is drawn too, because the setting has to cover pen drawing as well as
        // text.
        dc.SelectObject(CPen(PS_SOLID, 2, kBlack));
        dc.MoveTo(0, 0);
        dc.LineTo(199, 59);
        bool grey = false;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 200; ++x) grey |= bmp.GetPixel(x, y) != kWhite && bmp.GetPixel(x, y) != kBlack;
        EXPECT_EQ(grey, aa);
    }
}

TEST(PlatformFont, DrawTextAlignsInItsRectangle) {
    const struct {
        UINT format;
        // A selector for the check below rather than a plain coordinate: 10 tests the left edge, 0
        // tests that the right edge lies at 290, and -1 compares the two side margins.
        int expectLeft;  // -1: centred
        bool bottom;
    } cases[] = {
        {DT_LEFT | DT_SINGLELINE, 10, false},
        {DT_RIGHT | DT_SINGLELINE, 0, false},
        {DT_CENTER | DT_SINGLELINE | DT_VCENTER, -1, false},
        {DT_CENTER | DT_SINGLELINE | DT_BOTTOM, -1, true},
    };
    for (auto c : cases) {
        CBitmap bmp(300, 100);
        CDC dc(bmp);
        dc.SetAntialiasing(false);
        dc.SelectObject(CFont::Create(20, FW_NORMAL, false, ANSI_CHARSET, "Courier New"));
        dc.SetBkColor(RGB(0, 0, 255));  // opaque: the text box itself shows
        RECT r{10, 10, 290, 90};
        const SIZE ext = dc.GetTextExtent("0123");
        dc.DrawText("0123", &r, c.format);
        Ink box = InkOf(bmp);
        ASSERT_TRUE(box.Any());
        // The opaque background is inked too, so the box must match the extent exactly, with no
        // slack for the space around glyphs.
        EXPECT_EQ(box.right - box.left, ext.cx);
        EXPECT_EQ(box.bottom - box.top, ext.cy);
        if (c.expectLeft == 10) { EXPECT_EQ(box.left, 10); }
        if (c.expectLeft == 0) { EXPECT_EQ(box.right, 290); }
        // An odd remainder cannot be split evenly, so the margins may differ by one: a 47-pixel
        // text in the 280-pixel rectangle leaves 116 and 117.
        if (c.expectLeft == -1) { EXPECT_LE(std::abs((box.left - 10) - (290 - box.right)), 1); }
        if (c.format & DT_VCENTER) { EXPECT_LE(std::abs((box.top - 10) - (90 - box.bottom)), 1); }
        if (c.bottom) { EXPECT_EQ(box.bottom, 90); }
    }
}

// DT_CALCRECT measures without drawing, so all the calls before the clipped one share a bitmap
// that must still be blank when the ink is examined.
TEST(PlatformFont, CalcRectAndWordBreak) {
    CBitmap bmp(400, 200);
    CDC dc(bmp);
    dc.SelectObject(CFont::Create(20, FW_NORMAL, false, RUSSIAN_CHARSET, "Arial"));
    const int h = dc.GetTextExtent("X").cy;
    const std::string text = "one two three four five six";
    RECT single{0, 0, 0, 0};
    EXPECT_EQ(dc.DrawText(text, &single, DT_CALCRECT | DT_SINGLELINE), h);
    EXPECT_EQ(single.right, dc.GetTextExtent(text).cx);
    // The width of the middle pair is the wrap limit, so the six words should fall into three
    // lines of two.
    const int narrow = dc.GetTextExtent("three four").cx;
    RECT wrapped{0, 0, narrow, 0};
    const int height = dc.DrawText(text, &wrapped, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_EQ(height, 3 * h) << "one two / three four / five six";
    EXPECT_EQ(wrapped.right, narrow) << "the width stays";
    EXPECT_EQ(wrapped.bottom, 3 * h);
    RECT lines{0, 0, 400, 0};
    // "\r\n" counts as one break, the same as a lone "\n"; counting it twice would give four
    // lines.
    EXPECT_EQ(dc.DrawText("a\r\nb\nc", &lines, DT_CALCRECT), 3 * h);
    RECT amp{0, 0, 0, 0};
    // DT_NOPREFIX keeps the ampersand as an ordinary character, so it must be part of the measured
    // width.
    dc.DrawText("A&B", &amp, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_EQ(amp.right, dc.GetTextExtent("A&B").cx);
    // Drawn text is clipped to its rectangle.
    RECT clip{10, 10, 40, 40};
    dc.SetAntialiasing(false);
    dc.SetBkMode(TRANSPARENT);
    dc.DrawText("a long line that does not fit", &clip, DT_LEFT | DT_SINGLELINE);
    Ink ink = InkOf(bmp);
    ASSERT_TRUE(ink.Any());
    // Both right edges are exclusive, so ink may reach pixel column 39 but not 40.
    EXPECT_LE(ink.right, 40);
}

// The codes are raw bytes above 0x7F, held as unsigned char so that they print as positive numbers
// on failure and cast to char just for the string.
TEST(PlatformFont, WingdingsKeypadGlyphsDrawAShape) {
    for (unsigned char glyph : {0xE7, 0xEF, 0xF0, 0xF1, 0xF2, 0xFD}) {
        CBitmap bmp(60, 60);
        CDC dc(bmp);
        dc.SetBkMode(TRANSPARENT);
        dc.SelectObject(CFont::Create(32, FW_NORMAL, false, SYMBOL_CHARSET, "Wingdings"));
        dc.TextOut(5, 5, std::string(1, static_cast<char>(glyph)));
        Ink ink = InkOf(bmp);
        EXPECT_TRUE(ink.Any()) << std::hex << int(glyph);
        // A minimum width on top of Any() rules out a stray dot or a thin stroke in place of the
        // symbol.
        EXPECT_GT(ink.right - ink.left, 8) << std::hex << int(glyph);
    }
}

}  // namespace
