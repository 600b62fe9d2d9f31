// Drawn symbols: sizes, heights and the human-readable line of the linear symbologies, and
// every symbology drawn through the facade and decoded with zxing after a quiet zone of ten
// modules has been added around it.
#include <gtest/gtest.h>

#include "BarcodeGlyphs.h"
#include "TBarcode.h"
#include "TCODE39.h"
#include "TEAN13.h"
#include "barcode.h"
#include "barcode_test_util.h"

namespace etikon {
namespace {

using test::TSymbology;

constexpr int kQuietModules = 10;

struct TDecodeCase {
    std::string code;
    std::string encoded;  // what the decoder must read
    int option = 0;       // options of DrawBarcode
    int module = 2;
    bool text = true;
};

void ExpectDecodes(const std::vector<TDecodeCase>& cases, int type, TSymbology symbology) {
    for (const auto& c : cases) {
        std::string code = c.code;
        platform::CBitmap image;
        // Linear symbols need a height; a PDF417 symbol takes its own with a limit of 0.
        const int height = type == btPDF417 ? 0 : 40 * c.module;
        DrawBarcode(image, code, type, c.module, height, 0, c.text, c.option);
        ASSERT_FALSE(image.IsNull()) << c.code;
        EXPECT_TRUE(test::IsBlackAndWhite(image)) << c.code;
        const bool validate = (c.option & 1) != 0 && type != btPDF417;
        const auto decoded = test::Decode(image, kQuietModules * c.module, symbology, validate);
        EXPECT_TRUE(decoded.ok) << "type " << type << " code " << c.code;
        EXPECT_EQ(decoded.bytes, c.encoded) << "type " << type << " code " << c.code;
    }
}

TEST(BarcodeDecodeTest, EAN13) {
    ExpectDecodes({{"4607001234562", "4607001234562"},
                   {"460700123456", "4607001234562"},
                   {"12", "1200000000003"},
                   {"12A4", "1204000000001"},
                   {"", "0000000000000"},
                   {"9780306406157", "9780306406157", 0, 1},
                   {"5901234123457", "5901234123457", 0, 3, false}},
                  btEAN13, TSymbology::EAN13);
}

TEST(BarcodeDecodeTest, Code39) {
    ExpectDecodes({{"AB", "AB"},
                   {"A", "A"},
                   {"0123456789", "0123456789"},
                   {"abc-xyz", "ABC-XYZ"},  // lower case is encoded as upper case
                   {"PRICE $1.50/KG +5%", "PRICE $1.50/KG +5%"},
                   {"A#B", "A B"},            // no value: encoded as the space
                   {"AB", "AB", 1},           // check character validated by the decoder
                   {"CODE39 CHECK", "CODE39 CHECK", 1, 1},
                   {"X1", "X1", 0, 3, false}},
                  btCODE39, TSymbology::Code39);
}

TEST(BarcodeDecodeTest, Code128) {
    ExpectDecodes({{"12", "12"},
                   {"1234", "1234"},
                   {"123", "123"},
                   {"A123456", "A123456"},
                   {"AB1234C", "AB1234C"},
                   {"12345", "12345"},
                   {"Hello, World! ~{}", "Hello, World! ~{}"},
                   {"2200123000456", "2200123000456"},
                   {"\xC0\xC1z", "  z"},  // bytes outside 32-127 are encoded as spaces
                   {"1", "1", 0, 1},
                   {std::string(40, '3'), std::string(40, '3'), 0, 1, false}},
                  btCODE128, TSymbology::Code128);
}

TEST(BarcodeDecodeTest, Interleaved2of5) {
    ExpectDecodes({{"123456", "123456"},
                   {"12345", "012345"},         // odd count: a leading zero
                   {"1234567", "12345670", 1},  // check digit 0 appended
                   {"12a456", "120456"},
                   {"46070012345678", "46070012345678", 0, 1},
                   {"4607001234567", "46070012345675", 1, 3, false}},
                  bt2OF5, TSymbology::ITF);
}

std::string Bytes(int from, int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += static_cast<char>((from + i) % 256);
    return s;
}

const std::string kDigitsAndText = std::string(100, '5') + "X" + std::string(12, '1');

std::vector<TDecodeCase> Pdf417Cases() {
    const std::string mixed =
        "Lumera scale 2026-12-19 12:30; item 000123 \xD6\xE5\xED\xE0: 12.50 p/kg, weight 0.456 kg, "
        "cost 5.70 <OK> [#42] {a|b} \"q\" 'r' ~_`!?*()=^&%$@\\/\t\r\n4607001234562 ";
    std::vector<TDecodeCase> cases = {
        {"HELLO", "HELLO", 1},
        {"A;", "A;", 1},
        {"hello World 42", "hello World 42", 1},
        {"1234567890123", "1234567890123", 1},
        {"AB1234567890123", "AB1234567890123", 1},
        {std::string(44, '8'), std::string(44, '8'), 1},
        {std::string(45, '9'), std::string(45, '9'), 1},
        {kDigitsAndText, kDigitsAndText, 1},
        {Bytes(0xC0, 6), Bytes(0xC0, 6), 1},
        {Bytes(0xC0, 7), Bytes(0xC0, 7), 1},
        {Bytes(0, 256), Bytes(0, 256), 1},
        {"\xC0" "AB\xC1" "ABCDE", "\xC0" "AB\xC1" "ABCDE", 1},
        {mixed, mixed, 1},
    };
    // Every manual level.
    for (int level = 0; level <= 8; ++level) {
        const std::string code = "LEVEL" + std::to_string(level);
        cases.push_back({code, code, level * 256, 1});
    }
    return cases;
}

TEST(BarcodeDecodeTest, PDF417) { ExpectDecodes(Pdf417Cases(), btPDF417, TSymbology::PDF417); }

TEST(BarcodeDecodeTest, PDF417LargestCodeInAField) {
    // A field of 54 x 80 mm at module 1 and a 300-byte text.
    std::string code;
    for (int i = 0; code.size() < 300; ++i) code += "Item " + std::to_string(i) + " \xD6\xE5\xED\xE0 12.50; ";
    code.resize(300);
    std::string written = code;
    platform::CBitmap image;
    DrawBarcode(image, written, btPDF417, 1, 80 * 8, 54 * 8, false, 1);
    ASSERT_FALSE(image.IsNull());
    EXPECT_LE(image.Width(), 54 * 8);
    EXPECT_LE(image.Height(), 80 * 8);
    EXPECT_EQ(written, code);
    const auto decoded = test::Decode(image, 20, TSymbology::PDF417);
    EXPECT_TRUE(decoded.ok);
    EXPECT_EQ(decoded.bytes, code);
}

// In a 54 mm field (432 dots) at module 1: the longest code that fits is drawn and decodes,
// one character more is not drawn at all.
TEST(BarcodeDrawTest, LongestLinearCodeInAFieldAndOneMore) {
    const struct {
        int type;
        TSymbology symbology;
        std::string longest;  // (13n + 25), (11(n + 2) + 13), (7n + 8) modules
        std::string oneMore;
    } cases[] = {
        {btCODE39, TSymbology::Code39, std::string(31, 'W'), std::string(32, 'W')},
        {btCODE128, TSymbology::Code128, std::string(36, 'w'), std::string(37, 'w')},
        {bt2OF5, TSymbology::ITF, std::string(60, '7'), std::string(61, '7')},
    };
    for (const auto& c : cases) {
        std::string code = c.longest;
        platform::CBitmap image;
        DrawBarcode(image, code, c.type, 1, 60, 432, true, 0);
        ASSERT_FALSE(image.IsNull()) << c.type;
        EXPECT_LE(image.Width(), 432);
        const auto decoded = test::Decode(image, 10, c.symbology);
        EXPECT_TRUE(decoded.ok) << c.type;
        EXPECT_EQ(decoded.bytes, c.longest) << c.type;
        code = c.oneMore;
        platform::CBitmap refused(3, 3);
        DrawBarcode(refused, code, c.type, 1, 60, 432, true, 0);
        EXPECT_TRUE(refused.IsNull()) << c.type;
    }
}

TEST(BarcodeDrawTest, EAN13WidthLimit) {
    const struct {
        int maxWidth;
        bool drawn;
    } cases[] = {{208, true}, {209, true}, {207, false}, {0, true}};
    for (const auto& c : cases) {
        std::string code = "460700123456";
        platform::CBitmap image(5, 5);
        DrawBarcode(image, code, btEAN13, 2, 60, c.maxWidth, true, 0);
        EXPECT_EQ(!image.IsNull(), c.drawn) << c.maxWidth;
        if (c.drawn) {
            EXPECT_EQ(image.Width(), 208);
        }
    }
}

// Image heights of the linear symbols through the facade, X = 2: the text needs more than
// 10 dots and leaves bars of H - 5X (EAN-13) or H - 8X - 1 (the others); a height that
// leaves no bar is refused like one that does not fit.
TEST(BarcodeDrawTest, LinearHeights) {
    const struct {
        int type;
        int maxHeight;
        bool text;
        int height;     // 0: not drawn
    } cases[] = {{btCODE39, 10, true, 0},
                 {btCODE39, 0, false, 0},      {btCODE39, 1, false, 1},       {btCODE39, 77, true, 77},
                 {btCODE39, 17, true, 0},      {btCODE39, 18, true, 18},      {btCODE39, 11, true, 0},
                 {btCODE128, 17, true, 0},     {btCODE128, 18, true, 18},     {bt2OF5, 17, true, 0},
                 {bt2OF5, 18, true, 18},       {btEAN13, 11, true, 11},       {btEAN13, 11, false, 11}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " height " << c.maxHeight << " text " << c.text);
        std::string code = "12";
        platform::CBitmap image;
        DrawBarcode(image, code, c.type, 2, c.maxHeight, 0, c.text, 0);
        EXPECT_EQ(image.Height(), c.height);
    }
    for (bool text : {true, false}) {  // no height limit: 30 modules
        TCODE39 c39;
        c39.SetCode("AB");
        c39.SetModule(2);
        c39.SetShowText(text);
        EXPECT_TRUE(c39.Draw());
        EXPECT_EQ(c39.ImageHeight(), 30 * 2);
    }
    TEAN13 ean;  // with X = 3 the text leaves H - 15 dots of bars
    ean.SetModule(3);
    ean.SetMaxHeight(15);
    EXPECT_FALSE(ean.Draw());
    ean.SetMaxHeight(16);
    EXPECT_TRUE(ean.Draw());
    EXPECT_EQ(ean.ImageHeight(), 16);
}

// The human-readable line stamped from the character masks is dot for dot what the text
// drawing gives for the same cells over bars: overhangs, clipping at every edge and the
// white cells covering the characters before them included.
TEST(BarcodeDrawTest, TextCellsAreWhatTheTextDrawingGives) {
    const std::string chars = "0123456789AMWZ-.$/+% *a|";
    for (int cellHeight : {8, 16, 24, 48, 72, 144}) {
        std::vector<TTextCell> cells;  // overlapping cells, the first left of the image
        for (std::size_t i = 0; i < chars.size(); ++i)
            cells.push_back({static_cast<int>(i) * cellHeight / 2 - cellHeight / 3, chars[i]});
        const int width = static_cast<int>(chars.size()) * cellHeight / 2, height = 2 * cellHeight;
        for (int top : {-cellHeight / 2, height / 3, height - cellHeight / 2}) {
            SCOPED_TRACE(testing::Message() << "cell " << cellHeight << " top " << top);
            auto bars = [&] {
                platform::CBitmap image(width, height, platform::RGB(255, 255, 255));
                for (int y = 0; y < height; ++y)
                    for (int x = 0; x < width; ++x)
                        if ((x / 3) % 2) image.Row(y)[x] = 0xFF000000u;
                return image;
            };
            platform::CBitmap stamped = bars(), drawn = bars();
            DrawTextCells(stamped, cells, top, cellHeight);
            {
                platform::CDC dc(drawn);
                dc.SetAntialiasing(false);
                dc.SetTextColor(platform::RGB(0, 0, 0));
                dc.SetBkMode(platform::TRANSPARENT);
                const platform::CFont regular = platform::CFont::Create(cellHeight, platform::FW_NORMAL, false,
                                                                        platform::DEFAULT_CHARSET, "Arial");
                for (const TTextCell& cell : cells) {
                    // A cell of the regular face's width with the condensed character centred.
                    const std::string text(1, cell.c);
                    dc.SelectObject(regular);
                    const int w = dc.GetTextExtent(text).cx;
                    dc.SelectObject(BarcodeTextFont(cellHeight));
                    dc.FillSolidRect(platform::RECT{cell.x, top, cell.x + w, top + cellHeight},
                                     platform::RGB(255, 255, 255));
                    dc.TextOut(cell.x + (w - dc.GetTextExtent(text).cx) / 2, top, text);
                }
            }
            int differing = 0;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    differing += (stamped.Row(y)[x] & 0xFFFFFFu) != (drawn.Row(y)[x] & 0xFFFFFFu);
            EXPECT_EQ(differing, 0);
        }
    }
}

TEST(BarcodeDrawTest, RefusedDrawKeepsThePreviousImage) {
    TEAN13 ean;
    ean.SetModule(1);
    ASSERT_TRUE(ean.Draw());
    ean.SetMaxWidth(50);
    EXPECT_FALSE(ean.Draw());
    EXPECT_EQ(ean.ImageWidth(), 104);
}

// EAN-13 geometry: nine white modules on the left, the first bar at module 9, no right
// margin; bars H - 5X high with the text, and the digits' white cells shorten the data bars.
TEST(BarcodeDrawTest, EAN13Geometry) {
    TEAN13 ean;
    ean.SetCode("460700123456");
    ean.SetModule(3);
    ean.SetShowText(false);
    ASSERT_TRUE(ean.Draw());
    const auto& plain = ean.GetImage();
    ASSERT_EQ(plain.Width(), 312);
    ASSERT_EQ(plain.Height(), 90);
    for (int x = 0; x < 27; ++x) EXPECT_FALSE(test::IsBlack(plain, x, 0)) << x;
    EXPECT_TRUE(test::IsBlack(plain, 27, 0));
    EXPECT_TRUE(test::IsBlack(plain, 27, 89));
    EXPECT_TRUE(test::IsBlack(plain, 311, 0)) << "the end guard's last bar at the right edge";

    ean.SetShowText(true);
    ASSERT_TRUE(ean.Draw());
    const auto& image = ean.GetImage();
    const int barBottom = 90 - 5 * 3;  // bar height H - 5X
    EXPECT_TRUE(test::IsBlack(image, 27, barBottom - 1)) << "guard bar runs to the bar height";
    EXPECT_FALSE(test::IsBlack(image, 27, barBottom));
    // The digits are drawn in the band below the top of their cells.
    const int cellTop = 90 + 2 * 3 - 16 * 3;
    int blackInText = 0;
    for (int y = cellTop; y < 90; ++y)
        for (int x = 0; x < 312; ++x) blackInText += test::IsBlack(image, x, y) ? 1 : 0;
    EXPECT_GT(blackInText, 0);
    // Data bars stop at the top of the digit cells: the second digit's bars (modules 4 to 10
    // of the symbol) are black just above its cell and white on the cell's first row.
    int barsAbove = 0;
    for (int x = (4 + 8) * 3; x < (11 + 8) * 3; ++x) {
        barsAbove += test::IsBlack(image, x, cellTop - 1) ? 1 : 0;
        EXPECT_FALSE(test::IsBlack(image, x, cellTop)) << x;
    }
    EXPECT_GT(barsAbove, 0);
}

TEST(BarcodeDrawTest, HumanTextNeedsNoMoreThanTheSymbol) {
    // With the text on, the line sits inside the image and the symbol still decodes.
    std::string code = "CODE";
    platform::CBitmap with;
    platform::CBitmap without;
    DrawBarcode(with, code, btCODE39, 2, 100, 0, true, 0);
    DrawBarcode(without, code, btCODE39, 2, 100, 0, false, 0);
    ASSERT_FALSE(with.IsNull());
    ASSERT_FALSE(without.IsNull());
    EXPECT_EQ(with.Width(), without.Width());
    // The bottom rows show the text in one image, bars in the other.
    int differ = 0;
    for (int y = 100 - 16; y < 100; ++y)
        for (int x = 0; x < with.Width(); ++x)
            differ += test::IsBlack(with, x, y) != test::IsBlack(without, x, y) ? 1 : 0;
    EXPECT_GT(differ, 0);
}

TEST(BarcodeFacadeTest, UnknownTypeLeavesTargetAndCode) {
    std::string code = "12A4";
    platform::CBitmap image(7, 3);
    DrawBarcode(image, code, 7, 2, 0, 0, true, 0);
    EXPECT_EQ(code, "12A4");
    EXPECT_EQ(image.Width(), 7);
    EXPECT_EQ(image.Height(), 3);
    DrawBarcode(image, code, -1, 2, 0, 0, true, 0);
    EXPECT_EQ(image.Width(), 7);
}

TEST(BarcodeFacadeTest, WritesBackTheNormalisedCode) {
    const struct {
        int type;
        const char* code;
        const char* written;
    } cases[] = {{btEAN13, "12A4", "120400000000"},
                 {btEAN13, "4607001234562", "460700123456"},
                 {bt2OF5, "12-4", "1204"},
                 {btCODE39, "abc", "abc"},
                 {btCODE128, "\xC0z", "\xC0z"},
                 {btPDF417, "HELLO", "HELLO"}};
    for (const auto& c : cases) {
        std::string code = c.code;
        platform::CBitmap image;
        DrawBarcode(image, code, c.type, 2, 60, 0, true, 0);
        EXPECT_EQ(code, c.written) << c.type;
        EXPECT_FALSE(image.IsNull()) << c.type;
    }
}

TEST(BarcodeFacadeTest, NotDrawnGivesAnEmptyTarget) {
    std::string code = "HELLO";
    platform::CBitmap image(10, 10);
    DrawBarcode(image, code, btPDF417, 2, 0, 50, false, 1);  // far too narrow
    EXPECT_TRUE(image.IsNull());
    platform::CBitmap linear(10, 10);
    DrawBarcode(linear, code, btCODE128, 2, 10, 0, true, 0);  // height 10 with the text
    EXPECT_TRUE(linear.IsNull());
}

TEST(BarcodeFacadeTest, OptionsOfPdf417) {
    // Level from options div 256, applied only with the automatic bit off.
    std::string code = "HELLO";
    platform::CBitmap manual;
    DrawBarcode(manual, code, btPDF417, 1, 0, 0, false, 0 * 256);
    platform::CBitmap automatic;
    DrawBarcode(automatic, code, btPDF417, 1, 0, 0, false, 0 * 256 + 1);
    ASSERT_FALSE(manual.IsNull());
    ASSERT_FALSE(automatic.IsNull());
    // Level 0: 6 codewords in 3 rows of 2; the automatic level 2: 12 codewords in 6 rows of 2.
    EXPECT_EQ(manual.Height(), 12);
    EXPECT_EQ(automatic.Height(), 24);
    EXPECT_EQ(manual.Width(), 103);
    EXPECT_EQ(automatic.Width(), 103);
}

TEST(BarcodeFacadeTest, Pdf417Fits) {
    std::string code = "HELLO";
    EXPECT_TRUE(Pdf417Fits(code, 2, 0, 0, 1));
    // In a 240 x 32 field: 4 rows of 3 columns, 240 x 32 dots at module 2.
    EXPECT_TRUE(Pdf417Fits(code, 2, 32, 240, 1));
    EXPECT_FALSE(Pdf417Fits(code, 2, 31, 240, 1));  // taller than the field
    EXPECT_FALSE(Pdf417Fits(code, 2, 32, 239, 1));  // wider than the field
    std::string huge(4000, 'Q');
    EXPECT_FALSE(Pdf417Fits(huge, 1, 0, 0, 1));
    EXPECT_EQ(huge.size(), 4000u);
}

}  // namespace
}  // namespace etikon
