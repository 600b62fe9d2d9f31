// The customer display inside an initialised dispatcher: the choice of customer window or
// line display by the screen, the layout, the texts of the four boxes and when they become
// "---", the indicators, the metrological line, the self-test pattern, the painted picture
// checked region by region, incremental painting and the signal colours of a failed layout.
#include <gtest/gtest.h>

#include <string>

#include "SimulatedLineDisplay.h"
#include "disp_display_fixture.h"
#include "dispatcher/CLineDisplay.h"
#include "platform/text.h"
#include "platform/window.h"

using namespace dispatcher;
using platform::COLORREF;
using platform::RECT;

namespace {

// Greys, black and white have equal red, green and blue bytes, so these constants read the same in
// either byte order. The lamp colours further down are built with RGB() because their channels
// differ.
constexpr COLORREF kDarkBackground = 0x202020;
constexpr COLORREF kDarkBox = 0x000000;
constexpr COLORREF kDarkText = 0xFFFFFF;

// Display texts are UTF-16 while the expected literals are UTF-8. The route through code page 1251
// keeps Cyrillic and Latin text intact, but a character outside that page could not be compared
// this way.
std::string Utf8(const std::u16string& text) { return platform::Cp1251ToUtf8(platform::Utf16ToCp1251(text)); }

// Edges may touch: a rectangle counts as inside itself.
bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

// The bounding box of the pixels of `colour` inside `area` (empty when there are none).
RECT PixelsOf(const platform::CBitmap& picture, const RECT& area, COLORREF colour) {
    // The box starts inside out, with left at the area's right edge and right at its left edge, so
    // the first matching pixel sets all four sides through min and max.
    RECT box{area.right, area.bottom, area.left, area.top};
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (picture.GetPixel(x, y) == colour) {
                // Right and bottom are exclusive, hence the + 1: a single match at (5, 7) gives
                // {5, 7, 6, 8}, which is one pixel wide and high. The comparison is exact, so
                // blended pixels at the edge of a glyph do not count.
                box.left = std::min<int>(box.left, x);
                box.top = std::min<int>(box.top, y);
                box.right = std::max<int>(box.right, x + 1);
                box.bottom = std::max<int>(box.bottom, y + 1);
            }
    // Without a match the box is still inside out. The empty rectangle returned instead has width
    // 0, which callers test with ASSERT_GT or EXPECT_GT on Width().
    if (box.left >= box.right) return RECT{};
    return box;
}

}  // namespace

// ---- customer window or line display ----

TEST_F(DispDisplayRootTest, TheScreenChoosesCustomerWindowOrLineDisplay) {
    struct Case {
        int width, height;
        bool lineDisplay;
        int byerLeft, byerTop;  // where the customer window goes
    };
    // Only the 4:3 screen gets the line display; 5:4, 16:9 and portrait get a customer window. On
    // the landscape screens its left edge equals height * 4 / 3 cut to an integer: 1080 gives
    // 1440, and 1024 gives 1365, which lies beyond that screen's own right edge at 1280. On the
    // portrait screen it starts at half the height, 1024 / 2 = 512.
    const Case cases[] = {
            {1024, 768, true, 0, 0},
            {1280, 1024, false, 1365, 0},
            {1920, 1080, false, 1440, 0},
            {768, 1024, false, 0, 512},
    };
    for (const Case& c : cases) {
        // The monitor must be set before the dispatcher is created and initialised, since the
        // choice under test is made from the screen found then.
        platform::testing::SetMonitors({RECT{0, 0, c.width, c.height}});
        CDispatcher dispatcher;
        ASSERT_EQ(dispatcher.Create(nullptr), 1);
        DispatcherControl init{kControlInit};
        // DispatcherSet names no dispatcher object, so the one created in this pass has to be the
        // only one running.
        ASSERT_EQ(DispatcherSet(kTypeDispatcherControl, sizeof init, &init), kResultOk);
        platform::testing::WaitIdle(2000);
        CByerDisplay& display = *dispatcher.m_pDisplay;
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_EQ(display.LineDisplay() != nullptr, c.lineDisplay);
        // Together with the check above this proves that exactly one of the two outputs exists,
        // never both and never neither.
        EXPECT_EQ(display.ByerWindow() == nullptr, c.lineDisplay);
        if (!c.lineDisplay) {
            RECT placed;
            ASSERT_TRUE(platform::GetWindowRect(display.ByerWindow(), &placed));
            EXPECT_EQ(placed.left, c.byerLeft);
            EXPECT_EQ(placed.top, c.byerTop);
            EXPECT_EQ(placed.Width(), dispatcher.m_settings.windowWidth);
            EXPECT_EQ(placed.Height(), dispatcher.m_settings.windowHeight);
        }
        // Stopping here leaves the next pass free to create its own dispatcher under another
        // screen size.
        dispatcher.Stop();
    }
}

