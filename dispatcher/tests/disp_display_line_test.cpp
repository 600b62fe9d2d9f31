// The customer line display: the 22-character line built from weight, price, cost and flags,
// and the byte sequences of the requests it sends to the device "QDX1:" (served by the
// line-display stand-in): on opening, on every update, and when the device refuses one.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SimulatedLineDisplay.h"
#include "disp_display_fixture.h"
#include "dispatcher/CLineDisplay.h"

namespace {

// Turns the fixed-size line into a string, so that a failed comparison prints readable text and
// the device's own line can be compared with it.
std::string Text(const LineDisplayLine& line) { return std::string(line.begin(), line.end()); }

// Builds the expected request for one indicator. The state byte comes before the indicator's
// number, so switching indicator 3 on is the input {1, 3}.
linedisplay::TRequest Indicator(std::uint8_t number, bool on) {
    return {kLineDisplayIndicator, {static_cast<std::uint8_t>(on ? 1 : 0), number}};
}

// Renders logged requests for failure messages: the code in hexadecimal, then each input byte in
// decimal with a comma. std::to_string keeps a byte a number, so an indicator request for 3
// switched off ends in "0,3,".
std::string Describe(const std::vector<linedisplay::TRequest>& requests) {
    std::string text;
    for (const auto& r : requests) {
        char code[16];
        std::snprintf(code, sizeof code, "%X:", r.code);
        text += code;
        for (std::uint8_t b : r.input) text += std::to_string(b) + ",";
        text += " ";
    }
    return text;
}

// Runs a simulated device for each test. Tests construct their CLineDisplay in the body, after
// SetUp, so the device is already there when the display opens.
class DispDisplayLineTest : public DispDisplayRootTest {
protected:
    void SetUp() override {
        DispDisplayRootTest::SetUp();
        // Made after SCALE_ROOT is set: its socket lies below the temporary root.
        simulated_ = std::make_unique<linedisplay::TSimulatedLineDisplay>();
        ASSERT_TRUE(device().Start()) << device().Error();
    }
    // The device goes first, while the root directory holding its socket and SCALE_ROOT still
    // exist; the base class then removes both.
    void TearDown() override {
        simulated_.reset();
        DispDisplayRootTest::TearDown();
    }
    // Held by pointer because a plain member would be constructed before SetUp has set SCALE_ROOT.
    std::unique_ptr<linedisplay::TSimulatedLineDisplay> simulated_;
    linedisplay::TSimulatedLineDisplay& device() { return *simulated_; }
};

}  // namespace

// The layout is weight in columns 0 to 5, price in 6 to 13, a blank at 14 and cost in 15 to 21. So
// 123.456 needs seven characters and overflows the weight field, while 12345.67 fits the price but
// not the cost. ComposeLine needs no device, hence no fixture.
TEST(DispDisplayLine, TheLineHoldsWeightPriceAndCostInTheirColumns) {
    constexpr std::uint32_t kStable = 0x1;
    struct Case {
        const char* name;
        double weight, price, cost;
        std::uint32_t flags;
        const char* line;  // 22 characters
    };
    const Case cases[] = {
            // columns:                                   0123456789012345678901
            {"stable weighing", 1.5, 99.9, 149.85, kStable, " 1.500   99.90  149.85"},
            // A number longer than its field fills it with minus signs, never a cut number.
            {"weight too long for its field", 123.456, 1.0, 123.46, kStable, "------    1.00  123.46"},
            {"cost too long for its field", 1.0, 12345.67, 12345.67, kStable, " 1.00012345.67 -------"},
            {"not stable: no cost", 1.5, 99.9, 149.85, 0, " 1.500   99.90        "},
            {"blocking bit: dashes, no cost", 1.5, 99.9, 149.85, kStable | 0x40, "------   99.90        "},
            {"each blocking bit", 1.5, 99.9, 149.85, kStable | 0x100, "------   99.90        "},
            {"piece goods count", 12, 5.0, 60.0, kStable | kLineFlagPieceGoods, "    12    5.00   60.00"},
            {"price too long for its field", 1.0, 123456789.0, 0.0, 0, " 1.000--------        "},
    };
    for (const Case& c : cases) {
        const std::string line = Text(CLineDisplay::ComposeLine(c.weight, c.price, c.cost, c.flags));
        EXPECT_EQ(line, c.line) << c.name;
        EXPECT_EQ(line.size(), kLineDisplayWidth);
        // Column 14 stays blank even when its neighbours are full or dashed, as the price and cost
        // would otherwise run together. Weight and price have no such gap: " 1.00012345.67".
        EXPECT_EQ(line[14], ' ') << c.name;
    }
}

