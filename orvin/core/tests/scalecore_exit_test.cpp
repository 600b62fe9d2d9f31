// Leaving the program: the settings are saved, the scenario dropped, the shut-down request
// posted to the main window and the exit logged; the settings dialog's two ways out.
#include <gtest/gtest.h>

#include <fstream>

#include <platform/dialog.h>
#include <platform/window.h>
#include <settings/CConfigDlg.h>
#include <uikit/MessageDialog.h>

#include "modal_closer.h"
#include "scalecore_fixture.h"

namespace {

// Checks what leaving the program and ending the settings dialog leave behind: the saved file, the
// log, the posted messages and the core's mode. The fixture prepares a core with a loaded
// configuration, an attached log, a status line and a scenario file that self-service can start.
// Tests call the exit or dialog method, then read the results back from disk and from the main
// window's recorded messages. Config.txt and Log.txt lie in the world's temporary folder, which is
// the current folder, so relative names work.
class ScaleCoreExit : public ::testing::Test {
protected:
    void SetUp() override {
        world.WriteConfig({});
        world.InitGol();
        core = &world.MakeCore();
        ASSERT_EQ(core->m_Config.Load("Config.txt"), 1);
        core->m_Log.Attach(&core->m_Config, 0, 0);
        world.AddText(txtStatusLine, world.AddWindow(wndCommodity));
        std::filesystem::create_directories("Shared/SelfScenario");
        std::ofstream("Shared/SelfScenario/Shop.ssc") << "<W; 1\n";
        core->m_Config.SetString(27, "1");
        core->m_Config.SetString(952, "Shop.ssc");
        // Runs after the scenario keys are set and the file exists, since SetSelfService(TRUE)
        // must return 1 in the exit test.
        core->m_Config.ResolvePaths();
    }

    std::vector<unsigned> Events() {
        std::vector<unsigned> out;
        for (const ScaleCoreLogEntry& e : ScaleCoreWorld::LogEntries()) out.push_back(e.event);
        return out;
    }
    // The value of key 2 as "Config.txt" holds it now.
    static std::string SavedScaleName() {
        // A separate object loads the file, so a name changed only in the core's memory does not
        // count as saved.
        CZRConfig saved;
        saved.Load("Config.txt");
        std::string name;
        saved.GetString(2, name);
        return name;
    }

    ScaleCoreWorld world;
    CZRScaleCore* core = nullptr;
};

}  // namespace

TEST_F(ScaleCoreExit, ExitSavesDropsTheScenarioPostsTheRequestAndLogs) {
    for (int request : {0, 1}) {
        // Started again in each round, because the Exit of the round before dropped the scenario.
        ASSERT_EQ(core->SetSelfService(TRUE), 1);
        std::string name = "Scale " + std::to_string(request);
        core->m_Config.SetString(2, name);
        // Take empties the whole record, not just this message, so the single request found later
        // comes from the Exit below.
        world.Take(WM_SCALE_STOP);

        core->Exit(request);

        EXPECT_EQ(SavedScaleName(), name);
        EXPECT_EQ(core->m_pScenario, nullptr);
        std::vector<ScaleCorePosted> stop = world.Take(WM_SCALE_STOP);
        ASSERT_EQ(stop.size(), 1u);
        EXPECT_EQ(stop[0].w, static_cast<platform::WPARAM>(request));
        EXPECT_EQ(stop[0].l, 0);
        // The log grows over both rounds, so only its last entry is compared.
        EXPECT_EQ(Events().back(), 99u);
    }
}

TEST_F(ScaleCoreExit, SettingsDialogResultDecidesBetweenSystemScreenAndExit) {
    struct Case {
        int result;
        bool exits;
        std::vector<unsigned> events;
        int mode;
    };
    // Only IDOK goes on working, in mode 5. Any other result here leaves through the exit, which
    // logs 99 before the dialog's closing is logged as 6, and the mode stays 11.
    const Case cases[] = {
        {platform::IDOK, false, {6}, 5},
        {platform::IDCANCEL, true, {99, 6}, 11},
        {0, true, {99, 6}, 11},
    };
    for (const Case& c : cases) {
        std::remove("Log.txt");
        world.Take(WM_SCALE_STOP);
        core->m_nMode = 11;
        core->m_bConfigChanged = FALSE;
        // Gives the status line something to lose: going on must empty and hide it.
        core->SetStatusLine("Старое сообщение", 0xFFFFFF, 0x0000FF);
        core->m_Config.SetString(2, "Changed in the dialog");
        // Moves the clock on, so the last activity matches the tick count only if the call stamps
        // it anew.
        world.clock.Advance(5000);

        core->FinishSettingsDialog(c.result);

        EXPECT_EQ(Events(), c.events) << c.result;
        EXPECT_EQ(core->m_nMode, c.mode) << c.result;
        std::vector<ScaleCorePosted> stop = world.Take(WM_SCALE_STOP);
        ASSERT_EQ(stop.size(), c.exits ? 1u : 0u) << c.result;
        if (c.exits) {
            // Leaving through the dialog never switches the computer off.
            EXPECT_EQ(stop[0].w, 0u);
            EXPECT_EQ(SavedScaleName(), "Changed in the dialog");
        } else {
            std::uint16_t line = core->ObjectId(txtStatusLine);
            EXPECT_STREQ(world.gol->GetText(line), "");
            EXPECT_FALSE(world.gol->GetShow(line));
        }
        EXPECT_EQ(core->m_dwLastActivity, world.clock.TickCount());
    }
}

TEST_F(ScaleCoreExit, SettingsDialogRunIsLoggedWhenOpenedAndClosed) {
    std::remove("Log.txt");
    core->m_nMode = 11;
    // The administrator ends the dialog with "Продолжение работы" and keeps nothing a
    // question offers.
    {
        // Must exist before the dialog runs, as RunSettingsDialog returns only once the dialog has
        // been ended. The mode then becomes 5 and no 99 is logged, as with IDOK above.
        ModalCloser<CConfigDlg> administrator(platform::POINT{130, 675}, CConfigDlg::kContinue);
        core->RunSettingsDialog();
    }
    EXPECT_EQ(Events(), (std::vector<unsigned>{5, 6}));
    EXPECT_EQ(core->m_nMode, 5);
}
