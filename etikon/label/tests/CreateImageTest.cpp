// The renderer: a label compared region by region (texts loosely, frames and barcodes
// exactly), rotation, dithering of grey levels, print-image handling and CheckBarcodeSize.
#include "Decode.h"
#include "Dither.h"
#include "TCreateLabel.h"
#include "TemplateWriter.h"
#include "TempFolder.h"

#include "barcode.h"

#include "platform/registry.h"
#include "platform/text.h"

#include <gtest/gtest.h>

using namespace etikon;
using etikon::test::TTempFolder;
using namespace platform::literals;

namespace {

// Most tests draw a label from end to end: Load writes a template to a temporary folder and reads
// it back, CreateImage draws it, and the dots of MonoImage are compared through Black, BlackBox
// and BlackCount. Positions are given in millimetres and checked in dots, 8 to the millimetre, so
// the usual 40 x 30 label is 320 x 240 dots. The Dither tests need no label and call DitherImage
// and GreyOf directly.
struct TBox {
    // The starting values lie beyond any dot of a label, so the first black dot sets all four
    // edges.
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // inclusive; right < 0 when empty
    bool Empty() const { return right < 0; }
};

class CreateImageTest : public ::testing::Test {
protected:
    // Loads a template of the given objects on a label of w x h millimetres after the trim.
    void Load(std::vector<TTemplateObject> objects, int w = 40, int h = 30,
              std::vector<TTemplateDescription::Picture> pictures = {}) {
        TTemplateDescription d;
        // The loader takes 3 mm off the stored size: 40 is written as 43 and comes back as 40,
        // which is 320 dots.
        d.widthMm = static_cast<std::uint16_t>(w + 3);
        d.heightMm = static_cast<std::uint16_t>(h + 3);
        d.objects = std::move(objects);
        d.pictures = std::move(pictures);
        // A failed ASSERT leaves only Load, not the test that called it, so the checks after the
        // call still run.
        ASSERT_TRUE(WriteTemplate(tmp / "L.lpr", d));
        ASSERT_EQ(label.LoadLabel(tmp / "L.lpr"), resOk);
    }
    bool Black(int x, int y) const { return label.MonoImage().Dot(x, y); }
    // Bounding box of the black dots inside r (dots).
    TBox BlackBox(platform::RECT r) const {
        // The region excludes its right and bottom edge while the box includes them: a black dot
        // in column 319 of a region ending at 320 gives right = 319.
        TBox b;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (Black(x, y)) {
                    b.left = std::min(b.left, x); b.right = std::max(b.right, x);
                    b.top = std::min(b.top, y); b.bottom = std::max(b.bottom, y);
                }
        return b;
    }
    int BlackCount() const {
        int n = 0;
        const TMonoImage& m = label.MonoImage();
        for (int y = 0; y < m.height; ++y)
            for (int x = 0; x < m.width; ++x) n += Black(x, y);
        return n;
    }
    static TTemplateObject Field(int kind, int left, int top, int width, int height) {
        // The class stays 0, a data field; tests of pictures and text blocks set cls themselves.
        TTemplateObject o;
        o.kind = static_cast<std::uint8_t>(kind);
        o.left = static_cast<std::int16_t>(left); o.top = static_cast<std::int16_t>(top);
        o.width = static_cast<std::int16_t>(width); o.height = static_cast<std::int16_t>(height);
        return o;
    }

    // Loads a label of one barcode object and sets the barcode text.
    void LoadBarcode(int type, int left, int top, int width, int height, int module, bool text,
                     const std::string& code) {
        auto bar = Field(kKindBarcode, left, top, width, height);
        // A barcode has no alignment, so the same byte carries its symbology.
        bar.align = static_cast<std::uint8_t>(type); bar.module = module; bar.showText = text;
        Load({bar});
        label.SetText(fkBarcode, code);
    }