// The log is not cleared first, so it holds exactly what the constructor sent, compared in order.
TEST_F(DispDisplayLineTest, OpeningResetsTheDisplayAndSwitchesItsIndicatorsOff) {
    CLineDisplay display;
    ASSERT_TRUE(display.IsOpen());
    const std::vector<linedisplay::TRequest> expected = {
            {kLineDisplayReset, {}}, Indicator(1, false), Indicator(3, false), Indicator(5, false),
            Indicator(7, false),     Indicator(9, false), Indicator(12, false),
    };
    EXPECT_EQ(device().Requests(), expected) << Describe(device().Requests());
}

// The cases tie flag bits to indicators: 0x1 stable, 0x2 zero, 0x8 tare, 0x4000 piece goods and
// 0x8000 hostA. For example, 0x000B is 8 + 2 + 1 and lights tare, zero and stable. Unlit
// indicators are sent as off too, so nothing stays lit from the previous update. Indicator 12,
// sent off last, ends the series.
TEST_F(DispDisplayLineTest, AnUpdateSendsTheLineThenFiveIndicatorsThenTheEndOfTheSeries) {
    CLineDisplay display;
    struct Case {
        std::uint32_t flags;
        bool zero, tare, stable, piece, hostA;
    };
    const Case cases[] = {
            {0x0000, false, false, false, false, false},
            {0x000B, true, true, true, false, false},
            {0x0002, true, false, false, false, false},
            {0xC001, false, false, true, true, true},
            {0x8000, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        // Drops the opening requests, or those of the previous case, so the log holds this update
        // alone.
        device().ClearLog();
        ASSERT_EQ(display.Update(1.5, 99.9, 149.85, c.flags), 1) << c.flags;
        const LineDisplayLine line = CLineDisplay::ComposeLine(1.5, 99.9, 149.85, c.flags);
        const std::vector<linedisplay::TRequest> expected = {
                {kLineDisplayShowLine, std::vector<std::uint8_t>(line.begin(), line.end())},
                Indicator(1, c.zero),
                Indicator(3, c.tare),
                Indicator(5, c.stable),
                Indicator(7, c.piece),
                Indicator(9, c.hostA),
                Indicator(12, false),
        };
        EXPECT_EQ(device().Requests(), expected) << std::hex << c.flags << " " << Describe(device().Requests());
        EXPECT_EQ(device().Line(), Text(line));
    }
}

TEST_F(DispDisplayLineTest, ARefusedRequestEndsThatUpdateOnlyAndTheNextStartsAgain) {
    CLineDisplay display;
    struct Case {
        std::uint32_t refused;
        // Counts the refused request itself: a refused line gives 1, a refused first indicator
        // gives 2, the line and that indicator.
        std::size_t requestsSent;
    };
    const Case cases[] = {{kLineDisplayShowLine, 1}, {kLineDisplayIndicator, 2}};
    for (const Case& c : cases) {
        // Set only after the display has opened, because opening sends indicator requests as well.
        device().RefuseCode(c.refused);
        device().ClearLog();
        EXPECT_EQ(display.Update(1.0, 2.0, 2.0, 0x1), 0);
        EXPECT_EQ(device().Requests().size(), c.requestsSent) << std::hex << c.refused;

        device().RefuseCode(0);
        device().ClearLog();
        EXPECT_EQ(display.Update(1.0, 2.0, 2.0, 0x1), 1);
        // Seven is the line, five indicators and the end of the series. A repeated opening would
        // add its own seven requests, so the count also shows that the display carries on without
        // a new reset.
        EXPECT_EQ(device().Requests().size(), 7u);
    }
}

// The device stops after a successful opening. The second update checks that the state left by the
// first failure still gives a plain 0.
TEST_F(DispDisplayLineTest, ADeviceThatGoesAwayFailsTheUpdateWithoutWaiting) {
    CLineDisplay display;
    device().Stop();
    EXPECT_EQ(display.Update(1.0, 2.0, 2.0, 0x1), 0);
    EXPECT_EQ(display.Update(1.0, 2.0, 2.0, 0x1), 0);
}

// Uses the root fixture alone, so no device listens below SCALE_ROOT. Construction must still
// succeed, with the absence visible only through IsOpen and the 0 from Update.
TEST_F(DispDisplayRootTest, WithoutTheDeviceTheLineDisplayStaysSilent) {
    CLineDisplay display;
    EXPECT_FALSE(display.IsOpen());
    EXPECT_EQ(display.Update(1.0, 2.0, 2.0, 0x1), 0);
}