TEST_F(DispDisplayTest, HidingAndShowingTheDisplayTakesBothWindows) {
    Start();
    const platform::HWND byer = Display().ByerWindow();
    ASSERT_NE(byer, nullptr);
    EXPECT_TRUE(platform::IsWindowVisible(dispatcher_.Window()));
    EXPECT_TRUE(platform::IsWindowVisible(byer));
    // The order matters: both windows start visible, so hiding comes first to prove a change, and
    // showing comes last so that the pictures compared after the loop come from visible windows.
    for (std::uint32_t command : {kControlHideDisplay, kControlShowDisplay}) {
        DispatcherControl control{command};
        ASSERT_EQ(DispatcherSet(kTypeDispatcherControl, sizeof control, &control), kResultOk);
        platform::testing::WaitIdle(2000);
        const bool shown = command == kControlShowDisplay;
        EXPECT_EQ(platform::IsWindowVisible(dispatcher_.Window()) != 0, shown);
        EXPECT_EQ(platform::IsWindowVisible(byer) != 0, shown);
    }
    // Shown again, the customer window holds the whole picture.
    EXPECT_EQ(platform::testing::GrabWindow(byer).EncodePng(),
              platform::testing::GrabWindow(dispatcher_.Window()).EncodePng());
}

// ---- layout ----

TEST_F(DispDisplayTest, LayoutFillsTheWindowWidthWithFourBoxesAndTwoGroupsOfIndicators) {
    Start();
    const CByerDisplay& d = Display();
    const int W = dispatcher_.m_settings.windowWidth;
    // Pins the default width first, so that a changed default fails here and not in the geometry
    // below.
    ASSERT_EQ(W, 1440);
    // A quarter of the gap is the margin used throughout the layout: above the boxes, at both
    // sides of a value and between neighbouring indicators.
    const int m = d.Gap() / 4;

    // Boxes side by side from 0 to W: tare, weight, price, cost.
    EXPECT_EQ(d.BoxRect(kBoxTare).left, 0);
    // Neighbouring boxes share an edge, so with the first at 0 and the last ending at W there is
    // neither a gap nor an overlap.
    EXPECT_EQ(d.BoxRect(kBoxTare).right, d.BoxRect(kBoxWeight).left);
    EXPECT_EQ(d.BoxRect(kBoxWeight).right, d.BoxRect(kBoxPrice).left);
    EXPECT_EQ(d.BoxRect(kBoxPrice).right, d.BoxRect(kBoxCost).left);
    EXPECT_EQ(d.BoxRect(kBoxCost).right, W);
    EXPECT_GE(d.ValueSize(), 16);
    EXPECT_GE(d.CaptionSize(), 16);
    for (int box = 0; box < kBoxCount; ++box) {
        const RECT& b = d.BoxRect(box);
        const RECT& v = d.ValueRect(box);
        EXPECT_EQ(b.top, m);
        // From these equations the value rectangle is exactly ValueSize() high: the box ends at m
        // + caption + value and the value starts at m + caption.
        EXPECT_EQ(b.Height(), d.CaptionSize() + d.ValueSize());
        EXPECT_EQ(v.left, b.left + m);
        EXPECT_EQ(v.right, b.right - m);
        EXPECT_EQ(v.top, m + d.CaptionSize());
        EXPECT_EQ(v.bottom, b.bottom);
    }
    // The strip under the boxes, 34 high, and the window as high as the boxes and the strip.
    const RECT& strip = d.IndicatorStrip();
    EXPECT_EQ(strip.top, d.BoxRect(kBoxTare).bottom);
    EXPECT_EQ(strip.Height(), 34);
    // The height is a result of the layout, written back to the settings: m + CaptionSize() +
    // ValueSize() + 34. A test that changes the width must therefore read the height again.
    EXPECT_EQ(dispatcher_.m_settings.windowHeight, strip.bottom);
    RECT window;
    ASSERT_TRUE(platform::GetWindowRect(dispatcher_.Window(), &window));
    EXPECT_EQ(window.Width(), W);
    EXPECT_EQ(window.Height(), strip.bottom);

    // Eight squares in the strip, four centred under the tare value, four under the weight.
    for (int group = 0; group < 2; ++group) {
        const RECT& value = d.ValueRect(group == 0 ? kBoxTare : kBoxWeight);
        const RECT& first = d.IndicatorRect(group * 4);
        const RECT& last = d.IndicatorRect(group * 4 + 3);
        // Compares the free space left of the first square with that right of the last one.
        // Integer division can leave an odd pixel on one side, hence the tolerance of 1.
        EXPECT_LE(std::abs((first.left - value.left) - (value.right - last.right)), 1) << group;
        for (int k = 0; k < 4; ++k) {
            const RECT& r = d.IndicatorRect(group * 4 + k);
            EXPECT_EQ(r.Width(), r.Height());
            EXPECT_LE(r.Width(), 34);
            EXPECT_TRUE(Inside(r, strip));
            // The first square of a group has no left neighbour to measure from; the distance
            // between the two groups is not a margin.
            if (k > 0) {
                EXPECT_EQ(r.left - d.IndicatorRect(group * 4 + k - 1).right, m);
            }
        }
    }
    // The metrological line under the price and cost values, the emblem at its end.
    const RECT& line = d.BottomRect(0);
    // The line may be narrower than the two value rectangles together, so these are bounds and not
    // equalities. Only the emblem is tied exactly to the line's right end.
    EXPECT_GE(line.left, d.ValueRect(kBoxPrice).left);
    EXPECT_LE(line.right, d.ValueRect(kBoxCost).right);
    EXPECT_TRUE(Inside(line, strip));
    EXPECT_EQ(d.EmblemRect().right, line.right);
    EXPECT_EQ(d.EmblemRect().Height(), d.BottomSize());
}