    // Declared before the label, so the folder is removed only after the label is destroyed.
    TTempFolder tmp;
    TCreateLabel label{[] { return std::vector<std::string>{}; }};
};

TEST_F(CreateImageTest, NothingLoadedAnswers4AndChangesNothing) {
    EXPECT_EQ(label.CreateImage(), resNotLoaded);
    EXPECT_TRUE(label.WorkImage().IsNull());
    EXPECT_EQ(label.PrintImage(), resNoImage);
    // ShowImage answers before it makes a form, so this call cannot stop in the modal loop.
    EXPECT_EQ(label.ShowImage(), resNoImage);
}

TEST_F(CreateImageTest, TemplateWithoutObjectsGivesAWhiteLabel) {
    Load({}, 40, 10);
    ASSERT_EQ(label.CreateImage(), resOk);
    EXPECT_EQ(label.WorkImage().Width(), 320);
    EXPECT_EQ(label.WorkImage().Height(), 80);
    EXPECT_EQ(label.MonoImage().width, 320);
    EXPECT_EQ(label.MonoImage().height, 80);
    EXPECT_EQ(BlackCount(), 0);
}

TEST_F(CreateImageTest, FramesAreExact) {
    auto whole = Field(fkItemCode, 2, 3, 10, 5);       // rectangle around the field
    whole.frame = 1; whole.frameMode = 1;
    auto octagon = Field(fkShelfLife, 20, 3, 10, 5);   // octagon around the field
    octagon.frame = 1; octagon.frameMode = 1; octagon.frameShape = 1;
    // The number puts make the text "0"; the empty texts must come after them, or digits would
    // stand inside the frames.
    label.SetItemCode(0); label.SetShelfLife(0);
    label.SetText(fkItemCode, ""); label.SetText(fkShelfLife, "");
    Load({whole, octagon});
    ASSERT_EQ(label.CreateImage(), resOk);
    // Rectangle: one dot along the inside edge of (16, 24) - (96, 64).
    for (int x = 16; x < 96; ++x) { EXPECT_TRUE(Black(x, 24)); EXPECT_TRUE(Black(x, 63)); EXPECT_FALSE(Black(x, 64)); }
    for (int y = 24; y < 64; ++y) { EXPECT_TRUE(Black(16, y)); EXPECT_TRUE(Black(95, y)); EXPECT_FALSE(Black(96, y)); }
    // The dot diagonally inside the corner is white: the frame is one dot thick and not filled.
    EXPECT_FALSE(Black(17, 25));
    // Octagon on (160, 24) - (239, 63) after the dot taken off right and bottom.
    const int l = 160, t = 24, r = 239, b = 63;
    // Each corner is cut by two dots. At the top left the line runs from (162, 24) over (161, 25)
    // towards (160, 26), and the corner dot itself stays white.
    EXPECT_FALSE(Black(l, t));
    EXPECT_TRUE(Black(l + 1, t + 1));
    EXPECT_TRUE(Black(l + 2, t));
    EXPECT_TRUE(Black(r - 2, t));
    EXPECT_FALSE(Black(r, t));
    EXPECT_TRUE(Black(r, t + 2));
    EXPECT_TRUE(Black(r, b - 2));
    EXPECT_FALSE(Black(r, b));
    EXPECT_TRUE(Black(l + 2, b));
    EXPECT_TRUE(Black(l, (t + b) / 2));
    // Column 240 is where the octagon would end if the dot were not taken off.
    EXPECT_FALSE(Black(r + 1, (t + b) / 2));
    EXPECT_EQ(BlackBox({0, 0, 320, 240}).bottom, 63);
}

TEST_F(CreateImageTest, EmptyTextFramedAroundTheTextDrawsNothing) {
    auto o = Field(fkName, 5, 5, 20, 10);
    // Mode 1 frames the field even when its text is empty, as FramesAreExact shows; mode 0 takes
    // the frame's size from the text, so here there is nothing to surround.
    o.frame = 1; o.frameMode = 0;
    label.SetText(fkName, "");
    Load({o});
    ASSERT_EQ(label.CreateImage(), resOk);
    EXPECT_EQ(BlackCount(), 0);
}

TEST_F(CreateImageTest, InvisibleObjectsAreNotDrawn) {
    // Both objects cover the whole label, so a dot drawn by either would be counted.
    auto o = Field(fkItemCode, 0, 0, 40, 30);
    o.frame = 1; o.frameMode = 1; o.visible = 0;
    auto bar = Field(kKindBarcode, 0, 0, 40, 30);
    bar.visible = 0;
    Load({o, bar});
    ASSERT_EQ(label.CreateImage(), resOk);
    EXPECT_EQ(BlackCount(), 0);
}

TEST_F(CreateImageTest, TextAlignmentPlacesTheText) {
    // The number divided by 3 gives the row (top, middle, bottom) and the remainder the column in
    // the order left, right, centre. So 4 is row 1, column 1, middle right, and 8 is row 2, column
    // 2, bottom centre.
    struct Case { int align; const char* where; };
    for (const Case c : {Case{0, "top left"}, Case{4, "middle right"}, Case{8, "bottom centre"}}) {
        SCOPED_TRACE(c.where);
        auto o = Field(fkItemCode, 5, 5, 30, 20);  // dots 40..280 x 40..200
        o.align = static_cast<std::uint8_t>(c.align);
        o.points = 12;
        Load({o});
        label.SetItemCode(8888);
        ASSERT_EQ(label.CreateImage(), resOk);
        const TBox b = BlackBox({0, 0, 320, 240});
        ASSERT_FALSE(b.Empty());
        // Wherever it is aligned, the text must stay inside its field.
        EXPECT_GE(b.left, 40); EXPECT_LT(b.right, 280); EXPECT_GE(b.top, 40); EXPECT_LT(b.bottom, 200);
        const int cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2;
        // The limits are loose because the exact dots depend on the font: 4 or 8 dots at the
        // sides, but 12 at top and bottom, where a line of text has room above and below its
        // digits. The field's centre is (160, 120).
        switch (c.align) {
        case 0: EXPECT_LT(b.left, 44); EXPECT_LT(b.top, 52); break;
        case 4: EXPECT_GT(b.right, 272); EXPECT_NEAR(cy, 120, 6); break;
        case 8: EXPECT_NEAR(cx, 160, 6); EXPECT_GT(b.bottom, 188); break;
        }
    }
}

// The rule of middle and bottom: the free height of the field (its height less the block's n
// lines of the first line's height) goes half above the block or all above it, so that a
// bottom-aligned block ends at the field's bottom. (The remainder of the field height by the
// block's height would put one line of a 160-dot field near its top.)
TEST_F(CreateImageTest, TextBlockBottomAndMiddleUseTheFreeHeight) {
    struct Case {
        int heightMm;
        std::vector<std::string> lines;
        int align;
    };
    const Case cases[] = {
        {25, {"0000", "1111"}, 0}, {25, {"0000", "1111"}, 3}, {25, {"0000", "1111"}, 6},
        {20, {"0000"}, 3}, {20, {"0000"}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.heightMm << " mm, " << c.lines.size() << " lines, alignment " << c.align);
        TTemplateObject block = Field(kKindTextBlock, 0, 0, 40, c.heightMm);
        block.cls = ocTextBlock;
        block.align = static_cast<std::uint8_t>(c.align);
        block.lines = c.lines;
        Load({block});
        ASSERT_EQ(label.CreateImage(), resOk);
        const int height = c.heightMm * 8;
        const TBox b = BlackBox({0, 0, 320, 240});
        ASSERT_FALSE(b.Empty());
        if (c.align == 0) { EXPECT_LT(b.top, 12); }
        if (c.align == 3) { EXPECT_NEAR((b.top + b.bottom) / 2, height / 2, 8); }
        if (c.align == 6) { EXPECT_GT(b.bottom, height - 15); EXPECT_LT(b.bottom, height); }
    }
}

TEST_F(CreateImageTest, WeightTextFollowsTheWeightMarkAtDrawing) {
    Load({Field(fkWeight, 0, 0, 30, 10)});
    label.SetWeight(3);
    // Put after the weight and still obeyed, since the text is built in CreateImage. Without the
    // mark the weight is a count of pieces; with it, kilograms with three decimals.
    label.SetWeightMark(false);
    ASSERT_EQ(label.CreateImage(), resOk);
    EXPECT_EQ(label.FieldText(fkWeight), std::string("3 шт"_cp1251));
    label.SetWeight(1.25);
    label.SetWeightMark(true);
    ASSERT_EQ(label.CreateImage(), resOk);
    EXPECT_EQ(label.FieldText(fkWeight), std::string("1.250 кг"_cp1251));
}

TEST_F(CreateImageTest, BarcodeIsTheFacadesSymbolCentredAndDecodes) {
    LoadBarcode(btEAN13, 2, 2, 36, 20, 2, true, "4607001234562");
    ASSERT_EQ(label.CreateImage(), resOk);
    // The check digit is dropped from the stored text and worked out again for the symbol: 13 + 3
    // * 25 = 88, and 2 more make 90. The decoder therefore reads thirteen digits below, ending in
    // 2.
    EXPECT_EQ(label.FieldText(fkBarcode), "460700123456");  // normalised by the encoder

    std::string code = "460700123456";
    platform::CBitmap symbol;
    // The same symbol is drawn alone, with the field's 20 x 36 mm given as a height of 160 and a
    // width of 288 dots.
    DrawBarcode(symbol, code, btEAN13, 2, 160, 288, true, 0);
    ASSERT_FALSE(symbol.IsNull());
    // The field starts at dot 16; a symbol 208 dots wide begins at 16 + (288 - 208) / 2 = 56.
    const int x0 = 16 + (288 - symbol.Width()) / 2, y0 = 16 + (160 - symbol.Height()) / 2;
    // Missing and surplus black dots both count. The mask takes the top byte off the pixel, which
    // is no part of its colour.
    int mismatches = 0;
    for (int y = 0; y < symbol.Height(); ++y)
        for (int x = 0; x < symbol.Width(); ++x)
            mismatches += ((symbol.GetPixel(x, y) & 0xFFFFFF) == 0) != Black(x0 + x, y0 + y);
    EXPECT_EQ(mismatches, 0);
    EXPECT_TRUE(BlackBox({0, 0, 320, y0}).Empty());
    const TMonoImage& m = label.MonoImage();
    EXPECT_EQ(test::DecodeDots(m.width, m.height, [&](int x, int y) { return m.Dot(x, y); }), "4607001234562");
}

TEST_F(CreateImageTest, BarcodeThatDoesNotFitLeavesItsFieldWhiteAndAnswers2) {
    auto bar = Field(kKindBarcode, 0, 0, 20, 20);  // 160 dots: EAN-13 at module 2 needs 208
    bar.align = btEAN13; bar.module = 2;
    auto frame = Field(fkItemCode, 25, 0, 10, 10);
    frame.frame = 1; frame.frameMode = 1;
    Load({bar, frame});
    // The answer reports the barcode, but drawing goes on with the other objects.
    EXPECT_EQ(label.CreateImage(), resBarcodeNotDrawn);
    // No part of a symbol may remain, as half a barcode could be taken for a whole one.
    EXPECT_TRUE(BlackBox({0, 0, 160, 160}).Empty());
    EXPECT_FALSE(BlackBox({200, 0, 280, 80}).Empty());  // the rest is drawn
    // The print image is still made, unlike after the failed call in
    // RotateOfAnotherTypeFailsAndLeavesNothingToPrint.
    EXPECT_FALSE(label.MonoImage().Empty());
}

// A field 0 mm wide sets no width limit: the symbol is centred on the field's left edge. A
// field too low to leave any bar under the human-readable line is a barcode not drawn.
TEST_F(CreateImageTest, BarcodeOfAZeroWidthOrTooLowField) {
    LoadBarcode(btEAN13, 20, 2, 0, 20, 1, false, "460700123456");
    ASSERT_EQ(label.CreateImage(), resOk);
    // 104 dots wide, centred on x = 160: the first bar at module 9 is at 160 - 52 + 9.
    const TBox box = BlackBox({0, 0, 320, 240});
    // The symbol is 9 white modules and the 95 modules of EAN-13, 104 together. At one dot each
    // the first bar stands at 117 and the last one ends at the symbol's right edge, 211.
    EXPECT_EQ(box.left, 160 - 52 + 9);
    EXPECT_EQ(box.right, 160 + 52 - 1);
    EXPECT_EQ(box.top, 16);
    // Without a text line the bars take the full 20 mm, rows 16 to 175.
    EXPECT_EQ(box.bottom, 16 + 160 - 1);

    LoadBarcode(btCODE39, 0, 0, 38, 3, 3, true, "AB");  // 24 dots; Code 39 text at X = 3 takes 25
    EXPECT_EQ(label.CreateImage(), resBarcodeNotDrawn);
    // The label drawn just before is gone too: a new load and drawing start from white.
    EXPECT_EQ(BlackCount(), 0);
    // The same field without the text line leaves all 24 dots to the bars, so it was the text that
    // made the call above fail.
    LoadBarcode(btCODE39, 0, 0, 38, 3, 3, false, "AB");
    EXPECT_EQ(label.CreateImage(), resOk);
    EXPECT_GT(BlackCount(), 0);
}

TEST_F(CreateImageTest, Pdf417OfTheSaleDecodesAndCheckBarcodeSizeTellsTheFit) {
    auto bar = Field(kKindBarcode, 1, 1, 38, 28);
    // For PDF417 this byte is the error-correction level, not a frame mode.
    bar.align = btPDF417; bar.module = 2; bar.frameMode = 2;
    Load({bar});
    const std::string sale = "1;460700123456;0.512;450.00;230.40";
    label.SetText(fkBarcode, sale);
    // Asked before CreateImage: the check needs only the template and the text, not a drawn label.
    EXPECT_TRUE(label.CheckBarcodeSize());
    ASSERT_EQ(label.CreateImage(), resOk);
    const TMonoImage& m = label.MonoImage();
    // Compared with the field's text and not with the sale string, since the encoder may rewrite
    // the text, as it does for EAN-13. The decoder answers in UTF-8 while field texts are in code
    // page 1251.
    EXPECT_EQ(test::DecodeDots(m.width, m.height, [&](int x, int y) { return m.Dot(x, y); }, ZXing::BarcodeFormat::PDF417),
              platform::Cp1251ToUtf8(label.FieldText(fkBarcode)));
    // 600 digits need more room than the field's 304 x 224 dots.
    label.SetText(fkBarcode, std::string(600, '7'));
    EXPECT_FALSE(label.CheckBarcodeSize());
}

TEST_F(CreateImageTest, CheckBarcodeSizeWithoutPdf417) {
    EXPECT_FALSE(label.CheckBarcodeSize());  // nothing loaded
    auto bar = Field(kKindBarcode, 0, 0, 5, 5);
    bar.align = btEAN13;
    Load({bar});
    label.SetText(fkBarcode, std::string(500, '1'));
    // Only PDF417 is measured. Any other symbology, or a label without a barcode, answers true, so
    // true does not promise that CreateImage can draw the symbol.
    EXPECT_TRUE(label.CheckBarcodeSize());
    Load({Field(fkName, 0, 0, 5, 5)});
    EXPECT_TRUE(label.CheckBarcodeSize());
}

TEST_F(CreateImageTest, RotateTurnsTheLabelAndIsReadAtEveryCall) {
    auto corner = Field(fkItemCode, 0, 0, 2, 2);  // a 16-dot frame at the top-left corner
    corner.frame = 1; corner.frameMode = 1;
    label.SetText(fkItemCode, "");
    Load({corner}, 40, 10);
    ASSERT_TRUE(platform::RegSetDword(platform::HKEY_CURRENT_USER, "\\Software\\Korvent\\Etikon", "Rotate", 1));
    ASSERT_EQ(label.CreateImage(), resOk);
    EXPECT_TRUE(label.RotateLabel());
    // The half turn takes (x, y) to (319 - x, 79 - y): the frame's corner (0, 0) comes to (319,
    // 79) and its opposite corner (15, 15) to (304, 64).
    EXPECT_TRUE(Black(319, 79));
    EXPECT_TRUE(Black(304, 64));
    EXPECT_FALSE(Black(0, 0));
    EXPECT_EQ(BlackBox({0, 0, 320, 80}).left, 304);
    // No new load in between: the second drawing must start from the template again and not from
    // the turned image.
    ASSERT_TRUE(platform::RegSetDword(platform::HKEY_CURRENT_USER, "\\Software\\Korvent\\Etikon", "Rotate", 0));
    ASSERT_EQ(label.CreateImage(), resOk);
    EXPECT_FALSE(label.RotateLabel());
    EXPECT_TRUE(Black(0, 0));
    EXPECT_FALSE(Black(319, 79));
}

TEST_F(CreateImageTest, RotateOfAnotherTypeFailsAndLeavesNothingToPrint) {
    Load({}, 10, 10);
    // A good drawing comes first, so that there is a print image to lose.
    ASSERT_EQ(label.CreateImage(), resOk);
    // The text "1" is not taken for the number 1; a value of the wrong type is an error, not a
    // default.
    ASSERT_TRUE(platform::RegSetString(platform::HKEY_CURRENT_USER, "\\Software\\Korvent\\Etikon", "Rotate", "1"));
    EXPECT_EQ(label.CreateImage(), resFailed);
    // Not the resNoImage of a label that was never drawn: here a drawing was tried and failed.
    EXPECT_EQ(label.PrintImage(), resFailed);  // the older print image is gone
}

TEST_F(CreateImageTest, LoadLabelEmptiesTheDrawnLabel) {
    Load({}, 10, 10);
    ASSERT_EQ(label.CreateImage(), resOk);
    // Even the same file empties the image, so each load needs a new CreateImage before printing.
    ASSERT_EQ(label.LoadLabel(tmp / "L.lpr"), resOk);
    EXPECT_EQ(label.PrintImage(), resNoImage);
}

// Dithering on a hand-made image: single dots and the share of black in grey areas.
platform::CBitmap Grey(int w, int h, int g) {
    return platform::CBitmap(w, h, platform::RGB(static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(g),
                                                 static_cast<std::uint8_t>(g)));
}

TEST(Dither, ThresholdOfALoneDot) {
    // 127 is the last black value and 128 the first white one. A single dot has no neighbours, so
    // no error can blur the limit.
    for (auto [g, black] : {std::pair{128, false}, std::pair{127, true}, std::pair{0, true}, std::pair{255, false}}) {
        platform::CBitmap image = Grey(1, 1, g);
        const TMonoImage m = DitherImage(image);
        EXPECT_EQ(m.Dot(0, 0), black) << g;
        // DitherImage also rewrites the bitmap it is given, leaving pure black or white in it.
        EXPECT_EQ(image.GetPixel(0, 0) & 0xFFFFFF, black ? 0u : 0xFFFFFFu);
    }
}

TEST(Dither, GreyOfColours) {
    EXPECT_EQ(GreyOf(0xFFFF0000u), 75);   // red
    EXPECT_EQ(GreyOf(0xFF00FF00u), 150);  // green
    EXPECT_EQ(GreyOf(0xFF0000FFu), 28);   // blue
    // The three single results add up to 253, so rounding each channel before adding would turn
    // white into 253 and fail here.
    EXPECT_EQ(GreyOf(0xFFFFFFFFu), 255);
}

TEST(Dither, GreyAreasKeepTheirShareOfBlack) {
    for (int g : {32, 64, 128, 192, 224}) {
        platform::CBitmap image = Grey(200, 100, g);
        const TMonoImage m = DitherImage(image);
        int black = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x) black += m.Dot(x, y);
        // At grey 64 the share is 191 / 255 = 0.749, about 14980 of the 20000 dots; the tolerance
        // is 600 dots.
        EXPECT_NEAR(black / 20000.0, (255 - g) / 255.0, 0.03) << g;
    }
}

