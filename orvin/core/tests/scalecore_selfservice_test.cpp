// The switch into and out of self-service: refused without the setting, refused with a
// message for a scenario file that cannot be read, and otherwise the scenario on the
// self-service base window in mode 12; leaving goes to the password screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <platform/dialog.h>
#include <platform/testing.h>
#include <platform/text.h>
#include <platform/window.h>
#include <selfservice/CScenarioAssignDlg.h>
#include <uikit/MessageDialog.h>

#include "../../uikit/tests/DialogAnswer.h"
#include "modal_closer.h"
#include "scalecore_fixture.h"

namespace {

class ScaleCoreSelfService : public ::testing::Test {
protected:
    void SetUp() override {
        world.InitGol();
        core = &world.MakeCore();
        world.AddWindow(wndSelfService);
        core->m_Log.Attach(&core->m_Config, 0, 0);
        std::filesystem::create_directories("Shared/SelfScenario");
        std::ofstream("Shared/SelfScenario/Shop.ssc") << "<W; 1\n";
        core->m_Config.SetString(27, "1");
        core->m_Config.SetString(952, "Shop.ssc");
        core->m_Config.ResolvePaths();
        core->m_nMode = 0;
    }
    std::vector<unsigned> Events() {
        std::vector<unsigned> out;
        for (const ScaleCoreLogEntry& e : ScaleCoreWorld::LogEntries()) out.push_back(e.event);
        return out;
    }

    ScaleCoreWorld world;
    CZRScaleCore* core = nullptr;
};

}  // namespace

TEST_F(ScaleCoreSelfService, NotAllowedBySettingsIsLoggedAndChangesNothing) {
    core->m_Config.SetString(27, "0");
    core->m_bConfigChanged = FALSE;
    for (platform::BOOL on : {TRUE, FALSE}) {
        EXPECT_EQ(core->SetSelfService(on), 0);
        EXPECT_FALSE(core->m_bSelfService);
        EXPECT_EQ(core->m_pScenario, nullptr);
        EXPECT_EQ(core->m_nMode, 0);
        EXPECT_FALSE(core->m_bConfigChanged);
    }
    EXPECT_EQ(Events(), (std::vector<unsigned>{28, 29}));
}

TEST_F(ScaleCoreSelfService, UnreadableScenarioFileIsRefusedWithAMessage) {
    struct Case {
        const char* file;  // key 952
        bool makeFolder;   // a folder where the file should be
    };
    for (const Case& c : {Case{"Missing.ssc", false}, Case{"", false}, Case{"Folder.ssc", true}}) {
        core->m_Config.SetString(952, c.file);
        core->m_Config.ResolvePaths();
        if (c.makeFolder) std::filesystem::create_directories(std::string("Shared/SelfScenario/") + c.file);
        std::string message;
        DialogAnswer answer([&](platform::Dialog& d) {
            message = d.GetDlgItemText(CZRMessageDlg::kMessageId);
            d.EndDialog(platform::IDOK);
        });
        EXPECT_EQ(core->SetSelfService(TRUE), 0) << c.file;
        ASSERT_TRUE(answer.Acted()) << c.file;
        EXPECT_EQ(platform::Cp1251ToUtf8(message), "Файл сценария недоступен! Настройте режим самообслуживания.");
        EXPECT_FALSE(core->m_bSelfService);
        EXPECT_EQ(core->m_pScenario, nullptr);
        EXPECT_EQ(core->m_nMode, 0);
    }
}

TEST_F(ScaleCoreSelfService, EnteringBuildsTheScenarioAndLeavingGoesToThePasswordScreen) {
    // Blanks around the file name do not stop it from being read.
    core->m_Config.SetString(952, "Shop.ssc  ");
    core->m_Config.ResolvePaths();
    core->m_bConfigChanged = FALSE;
    EXPECT_EQ(core->SetSelfService(TRUE), 1);
    EXPECT_TRUE(core->m_bSelfService);
    EXPECT_EQ(core->m_nMode, 12);
    EXPECT_NE(core->m_pScenario, nullptr);
    // Entering again replaces the scenario.
    EXPECT_EQ(core->SetSelfService(TRUE), 1);
    EXPECT_NE(core->m_pScenario, nullptr);

    EXPECT_EQ(core->SetSelfService(FALSE), 1);
    EXPECT_FALSE(core->m_bSelfService);
    EXPECT_TRUE(core->m_bConfigChanged);
    EXPECT_EQ(core->m_nMode, 9);
    EXPECT_EQ(core->m_pScenario, nullptr);
    EXPECT_EQ(Events(), (std::vector<unsigned>{28, 28, 29}));
}

TEST_F(ScaleCoreSelfService, ScenarioEditorEndsInSelfServiceOnTheEditedScenario) {
    // The administrator closes the editor (and any box it shows) at once.
    {
        ModalCloser<CScenarioAssignDlg> administrator(platform::POINT{900, 120}, CScenarioAssignDlg::kClose);
        core->RunScenarioDialog();
    }
    EXPECT_TRUE(core->m_bSelfService);
    EXPECT_EQ(core->m_nMode, 12);
    EXPECT_NE(core->m_pScenario, nullptr);
    EXPECT_EQ(Events(), (std::vector<unsigned>{28}));
}
