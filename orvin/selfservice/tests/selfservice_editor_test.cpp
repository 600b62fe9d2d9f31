// The assignment dialog on a scenario file: touching a product button offers its code,
// entering a code marks the scenario changed only when it differs, the screen title is
// edited in place, and closing asks to save only after a change.
#include <platform/msgbox.h>
#include <platform/paths.h>
#include <storage/config.h>

#include "ScenarioFixture.h"
#include "selfservice/CScenarioAssignDlg.h"
#include "selfservice/CScenarioItem.h"
#include "selfservice/CScenarioPreviewDlg.h"

namespace {
// Button 11 holds product code 4711 and button 14 leads to screen 20. Only screen 10 has a title
// text, so moving to screen 20 also covers a screen without one. The digits 4711 occur once in the
// whole text, which lets a test search the saved file for them to tell whether button 11 was
// rewritten.
const char* const kScenario =
    "<F 5; 30; 0; Arial\r\n"
    "<W 10; 0; 0; 0; 1024; 584; 0; 0; 0; 0; Fruit\r\n"
    "<W 20; 0; 0; 0; 1024; 584; 0; 0; 0; 0; Vegetables\r\n"
    "<B 11; 10; 100; 200; 300; 100; 1; 4711; 0; 0; Apples\r\n"
    "<B 14; 10; 500; 400; 100; 100; 2; 20; 0; 0; Next\r\n"
    "<T 16; 10; 0; 0; 1024; 60; 0; 0; 2; 10; Fruit title; 0; 0; 0; 0; 1; 5\r\n";
}  // namespace

// Runs the dialog without real input: touches and control notifications are handed straight to its
// handlers, so their effects can be checked at once without waiting for the message queue.
class ScenarioAssignDialog : public ScenarioTest {
protected:
    // The base SetUp comes first because it creates the temporary folder and sets SCALE_ROOT
    // before the configuration resolves its paths. The scenario file is written before the dialog
    // that reads it is made.
    void SetUp() override {
        ScenarioTest::SetUp();
        config_.SetString(951, "Scenarios");
        config_.ResolvePaths();
        file_ = platform::MapPathString(config_.GetScenarioFolder() + "edit.ssc");
        Put(file_, kScenario);
        dialog_ = std::make_unique<CScenarioAssignDlg>(&config_, "edit.ssc");
        ASSERT_TRUE(dialog_->Create(owner_));
    }
    // The dialog goes before the base TearDown, which closes the databases, deletes the main CGOL
    // and destroys the dialog's owner window.
    void TearDown() override {
        dialog_.reset();
        ScenarioTest::TearDown();
    }
    void Touch(int elementId) {
        CScenarioItem* item = dialog_->Scenario()->FindById(elementId);
        ASSERT_NE(item, nullptr);
        // The handler takes a GOL id, not the element id of the scenario file, hence the lookup.
        dialog_->OnScenarioTouch(item->golId);
    }
    void Command(int id, platform::WORD code) {
        platform::LRESULT r = 0;
        dialog_->OnMessage(platform::WM_COMMAND, platform::MAKEWPARAM(id, code), 0, &r);
    }
    // Setting the number is followed by the notification a field sends when it loses the keyboard,
    // as if the user had typed the code and moved on.
    void EnterCode(int code) {
        dialog_->SetDlgItemInt(CScenarioAssignDlg::kCode, code);
        Command(CScenarioAssignDlg::kCode, platform::EN_KILLFOCUS);
    }

    std::string file_;
    platform::MessageBoxScript boxes_;
    // Declared before the dialog, which is given its address: members are destroyed in reverse
    // order, so the configuration outlives the dialog.
    CZRConfig config_;
    std::unique_ptr<CScenarioAssignDlg> dialog_;
};

TEST_F(ScenarioAssignDialog, OpensOnTheFirstScreenWithItsTitleAndNoButtonChosen) {
    EXPECT_EQ(dialog_->Scenario()->currentScreen, 10);
    EXPECT_EQ(dialog_->GetDlgItemText(CScenarioAssignDlg::kTitle), "Fruit title");
    EXPECT_TRUE(dialog_->IsItemEnabled(CScenarioAssignDlg::kTitle));
    EXPECT_FALSE(dialog_->IsItemEnabled(CScenarioAssignDlg::kCode));
}

TEST_F(ScenarioAssignDialog, ProductButtonOffersItsCodeAndScreenButtonSwitchesScreens) {
    Touch(11);
    EXPECT_EQ(dialog_->CurrentButton(), 11);
    EXPECT_EQ(dialog_->GetDlgItemInt(CScenarioAssignDlg::kCode), 4711);
    EXPECT_TRUE(dialog_->IsItemEnabled(CScenarioAssignDlg::kCode));
    Touch(14);
    EXPECT_EQ(dialog_->Scenario()->currentScreen, 20);
    EXPECT_EQ(dialog_->CurrentButton(), 11);  // a screen switch reports no action
    // Screen 20 has no title text, so the title field is emptied and locked instead of keeping the
    // title of screen 10.
    EXPECT_EQ(dialog_->GetDlgItemText(CScenarioAssignDlg::kTitle), "");
    EXPECT_FALSE(dialog_->IsItemEnabled(CScenarioAssignDlg::kTitle));
}