TEST_F(DispDisplayTest, ChangedSettingsLayTheDisplayOutAgain) {
    Start();
    // Copied as a number before the width changes, because the display object itself is laid out
    // anew by the refresh.
    const int wideValue = Display().ValueSize();
    dispatcher_.m_settings.windowWidth = 720;
    RefreshAndPaint();
    EXPECT_LT(Display().ValueSize(), wideValue);
    EXPECT_EQ(Display().BoxRect(kBoxCost).right, 720);
    RECT window;
    ASSERT_TRUE(platform::GetWindowRect(dispatcher_.Window(), &window));
    EXPECT_EQ(window.Width(), 720);
    // The window must take over the height the new layout has computed, not keep the one it had at
    // the old width.
    EXPECT_EQ(window.Height(), dispatcher_.m_settings.windowHeight);
}

// The weight decimals and the separators come with the texts, not the settings: the value
// boxes are measured for them, so new texts lay the display out again too.
TEST_F(DispDisplayTest, ChangedTextsLayTheDisplayOutAgain) {
    Start();
    dispatcher_.m_texts.weightDecimals = 0;
    // The narrower width forces a layout with zero decimals. Below, the width stays as it is, so
    // the wider tare box can only come from the changed texts.
    dispatcher_.m_settings.windowWidth -= 40;  // laid out for whole kilograms
    RefreshAndPaint();
    const int narrowTare = Display().BoxRect(kBoxTare).Width();

    dispatcher_.m_texts.weightDecimals = 3;
    Weigh(12.345, 99.9);
    dispatcher_.m_state.tare = 1.234;
    RefreshAndPaint();
    EXPECT_GT(Display().BoxRect(kBoxTare).Width(), narrowTare);
    EXPECT_EQ(Utf8(Display().Value(kBoxWeight)), "12.345");
    EXPECT_EQ(Utf8(Display().Value(kBoxTare)), "1.234");
    // 12.345 * 99.9 = 1233.2655, shown with two price decimals as 1233.27.
    EXPECT_EQ(Utf8(Display().Value(kBoxCost)), "1233.27");
    // Had the boxes kept their size for whole kilograms, the longer texts might no longer fit, and
    // a text wider than its box turns into dashes.
    EXPECT_FALSE(Display().ShowsDash());
}

// ---- captions, values and "---" ----

TEST_F(DispDisplayTest, CaptionsForWeightAndPieceGoods) {
    Start();
    dispatcher_.m_state.tare = 0.1;
    RefreshAndPaint();
    EXPECT_EQ(Utf8(Display().Caption(kBoxWeight)), "МАССА, кг");
    EXPECT_EQ(Utf8(Display().Caption(kBoxPrice)), "ЦЕНА, руб/кг");
    EXPECT_EQ(Utf8(Display().Caption(kBoxCost)), "СТОИМОСТЬ, руб");
    EXPECT_EQ(Utf8(Display().Caption(kBoxTare)), "ТАРА, кг");

    // Unit 1 prices per 100 g, currency 1 is the euro and language 1 is English; all three meet in
    // the single price caption.
    dispatcher_.m_goods.unit = 1;
    dispatcher_.m_settings.currency = 1;
    dispatcher_.m_settings.language = 1;
    RefreshAndPaint();
    EXPECT_EQ(Utf8(Display().Caption(kBoxPrice)), "PRICE, euro/100g");

    // For piece goods the price caption names pieces although unit is still 1, and the tare
    // caption disappears. The currency stays at 1, so "euro" appears inside the Russian caption as
    // well.
    dispatcher_.m_goods.pieceGoods = 1;
    dispatcher_.m_settings.language = 0;
    RefreshAndPaint();
    EXPECT_EQ(Utf8(Display().Caption(kBoxWeight)), "КОЛИЧЕСТВО, шт");
    EXPECT_EQ(Utf8(Display().Caption(kBoxPrice)), "ЦЕНА, euro/шт");
    EXPECT_EQ(Utf8(Display().Caption(kBoxTare)), "");
}

