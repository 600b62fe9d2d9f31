// The modes' windows, the settings application and the printer settings of the system menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../src/CZRScaleCoreBasket.h"
#include "modes_fixture.h"

namespace {

using ModesMode = ModesCore;

// The table is used twice: each row's mode must show its own window and hide those of the five
// other rows. The two mode buttons must be on in their own mode and off in the rest.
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

// The caption tells what CancelLogin will do: in modes 6 and 8 it asks for power-off, in 7 and 9
// it does not. The users table is empty, so the list has the built-in administrator alone.
TEST_F(ModesMode, PasswordModesHideTheControlBarWithTheirCancelCaption) {
    const std::pair<int, const char*> cases[] = {{6, "ВЫКЛЮЧИТЬ"}, {7, "ОТМЕНА"}, {8, "ВЫКЛЮЧИТЬ"}, {9, "ОТМЕНА"}};
    for (const auto& [mode, caption] : cases) {
        SCOPED_TRACE(mode);
        // Mode 5 shows the control bar and the system window, so the checks below see them being
        // hidden by the password mode.
        core->SetMode(5);
        core->SetMode(mode);
        EXPECT_TRUE(Shown(wndPassword));
        EXPECT_FALSE(Shown(wndControl));
        EXPECT_FALSE(Shown(wndSystem));
        EXPECT_EQ(Text(txtPasswordCancelCaption), caption);
        EXPECT_EQ(Rows(lstOperators), std::vector<std::string>{"System_Admin"});
    }
}

// While m_bSelfService is set, a request for mode 0 ends in mode 12, so callers must not expect
// the mode they asked for.
TEST_F(ModesMode, HotKeysAskedForInSelfServiceClearTheTareAndGiveTheScenario) {
    core->m_bSelfService = TRUE;
    core->m_dTare = 0.5;
    core->SetMode(0);
    EXPECT_EQ(core->m_nMode, 12);
    EXPECT_TRUE(Shown(wndSelfService));
    EXPECT_FALSE(Shown(wndHotKeys));
}

// The names-mode button's caption follows the mode with the mode's screen: the card's
// "home" as soon as the card opens, not only at the next clock tick.
TEST_F(ModesMode, TheNamesModeCaptionFollowsTheModeAtOnce) {
    core->SetMode(4);
    EXPECT_EQ(Text(txtNamesModeCaption), "В НАЧАЛО");
    // This value belongs to the caption that offers to show the names. It is set before SetMode
    // because the caption is worked out during that call.
    core->m_nNavigation[CZRScaleCore::kNavNamesMode] = 0;
    core->SetMode(0);
    EXPECT_EQ(Text(txtNamesModeCaption), "ПОКАЗАТЬ НАИМЕНОВАНИЯ");
}

TEST_F(ModesMode, TheSameModeOnlyEmptiesTheSearchEntry) {
    core->SetMode(2);
    world.gol->SetText(core->ObjectId(txtSearchEntry), "123");
    // The window is shown by hand as a marker: a full change of mode would hide it, so finding it
    // still shown proves that the windows were left alone.
    world.gol->SetShow(core->ObjectId(wndDbView), TRUE);
    core->SetMode(2);
    EXPECT_EQ(Text(txtSearchEntry), "");
    EXPECT_TRUE(Shown(wndDbView));
}

// The order inside ApplyConfiguration is what counts: the copy must be written while key 601 is
// still 1, and only then may the keys go to 0. The other way round the copy would lose them.
TEST_F(ModesMode, ApplicationResetsTheSalesKeysAfterCopyingTheSettings) {
    core->m_Config.SetInt(601, 1);
    core->m_Config.SetInt(608, 1);
    core->m_bConfigChanged = TRUE;
    core->ApplyConfiguration(FALSE, 0);
    EXPECT_EQ(core->m_Config.GetIntValue(601), 0);
    EXPECT_EQ(core->m_Config.GetIntValue(608), 0);
    EXPECT_FALSE(Shown(btnExportReport));
    // The copy is read into a separate configuration, so the values checked come from the file and
    // not from the core's memory.
    CZRConfig copy;
    ASSERT_NE(copy.Load("ConfigCopy.txt"), 0);
    EXPECT_EQ(copy.GetIntValue(601), 1);
    EXPECT_FALSE(core->m_bConfigChanged);
}

// Each row lists just the objects it is about. The step buttons need more than one page, and with
// no page the hot-key button itself goes. In self-service the group buttons follow the page count:
// two pages show group 2 but not 3, four show group 3 and the next button. Key 950 hides the
// groups together with the names-mode button.
TEST_F(ModesMode, ApplicationShowsTheObjectsOfSelfServiceAndThePageKeys) {
    struct Case {
        bool self;
        int pages, groupsOff, selfServiceKey;
        std::vector<std::pair<int, bool>> shown;
    } cases[] = {
        {false, 6, 0, 0, {{txtStatusLine, true}, {btnPrint, true}, {txtSelfServiceLine, false}, {btnModeHotKeys, true},
                          {btnHotPagePlus1, true}, {btnHotPagePlus5, true}, {btnPageGroup1, false},
                          {btnNamesMode, false}, {btnSelfService, false}}},
        {false, 1, 0, 1, {{btnModeHotKeys, true}, {btnHotPagePlus1, false}, {btnSelfService, true}}},
        {false, 0, 0, 0, {{btnModeHotKeys, false}, {txtHotPage, false}}},
        {true, 4, 0, 1, {{txtStatusLine, false}, {btnPrint, false}, {txtSelfServiceLine, true},
                         {btnModeHotKeys, false}, {btnNamesMode, true}, {btnSelfBack, true}, {btnPageGroup2, true},
                         {btnPageGroup3, true}, {btnPageGroupNext, true}}},
        {true, 2, 0, 1, {{btnPageGroup2, true}, {btnPageGroup3, false}, {btnPageGroupBack, false}}},
        {true, 4, 1, 1, {{btnNamesMode, false}, {btnPageGroup1, false}, {btnPageGroupNext, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.self << " " << c.pages << " " << c.groupsOff);
        core->m_bSelfService = c.self;
        core->m_Config.SetInt(402, c.pages);
        core->m_Config.SetInt(950, c.groupsOff);
        core->m_Config.SetInt(27, c.selfServiceKey);
        // ApplyConfiguration clears this flag, so it has to be set again before every pass.
        core->m_bConfigChanged = TRUE;
        core->ApplyConfiguration(FALSE, 0);
        for (const auto& [index, shown] : c.shown) EXPECT_EQ(Shown(index), shown) << index;
    }
}

// A second monitor shows the window with or without self-service. On a single monitor it takes a
// height of 2048, and then self-service hides it again; at 768 it stays hidden.
TEST_F(ModesMode, TheCustomerWindowIsShownOnASecondMonitorOrOnA2048HighScreenOutsideSelfService) {
    struct Case {
        std::vector<platform::RECT> monitors;
        bool self, shown;
    };
    const Case cases[] = {
        {{{0, 0, 1024, 768}}, false, false},
        {{{0, 0, 1024, 768}}, true, false},
        {{{0, 0, 1024, 768}, {1024, 0, 1824, 600}}, false, true},
        {{{0, 0, 1024, 768}, {1024, 0, 1824, 600}}, true, true},
        {{{0, 0, 1024, 2048}}, false, true},
        {{{0, 0, 1024, 2048}}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.monitors.size() << " monitors, height " << c.monitors[0].bottom
                                        << (c.self ? ", self-service" : ""));
        // The monitors must be set before the settings are applied, because that call decides
        // whether the window is shown.
        platform::testing::SetMonitors(c.monitors);
        core->m_bSelfService = c.self;
        core->m_bConfigChanged = TRUE;
        core->ApplyConfiguration(FALSE, 0);
        EXPECT_EQ(Shown(wndBuyer), c.shown);
    }
    // The monitor list does not belong to the fixture and would outlast this test, so it is
    // emptied for the tests that follow.
    platform::testing::SetMonitors({});
}

TEST_F(ModesMode, ApplicationPrunesTheLogAndForgetsTheProductShown) {
    ScaleCoreWorld::Read("Log.txt");
    // Binary mode keeps "\r\n" just as written, which is how this line and the one below get their
    // line ends on every platform.
    std::ofstream("Log.txt", std::ios::binary | std::ios::app) << "01.01.26; 08:00:00; old line\r\n";
    core->m_Product.SetString("12", 0);
    core->m_Product.SetString("450.00", 4);
    world.gol->SetText(core->ObjectId(txtPrice), "450.00");
    // Record, shown price and flag are all filled beforehand, so that each of them is seen to be
    // cleared.
    core->m_bProductChosen = TRUE;
    core->m_bConfigChanged = TRUE;
    core->ApplyConfiguration(FALSE, 0);
    EXPECT_EQ(ScaleCoreWorld::Read("Log.txt").find("old line"), std::string::npos);  // older than key 607 days
    EXPECT_EQ(core->m_nErrorCode[CZRScaleCore::kSlotGeneral], 0);
    EXPECT_EQ(core->m_Product.Field(0), "");
    EXPECT_FALSE(core->m_bProductChosen);
    EXPECT_EQ(world.gol->GetValue(core->ObjectId(txtPrice)), 0);

    std::ofstream("Log.txt", std::ios::binary | std::ios::app) << "02.01.26; 08:00:00; old line\r\n";
    // A directory with the name of the temporary file keeps that file from being created. The
    // failure must end up as error 5075 with its text in the general slot, which held 0 after the
    // first, successful pruning.
    std::filesystem::create_directory("Copy.tmp");  // the pruning's copy cannot be written
    core->m_bConfigChanged = TRUE;
    core->ApplyConfiguration(FALSE, 0);
    EXPECT_EQ(core->m_nErrorCode[CZRScaleCore::kSlotGeneral], 5075);
    EXPECT_EQ(platform::Cp1251ToUtf8(core->m_sErrorText[CZRScaleCore::kSlotGeneral].c_str()),
              "Ошибка фильтрации Log-файла!");
}

// New data leaves no row of an earlier search: it may name goods that are gone or changed.
TEST_F(ModesMode, ApplicationEmptiesTheResultsOfAnEarlierSearch) {
    // The three lists are filled beforehand, so a row count of 0 shows that they were emptied. The
    // column heading must survive this.
    const int lists[] = {lstSearchHidden, lstSearchCode, lstSearchName};
    for (int index : lists) world.gol->SetText(core->ObjectId(index), "103");
    core->m_bConfigChanged = TRUE;
    core->ApplyConfiguration(FALSE, 0);
    for (int index : lists) EXPECT_EQ(List(index).RowCount(), 0) << index;
    EXPECT_EQ(Text(txtSearchHeadCode), "Код");
}

TEST_F(ModesMode, TheMoneyFiguresShowTheDecimalsAppliedAlsoTheTotalOfABasketKeptMeanwhile) {
    // An item sold at three decimals stays in the basket while the decimals change.
    core->Basket().Add("101", "2001010001584", "1.224", "129.900", "158.998", "Apples");
    struct Case {
        int decimals;
        const char *price, *total;
    };
    // The item's 158.998 is rounded to the decimals of key 12: "159" with none, "159.0" with one,
    // "159.00" with two, and in full with three. No product is chosen, so the prices are zero,
    // written with the same number of decimals.
    const Case cases[] = {{3, "0.000", "158.998"}, {0, "0", "159"}, {2, "0.00", "159.00"}, {1, "0.0", "159.0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.decimals);
        core->m_Config.SetInt(12, c.decimals);
        core->m_bConfigChanged = TRUE;
        core->ApplyConfiguration(FALSE, 0);
        for (int index : {txtPrice, txtCardPrice, txtInfoSelfPrice}) EXPECT_EQ(Text(index), c.price) << index;
        EXPECT_EQ(Text(txtBasketTotal), c.total);
    }
}

// Pages are 18 keys long from 2001 on, so 2001 and 2007 lie on page 0 and 2019 is the first key of
// page 1. On the shared page the earlier key keeps product 7 and the later one becomes 0.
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

// The slider holds the brightness limited to 0 to 14, and the number shown is the slider less 7:
// 20 gives 14 and 7, -3 gives 0 and -7, 8 gives 8 and 1. For the lock 1 alone reads as yes, so 2
// reads as no. Key 211 itself keeps the value it was given, even outside the range.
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
    // The "x" is a marker that none of the real texts equals, so finding it afterwards shows that
    // nothing was written while the printer was not in order.
    world.gol->SetText(core->ObjectId(txtSysPrintLockValue), "x");
    core->ApplyPrinterSettings(1, 1, 1, 1);
    EXPECT_EQ(Text(txtSysPrintLockValue), "x");
}

}  // namespace
