// The two steps of the scenario wizard, driven by touches on their pictures and by their
// controls: the layout and cell style chosen, numbers kept in range when a field is left,
// the colours and the number field taken, and the file name offered and required.
#include <cstring>

#include <platform/dialog.h>
#include <platform/files.h>
#include <platform/text.h>

#include "ScenarioFixture.h"
#include "selfservice/CScenarioGenerator.h"
#include "selfservice/CScenarioLayoutDlg.h"
#include "selfservice/CScenarioStyleDlg.h"
#include "../../uikit/tests/BoxAnswerer.h"

using namespace platform::literals;

namespace {



// Shared setup for both wizard steps. Each dialog gets a pointer to data_, so a test can read
// there what the dialog wrote, and a touched picture or button shows up there even before the
// dialog ends.
class ScenarioWizard : public ScenarioTest {
protected:
    void SetUp() override {
        ScenarioTest::SetUp();
        std::filesystem::create_directories(dir_ / "scen");
        // The name goes in as the folder with its trailing separator. The style step looks in that
        // folder for numbers already used, and Continue puts the chosen name in its place.
        std::strcpy(data_.fileName, "scen\\");
    }
    static void Touch(const CScenarioWizardChoice& choice, std::uint16_t object) { TouchGol(choice.Window(), object); }
    // Asks the newest CGOL, so the answer concerns the dialog shown last.
    static int Status(std::uint16_t object) { return CGOL::Newest()->GetStatus(object); }
    // Waits until the messages of the click are handled, so that the checks after it see their
    // result.
    template <class Dlg>
    static void Press(Dlg& dialog, int id) {
        platform::testing::ClickItem(dialog.GetSafeHwnd(), id);
        platform::testing::WaitIdle();
    }