TEST_F(DispDisplayTest, ValueTextsAndWhenTheyBecomeDashes) {
    Start();
    // Each row holds every input that decides a text, followed by the four expected texts. Tare is
    // the only one that goes empty instead of showing dashes.
    struct Case {
        const char* name;
        double weight, price, tare, min;
        std::uint32_t status, kvState, piece, quantity, priceDecimals, separator;
        const char *weightText, *priceText, *costText, *tareText;
    };
    // The status rows show what the cost needs: 0x01 for stable and 0x04 for cost allowed, so 0x05
    // passes and either bit alone gives dashes. Then 1.234 * 99.90 = 123.2766 reads 123.28. A
    // weight below the minimum, or a zero weight even with minimum 0, also dashes the cost. Piece
    // goods ignore all of this: status 0 and weight 0 still give 3 * 10.00 = 30.00.
    const Case cases[] = {
            {"stable, cost allowed", 1.234, 99.90, 0.1, 0.04, 0x05, 0, 0, 0, 2, 1, "1,234", "99,90", "123,28", "0,100"},
            {"cost bit missing", 1.234, 99.90, 0.1, 0.04, 0x01, 0, 0, 0, 2, 0, "1.234", "99.90", "---", "0.100"},
            {"not stable", 1.234, 99.90, 0.1, 0.04, 0x04, 0, 0, 0, 2, 0, "1.234", "99.90", "---", "0.100"},
            {"below Min", 0.010, 99.90, 0.1, 0.04, 0x05, 0, 0, 0, 2, 0, "0.010", "99.90", "---", "0.100"},
            {"zero weight", 0.0, 99.90, 0.1, 0.0, 0x05, 0, 0, 0, 2, 0, "0.000", "99.90", "---", "0.100"},
            {"blocking bit 0x20", 1.0, 10.0, 0.1, 0.04, 0x25, 0, 0, 0, 2, 0, "1.000", "10.00", "---", "0.100"},
            {"bit 0x40 blanks the weight", 1.0, 10.0, 0.1, 0.04, 0x45, 0, 0, 0, 2, 0, "---", "10.00", "---", "0.100"},
            {"module state 91", 1.0, 10.0, 0.1, 0.04, 0x05, 91, 0, 0, 2, 0, "---", "10.00", "---", "0.100"},
            {"module state 2 still weighs", 1.0, 10.0, 0.1, 0.04, 0x05, 2, 0, 0, 2, 0, "1.000", "10.00", "10.00", "0.100"},
            {"piece goods keep the cost", 0.0, 10.0, 0.1, 0.04, 0x00, 0, 1, 3, 2, 0, "3", "10.00", "30.00", ""},
            {"tare 0 leaves the tare box empty", 1.0, 10.0, 0.0, 0.04, 0x05, 0, 0, 0, 2, 0, "1.000", "10.00", "10.00", ""},
            {"price rounded to 0 decimals", 1.0, 12.7, 0.1, 0.04, 0x05, 0, 0, 0, 0, 0, "1.000", "13", "13", "0.100"},
            {"one price decimal", 1.0, 12.74, 0.1, 0.04, 0x05, 0, 0, 0, 1, 0, "1.000", "12.7", "12.7", "0.100"},
            {"three price decimals", 1.0, 1.2345, 0.1, 0.04, 0x05, 0, 0, 0, 3, 0, "1.000", "1.235", "1.235", "0.100"},
            {"negative price", 1.0, -5.0, 0.1, 0.04, 0x05, 0, 0, 0, 2, 0, "1.000", "---", "---", "0.100"},
            {"price wider than its box", 1.0, 1e12, 0.1, 0.04, 0x05, 0, 0, 0, 2, 0, "1.000", "---", "---", "0.100"},
    };
    for (const Case& c : cases) {
        // All rows share one running dispatcher, so every input is written again in each pass; a
        // field left out would keep the value of the row before.
        Weigh(c.weight, c.price, c.status);
        dispatcher_.m_state.kvState = c.kvState;
        dispatcher_.m_state.tare = c.tare;
        dispatcher_.m_info.minWeight = c.min;
        dispatcher_.m_goods.pieceGoods = c.piece;
        dispatcher_.m_goods.quantity = c.quantity;
        dispatcher_.m_settings.priceDecimals = c.priceDecimals;
        dispatcher_.m_settings.separatorIndex = c.separator;
        RefreshAndPaint();
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf8(Display().Value(kBoxWeight)), c.weightText);
        EXPECT_EQ(Utf8(Display().Value(kBoxPrice)), c.priceText);
        EXPECT_EQ(Utf8(Display().Value(kBoxCost)), c.costText);
        EXPECT_EQ(Utf8(Display().Value(kBoxTare)), c.tareText);
        // The flag covers weight, price and cost. An empty tare does not count as a dash.
        EXPECT_EQ(Display().ShowsDash(), std::string(c.weightText) == "---" || std::string(c.priceText) == "---" ||
                                                 std::string(c.costText) == "---");
        // A price too wide for its box, such as 1e12, is a matter of that value alone: it becomes
        // dashes and must not be reported as a drawing failure.
        EXPECT_NE(dispatcher_.m_state.error, kErrorDrawing);
    }
}

TEST_F(DispDisplayTest, MetrologicalLineNamesTheRangesMinIntervalsAndTareLimit) {
    Start();
    // The lower range maximum and the overall maximum are kept apart and joined only in the text:
    // 6 here and maxWeight 15 give "6/15".
    dispatcher_.m_rangeMax[0] = 6;
    dispatcher_.m_info.maxWeight = 15;
    dispatcher_.m_info.minWeight = 0.04;
    dispatcher_.m_info.intervals[0] = 0.002;
    dispatcher_.m_info.intervals[1] = 0.005;
    dispatcher_.m_info.tareLimit = 6;
    // Values that arrive after the first layout (as when the weight module connects) reach the
    // line at the next refresh.
    RefreshAndPaint();
    // Intervals are stored in kilograms and printed in grams, so 0.002 and 0.005 read "2/5". The
    // tare limit is stored positive and printed with a minus sign.
    EXPECT_EQ(Utf8(Display().BottomLine(0)), "Max 6/15кг  Min 0.04кг  e=2/5г  Т=-6кг");
    EXPECT_EQ(Display().BottomLine(1), u"");

    // Without range maxima only Max; every interval that exists.
    dispatcher_.m_rangeMax[0] = 0;
    // The third interval, 0.01 kg, is appended as 10 to the two still set from above.
    dispatcher_.m_info.intervals[2] = 0.01;
    dispatcher_.m_settings.language = 1;
    RefreshAndPaint();
    EXPECT_EQ(Utf8(Display().BottomLine(0)), "Max 15kg  Min 0.04kg  e=2/5/10g  Т=-6kg");
}

// ---- indicators ----