TEST(Dither, ErrorFlowsUpwardsFromTheBottomRow) {
    // Two rows of grey 100: the bottom row is visited first, so its first dot is black and
    // the error it leaves makes the dot above it white.
    platform::CBitmap image = Grey(1, 2, 100);
    const TMonoImage m = DitherImage(image);
    EXPECT_TRUE(m.Dot(0, 1));
    EXPECT_FALSE(m.Dot(0, 0));  // 100 + (100 * 5 / 16 = 31) = 131: white
}

// A left-to-right gradient (grey 17 x per column, every row alike), 16 by 6 dots, dot for
// dot: a different share for any neighbour, shares rounded down instead of toward zero, the
// rows visited top first or the diagonal shares swapped each change this picture ('#' black).
TEST(Dither, AGradientDiffusesItsErrorByTheFourShares) {
    const int w = 16, h = 6;
    platform::CBitmap image(w, h, platform::RGB(255, 255, 255));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const auto g = static_cast<std::uint8_t>(x * 255 / (w - 1));
            image.SetPixel(x, y, platform::RGB(g, g, g));
        }
    // Listed top row first, though the bottom row is worked first. There column 5 reaches 85 + 42
    // = 127 and is black; it hands 7/16 of that, 55, to column 6, where 102 + 55 = 157 is white.
    // The error of -98 passes on -42, which makes column 7 black again at 77.
    const char* const expected[h] = {
        "#####.#.#.......",
        "####.##.##.#....",
        "###.##.#....#...",
        "#####.#.#.#.....",
        "####.##.#..#....",
        "######.#.#......",
    };
    const TMonoImage m = DitherImage(image);
    for (int y = 0; y < h; ++y) {
        std::string row;
        for (int x = 0; x < w; ++x) row += m.Dot(x, y) ? '#' : '.';
        EXPECT_EQ(row, expected[y]) << "row " << y;
    }
}

