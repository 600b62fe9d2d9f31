// The core's GOL window timers: the intervals the settings give them, the self-service idle
// time-out and the routing of a tick to the feature of its window.
#include <gtest/gtest.h>

#include <climits>
#include <fstream>

#include "scalecore_fixture.h"

namespace {

class ScaleCoreTimers : public ::testing::Test {
protected:
    void SetUp() override {
        world.InitGol();
        core = &world.MakeCore();
        for (int index : {wndCommodity, wndSystem, wndPassword, wndSlideshow, wndSelfService}) world.AddWindow(index);
        world.AddText(txtPasswordEntry, core->ObjectId(wndPassword));
        world.AddText(txtPasswordMask, core->ObjectId(wndPassword));
    }

    // Self-service entered on a readable scenario file, so the core holds a scenario.
    void EnterSelfService() {
        std::filesystem::create_directories("Shared/SelfScenario");
        std::ofstream("Shared/SelfScenario/Shop.ssc") << "<W; 1\n";
        core->m_Config.SetString(27, "1");
        core->m_Config.SetString(952, "Shop.ssc");
        core->m_Config.ResolvePaths();
        ASSERT_EQ(core->SetSelfService(TRUE), 1);
        ASSERT_NE(core->m_pScenario, nullptr);
    }

    ScaleCoreWorld world;
    CZRScaleCore* core = nullptr;
};

}  // namespace

TEST_F(ScaleCoreTimers, SetTimersTakesTheIntervalsFromTheSettings) {
    struct Case {
        const char* key15;  // clock tick, milliseconds
        const char* key11;  // exchange, minutes
        const char* key16;  // printer status every n ticks
        int commodity, system;
        int key16After;
    };
    const Case cases[] = {
        {"250", "10", "3", 250, 600000, 3},
        {"120", "1", "0", 120, 60000, 1},
        {"120", "1", "-4", 120, 60000, 1},
        // Minutes that would not fit the interval give the longest one; negative stops it.
        {"100", "100000", "1", 100, INT_MAX, 1},
        {"-5", "-2", "1", 0, 0, 1},
    };
    for (const Case& c : cases) {
        core->m_Config.SetString(15, c.key15);
        core->m_Config.SetString(11, c.key11);
        core->m_Config.SetString(16, c.key16);
        core->SetTimers(TRUE);
        EXPECT_EQ(world.TimerOf(wndCommodity), c.commodity) << c.key15;
        EXPECT_EQ(world.TimerOf(wndSystem), c.system) << c.key11;
        EXPECT_EQ(core->m_Config.GetIntValue(16), c.key16After) << c.key16;
        core->SetTimers(FALSE);
        EXPECT_EQ(world.TimerOf(wndCommodity), 0);
        EXPECT_EQ(world.TimerOf(wndSystem), 0);
    }
}

TEST_F(ScaleCoreTimers, IdleTimerRunsOnlyWithAScenarioAndAValidTimeout) {
    EnterSelfService();
    struct Case {
        bool scenario;
        platform::BOOL start;
        const char* key955;
        const char* key956;
        int expected;
    };
    const Case cases[] = {
        {true, TRUE, "1", "30", 30000}, {true, TRUE, "1", "1", 1000},   {true, TRUE, "1", "9999", 9999000},
        {true, TRUE, "1", "0", 0},      {true, TRUE, "1", "10000", 0},  {true, TRUE, "1", "-3", 0},
        {true, TRUE, "0", "30", 0},     {true, FALSE, "1", "30", 0},    {false, TRUE, "1", "30", 0},
    };
    for (const Case& c : cases) {
        if (!c.scenario) core->DeleteScenario();
        core->m_Config.SetString(955, c.key955);
        core->m_Config.SetString(956, c.key956);
        core->SetIdleTimer(TRUE);  // a running timer is stopped first
        core->SetIdleTimer(c.start);
        EXPECT_EQ(world.TimerOf(wndSelfService), c.expected) << c.key955 << " " << c.key956 << " " << c.start;
    }
}

TEST_F(ScaleCoreTimers, IdleTimeoutTakesTheCustomerBackOnceAndStopsItself) {
    EnterSelfService();
    core->m_Config.SetString(955, "1");
    core->m_Config.SetString(956, "20");
    core->SetIdleTimer(TRUE);
    ASSERT_EQ(world.TimerOf(wndSelfService), 20000);
    core->m_nMode = 2;  // the customer went to the search

    core->OnGolTimer(core->ObjectId(wndSelfService));
    EXPECT_EQ(core->m_nMode, 12);
    EXPECT_EQ(world.TimerOf(wndSelfService), 0);
    EXPECT_NE(core->m_pScenario, nullptr);
}

TEST_F(ScaleCoreTimers, TicksAreRoutedByTheWindowOfTheTimer) {
    std::uint16_t entry = core->ObjectId(txtPasswordEntry);
    std::uint16_t mask = core->ObjectId(txtPasswordMask);
    // The status of the entry counts the characters typed into it.
    GOLD& typed = world.gol->pObject(entry)->Descriptor();
    typed.status = 3;
    core->m_nMode = 6;

    // Windows whose timers the core does not own, and ids nobody has, change nothing.
    for (platform::UINT other : {platform::UINT(core->ObjectId(wndCommodity)), platform::UINT(0xFFF0)}) {
        core->OnGolTimer(other);
        EXPECT_STREQ(world.gol->GetText(mask), "");
        EXPECT_EQ(core->m_nMode, 6);
    }
    // The password window's tick masks what was typed; only the low 16 bits of the id count.
    core->OnGolTimer(0x10000u | core->ObjectId(wndPassword));
    EXPECT_STREQ(world.gol->GetText(mask), "***");
    typed.status = 400;
    core->OnGolTimer(core->ObjectId(wndPassword));
    EXPECT_EQ(std::string(world.gol->GetText(mask)), std::string(255, '*'));
}