TEST_F(ScenarioAssignDialog, OnlyADifferentCodeMarksTheScenarioChanged) {
    Touch(11);
    // AssignCode returns false for a code the button already has, so entering 4711 again must not
    // count as a change.
    EnterCode(4711);
    EXPECT_FALSE(dialog_->IsChanged());
    EnterCode(99);
    EXPECT_TRUE(dialog_->IsChanged());
    EXPECT_EQ(dialog_->Scenario()->FindById(11)->param, 99);
}

// No touch has chosen a button, so the entered 99 has no target and button 11 keeps 4711.
TEST_F(ScenarioAssignDialog, CodeWithoutATouchedButtonChangesNothing) {
    EnterCode(99);
    EXPECT_FALSE(dialog_->IsChanged());
    EXPECT_EQ(dialog_->Scenario()->FindById(11)->param, 4711);
}

TEST_F(ScenarioAssignDialog, ClosingAsksToSaveOnlyAfterAChange) {
    struct Case {
        bool change;
        int answer;
        bool saved;
    };
    // The answer 0 of the first case is a filler, since no box may appear there. The other two
    // make the same change and differ only in the answer, so the file's content shows what the
    // answer did.
    for (const Case& c : {Case{false, 0, false}, Case{true, platform::IDNO, false}, Case{true, platform::IDYES, true}}) {
        SCOPED_TRACE(testing::Message() << c.change << " " << c.answer);
        Put(file_, kScenario);
        // The new dialog is constructed before the assignment deletes the old one, but its window
        // is created only afterwards.
        dialog_ = std::make_unique<CScenarioAssignDlg>(&config_, "edit.ssc");
        ASSERT_TRUE(dialog_->Create(owner_));
        platform::MessageBoxScript answers{c.answer};
        if (c.change) {
            Touch(11);
            EnterCode(99);
        }
        Command(CScenarioAssignDlg::kClose, platform::BN_CLICKED);
        EXPECT_EQ(answers.Shown().size(), c.change ? 1u : 0u);
        // Code 4711 vanishes from the file only when the 99 was written, so its absence must match
        // the expected saving.
        EXPECT_EQ(Get(file_).find("4711") == std::string::npos, c.saved);
    }
}

TEST_F(ScenarioAssignDialog, SaveWritesTheEditedTitleAndClearsTheChange) {
    dialog_->SetDlgItemText(CScenarioAssignDlg::kTitle, "Fresh fruit");
    Command(CScenarioAssignDlg::kTitle, platform::EN_CHANGE);
    // A real edit gives the same order: the text changes first, then the field loses the keyboard.
    Command(CScenarioAssignDlg::kTitle, platform::EN_KILLFOCUS);
    EXPECT_TRUE(dialog_->IsChanged());
    Command(CScenarioAssignDlg::kSave, platform::BN_CLICKED);
    EXPECT_FALSE(dialog_->IsChanged());
    EXPECT_NE(Get(file_).find("Fresh fruit"), std::string::npos);
}

// A file that can't be loaded does not stop the dialog from opening; current screen 0 stands for
// no screen shown.
TEST_F(ScenarioAssignDialog, UnreadableFileLeavesNoScreens) {
    dialog_ = std::make_unique<CScenarioAssignDlg>(&config_, "missing.ssc");
    ASSERT_TRUE(dialog_->Create(owner_));
    EXPECT_EQ(dialog_->Scenario()->currentScreen, 0);
    EXPECT_FALSE(dialog_->IsItemEnabled(CScenarioAssignDlg::kTitle));
}

TEST_F(ScenarioAssignDialog, PreviewSwitchesScreensAndChangesNothingElse) {
    dialog_.reset();
    CScenarioPreviewDlg preview(&config_, "edit.ssc");
    ASSERT_TRUE(preview.Create(owner_));
    CScenario& shown = *preview.Scenario();
    EXPECT_EQ(shown.currentScreen, 10);
    // In the preview a product button has no effect on the screen, while the screen button below
    // still switches.
    preview.OnScenarioTouch(shown.FindById(11)->golId);
    EXPECT_EQ(shown.currentScreen, 10);
    preview.OnScenarioTouch(shown.FindById(14)->golId);
    EXPECT_EQ(shown.currentScreen, 20);
    platform::LRESULT r = 0;
    // Key 13 is Enter; the preview must report it as handled.
    EXPECT_TRUE(preview.OnMessage(platform::WM_KEYDOWN, 13, 0, &r));
    EXPECT_EQ(Get(file_), kScenario);
}

