// The modes' windows, the settings application and the printer settings of the system menu.
#include <gtest/gtest.h>

#include "modes_fixture.h"

namespace {

using ModesMode = ModesCore;

TEST_F(ModesMode, EachModeShowsItsWindowAndTheControlBar) {
    struct Case {
        int mode;
        int window;
    };
    const Case cases[] = {{0, wndHotKeys}, {1, wndDbView}, {2, wndSearch}, {3, wndBasket}, {10, wndHelp}, {5, wndSystem}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        core->SetMode(c.mode);
        EXPECT_EQ(core->m_nMode, c.mode);
        for (const Case& other : cases) EXPECT_EQ(Shown(other.window), other.window == c.window) << other.window;
        EXPECT_TRUE(Shown(wndControl));
        EXPECT_FALSE(Shown(wndPassword));
        EXPECT_EQ(Status(btnModeHotKeys), c.mode == 0);
        EXPECT_EQ(Status(btnModeSystem), c.mode == 5);
    }
}

TEST_F(ModesMode, PasswordModesHideTheControlBarWithTheirCancelCaption) {
    const std::pair<int, const char*> cases[] = {{6, "ВЫКЛЮЧИТЬ"}, {7, "ОТМЕНА"}, {8, "ВЫКЛЮЧИТЬ"}, {9, "ОТМЕНА"}};
    for (const auto& [mode, caption] : cases) {
        SCOPED_TRACE(mode);
        core->SetMode(5);
        core->SetMode(mode);
        EXPECT_TRUE(Shown(wndPassword));
        EXPECT_FALSE(Shown(wndControl));
        EXPECT_FALSE(Shown(wndSystem));
        EXPECT_EQ(Text(txtPasswordCancelCaption), caption);
        EXPECT_EQ(Rows(lstOperators), std::vector<std::string>{"System_Admin"});
    }
}

TEST_F(ModesMode, HotKeysAskedForInSelfServiceClearTheTareAndGiveTheScenario) {
    core->m_bSelfService = TRUE;
    core->m_dTare = 0.5;
    core->SetMode(0);
    EXPECT_EQ(core->m_nMode, 12);
    EXPECT_TRUE(Shown(wndSelfService));
    EXPECT_FALSE(Shown(wndHotKeys));
}

TEST_F(ModesMode, TheSameModeOnlyEmptiesTheSearchEntry) {
    core->SetMode(2);
    world.gol->SetText(core->ObjectId(txtSearchEntry), "123");
    world.gol->SetShow(core->ObjectId(wndDbView), TRUE);
    core->SetMode(2);
    EXPECT_EQ(Text(txtSearchEntry), "");
    EXPECT_TRUE(Shown(wndDbView));
}

TEST_F(ModesMode, ApplicationResetsTheSalesKeysAfterCopyingTheSettings) {
    core->m_Config.SetInt(601, 1);
    core->m_Config.SetInt(608, 1);
    core->m_bConfigChanged = TRUE;
    core->ApplyConfiguration(FALSE, 0);
    EXPECT_EQ(core->m_Config.GetIntValue(601), 0);
    EXPECT_EQ(core->m_Config.GetIntValue(608), 0);
    EXPECT_FALSE(Shown(btnExportReport));
    CZRConfig copy;
    ASSERT_NE(copy.Load("ConfigCopy.txt"), 0);
    EXPECT_EQ(copy.GetIntValue(601), 1);
    EXPECT_FALSE(core->m_bConfigChanged);
}

TEST_F(ModesMode, ADuplicateOnOnePageLosesItsProductButNotAcrossPages) {
    core->m_Config.SetInt(2001, 7);
    core->m_Config.SetInt(2007, 7);
    core->m_Config.SetInt(2019, 7);
    core->m_bConfigChanged = TRUE;
    core->ApplyConfiguration(FALSE, 0);
    EXPECT_EQ(core->m_Config.GetIntValue(2001), 7);
    EXPECT_EQ(core->m_Config.GetIntValue(2007), 0);
    EXPECT_EQ(core->m_Config.GetIntValue(2019), 7);
}

TEST_F(ModesMode, BrightnessAndPrinterTextsFollowTheirKeys) {
    struct Case {
        int brightness, lock, paper;
        int slider;
        double shown;
        const char* lockText;
        const char* paperText;
    };
    const Case cases[] = {{20, 1, 0, 14, 7, "Да", "Этикетка"}, {-3, 2, 1, 0, -7, "Нет", "Лента"}, {8, 0, 0, 8, 1, "Нет", "Этикетка"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.brightness);
        core->m_Config.SetInt(211, c.brightness);
        core->m_Config.SetInt(209, c.lock);
        core->m_Config.SetInt(208, c.paper);
        core->ApplyPrinterSettings(1, 1, 1, 1);
        EXPECT_EQ(Status(sldBrightness), c.slider);
        EXPECT_DOUBLE_EQ(world.gol->GetValue(core->ObjectId(txtSysBrightnessValue)), c.shown);
        EXPECT_EQ(Text(txtSysPrintLockValue), c.lockText);
        EXPECT_EQ(Text(txtSysPrintKindValue), c.paperText);
        EXPECT_EQ(core->m_Config.GetIntValue(211), c.brightness);
    }
}

TEST_F(ModesMode, APrinterNotOkKeepsTheSystemMenuTexts) {
    core->m_bPrinterOK = FALSE;
    world.gol->SetText(core->ObjectId(txtSysPrintLockValue), "x");
    core->ApplyPrinterSettings(1, 1, 1, 1);
    EXPECT_EQ(Text(txtSysPrintLockValue), "x");
}

}  // namespace
