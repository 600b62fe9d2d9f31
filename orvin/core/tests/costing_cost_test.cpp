// The cost of the sale from the figures the commodity window shows, its rounding half up at
// the money decimals, the overflow marks and the tare display.
#include <gtest/gtest.h>

#include "costing_fixture.h"

namespace {

constexpr platform::COLORREF kWhite = 0xFFFFFF, kMagenta = 0xFF00FF;

using CostingCost = CostingCommodity;

}  // namespace

TEST_F(CostingCost, CostIsPriceTimesTheShownWeightRoundedHalfUp) {
    struct Case {
        const char* price;
        const char* weight;  // kilograms, or the piece quantity
        const char* decimals;
        int costDecimals;  // of the cost field (the screen gives it key 12)
        const char* cost;
        bool shown;
    };
    const Case cases[] = {
        {"99.99", "0.005", "2", 2, "0.50", true},     // 0.49995 scaled 49.995 rounds up
        {"1.00", "0.125", "2", 2, "0.13", true},      // an exact half rounds up
        {"1.00", "0.124", "2", 2, "0.12", true},
        {"12.34", "1.005", "2", 2, "12.40", true},
        {"3.33", "1.5", "0", 0, "5", true},           // 4.995 at 0 decimals
        {"0.99", "0.001", "1", 1, "0.0", false},      // 0.00099 rounds to nothing: hidden
        {"2.50", "3", "2", 2, "7.50", true},          // piece goods: price times the quantity
        {"10.00", "-0.500", "2", 2, "0.00", false},   // a negative cost is 0
        {"10.00", "", "2", 2, "0.00", false},         // nothing weighed
        {"", "1.000", "2", 2, "0.00", false},         // no price
        {"1,50", " 2,000", "2", 2, "3.00", true},     // comma as the point, leading blank
        {"5.55", "1.000", "2000000000", 2, "5.55", true},  // absurd decimals end in time
    };
    for (const Case& c : cases) {
        core->m_Config.SetString(12, c.decimals);
        SetDecimals(txtCost, c.costDecimals);
        Put(txtPrice, c.price);
        Put(txtWeight, c.weight);
        Hide(txtCost);
        core->UpdateCost();
        EXPECT_EQ(Text(txtCost), c.cost) << c.price << " x " << c.weight;
        EXPECT_EQ(Shown(txtCost), c.shown) << c.price << " x " << c.weight;
        EXPECT_FALSE(core->m_bCostOverflow);
    }
}

// Halves that binary numbers miss (33.33 x 0.5 is 16.66499... as a double) round up, as
// the decimal figures on the screen say.
TEST_F(CostingCost, ExactHalvesOfTheShownFiguresRoundUpAtEveryMoneyDecimals) {
    struct Case {
        const char* price;
        const char* weight;
        int decimals;
        const char* cost;
    } cases[] = {
        {"33", "0.500", 0, "17"},        {"7", "0.500", 0, "4"},          {"33", "0.499", 0, "16"},
        {"33.33", "0.500", 2, "16.67"},  {"0.57", "0.500", 2, "0.29"},    {"33.33", "0.499", 2, "16.63"},
        {"1.001", "0.500", 3, "0.501"},  {"33.333", "0.500", 3, "16.667"}, {"1.001", "0.499", 3, "0.499"},
        {"0.57", "3", 2, "1.71"},  // piece goods: the quantity has no decimals
    };
    for (const Case& c : cases) {
        core->m_Config.SetInt(12, c.decimals);
        SetDecimals(txtCost, c.decimals);
        Put(txtPrice, c.price);
        Put(txtWeight, c.weight);
        core->UpdateCost();
        EXPECT_EQ(Text(txtCost), c.cost) << c.price << " x " << c.weight << " at " << c.decimals;
    }
}

