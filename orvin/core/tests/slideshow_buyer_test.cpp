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
