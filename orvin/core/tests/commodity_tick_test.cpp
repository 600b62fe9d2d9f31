// The clock tick: the tick mark, the date and time, and the idle time-outs that clear the
// product and lock the scale by the mode.
#include <gtest/gtest.h>

#include "commodity_fixture.h"

// The tests call OnClockTimer directly and set the fixture's clock by hand, so no real time has to
// pass. SetNow feeds the date and time texts, while SetTick gives the millisecond count that is
// compared with m_dwLastActivity. The mode and the settings in m_Config decide whether a time-out
// acts. Results are read from the core's fields and the shown texts.
TEST_F(CommodityCore, TickAlternatesTheMarkAndShowsDateAndTime) {
    core->m_nMode = 7;  // no device work
    world.clock.SetNow({2026, 1, 2, 3, 4, 5, 0, 5});
    core->OnClockTimer();
    EXPECT_EQ(Text(txtTick), "<");
    EXPECT_EQ(Text(txtDate), "02.01.26");
    EXPECT_EQ(Text(txtTime), "03:04:05");
    EXPECT_EQ(Text(txtBuyerDate), "02.01.26");
    EXPECT_EQ(Text(txtBuyerTime), "03:04:05");
    EXPECT_STREQ(core->m_sDate.c_str(), "02.01.26");
    EXPECT_EQ(core->m_LastTickTime.second, 5);
    core->OnClockTimer();
    EXPECT_EQ(Text(txtTick), ">");
}

TEST_F(CommodityCore, IdleProductIsClearedOnlyAfterTheSetSeconds) {
    core->m_Config.SetInt(7, 2);
    core->m_Config.SetInt(8, 30);
    core->m_nMode = 7;
    struct Case {
        bool product;
        std::uint32_t idleMs;
        bool cleared;
    };
    const Case cases[] = {
        {true, 30000, false},
        {true, 30001, true},
        {false, 60000, false},
    };
    for (const Case& c : cases) {
        core->m_Product.Clear();
        if (c.product) core->m_Product = Product(3, "Хлеб", false, "20");
        core->m_dwLastActivity = 5000;
        // With the last activity at 5000, a tick of 35000 is exactly 30 seconds idle and keeps the
        // product; 35001 is the first value that clears it.
        world.clock.SetTick(5000 + c.idleMs);
        core->OnClockTimer();
        EXPECT_EQ(core->m_Product.Field(0).empty(), c.cleared || !c.product) << c.idleMs;
    }
}

TEST_F(CommodityCore, LockTimeoutAppliesExceptOnPasswordAndSettingsScreens) {
    core->m_Config.SetInt(3, 2);  // minutes
    struct Case {
        int mode;
        bool locks;
    };
    const Case cases[] = {{0, true}, {2, true}, {4, true}, {10, true}, {6, false},
                          {7, false}, {8, false}, {9, false}, {11, false}};
    for (const Case& c : cases) {
        core->m_nMode = c.mode;
        core->m_dwLastActivity = 0;
        world.clock.SetTick(120001);
        core->OnClockTimer();
        EXPECT_EQ(core->m_nMode, c.locks ? 8 : c.mode) << c.mode;
        // The tick above may have switched the mode to 8, so the case's own mode is put back
        // before the limit itself is tried.
        core->m_nMode = c.mode;
        core->m_dwLastActivity = 0;   // the lock itself notes the time of the last activity
        world.clock.SetTick(120000);  // not yet beyond the limit
        core->OnClockTimer();
        EXPECT_EQ(core->m_nMode, c.mode) << c.mode;
    }
}

TEST_F(CommodityCore, IdleTimeIsMeasuredAcrossTheWrapOfTheMillisecondCounter) {
    core->m_Config.SetInt(3, 1);
    const struct {
        std::uint32_t tick;  // after the counter wrapped from 0xFFFFF000
        bool locks;
    } cases[] = {{1000, false}, {60000 - 4096, false}, {60001 - 4096, true}};
    for (const auto& c : cases) {
        core->m_nMode = 2;
        // This value lies 4096 ms before the wrap, so the idle time is the tick plus 4096: 1000
        // gives 5096, 60000 - 4096 gives exactly one minute and stays, 60001 - 4096 gives 60001
        // and locks.
        core->m_dwLastActivity = 0xFFFFF000u;
        world.clock.SetTick(c.tick);
        core->OnClockTimer();
        EXPECT_EQ(core->m_nMode, c.locks ? 8 : 2) << c.tick;
    }
}

// The password screen's tick reads no weight: the customer does not read the last reading as
// the load on the pan, nor its zero mark, and reads the commodity window's figures and marks
// again with the first tick of the sale screen.
TEST_F(CommodityCore, TheCustomerReadsNoOldWeightWhileTheTickReadsNone) {
    core->m_Product = Product(3, "Яблоки", false, "129.90");
    core->m_bWeighingFlags[1] = TRUE;  // at zero
    const auto figures = [&] { return Text(txtBuyerWeight) + " " + Text(txtBuyerCost) + " " + Text(txtBuyerTare); };
    const auto zeroMark = [&] { return world.gol->GetShow(core->ObjectId(picBuyerZero)) != FALSE; };
    world.gol->SetShow(core->ObjectId(picBuyerZero), TRUE);
    core->m_nMode = 7;
    Put(txtWeight, "1.234");
    Put(txtCost, "160.30");
    Put(txtTare, "0.010");
    core->OnClockTimer();
    EXPECT_EQ(figures(), "----- ----- -----");
    EXPECT_FALSE(zeroMark());
    EXPECT_EQ(Text(txtWeight), "1.234");
    core->m_nMode = 0;
    core->OnClockTimer();  // no module: the sale screen reads 0
    EXPECT_EQ(Text(txtBuyerWeight), Text(txtWeight));
    EXPECT_EQ(Text(txtBuyerWeight), "0.000");
    EXPECT_EQ(Text(txtBuyerCost), Text(txtCost));
    EXPECT_TRUE(zeroMark());
}