TEST_F(DispDisplayTest, IndicatorsFollowTheStates) {
    Start();
    struct Case {
        const char* name;
        std::uint32_t error, kvState, kvStatus, plState, readiness, piece, hostA, hostBook;
        unsigned slots[kIndicatorSlots];
    };
    // Short name for an unlit lamp, so that the lit ones stand out in the table.
    constexpr unsigned O = kBitmapOff;
    // Status 0x0B is 0x01 + 0x02 + 0x08 and lights three lamps, which piece goods turn off again.
    // Slot 3 has two pictures: printer state 10 shows the printer error even with readiness 0xF,
    // while readiness 0x7, lacking bit 0x8, shows "not ready" with the printer state at 0.
    const Case cases[] = {
            {"all quiet", 0, 0, 0, 0, 0xF, 0, 0, 0, {O, O, O, O, O, O, O, O}},
            {"zero, tare, stable", 0, 0, 0x0B, 0, 0xF, 0, 0, 0, {O, O, O, O, kBitmapZero, kBitmapTare, kBitmapStable, O}},
            {"piece goods hide the weighing lamps", 0, 0, 0x0B, 0, 0xF, 1, 0, 0, {O, O, O, O, O, O, O, O}},
            {"host lamps", 0, 0, 0, 0, 0xF, 0, 1, 1, {O, O, kBitmapBook, O, O, O, O, kBitmapA}},
            {"errors", 23, 91, 0, 10, 0xF, 0, 0, 0, {kBitmapError, kBitmapWeightModule, O, kBitmapPrinter, O, O, O, O}},
            {"printer not ready", 0, 0, 0, 0, 0x7, 0, 0, 0, {O, O, O, kBitmapPrinterNotReady, O, O, O, O}},
    };
    for (const Case& c : cases) {
        dispatcher_.m_state.error = c.error;
        dispatcher_.m_state.kvState = c.kvState;
        dispatcher_.m_state.kvStatus = c.kvStatus;
        dispatcher_.m_state.plState = c.plState;
        dispatcher_.m_state.readiness = c.readiness;
        dispatcher_.m_goods.pieceGoods = c.piece;
        // The initialiser order is indicatorA first, then the book lamp; they appear in slots 7
        // and 2.
        dispatcher_.m_indicators = HostIndicators{c.hostA, c.hostBook};
        // The same state is shown in both colour schemes. In scheme 1 every picture identifier
        // lies 11 above its scheme 0 counterpart, the unlit lamp included.
        for (std::uint32_t scheme : {0u, 1u}) {
            dispatcher_.m_settings.colourScheme = scheme;
            RefreshAndPaint();
            for (int slot = 0; slot < kIndicatorSlots; ++slot)
                EXPECT_EQ(Display().IndicatorId(slot), scheme == 0 ? c.slots[slot] : c.slots[slot] + 11)
                        << c.name << " scheme " << scheme << " slot " << slot;
        }
    }
}

// ---- self-test ----

TEST_F(DispDisplayTest, WarmUpStepsShowDigitPatternsAndOneLampAtATime) {
    Start();
    struct Case {
        int step;
        const char *weight, *price, *cost;
        const char* weightCaption;
        int litSlot;  // -1: only the warm-up lamp
        unsigned lit;
    };
    // From step 3 to step 12 the repeated digit is step - 3, so step 7 shows fours. Lamps advance
    // with the steps, but slot 3 takes two of them, steps 6 and 7, for its two pictures; after
    // that the slot is step - 4, so step 11 lights slot 7. The weight caption changes from
    // quantity to weight between steps 6 and 7. Steps 0 and 14 show dashes.
    const Case cases[] = {
            {0, "---", "---", "---", "КОЛИЧЕСТВО, шт", -1, 0},
            {3, "00.000", "0000.00", "000000.00", "КОЛИЧЕСТВО, шт", 0, kBitmapError},
            {6, "33.333", "3333.33", "333333.33", "КОЛИЧЕСТВО, шт", 3, kBitmapPrinterNotReady},
            {7, "44.444", "4444.44", "444444.44", "МАССА, кг", 3, kBitmapPrinter},
            {8, "55.555", "5555.55", "555555.55", "МАССА, кг", 4, kBitmapZero},
            {11, "88.888", "8888.88", "888888.88", "МАССА, кг", 7, kBitmapA},
            {12, "99.999", "9999.99", "999999.99", "МАССА, кг", -1, 0},
            {14, "---", "---", "---", "МАССА, кг", -1, 0},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(Display().ShowWarmUp(c.step), 1) << c.step;
        SCOPED_TRACE("step " + std::to_string(c.step));
        EXPECT_EQ(Utf8(Display().Value(kBoxWeight)), c.weight);
        // Tare has no pattern of its own and repeats that of the weight.
        EXPECT_EQ(Utf8(Display().Value(kBoxTare)), c.weight);
        EXPECT_EQ(Utf8(Display().Value(kBoxPrice)), c.price);
        EXPECT_EQ(Utf8(Display().Value(kBoxCost)), c.cost);
        EXPECT_EQ(Utf8(Display().Caption(kBoxWeight)), c.weightCaption);
        for (int slot = 0; slot < kIndicatorSlots; ++slot) {
            // Slot 0 carries the warm-up lamp in all steps except where the tested lamp itself
            // belongs there: in step 3 the next line replaces it with the error lamp.
            unsigned expected = slot == 0 ? static_cast<unsigned>(kBitmapWarmUp) : static_cast<unsigned>(kBitmapOff);
            if (slot == c.litSlot) expected = c.lit;
            EXPECT_EQ(Display().IndicatorId(slot), expected) << "slot " << slot;
        }
    }
}

