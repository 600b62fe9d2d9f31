// The customer window repeats the commodity window: every figure's text and whether it is
// shown; the product name's text only.
#include <gtest/gtest.h>

#include <string>

#include "slideshow_fixture.h"

namespace {

using platform::FALSE;
using platform::TRUE;

TEST(SlideshowBuyer, TextsAndShownStatesAreCopiedPairByPair) {
    struct Case {
        int source;
        int target;
        const char* text;
        bool shown;
    };
    const Case cases[] = {
        {txtWeightCaption, txtBuyerWeightCaption, "kg", true},
        {txtPriceCaption, txtBuyerPriceCaption, "price", false},
        {txtCostCaption, txtBuyerCostCaption, "cost", true},
        {txtTareCaption, txtBuyerTareCaption, "tare", false},
        {txtWeight, txtBuyerWeight, "1.234", true},
        {txtPrice, txtBuyerPrice, "99.90", false},
        {txtCost, txtBuyerCost, "123.28", true},
        {txtTare, txtBuyerTare, "", false},
    };
    SlideshowWorld world;
    ASSERT_TRUE(world.built);
    CGOL& gol = *world.gol;
    // Each target starts with the opposite of what is expected: the weight caption's copy begins
    // as "old" and hidden and must end as "kg" and shown. No pair can pass without being copied.
    for (const Case& c : cases) {
        gol.SetText(world.Id(c.source), c.text);
        gol.SetShow(world.Id(c.source), c.shown ? TRUE : FALSE);
        gol.SetText(world.Id(c.target), "old");
        gol.SetShow(world.Id(c.target), c.shown ? FALSE : TRUE);
    }
    // One call must handle all eight pairs. The tare's empty text has to replace "old" as well, so
    // an empty source is copied and not skipped.
    world.core->MirrorToBuyerWindow();
    for (const Case& c : cases) {
        EXPECT_STREQ(gol.GetText(world.Id(c.target)), c.text) << c.target;
        EXPECT_EQ(gol.GetShow(world.Id(c.target)) != FALSE, c.shown) << c.target;
    }
}

TEST(SlideshowBuyer, TheProductNameIsCopiedButItsShownStateIsNot) {
    SlideshowWorld world;
    ASSERT_TRUE(world.built);
    CGOL& gol = *world.gol;
    using namespace platform::literals;
    const std::string name(std::string_view("Яблоки"_cp1251));
    // Source and target get opposite shown states, hidden and shown. If the state were copied
    // along with the text, the customer's product name would disappear and the last check would
    // fail.
    gol.SetText(world.Id(txtProductName), name.c_str());
    gol.SetShow(world.Id(txtProductName), FALSE);
    gol.SetShow(world.Id(txtBuyerProductName), TRUE);
    world.core->MirrorToBuyerWindow();
    EXPECT_EQ(std::string(gol.GetText(world.Id(txtBuyerProductName))), name);
    EXPECT_TRUE(gol.GetShow(world.Id(txtBuyerProductName)));
}

}  // namespace

// Where the clock reads no weight (password screens 6 to 9, help 10, settings dialog 11) the
// commodity window holds the last reading: the customer reads "-----" for the figures the pan
// decides, and the price as it stands, and sees no zero or tare mark; a figure the commodity
// window leaves empty stays empty. Piece goods not counted by weight keep their quantity and
// cost.
TEST(SlideshowBuyer, FiguresThePanDecidesAreMarkedWhileTheScaleReadsNoWeight) {
    struct Case {
        const char* what;
        int mode;
        const char* type;   // product field 3: "1" piece goods
        double unitFactor;  // pieces per kilogram of piece goods
        const char* cost;   // what the commodity window shows
        const char* weight, *costSeen, *tare;  // what the customer reads
    };
    const Case cases[] = {
        {"sale screen", 0, "0", 0, "160.30", "1.234", "160.30", "0.010"},
        {"product card", 4, "0", 0, "160.30", "1.234", "160.30", "0.010"},
        {"self-service", 12, "0", 0, "160.30", "1.234", "160.30", "0.010"},
        {"operator change", 7, "0", 0, "160.30", "-----", "-----", "-----"},
        {"lock", 8, "0", 0, "160.30", "-----", "-----", "-----"},
        {"help", 10, "0", 0, "160.30", "-----", "-----", "-----"},
        {"settings dialog", 11, "0", 0, "160.30", "-----", "-----", "-----"},
        {"no cost shown", 6, "0", 0, "", "-----", "", "-----"},
        {"pieces counted by weight", 9, "1", 4, "160.30", "-----", "-----", "-----"},
        {"pieces typed", 9, "1", 0, "160.30", "1.234", "160.30", "0.010"},
    };
    SlideshowWorld world;
    ASSERT_TRUE(world.built);
    CGOL& gol = *world.gol;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world.core->m_nMode = c.mode;
        world.core->m_Product.SetString(c.type, 3);
        world.core->m_dUnitFactor = c.unitFactor;
        gol.SetText(world.Id(txtWeight), "1.234");
        gol.SetText(world.Id(txtPrice), "129.90");
        gol.SetText(world.Id(txtCost), c.cost);
        gol.SetText(world.Id(txtTare), "0.010");
        for (int mark : {picBuyerZero, picBuyerTare}) gol.SetShow(world.Id(mark), TRUE);
        world.core->MirrorToBuyerWindow();
        EXPECT_STREQ(gol.GetText(world.Id(txtBuyerWeight)), c.weight);
        EXPECT_STREQ(gol.GetText(world.Id(txtBuyerPrice)), "129.90");
        EXPECT_STREQ(gol.GetText(world.Id(txtBuyerCost)), c.costSeen);
        EXPECT_STREQ(gol.GetText(world.Id(txtBuyerTare)), c.tare);
        EXPECT_STREQ(gol.GetText(world.Id(txtWeight)), "1.234");  // the operator's figures stay
        const bool read = std::string(c.weight) != "-----";
        for (int mark : {picBuyerZero, picBuyerTare}) EXPECT_EQ(gol.GetShow(world.Id(mark)) != FALSE, read) << mark;
    }
    // A loading session holds the clock on the sale screen too.
    world.core->m_nMode = 0;
    world.core->m_Product.SetString("0", 3);
    world.core->m_bLoadSession = TRUE;
    gol.SetText(world.Id(txtCost), "160.30");
    world.core->MirrorToBuyerWindow();
    EXPECT_STREQ(gol.GetText(world.Id(txtBuyerWeight)), "-----");
    EXPECT_STREQ(gol.GetText(world.Id(txtBuyerCost)), "-----");
    world.core->m_bLoadSession = FALSE;
    world.core->MirrorToBuyerWindow();
    EXPECT_STREQ(gol.GetText(world.Id(txtBuyerWeight)), "1.234");
}
