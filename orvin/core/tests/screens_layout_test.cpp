// The screen layout on 1024 x 768: where the windows and key objects lie, the captions that
// take their button's area, the hot-key tiles, and the customer window and slideshow on one
// monitor and on a second monitor of 800 x 600.
#include <gtest/gtest.h>

#include "screens_fixture.h"

TEST(ScreensLayout, WindowsAndKeyObjectsLieWhereTheScreenPutsThem) {
    ScreensWorld world;
    ASSERT_TRUE(world.Build());
    struct Case {
        int index;
        ScreensArea area;
    };
    const Case cases[] = {
        // The bands of the screen and the windows that cover more than one of them.
        {wndStatusBar, {0, 0, 1024, 16}},
        {wndCommodity, {0, 16, 1024, 240}},
        {wndHotKeys, {0, 256, 1024, 432}},
        {wndControl, {0, 688, 1024, 80}},
        {wndCard, {0, 256, 648, 432}},
        {wndCardTare, {648, 256, 376, 432}},
        {wndPassword, {0, 0, 1024, 768}},
        {wndHelp, {0, 0, 1024, 768}},
        {wndSelfServiceBar, {0, 184, 1024, 72}},
        {wndSelfService, {0, 184, 1024, 584}},
        // Objects relative to their window.
        {txtWeight, {0, 24, 272, 96}},
        {txtStatusLine, {128, 120, 760, 40}},
        {btnPrint, {744, 8, 128, 64}},
        {txtDbHeadName, {496, 88, 392, 40}},
        {sldOffset, {752, 368, 240, 40}},
        {vwrHelp, {352, 128, 664, 632}},
        {kpdPassword, {544, 248, 192, 256}},  // the keypad opens on its digits layer
        {picBuyerThird, {976, 88, 0, 50}},
        // Captions made without an area take their button's.
        {txtPrintCaption, {744, 8, 128, 64}},
        {txtBasketModeCaption, {896, 168, 120, 64}},
        {txtDbPath4, {792, 8, 224, 64}},
        {txtPasswordCancelCaption, {416, 592, 192, 64}},
        {txtStickLabel, {112, 136, 480, 240}},
        // The password entry and its mask lie on the same area.
        {txtPasswordEntry, {544, 192, 192, 40}},
        {txtPasswordMask, {544, 192, 192, 40}},
        // Hot-key tiles, six to a row from 80,16 with a pitch of 136; the name under the number.
        {picHotKey1, {80, 16, 128, 128}},
        {picHotKey6, {760, 16, 128, 128}},
        {txtHotKeyNumber7, {80, 152, 128, 24}},
        {txtHotKeyCode12, {760, 152, 128, 24}},
        {txtHotKeyName18, {760, 312, 128, 104}},
        {picHotKey18, {760, 288, 128, 128}},
    };
    for (const Case& c : cases) EXPECT_EQ(world.AreaOf(c.index), c.area) << "index " << c.index;
}

TEST(ScreensLayout, CustomerWindowAndSlideshowTakeTheSecondMonitor) {
    struct Case {
        int index;
        ScreensArea oneMonitor;
        ScreensArea twoMonitors;
        int fontOne, fontTwo;  // font heights of texts, 0 for other kinds
    };
    const Case cases[] = {
        {wndBuyer, {1024, 0, 1024, 768}, {1024, 0, 800, 600}, 0, 0},
        {wndSlideshow, {0, 128, 1024, 640}, {1024, 0, 800, 600}, 0, 0},
        {vidSlideshow, {0, 0, 1024, 640}, {0, 0, 800, 600}, 0, 0},
        {picBuyerProduct, {16, 160, 288, 288}, {12, 125, 225, 225}, 0, 0},
        {txtBuyerDate, {192, 0, 72, 16}, {150, 0, 56, 12}, 16, 12},
        {txtBuyerStatusRight, {0, 0, 1024, 16}, {0, 0, 800, 12}, 16, 12},
        {txtBuyerCostCaption, {536, 24, 360, 24}, {418, 18, 281, 18}, 24, 20},
        {txtBuyerWeight, {0, 40, 272, 96}, {0, 31, 212, 75}, 80, 72},
        // The price starts further left and the price and cost are wider than scaled.
        {txtBuyerPrice, {272, 40, 280, 96}, {196, 31, 250, 75}, 80, 72},
        {txtBuyerCost, {536, 40, 360, 96}, {418, 31, 313, 75}, 80, 72},
        {txtBuyerProductName, {320, 160, 688, 96}, {250, 125, 537, 75}, 44, 36},
        {txtBuyerTare, {888, 44, 136, 48}, {693, 34, 106, 37}, 48, 40},
        {txtBuyerText, {24, 472, 272, 272}, {18, 368, 212, 212}, 20, 16},
        {vwrBuyer, {328, 280, 672, 464}, {256, 218, 525, 362}, 0, 0},
        // The indicator pictures move but keep their sizes.
        {picBuyerZero, {896, 88, 40, 40}, {700, 68, 40, 40}, 0, 0},
        {picBuyerTare, {960, 88, 40, 40}, {750, 68, 40, 40}, 0, 0},
        {picBuyerThird, {976, 88, 0, 50}, {762, 68, 0, 50}, 0, 0},
        // The main screen does not change.
        {wndCommodity, {0, 16, 1024, 240}, {0, 16, 1024, 240}, 0, 0},
        {txtPrice, {272, 24, 280, 96}, {272, 24, 280, 96}, 80, 80},
    };
    for (bool second : {false, true}) {
        SCOPED_TRACE(second ? "two monitors" : "one monitor");
        ScreensWorld world(second);
        ASSERT_EQ(world.core->m_bSecondMonitor, second ? TRUE : FALSE);
        ASSERT_TRUE(world.Build());
        for (const Case& c : cases) {
            EXPECT_EQ(world.AreaOf(c.index), second ? c.twoMonitors : c.oneMonitor) << "index " << c.index;
            if (c.fontOne != 0) {
                EXPECT_EQ(world.FontHeightOf(c.index), second ? c.fontTwo : c.fontOne) << c.index;
            }
        }
        EXPECT_FALSE(world.gol->GetShow(world.Id(wndSlideshow)));
        EXPECT_TRUE(world.gol->GetShow(world.Id(wndBuyer)));
    }
}