TEST_F(DispDisplayTest, AWarmUpRunsItsFifteenStepsThroughTheDispatcher) {
    Start();
    DispatcherControl warmUp{kControlStartWarmUp};
    ASSERT_EQ(DispatcherSet(kTypeDispatcherControl, sizeof warmUp, &warmUp), kResultOk);
    int refreshes = 1;  // the start's own refresh shows step 0
    // The limit of 20 ends the loop when the warm-up never finishes; the count check below then
    // fails instead of the test hanging.
    while (dispatcher_.IsWarmUp() && refreshes < 20) {
        ASSERT_EQ(DispatcherSet(kTypeNoOperation, 0, nullptr), kResultOk);
        ++refreshes;
    }
    // One refresh from the start command plus fourteen empty commands make steps 0 to 14.
    EXPECT_EQ(refreshes, 15);
    EXPECT_EQ(dispatcher_.m_state.error, kErrorNone);
    // Back to the live values.
    ASSERT_EQ(DispatcherSet(kTypeNoOperation, 0, nullptr), kResultOk);
    // During the warm-up slot 0 holds the warm-up lamp, so an unlit slot 0 shows that live states
    // are displayed again.
    EXPECT_EQ(Display().IndicatorId(0), kBitmapOff);
}

// ---- the painted picture ----

class DispDisplayPaintTest : public DispDisplayTest {
protected:
    platform::CBitmap Grab() { return platform::testing::GrabWindow(dispatcher_.Window()); }
};

TEST_F(DispDisplayPaintTest, PaintedBoxesIndicatorsAndCustomerCopyRegionByRegion) {
    Start();
    // The legal data of a 6/15 kg weighing module, as the module reports them when it connects.
    dispatcher_.m_rangeMax[0] = 6;
    dispatcher_.m_info.maxWeight = 15;
    dispatcher_.m_info.minWeight = 0.04;
    dispatcher_.m_info.intervals[0] = 0.002;
    dispatcher_.m_info.intervals[1] = 0.005;
    dispatcher_.m_info.tareLimit = 6;
    Weigh(1.5, 99.9);
    // The tare must not be 0: an empty tare box would have no white pixels and fail the width
    // check in the loop below.
    dispatcher_.m_state.tare = 0.25;
    // Replaces the status set by Weigh. The zero lamp follows its status bit and not the weight,
    // so it can be lit here at 1.5 kg.
    dispatcher_.m_state.kvStatus = kKVStable | kKVCostAllowed | kKVZero;
    dispatcher_.m_indicators.indicatorA = 1;
    // Without this only changed values would be redrawn, while the checks below also sample the
    // background.
    dispatcher_.MarkFullRedraw();
    RefreshAndPaint();
    const platform::CBitmap picture = Grab();
    ASSERT_EQ(picture.Width(), dispatcher_.m_settings.windowWidth);
    ASSERT_EQ(picture.Height(), dispatcher_.m_settings.windowHeight);
    // The picture is kept for viewing by eye, in the build folder if the environment names one,
    // otherwise in the current folder.
    const std::string png = std::string(std::getenv("SCALE_BUILD_DIR") ? std::getenv("SCALE_BUILD_DIR") : ".") +
                            "/disp_display_customer.png";
    EXPECT_TRUE(picture.SavePng(png));

    const CByerDisplay& d = Display();
    const int m = d.Gap() / 4;
    // Background around the boxes, box colour inside them.
    EXPECT_EQ(picture.GetPixel(0, 0), kDarkBackground);
    // Right and bottom of a rectangle are exclusive, so the last row of the strip is bottom - 1.
    EXPECT_EQ(picture.GetPixel(d.IndicatorStrip().left + 1, d.IndicatorStrip().bottom - 1), kDarkBackground);
    for (int box = 0; box < kBoxCount; ++box) {
        SCOPED_TRACE(box);
        const RECT& v = d.ValueRect(box);
        // Values are right-aligned, so the upper left corner of the rectangle is free of digits
        // and shows the plain box colour.
        EXPECT_EQ(picture.GetPixel(v.left + 2, v.top + 2), kDarkBox);
        // Each value in white, right-aligned a quarter gap inside its rectangle's right edge.
        const RECT text = PixelsOf(picture, v, kDarkText);
        ASSERT_GT(text.Width(), 0);
        // The value rectangle ends one margin inside the box and the text another margin further
        // in, hence 2 * m. The last digit may leave some blank space at its right, so up to a
        // quarter of the value size is allowed below that edge.
        EXPECT_LE(text.right, d.BoxRect(box).right - 2 * m);
        EXPECT_GE(text.right, d.BoxRect(box).right - 2 * m - d.ValueSize() / 4);
        // Its caption in white above it, centred in the box.
        const RECT captionArea{d.BoxRect(box).left, d.BoxRect(box).top, d.BoxRect(box).right, v.top};
        const RECT caption = PixelsOf(picture, captionArea, kDarkText);
        ASSERT_GT(caption.Width(), 0);
        const int leftMargin = caption.left - captionArea.left;
        const int rightMargin = captionArea.right - caption.right;
        // Glyphs do not fill their measured width evenly, so the visible margins may differ by a
        // few pixels even when the text is centred.
        EXPECT_LE(std::abs(leftMargin - rightMargin), 4);
    }
    // Indicators: the lit lamps show their green disc, an unlit one its grey one.
    const COLORREF kGreen = platform::RGB(0x28, 0xA8, 0x3C);
    const COLORREF kOffGrey = platform::RGB(0x50, 0x50, 0x50);
    // Samples a quarter of the way down, not the middle, where a lamp's sign could cover the disc.
    const auto centre = [&](int slot) {
        const RECT& r = d.IndicatorRect(slot);
        return picture.GetPixel(r.left + r.Width() / 2, r.top + r.Height() / 4);
    };
    EXPECT_EQ(centre(0), kOffGrey);
    EXPECT_EQ(centre(4), kGreen);  // zero
    EXPECT_EQ(centre(5), kOffGrey);
    EXPECT_EQ(centre(6), kGreen);  // stable
    EXPECT_EQ(centre(7), kGreen);  // A
    // The metrological line in grey under the price and cost boxes.
    EXPECT_GT(PixelsOf(picture, d.BottomRect(0), 0x7F7F7F).Width(), 0);

    // The customer window holds the same picture.
    const platform::CBitmap copy = platform::testing::GrabWindow(d.ByerWindow());
    ASSERT_EQ(copy.Width(), picture.Width());
    ASSERT_EQ(copy.Height(), picture.Height());
    // Comparing the encoded pictures covers every pixel at once; the size checks above give a
    // clearer message when only the dimensions differ.
    EXPECT_EQ(copy.EncodePng(), picture.EncodePng());
}

