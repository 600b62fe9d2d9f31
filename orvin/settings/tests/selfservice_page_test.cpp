// The self-service page: its keys in and out, the scenario files of the folder, and the
// scenario editor it opens: a new scenario made through the two wizard steps, a scenario
// deleted, previewed or given its codes.
#include <functional>

#include <platform/files.h>
#include <platform/paths.h>
#include <selfservice/CScenario.h>
#include <selfservice/CScenarioAssignDlg.h>
#include <selfservice/CScenarioLayoutDlg.h>
#include <selfservice/CScenarioPreviewDlg.h>
#include <selfservice/CScenarioStyleDlg.h>
#include <settings/CConfigSelfServicePage.h>

#include "settings_fixture.h"
#include "../../uikit/tests/ModalPerson.h"

namespace settings_test {
namespace {

using Page = CConfigSelfServicePage;
constexpr int kSelf = CConfigDlg::kSelfService;

// The wizard's steps answered: two screens of pages, then the file name.
std::vector<ModalPerson::Step> Wizard(const std::string& name) {
    return {
        On<CScenarioLayoutDlg>([](CScenarioLayoutDlg& d) {
            // Index 1 is the second entry of the list; the finished file is then expected to hold
            // two screens.
            platform::testing::SelectItem(d.GetSafeHwnd(), CScenarioLayoutDlg::kScreens, 1);
            platform::testing::ClickItem(d.GetSafeHwnd(), CScenarioLayoutDlg::kContinue);
        }),
        On<CScenarioStyleDlg>([name](CScenarioStyleDlg& d) {
            d.SetDlgItemText(CScenarioStyleDlg::kFileName, "");
            // The name is captured by value because this step runs only after Wizard has returned.
            // The field is cleared first so that no earlier text stays beside the typed name.
            platform::testing::TypeItemText(d.GetSafeHwnd(), CScenarioStyleDlg::kFileName, name);
            platform::testing::ClickItem(d.GetSafeHwnd(), CScenarioStyleDlg::kContinue);
        }),
    };
}

class SelfServicePageTest : public SettingsTest {
protected:
    SelfServicePageTest() {
        // The folder name must be in the store before ResolvePaths derives the scenario folder
        // from it, and folder_ can be filled only after that.
        config_.SetString(951, "Scen");
        config_.ResolvePaths();
        folder_ = config_.GetScenarioFolder();
    }
    // The default text holds one screen with the number 1, so a file that still has it counts 1 in
    // Screens.
    void Put(const std::string& name, const std::string& text = "<W 1; 0; 0; 0; 1024; 584; 0; 0; 0; 0; one\r\n") {
        platform::WriteFileDurable(folder_ + name, text);
    }
    std::vector<std::string> Files() {
        std::vector<std::string> entries;
        // Inside the class Page(kSelf) calls the fixture's method, while Page::kFiles names the
        // page class, because a name before :: is looked up only among namespaces and types. The
        // entries come from the list control, not from the disk, so a dialog must be open.
        for (int i = 0; i < Page(kSelf).GetCount(Page::kFiles); ++i) entries.push_back(Page(kSelf).GetItemString(Page::kFiles, i));
        return entries;
    }
    std::string Chosen() { return Page(kSelf).GetItemString(Page::kFiles, Page(kSelf).GetCurSel(Page::kFiles)); }
    // Screens of a scenario file.
    std::size_t Screens(const std::string& name) {
        // A fresh scenario reads the file again, so the count shows what is stored on disk and
        // needs no open dialog.
        CScenario scenario(0, 1.0, platform::FALSE, nullptr);
        scenario.Load((folder_ + name).c_str());
        return scenario.windows.size();
    }
    // Presses a page button whose dialogs the person answers, until the person is done.
    void PressWith(int id, std::vector<ModalPerson::Step> steps) {
        // The person must exist before the click, since the dialogs are answered while Click is
        // still running. The check after it catches steps that were not reached.
        ModalPerson person(std::move(steps));
        Click(kSelf, id);
        EXPECT_TRUE(person.Done());
    }