    CScenarioWizardData data_;
    BoxAnswerer boxes_;
};

TEST_F(ScenarioWizard, LayoutStepTakesTheTouchedLayoutAndTheNumbersInRange) {
    CScenarioLayoutDlg dialog(&data_);
    ShowDialog(dialog, owner_);
    EXPECT_EQ(dialog.GetDlgItemText(CScenarioLayoutDlg::kScreens), "1");
    EXPECT_EQ(dialog.GetDlgItemText(CScenarioLayoutDlg::kColumns), "9");
    EXPECT_EQ(dialog.GetDlgItemText(CScenarioLayoutDlg::kRows), "5");
    EXPECT_EQ(Status(dialog.Choice().Button(1)), 1);
    // Touching a picture or its button writes the layout at once, with no need for Continue.
    Touch(dialog.Choice(), dialog.Choice().Picture(3));
    EXPECT_EQ(data_.layout, 3);
    Touch(dialog.Choice(), dialog.Choice().Button(2));
    EXPECT_EQ(data_.layout, 2);
    // The three buttons act as one group: after picture 3 and then button 2, only button 2 is set.
    EXPECT_EQ((std::vector<int>{Status(dialog.Choice().Button(1)), Status(dialog.Choice().Button(2)),
                                Status(dialog.Choice().Button(3))}),
              (std::vector<int>{0, 1, 0}));

    struct Case {
        int id;
        const char* typed;
        const char* kept;
    };
    // Columns are held to 2 to 12 and rows to 2 to 8, while screens are raised to at least 1 and
    // 45 passes unchanged. The order matters: the last case of each field leaves 12, 2 and 45,
    // which the checks after Continue expect.
    const Case cases[] = {
        {CScenarioLayoutDlg::kColumns, "0", "2"},  {CScenarioLayoutDlg::kColumns, "13", "12"},
        {CScenarioLayoutDlg::kRows, "9", "8"},     {CScenarioLayoutDlg::kRows, "1", "2"},
        {CScenarioLayoutDlg::kScreens, "0", "1"},  {CScenarioLayoutDlg::kScreens, "45", "45"},
    };
    for (const Case& c : cases) {
        // The range is applied when a field loses the focus, so the field must have it first;
        // moving on to kSearch then sets off the correction.
        platform::testing::FocusItem(dialog.GetSafeHwnd(), c.id);
        // Emptied so that the typed digits are the whole text and do not join the value already
        // there.
        dialog.SetDlgItemText(c.id, "");
        platform::testing::TypeItemText(dialog.GetSafeHwnd(), c.id, c.typed);
        platform::testing::FocusItem(dialog.GetSafeHwnd(), CScenarioLayoutDlg::kSearch);
        platform::testing::WaitIdle();
        EXPECT_EQ(dialog.GetDlgItemText(c.id), c.kept) << c.id << " " << c.typed;
    }
    platform::testing::SelectItem(dialog.GetSafeHwnd(), CScenarioLayoutDlg::kSearch, 2);
    Press(dialog, CScenarioLayoutDlg::kContinue);
    EXPECT_EQ(dialog.EndCode(), 1);
    EXPECT_EQ(data_.screens, 45);
    EXPECT_EQ(data_.columns, 12);
    EXPECT_EQ(data_.rows, 2);
    EXPECT_EQ(data_.search, 2);
    EXPECT_EQ(CGOL::Second(), nullptr);  // the dialog's objects are gone with it
}

TEST_F(ScenarioWizard, LayoutStepCancelledEndsWithZero) {
    CScenarioLayoutDlg dialog(&data_);
    ShowDialog(dialog, owner_);
    Press(dialog, CScenarioLayoutDlg::kCancel);
    EXPECT_EQ(dialog.EndCode(), 0);
    // Nothing is edited before Cancel, so 9 is simply the starting value.
    EXPECT_EQ(data_.columns, 9);
}

TEST_F(ScenarioWizard, StyleStepOffersTheFirstFreeNumberAndTakesTheChoices) {
    // Empty files are enough to take a number. With 1, 2 and 3 taken the step offers 4; in an
    // empty folder it offers 1, as the next test shows.
    for (const char* n : {"1", "2", "3"}) Put((dir_ / "scen" / (std::string(n) + ".ssc")).string(), "");
    CScenarioStyleDlg dialog(&data_);
    ShowDialog(dialog, owner_);
    EXPECT_EQ(dialog.GetDlgItemText(CScenarioStyleDlg::kFileName), "4");
    // The number and button colours are not touched below, so after Continue they must come back
    // as the colours of the names shown here.
    EXPECT_EQ(dialog.GetDlgItemText(CScenarioStyleDlg::kNameColor), "Черный"_cp1251);
    EXPECT_EQ(dialog.GetDlgItemText(CScenarioStyleDlg::kNumberColor), "Малиновый"_cp1251);
    EXPECT_EQ(dialog.GetDlgItemText(CScenarioStyleDlg::kButtonColor), "Белый"_cp1251);
    EXPECT_EQ(dialog.GetCurSel(CScenarioStyleDlg::kNumberField), 1);
    Touch(dialog.Choice(), dialog.Choice().Picture(2));
    EXPECT_EQ(data_.cellStyle, 2);
    EXPECT_EQ(Status(dialog.Choice().Button(2)), 1);
    EXPECT_EQ(Status(dialog.Choice().Button(1)), 0);
    // Entry 12 is the dark blue (0, 0, 128) expected in nameColor after Continue.
    platform::testing::SelectItem(dialog.GetSafeHwnd(), CScenarioStyleDlg::kNameColor, 12);
    platform::testing::SelectItem(dialog.GetSafeHwnd(), CScenarioStyleDlg::kNumberField, 3);
    platform::testing::ClickItem(dialog.GetSafeHwnd(), CScenarioStyleDlg::kSquareOnly);
    Press(dialog, CScenarioStyleDlg::kContinue);
    EXPECT_EQ(dialog.EndCode(), 1);
    EXPECT_EQ(data_.nameColor, platform::RGB(0, 0, 128));
    EXPECT_EQ(data_.numberColor, platform::RGB(255, 0, 255));
    EXPECT_EQ(data_.buttonColor, platform::RGB(255, 255, 255));
    EXPECT_EQ(data_.numberField, 3);
    EXPECT_EQ(data_.squareOnly, 1);
    EXPECT_EQ(data_.keepProportions, 0);
    // The name is stored without folder or extension, replacing the "scen\\" it started with.
    EXPECT_STREQ(data_.fileName, "4");
}

TEST_F(ScenarioWizard, StyleStepNeedsAFileName) {
    CScenarioStyleDlg dialog(&data_);
    ShowDialog(dialog, owner_);
    EXPECT_EQ(dialog.GetDlgItemText(CScenarioStyleDlg::kFileName), "1");
    dialog.SetDlgItemText(CScenarioStyleDlg::kFileName, "");
    Press(dialog, CScenarioStyleDlg::kContinue);
    // Stops the test when no box was shown, because the lines below index the first one.
    ASSERT_EQ(boxes_.Shown().size(), 1u);
    EXPECT_EQ(boxes_.Shown()[0].message, "Введите имя файла!"_cp1251);
    EXPECT_EQ(boxes_.Shown()[0].title, "");
    EXPECT_EQ(dialog.GetFocusedItem(), CScenarioStyleDlg::kFileName);
    // A refused Continue leaves the name in data_ as it was and the dialog open, so a second try
    // can follow in the same dialog.
    EXPECT_STREQ(data_.fileName, "scen\\");
    // The field is still empty from the refused try, so exactly 30 characters are typed, of which
    // 25 reach data_.
    platform::testing::TypeItemText(dialog.GetSafeHwnd(), CScenarioStyleDlg::kFileName, std::string(30, 'n'));
    Press(dialog, CScenarioStyleDlg::kContinue);
    EXPECT_EQ(std::string(data_.fileName), std::string(25, 'n'));
}

TEST_F(ScenarioWizard, TheColourTableGivesSixteenColours) {
    struct Case {
        int index;
        platform::COLORREF color;
    };
    // Five entries are sampled, both ends among them: 0 is white and 15 is black. The index is
    // printed on failure to tell which entry differs.
    for (const Case& c : {Case{0, platform::RGB(255, 255, 255)}, Case{3, platform::RGB(0, 255, 255)},
                          Case{7, platform::RGB(192, 192, 192)}, Case{9, platform::RGB(128, 128, 0)},
                          Case{15, platform::RGB(0, 0, 0)}})
        EXPECT_EQ(CScenarioStyleDlg::Color(c.index), c.color) << c.index;
}

}  // namespace