TEST_F(DispDisplayPaintTest, DashSitsWhereTheValueWouldAndLightSchemeUsesItsColours) {
    Start();
    dispatcher_.m_settings.colourScheme = 1;
    Weigh(1.0, 10.0, kKVStable);  // no cost allowed: "---"
    RefreshAndPaint();
    // The second pass repaints the whole window, so that the pixel at (0, 0), outside all value
    // boxes, is certain to have the light background.
    dispatcher_.MarkFullRedraw();
    RefreshAndPaint();
    const platform::CBitmap picture = Grab();
    const CByerDisplay& d = Display();
    EXPECT_EQ(picture.GetPixel(0, 0), 0xF0F0F0u);
    const RECT& v = d.ValueRect(kBoxCost);
    EXPECT_EQ(picture.GetPixel(v.left + 2, v.top + 2), 0xFFFFFFu);
    // Black is the text colour of the light scheme and the box is white there, so the only black
    // pixels in this rectangle belong to the dashes.
    const RECT dash = PixelsOf(picture, v, 0x000000);
    ASSERT_GT(dash.Width(), 0);
    // Placed by the width of "000" (a text without separator measures as all '0'), so it
    // ends a little before the values' right edge, in the right half of the box.
    EXPECT_LE(dash.right, d.BoxRect(kBoxCost).right - 2 * (d.Gap() / 4));
    EXPECT_GT(dash.left, v.left + v.Width() / 2);
}

TEST_F(DispDisplayPaintTest, OnlyChangedValuesAreRedrawnUntilAFullRedraw) {
    Start();
    Weigh(1.0, 10.0);
    dispatcher_.MarkFullRedraw();
    RefreshAndPaint();
    const CByerDisplay& d = Display();
    // Something else draws over the window, outside the price box and inside it.
    {
        auto dc = platform::GetClientDC(dispatcher_.Window());
        // In a COLORREF the low byte is red, so 0x0000FF is pure red, a colour used by neither the
        // background nor the box. The two patches act as markers: one that survives proves its
        // area was not repainted.
        dc->FillSolidRect(RECT{0, 0, 4, 4}, 0x0000FF);
        const RECT& price = d.ValueRect(kBoxPrice);
        dc->FillSolidRect(RECT{price.left, price.top, price.left + 4, price.top + 4}, 0x0000FF);
    }
    // Changes the price, and with it the cost, but nothing near the window corner.
    dispatcher_.m_goods.price = 20.0;
    RefreshAndPaint();
    platform::CBitmap picture = Grab();
    EXPECT_EQ(picture.GetPixel(1, 1), 0x0000FFu);  // not redrawn
    // The marker was in the corner of the price rectangle, away from the digits, so its
    // disappearance shows that the whole rectangle is cleared and not just the text.
    EXPECT_EQ(picture.GetPixel(d.ValueRect(kBoxPrice).left + 1, d.ValueRect(kBoxPrice).top + 1), kDarkBox);

    dispatcher_.MarkFullRedraw();
    RefreshAndPaint();
    picture = Grab();
    EXPECT_EQ(picture.GetPixel(1, 1), kDarkBackground);
}

TEST_F(DispDisplayPaintTest, AWindowTooNarrowForAnyFontFailsTheLayoutAndShowsTheSignalColour) {
    Start();
    // Forty pixels leave about ten for each of the four boxes, while the fonts of a successful
    // layout are at least 16 in size.
    dispatcher_.m_settings.windowWidth = 40;
    RefreshAndPaint();
    EXPECT_EQ(dispatcher_.m_state.error, kErrorDrawing);
    // The failure is no one-time event: another update with the same settings fails again with the
    // same code.
    EXPECT_EQ(Display().Update(false), static_cast<int>(kErrorDrawing));
    // Requests a paint of its own, so that the picture comes from painting after the failed
    // layout.
    platform::InvalidateRect(dispatcher_.Window(), nullptr, platform::FALSE);
    platform::testing::WaitIdle(2000);
    const platform::CBitmap picture = Grab();
    // Makes sure there is a middle pixel to sample; the width of a window whose layout failed is
    // not taken for granted.
    ASSERT_GT(picture.Width(), 0);
    EXPECT_EQ(picture.GetPixel(picture.Width() / 2, picture.Height() / 2), 0xAAAAAAu);

    // A width that fits again brings the display back and clears the error.
    dispatcher_.m_settings.windowWidth = 1440;
    RefreshAndPaint();
    // The drawing error lasts only as long as its cause: the next layout that succeeds resets it
    // without a restart.
    EXPECT_EQ(dispatcher_.m_state.error, kErrorNone);
}