    // Hides the working folder of the same name in SettingsTest. File names are appended to it
    // directly, so the path has to end with a separator.
    std::string folder_;
};

TEST_F(SelfServicePageTest, ListsTheScenarioFilesAndChoosesTheConfiguredOne) {
    struct Case {
        std::vector<std::string> files;
        const char* configured;
        std::vector<std::string> listed;
        const char* chosen;
    };
    // "b" finds b.ssc without its ending, "zzz" matches nothing and falls back to the first entry,
    // and an empty folder leaves an empty key.
    const Case cases[] = {
        {{"b.ssc", "a.ssc", "notes.txt"}, "b", {"a.ssc", "b.ssc"}, "b.ssc"},
        {{"b.ssc", "a.ssc"}, "zzz", {"a.ssc", "b.ssc"}, "a.ssc"},
        {{}, "a.ssc", {}, ""},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(platform::MapPathString(folder_));
        platform::CreateFolder(folder_);
        // A folder with the ending of a scenario file must stay out of the list.
        platform::CreateFolder(folder_ + "dir.ssc");
        for (const std::string& f : c.files) Put(f);
        config_.SetString(952, c.configured);
        Open();
        EXPECT_EQ(Files(), c.listed) << c.configured;
        EXPECT_EQ(Page(kSelf).IsItemEnabled(Page::kFiles), c.listed.empty() ? platform::FALSE : platform::TRUE);
        // Apply stores the full name of the chosen entry, so a configured "b" comes back as
        // "b.ssc".
        Page(kSelf).Apply();
        EXPECT_EQ(Key(952), c.chosen);
        dialog_.reset();
    }
}

TEST_F(SelfServicePageTest, EachSwitchEnablesItsOwnField) {
    // 1030 (key 953) enables the flag file 1022, 1018 (key 955) the idle seconds 1014.
    const std::pair<int, int> switches[] = {{953, 955}, {955, 953}};
    for (const auto& [on, off] : switches) {
        SCOPED_TRACE(on);
        config_.SetInt(on, 1);
        config_.SetInt(off, 0);
        Open();
        EXPECT_EQ(Page(kSelf).IsItemEnabled(Page::kReloadFlag) != platform::FALSE, on == 953);
        EXPECT_EQ(Page(kSelf).IsItemEnabled(Page::kIdleSeconds) != platform::FALSE, on == 955);
        Click(kSelf, on == 953 ? Page::kReload : Page::kIdleReturn);  // turned off again
        EXPECT_FALSE(Page(kSelf).IsItemEnabled(Page::kReloadFlag));
        EXPECT_FALSE(Page(kSelf).IsItemEnabled(Page::kIdleSeconds));
        Click(kSelf, on == 953 ? Page::kIdleReturn : Page::kReload);  // the other one on
        EXPECT_EQ(Page(kSelf).IsItemEnabled(Page::kReloadFlag) != platform::FALSE, on == 955);
        EXPECT_EQ(Page(kSelf).IsItemEnabled(Page::kIdleSeconds) != platform::FALSE, on == 953);
        dialog_.reset();
    }
}

// A touch on the list's empty part, below its files, keeps the chosen file: self-service
// needs key 952.
TEST_F(SelfServicePageTest, ATouchBelowTheFilesKeepsTheChosenOne) {
    Put("a.ssc");
    Put("b.ssc");
    config_.SetString(952, "b.ssc");
    Open();
    ShowTab(kSelf);
    platform::testing::ClickListBelowItems(PageWindow(kSelf), Page::kFiles);
    platform::testing::WaitIdle();
    EXPECT_EQ(Chosen(), "b.ssc");
    Page(kSelf).Apply();
    EXPECT_EQ(Key(952), "b.ssc");
}

TEST_F(SelfServicePageTest, WritesItsKeysAndEnablesTheFieldsOfItsSwitches) {
    config_.SetInt(953, 0);
    config_.SetInt(955, 0);
    Open();
    EXPECT_FALSE(Page(kSelf).IsItemEnabled(Page::kReloadFlag));
    EXPECT_FALSE(Page(kSelf).IsItemEnabled(Page::kIdleSeconds));
    Click(kSelf, Page::kReload);
    Click(kSelf, Page::kIdleReturn);
    EXPECT_TRUE(Page(kSelf).IsItemEnabled(Page::kReloadFlag));
    EXPECT_TRUE(Page(kSelf).IsItemEnabled(Page::kIdleSeconds));
    EXPECT_EQ(Key(953), "1");
    EXPECT_EQ(Key(955), "1");
    for (int id : {1052, 1015, 1029, 1016, 1019}) Click(kSelf, id);
    Type(kSelf, Page::kIdleSeconds, "123456");
    Type(kSelf, Page::kReloadFlag, std::string(61, 'r'));
    Type(kSelf, Page::kFolder, std::string(61, 'f'));
    Page(kSelf).Apply();
    EXPECT_EQ(Key(956), "1234");
    EXPECT_EQ(Key(954), std::string(60, 'r'));
    EXPECT_EQ(Key(951), std::string(60, 'f'));
    EXPECT_EQ(boxes_.Shown().at(0).title, "Самообслуживание"_cp1251);
    // Defaults 40 and 31 on, 41 and 32 off, 957 on: each box turned over.
    EXPECT_EQ(Key(40) + Key(41) + Key(31) + Key(32) + Key(957), "01010");
}

TEST_F(SelfServicePageTest, DeletesTheChosenScenarioAfterTheQuestion) {
    Put("a.ssc");
    Put("b.ssc");
    Open();
    // Answers are prepared before the click that asks. No entry is selected by the test, so the
    // question concerns the first one, a.ssc.
    boxes_.Answer(false);
    Click(kSelf, Page::kDelete);
    EXPECT_EQ(Files(), (std::vector<std::string>{"a.ssc", "b.ssc"}));
    boxes_.Answer(true);
    Click(kSelf, Page::kDelete);
    EXPECT_EQ(Files(), std::vector<std::string>{"b.ssc"});
    EXPECT_FALSE(platform::FileExists(folder_ + "a.ssc"));
    EXPECT_EQ(boxes_.Shown().at(0).message, "Вы хотите удалить сценарий?"_cp1251);
    EXPECT_EQ(boxes_.Shown().at(0).title, "");
}

TEST_F(SelfServicePageTest, TheWizardMakesANewScenarioFile) {
    Open();
    // The typed name has no ending; the file gets ".ssc". No file of that name exists yet, so no
    // question is expected.
    PressWith(Page::kCreate, Wizard("fruit"));
    EXPECT_EQ(Files(), std::vector<std::string>{"fruit.ssc"});
    EXPECT_EQ(Screens("fruit.ssc"), 2u);
    EXPECT_TRUE(boxes_.Shown().empty());
}

TEST_F(SelfServicePageTest, AnExistingFileIsReplacedOnlyOnYes) {
    Put("fruit.ssc");
    Open();
    // The no comes first: it leaves the single screen of Put in place for the second pass, where
    // the yes replaces it with two.
    for (bool yes : {false, true}) {
        boxes_.Answer(yes);
        PressWith(Page::kCreate, Wizard("fruit"));
        EXPECT_EQ(Screens("fruit.ssc"), yes ? 2u : 1u);
    }
    EXPECT_EQ(boxes_.Shown().at(0).message, "Файл существует. Заменить?"_cp1251);
}

TEST_F(SelfServicePageTest, CancellingTheWizardMakesNothing) {
    Open();
    PressWith(Page::kCreate, {On<CScenarioLayoutDlg>([](CScenarioLayoutDlg& d) {
                  platform::testing::ClickItem(d.GetSafeHwnd(), CScenarioLayoutDlg::kCancel);
              })});
    EXPECT_TRUE(Files().empty());
}

TEST_F(SelfServicePageTest, PreviewAndAssignmentOpenTheChosenScenario) {
    Put("a.ssc");
    // The screen number 7 tells this file from a.ssc, whose screen is 1, so reading 7 proves that
    // the configured file was opened and not the first entry.
    Put("b.ssc", "<W 7; 0; 0; 0; 1024; 584; 0; 0; 0; 0; seven\r\n");
    config_.SetString(952, "b.ssc");
    Open();
    int previewed = 0, assigned = 0;
    PressWith(Page::kPreview, {On<CScenarioPreviewDlg>([&](CScenarioPreviewDlg& d) {
                  // The number is read before the closing click, while the dialog and its scenario
                  // still exist.
                  previewed = d.Scenario()->currentScreen;
                  platform::testing::ClickItem(d.GetSafeHwnd(), CScenarioPreviewDlg::kClose);
              })});
    PressWith(Page::kAssign, {On<CScenarioAssignDlg>([&](CScenarioAssignDlg& d) {
                  assigned = d.Scenario()->currentScreen;
                  platform::testing::ClickItem(d.GetSafeHwnd(), CScenarioAssignDlg::kClose);
              })});
    EXPECT_EQ(previewed, 7);
    EXPECT_EQ(assigned, 7);
}

}  // namespace
}  // namespace settings_test