// The code window of the assignment dialog, driven by touches on the scenario, its keypad and
// its buttons, and by the keys of the dialog.
class ScenarioAssignByTouch : public ScenarioAssignDialog {
protected:
    void SetUp() override {
        ScenarioAssignDialog::SetUp();
        // Clicks here go through real windows, so the dialog must be visible with its GOL windows
        // above it.
        RaiseDialog(*dialog_);
    }
    void TouchElement(int elementId) {
        CScenarioItem* item = dialog_->Scenario()->FindById(elementId);
        ASSERT_NE(item, nullptr);
        // The click is placed relative to the GOL window of the screen that holds the element, so
        // that window is looked up too.
        TouchGol(dialog_->Scenario()->FindScreenHandle(elementId), item->golId);
    }
    // A key of the keypad's number block (rows of 7 8 9, 4 5 6, 1 2 3, then backspace 0 .).
    void Key(char key) {
        // Each row takes four characters, the blank filling the fourth column, and keys are 64
        // pixels square. For '5' the index is 5, giving column 1, row 1 and a click at (96, 96),
        // the middle of the key. A key must be in this string.
        static const std::string kKeys = "789 456 123 <0. ";
        const auto at = static_cast<int>(kKeys.find(key));
        platform::testing::Click(Gol().hWnd(Code().keypad), (at % 4) * 64 + 32, (at / 4) * 64 + 32);
        platform::testing::WaitIdle();
    }
    // Types a code into the emptied code field; returns the field.
    platform::HWND TypeCode(const std::string& digits) {
        // Emptied first, or the typed digits would join the code already offered.
        dialog_->SetDlgItemText(CScenarioAssignDlg::kCode, "");
        platform::testing::TypeItemText(dialog_->GetSafeHwnd(), CScenarioAssignDlg::kCode, digits);
        platform::testing::WaitIdle();
        return dialog_->GetDlgItem(CScenarioAssignDlg::kCode);
    }
    CGOL& Gol() { return *dialog_->Gol(); }
    const CScenarioAssignDlg::CodeWindow& Code() { return dialog_->Code(); }
    bool CodeWindowShown() { return Gol().GetShow(Code().window) != FALSE; }
    std::string Value() { return Gol().GetText(Code().value); }
};

TEST_F(ScenarioAssignByTouch, TheKeypadWindowGivesTheTouchedButtonItsCode) {
    EXPECT_FALSE(CodeWindowShown());
    TouchElement(11);
    EXPECT_TRUE(CodeWindowShown());
    EXPECT_EQ(dialog_->GetFocusedItem(), CScenarioAssignDlg::kCode);
    EXPECT_EQ(platform::GetActiveWindow(), dialog_->GetSafeHwnd()) << "the code field has the keyboard";
    EXPECT_EQ(Value(), "4711");
    // Four backspaces remove 4711 before 901 is entered.
    for (char k : {'<', '<', '<', '<', '9', '0', '1'}) Key(k);
    EXPECT_EQ(Value(), "901");
    TouchGol(Code().window, Code().enter);
    EXPECT_FALSE(CodeWindowShown());
    EXPECT_EQ(dialog_->GetDlgItemText(CScenarioAssignDlg::kCode), "901");
    EXPECT_EQ(dialog_->Scenario()->FindById(11)->param, 901);
    EXPECT_TRUE(dialog_->IsChanged());
}

TEST_F(ScenarioAssignByTouch, ClearingClosesTheWindowWithoutAChange) {
    TouchElement(11);
    Key('5');
    TouchGol(Code().window, Code().clear);
    EXPECT_FALSE(CodeWindowShown());
    EXPECT_EQ(Value(), "");
    EXPECT_FALSE(dialog_->IsChanged());
    // Touching the button again reads its code afresh, which proves that clearing dropped only the
    // entry and not the assigned 4711.
    TouchElement(11);
    EXPECT_EQ(Value(), "4711");
    EXPECT_EQ(dialog_->Scenario()->FindById(11)->param, 4711);
}

TEST_F(ScenarioAssignByTouch, EnterAssignsTheTypedCodeAndKeepsTheDialogOpen) {
    TouchElement(11);
    const platform::HWND field = TypeCode("66");
    platform::testing::KeyPress(field, platform::VK_RETURN);
    platform::testing::WaitIdle();
    EXPECT_EQ(dialog_->Scenario()->FindById(11)->param, 66);
    EXPECT_TRUE(dialog_->IsChanged());
    // The close button still being visible serves as the sign that Enter did not end the dialog.
    EXPECT_TRUE(dialog_->IsItemVisible(CScenarioAssignDlg::kClose));
}

TEST_F(ScenarioAssignByTouch, EscapeEndsTheTypedCodesEntry) {
    TouchElement(11);
    const platform::HWND field = TypeCode("55");
    EXPECT_EQ(dialog_->GetDlgItemText(CScenarioAssignDlg::kCode), "55");
    platform::testing::KeyPress(field, platform::VK_ESCAPE);
    platform::testing::WaitIdle();
    EXPECT_NE(dialog_->GetFocusedItem(), CScenarioAssignDlg::kCode);
    // Escape does not undo the entry: the focus leaves the field and the typed 55 is assigned to
    // the button.
    EXPECT_EQ(dialog_->Scenario()->FindById(11)->param, 55);
    EXPECT_TRUE(dialog_->IsItemVisible(CScenarioAssignDlg::kClose));  // the dialog stays open
}