TEST_F(CostingCost, FiguresTooLongForTheirFieldShowDashes) {
    struct Case {
        const char* price;
        const char* weight;
        bool weightOver, priceOver, costOver;
    };
    const Case cases[] = {
        {"9999.99", "999.999", false, false, false},  // 9999980.00: exactly 10 characters
        {"99999.9", "9999.999", false, false, true},  // 999998900.00: beyond 32-bit cents
        {"12345.67", "1.000", false, true, false},    // price of 8 characters
        {"1.00", "12345.678", true, false, false},    // weight of 9 characters
    };
    for (const Case& c : cases) {
        core->m_bWeightOverflow = core->m_bPriceOverflow = core->m_bCostOverflow = core->m_bTareOverflow = FALSE;
        core->m_Config.SetString(12, "2");
        Put(txtPrice, c.price);
        Put(txtWeight, c.weight);
        core->UpdateCost();
        EXPECT_EQ(core->m_bWeightOverflow != 0, c.weightOver) << c.price << " x " << c.weight;
        EXPECT_EQ(core->m_bPriceOverflow != 0, c.priceOver) << c.price << " x " << c.weight;
        EXPECT_EQ(core->m_bCostOverflow != 0, c.costOver) << c.price << " x " << c.weight;
        EXPECT_EQ(Text(txtWeight) == "-----", c.weightOver);
        EXPECT_EQ(Text(txtPrice) == "-----", c.priceOver);
        EXPECT_EQ(Text(txtCost) == "-----", c.costOver);
        if (c.costOver) { EXPECT_FALSE(Shown(txtCost)); }
    }
}

TEST_F(CostingCost, OverflowAsksTheSelfServiceCustomerToClearThePlatform) {
    for (platform::BOOL selfService : {FALSE, TRUE}) {
        core->m_bSelfService = selfService;
        Put(txtSelfServiceLine, "");
        core->m_bCostOverflow = FALSE;
        Put(txtPrice, "1.00");
        Put(txtWeight, "1.000");
        core->UpdateCost();
        EXPECT_EQ(Text(txtSelfServiceLine), "");
        core->m_bCostOverflow = TRUE;  // an overflow the device evaluation has not cleared yet
        core->UpdateCost();
        EXPECT_EQ(Text(txtSelfServiceLine), selfService ? "Переполнение! Снимите товар с платформы весов!" : "");
        if (selfService) {
            EXPECT_EQ(Colour(txtSelfServiceLine), kWhite);
            EXPECT_EQ(Back(txtSelfServiceLine), kMagenta);
        }
    }
}

TEST_F(CostingCost, TareIsShownForWeighedGoodsWhileItFitsAndIsAboveZero) {
    struct Case {
        bool pieceGoods;
        const char* tare;
        bool shown;
        bool overflow;
    };
    const Case cases[] = {
        {false, "0.250", true, false},
        {false, "0.000", false, false},
        {false, "", false, false},
        {false, "-0.100", false, false},
        {false, "1234.567", false, true},  // 8 characters
        {true, "0.250", false, false},     // piece goods never show the tare
    };
    for (const Case& c : cases) {
        core->m_bTareOverflow = FALSE;
        SetProduct("5", "", c.pieceGoods);
        Put(txtTare, c.tare);
        for (int index : {txtTare, txtTareCaption, txtBuyerTareCaption}) world.gol->SetShow(core->ObjectId(index), !c.shown);
        core->UpdateCost();
        EXPECT_EQ(Shown(txtTare), c.shown) << c.tare << (c.pieceGoods ? " piece" : "");
        EXPECT_EQ(core->m_bTareOverflow != 0, c.overflow) << c.tare;
        EXPECT_EQ(Text(txtTare) == "-----", c.overflow) << c.tare;
        if (!c.pieceGoods) {
            EXPECT_EQ(Shown(txtTareCaption), c.shown) << c.tare;
            EXPECT_EQ(Shown(txtBuyerTareCaption), c.shown) << c.tare;
        }
    }
}

TEST(CostingCostWithoutScreens, NothingHappensBeforeTheScreensAreBuilt) {
    ScaleCoreWorld world;
    world.InitGol();
    CZRScaleCore& core = world.MakeCore();
    core.UpdateCost();
    core.UpdateBarcode();
    EXPECT_FALSE(core.m_bCostOverflow);
    EXPECT_TRUE(world.Take(WM_SCALE_ERRORCODE).empty());  // the toolkit reported no unknown id
}
