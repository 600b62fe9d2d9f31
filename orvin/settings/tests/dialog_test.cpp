// The settings dialog: what its end buttons keep, save or put back, and the text-length check.
#include "settings_fixture.h"

#include <settings/CConfigGeneralPage.h>
#include <settings/LimitTextLength.h>

namespace settings_test {
namespace {

// Edit field of the general page whose text goes to key 1.
constexpr int kScaleNumber = 1020;

TEST(SettingsLimitTextLength, CutsLongTextsWithTheMaximumInTheMessage) {
    struct Case {
        std::string text;
        std::size_t maximum;
        bool kept;
        std::string result;
        std::string shownMaximum;
    };
    // A text exactly as long as its maximum passes untouched, even the empty one at 0. The last
    // row asks for 1000 but is cut at 254, because the function lowers the maximum first, and the
    // message names the lowered number.
    const Case cases[] = {
        {"123456", 6, true, "123456", ""},
        {"", 0, true, "", ""},
        {"1234567", 6, false, "123456", "6!"},
        {std::string(300, 'a'), 1000, false, std::string(254, 'a'), "254!"},
    };
    for (const Case& c : cases) {
        // A new answerer for each case, so the count of one box below belongs to this case alone.
        BoxAnswerer boxes;
        std::string text = c.text;
        EXPECT_EQ(LimitTextLength(text, "Caption", c.maximum), c.kept) << c.text;
        EXPECT_EQ(text, c.result);
        if (c.kept) {
            EXPECT_TRUE(boxes.Shown().empty());
            continue;
        }
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].title, "Caption");
        const std::string& message = boxes.Shown()[0].message;
        // With position 0, rfind can match at the start of the message only, so this pins the
        // fixed words and the suffix check below pins the number.
        EXPECT_EQ(message.rfind("Введены неверные данные! \nМаксимальное число символов равно "_cp1251, 0), 0u);
        EXPECT_TRUE(message.ends_with(c.shownMaximum)) << message;
    }
}

TEST_F(SettingsTest, ContinuingWithoutChangesAsksNothingAndWritesNoFile) {
    Open();
    Press(CConfigDlg::kContinue);
    EXPECT_EQ(dialog_->EndCode(), CConfigDlg::kResultContinue);
    Close();
    EXPECT_TRUE(boxes_.Shown().empty());
    EXPECT_FALSE(ConfigFileWritten());
}

TEST_F(SettingsTest, TheChangeQuestionKeepsOrPutsBackTheChanges) {
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep);
        // Both the key and the file are reset, so a round doesn't depend on what the one before it
        // kept or saved.
        config_.SetString(1, "12");
        std::filesystem::remove(folder_.Dir() / "Config.txt");
        Open();
        Type(CConfigDlg::kGeneral, kScaleNumber, "77");
        EXPECT_EQ(Key(1), "77");  // the page writes as it is typed in
        // The answer has to be waiting before the press, because the question comes up while the
        // press is being handled.
        boxes_.Answer(keep);
        Press(CConfigDlg::kContinue);
        Close();
        // Stops the test here when no box came up, since back() on an empty list is undefined.
        ASSERT_FALSE(boxes_.Shown().empty());
        EXPECT_EQ(boxes_.Shown().back().message, "ВНИМАНИЕ! Данные были изменены! Сохранить изменения?"_cp1251);
        EXPECT_EQ(Key(1), keep ? "77" : "12");
        EXPECT_EQ(ConfigFileWritten(), keep);
        if (keep) {
            // Reading the file into a second configuration proves that 77 reached the disk and not
            // just config_.
            CZRConfig saved;
            ASSERT_TRUE(saved.Load((folder_.Dir() / "Config.txt").c_str()));
            EXPECT_EQ(saved.GetIntValue(1), 77);
        }
    }
}

TEST_F(SettingsTest, DefaultsThenRestoreBringBackTheOpeningValues) {
    // Set before Open(), so this is the description that the restore button has to bring back.
    config_.SetString(2, "Shop scale");
    Open();
    boxes_.Answer(true);
    Press(CConfigDlg::kDefaults);
    // A separate configuration supplies the expected default text, so the test holds when the
    // defaults change.
    CZRConfig defaults;
    defaults.SetDefaults();
    std::string defaultDescription;
    defaults.GetString(2, defaultDescription);
    EXPECT_EQ(Key(2), defaultDescription);
    // Field 1021 shows key 2; the page has to reload its fields after the keys were replaced.
    EXPECT_EQ(Page(CConfigDlg::kGeneral).GetDlgItemText(1021), Key(2));
    EXPECT_EQ(dialog_->GetCurTab(CConfigDlg::kTabs), 0);

    boxes_.Answer(true);
    Press(CConfigDlg::kRestore);
    EXPECT_EQ(Key(1), "12");
    EXPECT_EQ(Key(2), "Shop scale");
    EXPECT_EQ(Page(CConfigDlg::kGeneral).GetDlgItemText(kScaleNumber), "12");
    EXPECT_EQ(Page(CConfigDlg::kGeneral).GetDlgItemText(1021), "Shop scale");
    // Exactly one question for each button; any further message from reloading the pages would
    // show up in this count.
    ASSERT_EQ(boxes_.Shown().size(), 2u);
    EXPECT_EQ(boxes_.Shown()[0].message, "Вы хотите создать конфигурацию ПО УМОЛЧАНИЮ?"_cp1251);
    EXPECT_EQ(boxes_.Shown()[1].message, "ВОССТАНОВИТЬ ПРЕЖНИЕ значения? Все изменения будут потеряны!"_cp1251);
}