TEST_F(CreateImageTest, PicturesStretchOrKeepTheirSize) {
    platform::CBitmap black(8, 4, platform::RGB(0, 0, 0));
    // Saved beside the template only to get the bytes of a real bitmap file; Load hands them to
    // WriteTemplate, which puts them into the template's own folder.
    ASSERT_TRUE(black.SaveBmp(tmp / "pic.bmp"));
    std::string bmp;
    { std::ifstream f(tmp / "pic.bmp", std::ios::binary); bmp.assign(std::istreambuf_iterator<char>(f), {}); }
    TTemplateObject own = Field(kKindPicture, 1, 1, 5, 5);
    // The text must equal the name in the picture list, as that is how the object finds its file.
    own.cls = ocPicture; own.text = "pic.bmp";
    TTemplateObject stretched = Field(kKindPicture, 10, 1, 5, 5);
    stretched.cls = ocPicture; stretched.text = "pic.bmp"; stretched.stretch = true;
    Load({own, stretched}, 40, 10, {{"pic.bmp", bmp}});
    ASSERT_EQ(label.CreateImage(), resOk);
    // Unstretched, the 8 x 4 bitmap keeps its dots from (8, 8) on and does not fill the 40-dot
    // field.
    const TBox a = BlackBox({0, 0, 79, 80});
    EXPECT_EQ(a.left, 8); EXPECT_EQ(a.top, 8); EXPECT_EQ(a.right, 15); EXPECT_EQ(a.bottom, 11);
    const TBox b = BlackBox({80, 0, 320, 80});
    // Stretched, it fills all 5 x 5 mm, 40 dots each way, and loses its proportions.
    EXPECT_EQ(b.left, 80); EXPECT_EQ(b.top, 8); EXPECT_EQ(b.right, 119); EXPECT_EQ(b.bottom, 47);
}

}  // namespace