// ---- the line display on a 4:3 screen ----

TEST_F(DispDisplayTest, OnAFourByThreeScreenEveryUpdateReachesTheLineDisplay) {
    // The simulated device has to be running before the dispatcher starts, because the line
    // display is expected to be open directly afterwards.
    linedisplay::TSimulatedLineDisplay device;
    ASSERT_TRUE(device.Start()) << device.Error();
    Start(1024, 768);
    ASSERT_NE(Display().LineDisplay(), nullptr);
    EXPECT_TRUE(Display().LineDisplay()->IsOpen());
    EXPECT_EQ(device.Resets(), 1);

    Weigh(1.5, 99.9, kKVStable | kKVCostAllowed);
    dispatcher_.m_indicators.indicatorA = 1;
    // Drops what the start has sent, so that the checks below concern the next refresh.
    device.ClearLog();
    RefreshAndPaint();
    // The line is 22 characters: six for the weight, eight for the price and eight for the cost,
    // each right-aligned. The cost is 1.5 * 99.9 = 149.85.
    EXPECT_EQ(device.Line(), " 1.500   99.90  149.85");
    EXPECT_TRUE(device.IndicatorOn(5));
    EXPECT_TRUE(device.IndicatorOn(9));
    // Off for weighed goods; the same indicator must come on below once piece goods are set.
    EXPECT_FALSE(device.IndicatorOn(7));

    dispatcher_.m_goods.pieceGoods = 1;
    dispatcher_.m_goods.quantity = 12;
    RefreshAndPaint();
    // The quantity takes over the six places of the weight, right-aligned and without decimals.
    EXPECT_EQ(device.Line().substr(0, 6), "    12");
    EXPECT_TRUE(device.IndicatorOn(7));
}

TEST_F(DispDisplayPaintTest, AWarmUpStepPaintsItsDigitsAndLamps) {
    Start();
    // Calls the display directly, without starting a warm-up in the dispatcher, so step 8 can be
    // painted without passing through the steps before it.
    ASSERT_EQ(Display().ShowWarmUp(8), 1);
    platform::testing::WaitIdle(2000);
    const platform::CBitmap picture = Grab();
    const std::string png = std::string(std::getenv("SCALE_BUILD_DIR") ? std::getenv("SCALE_BUILD_DIR") : ".") +
                            "/disp_display_warmup.png";
    EXPECT_TRUE(picture.SavePng(png));
    const CByerDisplay& d = Display();
    // Step 8 fills all four boxes with fives, tare included, so none may be without white pixels.
    for (int box = 0; box < kBoxCount; ++box)
        EXPECT_GT(PixelsOf(picture, d.ValueRect(box), kDarkText).Width(), 0) << box;
    const auto upperMiddle = [&](int slot) {  // above every lamp's sign, on its disc
        const RECT& r = d.IndicatorRect(slot);
        return picture.GetPixel(r.left + r.Width() / 2, r.top + r.Height() / 8);
    };
    EXPECT_EQ(upperMiddle(0), platform::RGB(0xF0, 0xC8, 0x00));  // the warm-up lamp
    // A lamp under test is shown in its normal lit colour, here next to an unlit neighbour in slot
    // 5.
    EXPECT_EQ(upperMiddle(4), platform::RGB(0x28, 0xA8, 0x3C));  // zero, lit in step 8
    EXPECT_EQ(upperMiddle(5), platform::RGB(0x50, 0x50, 0x50));
}

// ---- what the dispatcher reads from the display ----

TEST_F(DispDisplayTest, AValueShowingDashesWithdrawsThePrintPermissionOfAReadState) {
    Start();
    struct Case {
        const char* name;
        std::uint32_t status;
        bool printAllowed;
    };
    // The permission needs all values to be shown. The third row has both bits the cost requires
    // and still loses it, because the blanked weight turns into dashes.
    const Case cases[] = {
            {"cost shown", kKVStable | kKVCostAllowed, true},
            {"cost dashed", kKVStable, false},
            {"weight dashed", kKVStable | kKVCostAllowed | kKVBlanksWeight, false},
    };
    for (const Case& c : cases) {
        Weigh(1.0, 10.0, c.status);
        dispatcher_.m_state.plState = kDeviceWorking;
        // All four low bits are set in the stored state, the print permission among them, so a
        // missing bit in the answer can only have been removed on reading.
        dispatcher_.m_state.readiness = 0xF;
        WeighingState state;
        ASSERT_EQ(DispatcherGet(kTypeWeighingState, sizeof state, &state), kResultOk);
        // Only the print bit is compared; the test says nothing about the other readiness bits.
        EXPECT_EQ((state.readiness & kReadyPrintAllowed) != 0, c.printAllowed) << c.name;
    }
}