TEST_F(SettingsTest, DefaultsAnsweredNoChangeNothing) {
    Open();
    boxes_.Answer(false);
    Press(CConfigDlg::kDefaults);
    EXPECT_EQ(Key(1), "12");
    EXPECT_EQ(Page(CConfigDlg::kGeneral).GetDlgItemText(kScaleNumber), "12");
}

TEST_F(SettingsTest, ExitAnsweredNoKeepsTheDialogWithTheChangesApplied) {
    Open();
    Page(CConfigDlg::kGeneral).SetDlgItemText(kScaleNumber, "55");  // not applied yet
    boxes_.Answer(true);   // keep the changes
    boxes_.Answer(false);  // but do not leave
    Press(CConfigDlg::kExitToSystem);
    // The press applied the pending field before asking, and staying in the dialog doesn't undo
    // it.
    EXPECT_EQ(Key(1), "55");
    EXPECT_TRUE(platform::IsWindowVisible(dialog_->GetSafeHwnd()));
    ASSERT_EQ(boxes_.Shown().size(), 2u);
    EXPECT_EQ(boxes_.Shown()[1].message, "Вы хотите выйти из программы в ОПЕРАЦИОННУЮ СИСТЕМУ?"_cp1251);

    // The second exit asks both questions again: the first yes keeps the changes, the second one
    // leaves.
    boxes_.Answer(true);
    boxes_.Answer(true);
    Press(CConfigDlg::kExitToSystem);
    EXPECT_EQ(dialog_->EndCode(), CConfigDlg::kResultExit);
    Close();
    EXPECT_TRUE(ConfigFileWritten());
}

TEST_F(SettingsTest, TabsShowTheirPageOnly) {
    Open();
    EXPECT_TRUE(platform::IsWindowVisible(PageWindow(CConfigDlg::kGeneral)));
    EXPECT_FALSE(platform::IsWindowVisible(PageWindow(CConfigDlg::kPrint)));
    platform::testing::SelectItem(dialog_->GetSafeHwnd(), CConfigDlg::kTabs, CConfigDlg::kPrint);
    // Lets the messages of the tab change be handled before the visibility is checked.
    platform::testing::WaitIdle();
    EXPECT_TRUE(platform::IsWindowVisible(PageWindow(CConfigDlg::kPrint)));
    EXPECT_FALSE(platform::IsWindowVisible(PageWindow(CConfigDlg::kGeneral)));
    EXPECT_EQ(dialog_->GetTabCount(CConfigDlg::kTabs), CConfigDlg::kPageCount);
    // Pages whose tab was never chosen must exist as well, because the tests reach them through
    // Page() without showing them.
    for (int i = 0; i < CConfigDlg::kPageCount; ++i) EXPECT_NE(dialog_->Page(i), nullptr) << i;
}

// The modal run as the core starts it, ended by the continue button.
TEST_F(SettingsTest, TheModalRunEndsWithContinue) {
    CConfigDlg dialog(&config_);
    // DoModal() doesn't return until the dialog ends, so the click has to come from inside its
    // message loop. This helper window gets a timer for that.
    platform::HWND clicker = platform::CreatePopupWindow(
        platform::RECT{0, 0, 1, 1}, [&](platform::HWND h, platform::UINT m, platform::WPARAM w, platform::LPARAM l) {
            // The timer can fire before the dialog has its window; such a tick does nothing and
            // the next one, 10 ms later, tries again.
            if (m == platform::WM_TIMER && dialog.GetSafeHwnd() != nullptr) {
                // Stopped before the click, so that no later tick clicks a second time while the
                // dialog is closing.
                platform::KillTimer(h, 1);
                platform::testing::ClickItem(dialog.GetSafeHwnd(), CConfigDlg::kContinue);
            }
            return platform::DefWindowProc(h, m, w, l);
        });
    // Has to run before DoModal(), or nothing would ever press the button and the test would hang.
    platform::SetTimer(clicker, 1, 10);
    EXPECT_EQ(dialog.DoModal(), CConfigDlg::kResultContinue);
    // The window's handler refers to the local dialog, so the window goes before the dialog leaves
    // scope.
    platform::DestroyWindow(clicker);
    EXPECT_FALSE(ConfigFileWritten());
}

}  // namespace
}  // namespace settings_test
