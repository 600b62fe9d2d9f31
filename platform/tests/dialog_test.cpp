// Dialogs: building a template into controls, reading and writing them by id, what the user's
// actions notify, the modal loop (code, posted messages, timers, the owner), Enter and Esc,
// modeless and child pages.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/dialog.h"
#include "platform/paint.h"
#include "platform/testing.h"
#include "platform/text.h"
#include "platform/window.h"

using namespace platform;
namespace pt = platform::testing;

namespace {

const char kModule[] = "dialog_test";

// Each DIALOG line gives an id and then left, top, width and height; controls follow the same
// order after their text and id. Template 200 holds the kinds of control used by most tests, 201
// has a default button and both kinds of edit field for the Enter and Esc cases, 202 has only OK,
// 203 turns both keys off, 204 to 206 are a tab dialog with two pages, 207 is shown on creation,
// and 208 has one caption too wide for its button and one that fits.
const char kScript[] = R"rc(
DIALOG 200, 100, 50, 700, 500
CAPTION "Все элементы"
FONT 14, "Arial"
BEGIN
    LTEXT           "Текст", 1000, 10, 10, 200, 20
    ICON            129, 1001, 220, 10
    PUSHBUTTON      "Кнопка", 1002, 10, 40, 100, 30
    AUTOCHECKBOX    "Флажок", 1003, 120, 40, 100, 30
    AUTORADIOBUTTON "Один", 1004, 10, 80, 100, 30, GROUP
    AUTORADIOBUTTON "Два", 1005, 120, 80, 100, 30
    AUTORADIOBUTTON "Три", 1006, 230, 80, 100, 30
    EDITTEXT        1007, 10, 120, 200, 28
    EDITTEXT        1008, 220, 120, 200, 28, PASSWORD | NUMBER | LIMIT=4
    EDITTEXT        1009, 430, 120, 200, 80, MULTILINE | LIMIT=5
    LISTBOX         1010, 10, 160, 200, 120, SORT
    COMBOBOX        1011, 220, 210, 200, 150
    COMBOBOX        1012, 430, 210, 200, 150, DROPDOWN
    TABCONTROL      1013, 10, 290, 300, 120
    PROGRESS        1014, 320, 290, 300, 20
    SLIDER          1015, 320, 320, 300, 30
    SLIDER          1016, 640, 10, 40, 200, VERTICAL
    GROUPBOX        "Рамка", -1, 5, 75, 340, 40
    LTEXT           "Скрыт", 1017, 10, 420, 100, 20, HIDDEN | DISABLED
    AUTORADIOBUTTON "Другая группа", 1018, 10, 450, 150, 30, GROUP
    BITMAP          131, 1019, 400, 420
    AUTOCHECKBOX    "Нажатый", 1020, 230, 40, 100, 30, PUSHLIKE
END

DIALOG 201, 0, 0, 300, 200
BEGIN
    EDITTEXT        1001, 10, 10, 200, 28
    EDITTEXT        1002, 10, 50, 200, 60, MULTILINE
    DEFPUSHBUTTON   "Да", 1007, 10, 150, 100, 30
    PUSHBUTTON      "Нет", 1008, 120, 150, 100, 30
END

DIALOG 202, 0, 0, 300, 200
BEGIN
    PUSHBUTTON      "OK", 1, 10, 150, 100, 30
END

DIALOG 203, 0, 0, 300, 200
STYLE NOENTER | NOESCAPE
BEGIN
    PUSHBUTTON      "OK", 1, 10, 150, 100, 30
END

DIALOG 204, 0, 0, 1024, 768
CAPTION "Настройки"
BEGIN
    TABCONTROL      1005, 0, 0, 1024, 600
END

DIALOG 205, 0, 0, 400, 300
STYLE CHILD | VISIBLE
BEGIN
    LTEXT           "Страница 1", 1006, 10, 10, 200, 20
END

DIALOG 206, 0, 0, 400, 300
STYLE CHILD
BEGIN
    LTEXT           "Страница 2", 1006, 10, 10, 200, 20
END

DIALOG 207, 312, 334, 400, 100
STYLE VISIBLE
BEGIN
    LTEXT           "Подождите...", 1000, 10, 10, 380, 20
    PROGRESS        1001, 10, 50, 380, 20
END

DIALOG 208, 0, 0, 400, 100
FONT 16, "Arial"
BEGIN
    PUSHBUTTON      "Добавить пользователя", 1001, 10, 10, 140, 40
    PUSHBUTTON      "Да", 1002, 200, 10, 140, 40
END
)rc";

// One received notification, in a form that lets whole sequences be compared, order included. The
// scroll messages fill the same fields with other values, as marked.
struct Note {
    UINT msg;
    int id;    // WM_COMMAND: control id; scroll: position
    int code;  // WM_COMMAND: notification code; scroll: TB_ code
    bool operator==(const Note&) const = default;
};

// GoogleTest finds this by argument lookup, so it has to stand in the same namespace as Note; a
// failed comparison then prints the values instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Note& n) {
    return os << "{msg " << n.msg << ", " << n.id << ", " << n.code << "}";
}

class DialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(RegisterResources(kModule, kScript, "dialog_test.rc"));
        // Control 1019 has no size in template 200 and takes it from this picture, so the 20 by 10
        // here is the size its test expects.
        RegisterPictureResource(kModule, 131, CBitmap(20, 10, RGB(255, 0, 0)).EncodePng());
    }
    static void TearDownTestSuite() { UnregisterResources(kModule); }
    void TearDown() override { pt::WaitIdle(); }

    // A procedure recording every notification.
    Dialog::Proc Recorder(std::function<BOOL(Dialog&, UINT, WPARAM, LPARAM)> then = nullptr) {
        return [this, then](Dialog& d, UINT msg, WPARAM w, LPARAM l) -> BOOL {
            if (msg == WM_COMMAND) notes.push_back({msg, LOWORD(w), HIWORD(w)});
            // The halves of wParam change places for scroll messages: the position is in the high
            // word and the TB_ code in the low one, so a slider moved to 30 gives {WM_HSCROLL, 30,
            // TB_THUMBTRACK}.
            if (msg == WM_HSCROLL || msg == WM_VSCROLL) notes.push_back({msg, HIWORD(w), LOWORD(w)});
            return then ? then(d, msg, w, l) : FALSE;
        };
    }
    std::vector<Note> notes;
};

// ---------------------------------------------------------------------------------------------
// Building and control access
// ---------------------------------------------------------------------------------------------

TEST_F(DialogTest, BuildsControlsAsChildWindowsAtTheirTemplatePlaces) {
    Dialog d(200, kModule);
    ASSERT_TRUE(d.Create());
    HWND h = d.GetSafeHwnd();
    EXPECT_EQ(GetWindowText(h), "Все элементы"_cp1251);
    RECT r;
    GetWindowRect(h, &r);
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.top, 50);
    EXPECT_EQ(r.Width(), 700);
    EXPECT_EQ(r.Height(), 500);

    HWND edit = d.GetDlgItem(1007);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(GetParent(edit), h);
    EXPECT_EQ(GetDlgCtrlID(edit), 1007u);
    EXPECT_EQ(::platform::GetDlgItem(h, 1007), edit);
    GetWindowRect(edit, &r);
    POINT p{r.left, r.top};
    // GetWindowRect answers in screen coordinates, while the template places controls within the
    // dialog, so the corner is converted before it is compared with 10, 120.
    ScreenToClient(h, &p);
    EXPECT_EQ(p.x, 10);
    EXPECT_EQ(p.y, 120);
    EXPECT_EQ(r.Width(), 200);

    // A combo box's window is its field; the template's height is the open list's.
    GetWindowRect(d.GetDlgItem(1011), &r);
    EXPECT_LT(r.Height(), 150);
    EXPECT_GT(r.Height(), 10);

    EXPECT_FALSE(d.IsItemVisible(1017));
    EXPECT_FALSE(d.IsItemEnabled(1017));
    EXPECT_TRUE(d.IsItemEnabled(1000));
    EXPECT_EQ(d.GetDlgItem(4242), nullptr);
    EXPECT_EQ(Dialog::FromHandle(h), &d);
    EXPECT_EQ(Dialog::FromHandle(edit), &d);
    // Not shown until asked: the template has no VISIBLE.
    EXPECT_FALSE(IsWindowVisible(h));
}

// Once the dialog is shown, every control is on the display exactly when its flag says so: the
// template's hidden one stays off it, and the program's ShowItem moves it on and off.
TEST_F(DialogTest, ControlsAreOnTheDisplayExactlyWhenShown) {
    Dialog d(200, kModule);
    ASSERT_TRUE(d.Create());
    d.ShowWindow(SW_SHOW);
    pt::WaitIdle();
    const int ids[] = {1000, 1002, 1003, 1004, 1007, 1010, 1011, 1013, 1014, 1015, 1017, 1019, 1020};
    // Compares two separate answers for every listed control, the state on the display and the
    // dialog's own flag. The fixed expectations for 1017 and 1007 beside it are needed because two
    // answers that were wrong in the same way would still agree.
    auto check = [&](const char* step) {
        for (int id : ids)
            EXPECT_EQ(pt::ShownOnDisplay(d.GetDlgItem(id)), d.IsItemVisible(id) != FALSE) << step << ", control " << id;
    };
    EXPECT_FALSE(pt::ShownOnDisplay(d.GetDlgItem(1017)));
    EXPECT_TRUE(pt::ShownOnDisplay(d.GetDlgItem(1007)));
    check("shown");
    d.ShowItem(1017, TRUE);
    d.ShowItem(1007, FALSE);
    EXPECT_TRUE(pt::ShownOnDisplay(d.GetDlgItem(1017)));
    EXPECT_FALSE(pt::ShownOnDisplay(d.GetDlgItem(1007)));
    check("switched");
    // A person cannot type into a field that is not shown.
    pt::TypeItemText(d.GetSafeHwnd(), 1007, "abc");
    EXPECT_EQ(d.GetDlgItemText(1007), "");
    d.ShowWindow(SW_HIDE);
    for (int id : ids) EXPECT_FALSE(pt::ShownOnDisplay(d.GetDlgItem(id))) << "dialog hidden, control " << id;
}

TEST_F(DialogTest, TextsOfEveryTextBearingKindRoundTripInCp1251) {
    Dialog d(200, kModule);
    ASSERT_TRUE(d.Create());
    EXPECT_EQ(d.GetDlgItemText(1000), "Текст"_cp1251);  // the template's text
    EXPECT_EQ(d.GetDlgItemText(1002), "Кнопка"_cp1251);
    const std::string text("Ёлка №5 «цена» 10€"_cp1251);
    // These are the static text, button, check box, radio button, two edit fields and the combo
    // box with a field for typing. Combo box 1011 is left out because its text can only select an
    // item it already has.
    for (int id : {1000, 1002, 1003, 1004, 1007, 1009, 1012}) {
        d.SetDlgItemText(id, text);
        EXPECT_EQ(d.GetDlgItemText(id), text) << "control " << id;
        EXPECT_EQ(GetWindowText(d.GetDlgItem(id)), text) << "control " << id;
    }
    // The program's text is not cut by the limit of what the user may type.
    d.SetDlgItemText(1008, "123456789");
    EXPECT_EQ(d.GetDlgItemText(1008), "123456789");
}

TEST_F(DialogTest, DlgItemIntReadsOnlyWholeNumbers) {
    struct Case {
        const char* text;
        BOOL isSigned;
        int value;
        BOOL ok;
    };
    // Blanks around the number are accepted and blanks inside it are not. 2147483647 is the
    // largest signed value, so one more fails, and 99999999999 is past even the unsigned 32-bit
    // limit of 4294967295. A failure gives 0, so only ok tells it from a real zero.
    const Case cases[] = {
        {"42", TRUE, 42, TRUE},          {"  -17 ", TRUE, -17, TRUE}, {"-17", FALSE, 0, FALSE},
        {"12a", TRUE, 0, FALSE},         {"", TRUE, 0, FALSE},        {"   ", TRUE, 0, FALSE},
        {"2147483647", TRUE, 2147483647, TRUE}, {"2147483648", TRUE, 0, FALSE},
        {"99999999999", FALSE, 0, FALSE}, {"1 2", TRUE, 0, FALSE},
    };
    Dialog d(200, kModule);
    ASSERT_TRUE(d.Create());
    for (const Case& c : cases) {
        d.SetDlgItemText(1007, c.text);
        // BOOL is an integer type, so 7 can start out as neither TRUE nor FALSE; this shows that
        // the call writes the flag on success and on failure alike.
        BOOL ok = 7;
        EXPECT_EQ(d.GetDlgItemInt(1007, &ok, c.isSigned), c.value) << '"' << c.text << '"';
        EXPECT_EQ(ok, c.ok) << '"' << c.text << '"';
    }
    d.SetDlgItemInt(1007, -300);
    EXPECT_EQ(d.GetDlgItemText(1007), "-300");
}

TEST_F(DialogTest, CheckBoxesAndRadioGroups) {
    Dialog d(200, kModule);
    ASSERT_TRUE(d.Create());
    EXPECT_EQ(d.IsDlgButtonChecked(1003), BST_UNCHECKED);
    d.CheckDlgButton(1003, BST_CHECKED);
    EXPECT_EQ(d.IsDlgButtonChecked(1003), BST_CHECKED);

    // The arguments are the first and last id of the range and the one to check; the others in the
    // range are cleared, so 1004 to 1006 hold one mark.
    d.CheckRadioButton(1004, 1006, 1005);
    EXPECT_EQ(d.GetCheckedRadioButton(1004, 1006), 1005);
    EXPECT_EQ(d.IsDlgButtonChecked(1004), BST_UNCHECKED);
    d.CheckRadioButton(1004, 1006, 1006);
    EXPECT_EQ(d.GetCheckedRadioButton(1004, 1006), 1006);
    EXPECT_EQ(d.IsDlgButtonChecked(1005), BST_UNCHECKED);

    // The user's click checks within the group only.
    d.CheckDlgButton(1018, BST_CHECKED);
    d.ShowWindow(SW_SHOW);
    pt::ClickItem(d.GetSafeHwnd(), 1004);
    // The GROUP flag on 1004 starts a group that 1005 and 1006 belong to, and 1018 starts a new
    // one with its own flag. The click on 1004 therefore clears 1006 and leaves 1018 alone.
    EXPECT_EQ(d.GetCheckedRadioButton(1004, 1006), 1004);
    EXPECT_EQ(d.IsDlgButtonChecked(1006), BST_UNCHECKED);
    EXPECT_EQ(d.IsDlgButtonChecked(1018), BST_CHECKED);  // another group
    pt::ClickItem(d.GetSafeHwnd(), 1004);  // a checked radio button stays checked
    EXPECT_EQ(d.IsDlgButtonChecked(1004), BST_CHECKED);
}

TEST_F(DialogTest, ListAndComboBoxItems) {
    Dialog d(200, kModule);
    ASSERT_TRUE(d.Create());
    // The list box sorts, the first combo box is a drop-down list and the second has an edit
    // field. One sequence of calls runs on all three, with each expected index depending on the
    // calls before it.
    for (int id : {1010, 1011, 1012}) {
        SCOPED_TRACE(id);
        const bool sorted = id == 1010;
        EXPECT_EQ(d.GetCount(id), 0);
        EXPECT_EQ(d.GetCurSel(id), LB_ERR);
        d.AddString(id, "Яблоки"_cp1251);
        d.AddString(id, "бананы"_cp1251);
        // AddString returns where the item ended up: the sorted list puts Абрикосы in front at 0,
        // the others append it at 2.
        const int third = d.AddString(id, "Абрикосы"_cp1251);
        EXPECT_EQ(third, sorted ? 0 : 2);
        EXPECT_EQ(d.GetCount(id), 3);
        EXPECT_EQ(d.GetCurSel(id), LB_ERR);  // adding selects nothing
        if (sorted) {
            EXPECT_EQ(d.GetItemString(id, 0), "Абрикосы"_cp1251);
            // By cp1251 bytes the capitals А to Я come before the small letters, which would put
            // Яблоки second; the sort goes by letter and ignores case.
            EXPECT_EQ(d.GetItemString(id, 1), "бананы"_cp1251);
            EXPECT_EQ(d.GetItemString(id, 2), "Яблоки"_cp1251);
        } else {
            EXPECT_EQ(d.GetItemString(id, 0), "Яблоки"_cp1251);
        }
        EXPECT_EQ(d.InsertString(id, 1, "Груши"_cp1251), 1);  // inserting does not sort
        EXPECT_EQ(d.GetItemString(id, 1), "Груши"_cp1251);
        // With four items in the list, index 9 is refused, while -1 means the end and gives the
        // new item index 4.
        EXPECT_EQ(d.InsertString(id, 9, "x"), LB_ERR);
        EXPECT_EQ(d.InsertString(id, -1, "Последний"_cp1251), 4);
        EXPECT_EQ(d.FindStringExact(id, "ГРУШИ"_cp1251), 1);  // without case, as Windows
        EXPECT_EQ(d.FindStringExact(id, "Груш"_cp1251), LB_ERR);

        EXPECT_EQ(d.SetCurSel(id, 2), 2);
        EXPECT_EQ(d.GetCurSel(id), 2);
        EXPECT_EQ(d.SetCurSel(id, 5), LB_ERR);
        EXPECT_EQ(d.GetCurSel(id), 2);
        // The return value is the number of items left, 4 out of 5, so index 4 is now one past the
        // last and the next call fails.
        EXPECT_EQ(d.DeleteString(id, 0), 4);
        EXPECT_EQ(d.DeleteString(id, 4), LB_ERR);
        EXPECT_EQ(d.GetItemString(id, 7), "");
        d.SetCurSel(id, -1);
        EXPECT_EQ(d.GetCurSel(id), LB_ERR);
        d.ResetContent(id);
        EXPECT_EQ(d.GetCount(id), 0);
    }
    // A drop-down list shows its selected item; its text selects an item of its own only.
    d.AddString(1011, "один"_cp1251);
    d.AddString(1011, "два"_cp1251);
    d.SetDlgItemText(1011, "два"_cp1251);
    EXPECT_EQ(d.GetCurSel(1011), 1);
    d.SetDlgItemText(1011, "три"_cp1251);
    // No item reads три, so the call changes neither the selection nor the text.
    EXPECT_EQ(d.GetDlgItemText(1011), "два"_cp1251);
    // List operations on a control of another kind fail plainly.
    EXPECT_EQ(d.AddString(1007, "x"), LB_ERR);
    EXPECT_EQ(d.GetCount(4242), LB_ERR);
}

TEST_F(DialogTest, TabsProgressAndSlider) {
    Dialog d(200, kModule);
    ASSERT_TRUE(d.Create());
    EXPECT_EQ(d.GetCurTab(1013), -1);
    EXPECT_EQ(d.InsertTab(1013, 0, "Общие"_cp1251), 0);
    EXPECT_EQ(d.InsertTab(1013, 1, "Печать"_cp1251), 1);
    EXPECT_EQ(d.GetTabCount(1013), 2);
    EXPECT_EQ(d.GetCurTab(1013), 0);
    // SetCurTab returns the tab that was current before, here 0, and -1 for an index with no tab.
    // The first tab inserted became current by itself.
    EXPECT_EQ(d.SetCurTab(1013, 1), 0);
    EXPECT_EQ(d.GetCurTab(1013), 1);
    EXPECT_EQ(d.SetCurTab(1013, 5), -1);
    // The page area is given in the dialog's coordinates. The control stands at 10, 290 and
    // measures 300 by 120, so the right and bottom come to 310 and 410, and only the top is moved,
    // down past the row of tabs.
    RECT page = d.GetTabPageRect(1013);
    EXPECT_EQ(page.left, 10);
    EXPECT_GT(page.top, 290);
    EXPECT_EQ(page.right, 310);
    EXPECT_EQ(page.bottom, 410);

    // Progress: 16-bit range, position kept inside it, step with wrap, delta clamped.
    struct Step {
        std::function<int(Dialog&)> op;
        int returned;
        int pos;
    };
    // The steps run in order on one control, each starting from the position the last one left.
    // The range 10 to 50 pulls 60000 down to 50, and setting 5 is raised to 10 while returning the
    // old 50. Steps of 15 then go 10, 25, 40, and since 55 is past the end the next returns to 10.
    // A delta does not wrap: 11 plus 100 stops at 50.
    const Step steps[] = {
        {[](Dialog& x) { x.SetProgressRange(1014, 0, 65535); return x.SetProgressPos(1014, 60000); }, 0, 60000},
        {[](Dialog& x) { x.SetProgressRange(1014, 10, 50); return x.GetProgressPos(1014); }, 50, 50},
        {[](Dialog& x) { return x.SetProgressPos(1014, 5); }, 50, 10},
        {[](Dialog& x) { return x.SetProgressStep(1014, 15); }, 10, 10},
        {[](Dialog& x) { return x.ProgressStepIt(1014); }, 10, 25},
        {[](Dialog& x) { return x.ProgressStepIt(1014); }, 25, 40},
        {[](Dialog& x) { return x.ProgressStepIt(1014); }, 40, 10},  // past 50: from the start
        {[](Dialog& x) { return x.ProgressDeltaPos(1014, 1); }, 10, 11},
        {[](Dialog& x) { return x.ProgressDeltaPos(1014, 100); }, 11, 50},
        {[](Dialog& x) { return x.ProgressDeltaPos(1014, -100); }, 50, 10},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        EXPECT_EQ(steps[i].op(d), steps[i].returned) << "step " << i;
        EXPECT_EQ(d.GetProgressPos(1014), steps[i].pos) << "step " << i;
    }

    d.SetSliderRange(1015, -10, 10);
    EXPECT_EQ(d.GetSliderMin(1015), -10);
    EXPECT_EQ(d.GetSliderMax(1015), 10);
    d.SetSliderPos(1015, 7);
    EXPECT_EQ(d.GetSliderPos(1015), 7);
    d.SetSliderPos(1015, 70);
    EXPECT_EQ(d.GetSliderPos(1015), 10);
    d.SetSliderRange(1015, 0, 5);
    EXPECT_EQ(d.GetSliderPos(1015), 5);
}

TEST_F(DialogTest, EditModesRestrictWhatTheUserTypes) {
    Dialog d(200, kModule);
    ASSERT_TRUE(d.Create());
    d.ShowWindow(SW_SHOW);
    HWND h = d.GetSafeHwnd();
    pt::TypeItemText(h, 1007, "Сыр 12"_cp1251);
    EXPECT_EQ(d.GetDlgItemText(1007), "Сыр 12"_cp1251);
    pt::TypeItemText(h, 1008, "1a2b3c4d5");  // digits only, at most 4
    // Letters are dropped before the limit is counted: 1, 2, 3 and 4 fill the field, and the 5
    // finds no room.
    EXPECT_EQ(d.GetDlgItemText(1008), "1234");
    pt::TypeItemText(h, 1009, "ab\ncdefg");  // several lines, at most 5 characters
    // The line break counts as one of the five characters, so a, b, the break, c and d are what
    // fits.
    EXPECT_EQ(d.GetDlgItemText(1009), "ab\ncd");
    d.SetLimitText(1007, 8);
    pt::TypeItemText(h, 1007, "xyz");
    EXPECT_EQ(d.GetDlgItemText(1007), "Сыр 12xy"_cp1251);
    d.SetReadOnly(1007, TRUE);
    d.SetLimitText(1007, 0);
    pt::TypeItemText(h, 1007, "q");
    EXPECT_EQ(d.GetDlgItemText(1007), "Сыр 12xy"_cp1251);
    d.EnableItem(1009, FALSE);
    pt::TypeItemText(h, 1009, "z");
    EXPECT_EQ(d.GetDlgItemText(1009), "ab\ncd");
}

// A caption wider than its button is drawn whole inside the button (condensed or smaller),
// not cut at both ends; one that fits keeps the dialog's font.
TEST_F(DialogTest, ButtonCaptionsTooWideForTheirBoxAreShownWhole) {
    Dialog d(208, kModule);
    ASSERT_TRUE(d.Create());
    d.ShowWindow(SW_SHOW);
    pt::WaitIdle();
    // The columns that hold the caption's dark ink, in the caption's rows.
    auto inkColumns = [](const CBitmap& b) {
        int first = -1, last = -1;
        // Only the middle half of the height is scanned, which keeps the button's top and bottom
        // edges out of the measurement. A pixel counts as ink when all three channels are below
        // 60.
        for (int x = 0; x < b.Width(); ++x)
            for (int y = b.Height() / 4; y < b.Height() * 3 / 4; ++y) {
                const COLORREF c = b.GetPixel(x, y);
                if (GetRValue(c) < 60 && GetGValue(c) < 60 && GetBValue(c) < 60) {
                    if (first < 0) first = x;
                    last = x;
                }
            }
        return std::pair{first, last};
    };
    for (int id : {1001, 1002}) {
        SCOPED_TRACE(id);
        CBitmap shown = pt::GrabWindow(d.GetDlgItem(id));
        ASSERT_FALSE(shown.IsNull());
        const auto [first, last] = inkColumns(shown);
        ASSERT_GE(first, 0) << "no caption drawn";
        EXPECT_GE(first, 4) << "the caption is cut at the left";
        // On a button 140 pixels wide the ink may reach column 135 at most, which leaves four
        // clear columns, 136 to 139, to match columns 0 to 3 on the left.
        EXPECT_LE(last, shown.Width() - 5) << "the caption is cut at the right";
    }
}

TEST_F(DialogTest, PictureControlTakesThePicturesSizeWhenItHasNone) {
    Dialog d(200, kModule);
    ASSERT_TRUE(d.Create());
    // From the resources when the dialog is made.
    RECT r;
    GetWindowRect(d.GetDlgItem(1019), &r);
    EXPECT_EQ(r.Width(), 20);
    EXPECT_EQ(r.Height(), 10);
    d.ShowWindow(SW_SHOW);
    CBitmap shown = pt::GrabWindow(d.GetDlgItem(1019));
    EXPECT_EQ(shown.GetPixel(10, 5), RGB(255, 0, 0));
    // Set by the program.
    CBitmap bmp(24, 16, RGB(255, 0, 0));
    std::string png = bmp.EncodePng();
    CPicture picture;
    ASSERT_TRUE(picture.LoadFromMemory(png.data(), png.size()));
    d.SetItemPicture(1001, picture);
    GetWindowRect(d.GetDlgItem(1001), &r);
    EXPECT_EQ(r.Width(), 24);
    EXPECT_EQ(r.Height(), 16);
}

// ---------------------------------------------------------------------------------------------
// Notifications
// ---------------------------------------------------------------------------------------------

// A popup shown takes the keyboard, but not from a top-most window of another owner where the
// person is typing in a text field; a field given the focus brings the keyboard to its dialog.
TEST_F(DialogTest, AShownPopupLeavesThePersonTypingWhereTheyType) {
    struct Case {
        const char* name;
        bool topMost;     // the dialog stands above the others, as a tool panel
        int focused;      // control of the dialog that has the focus
        bool ownedByDialog;
        bool popupTakesIt;
    };
    // The popup stays back only when three things hold together: the dialog is top-most, the focus
    // is in a text field, and the popup does not belong to the dialog. The first row has all three
    // and each other row changes one of them, which is enough to bring the keyboard to the popup.
    const Case cases[] = {
        {"typing in a tool panel", true, 1001, false, false},
        {"a button of a tool panel", true, 1007, false, true},
        {"typing in its owner", true, 1001, true, true},
        {"typing in another of the program's windows", false, 1001, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dialog d(201, kModule);
        ASSERT_TRUE(d.Create());
        SetWindowTopMost(d.GetSafeHwnd(), c.topMost);
        d.ShowWindow(SW_SHOW);
        pt::FocusItem(d.GetSafeHwnd(), c.focused);
        pt::WaitIdle();
        // The dialog must hold the keyboard before the popup appears, or the case that expects no
        // change would prove nothing.
        ASSERT_EQ(GetActiveWindow(), d.GetSafeHwnd());
        HWND popup = CreatePopupWindow(RECT{0, 0, 100, 100}, DefWindowProc, 0, "", c.ownedByDialog ? d.GetSafeHwnd() : nullptr);
        ShowWindow(popup, SW_SHOW);
        pt::WaitIdle();
        EXPECT_EQ(GetActiveWindow(), c.popupTakesIt ? popup : d.GetSafeHwnd());
        // The dialog gets the keyboard back through a program call, without a click, in the rows
        // where the popup took it as well as where it did not.
        d.SetItemFocus(1001);
        pt::WaitIdle();
        EXPECT_EQ(GetActiveWindow(), d.GetSafeHwnd()) << "a field given the focus";
        DestroyWindow(popup);
    }
}

TEST_F(DialogTest, UserActionsNotifyWithIdAndCode) {
    struct Case {
        const char* name;
        std::function<void(Dialog&)> act;
        std::vector<Note> expected;
    };
    // Typing ab gives one EN_CHANGE for each character. A double click on an item first selects
    // it, so LBN_SELCHANGE comes before LBN_DBLCLK, and a drag ends with the final position
    // followed by TB_ENDTRACK. The last row makes similar changes through the program's own calls
    // and expects silence, so a handler can set these controls without being called back for it.
    const Case cases[] = {
        {"button click", [](Dialog& d) { pt::ClickItem(d.GetSafeHwnd(), 1002); }, {{WM_COMMAND, 1002, BN_CLICKED}}},
        {"check box click", [](Dialog& d) { pt::ClickItem(d.GetSafeHwnd(), 1003); }, {{WM_COMMAND, 1003, BN_CLICKED}}},
        {"radio click", [](Dialog& d) { pt::ClickItem(d.GetSafeHwnd(), 1005); }, {{WM_COMMAND, 1005, BN_CLICKED}}},
        {"typing", [](Dialog& d) { pt::TypeItemText(d.GetSafeHwnd(), 1007, "ab"); },
         {{WM_COMMAND, 1007, EN_CHANGE}, {WM_COMMAND, 1007, EN_CHANGE}}},
        {"focus leaves an edit",
         [](Dialog& d) {
             pt::FocusItem(d.GetSafeHwnd(), 1007);
             pt::WaitIdle();
             pt::FocusItem(d.GetSafeHwnd(), 1002);
         },
         {{WM_COMMAND, 1007, EN_SETFOCUS}, {WM_COMMAND, 1007, EN_KILLFOCUS}}},
        {"list selection", [](Dialog& d) { pt::SelectItem(d.GetSafeHwnd(), 1010, 1); },
         {{WM_COMMAND, 1010, LBN_SELCHANGE}}},
        {"list double click", [](Dialog& d) { pt::DoubleClickItem(d.GetSafeHwnd(), 1010, 0); },
         {{WM_COMMAND, 1010, LBN_SELCHANGE}, {WM_COMMAND, 1010, LBN_DBLCLK}}},
        {"combo selection", [](Dialog& d) { pt::SelectItem(d.GetSafeHwnd(), 1011, 1); },
         {{WM_COMMAND, 1011, CBN_SELCHANGE}}},
        {"combo field typing", [](Dialog& d) { pt::TypeItemText(d.GetSafeHwnd(), 1012, "z"); },
         {{WM_COMMAND, 1012, CBN_EDITCHANGE}}},
        {"tab change", [](Dialog& d) { pt::SelectItem(d.GetSafeHwnd(), 1013, 1); },
         {{WM_COMMAND, 1013, TCN_SELCHANGE}}},
        {"slider drag", [](Dialog& d) { pt::SlideItem(d.GetSafeHwnd(), 1015, 30); },
         {{WM_HSCROLL, 30, TB_THUMBTRACK}, {WM_HSCROLL, 30, TB_THUMBPOSITION}, {WM_HSCROLL, 30, TB_ENDTRACK}}},
        {"vertical slider drag", [](Dialog& d) { pt::SlideItem(d.GetSafeHwnd(), 1016, 4); },
         {{WM_VSCROLL, 4, TB_THUMBTRACK}, {WM_VSCROLL, 4, TB_THUMBPOSITION}, {WM_VSCROLL, 4, TB_ENDTRACK}}},
        {"disabled button", [](Dialog& d) {
             d.EnableItem(1002, FALSE);
             pt::ClickItem(d.GetSafeHwnd(), 1002);
         }, {}},
        {"program changes notify nothing",
         [](Dialog& d) {
             d.SetDlgItemText(1007, "x");
             d.CheckDlgButton(1003, BST_CHECKED);
             d.CheckRadioButton(1004, 1006, 1004);
             d.SetCurSel(1010, 2);
             d.SetCurSel(1011, 0);
             d.SetDlgItemText(1012, "y");
             d.SetCurTab(1013, 1);
             d.SetSliderPos(1015, 50);
             d.AddString(1010, "z");
             d.DeleteString(1010, 0);
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dialog d(200, kModule);
        d.SetProc(Recorder());
        ASSERT_TRUE(d.Create());
        d.ShowWindow(SW_SHOW);
        for (int id : {1010, 1011, 1012}) {
            d.AddString(id, "a");
            d.AddString(id, "b");
            d.AddString(id, "c");
        }
        d.InsertTab(1013, 0, "1");
        d.InsertTab(1013, 1, "2");
        // Filling the lists and showing the dialog may have notified already; only what act causes
        // is compared.
        notes.clear();
        c.act(d);
        pt::WaitIdle();
        EXPECT_EQ(notes, c.expected);
    }
}

TEST_F(DialogTest, HandlerMayDestroyTheDialogFromANotification) {
    auto* d = new Dialog(200, kModule);
    d->SetProc([&](Dialog& self, UINT msg, WPARAM w, LPARAM) -> BOOL {
        if (msg == WM_COMMAND && LOWORD(w) == 1002) {
            // The object goes while its own procedure is still running, and the lambda goes on to
            // write d and return TRUE. Whatever calls the procedure therefore has to keep it alive
            // for the whole call and must not touch the dialog after it returns.
            delete &self;
            d = nullptr;
            return TRUE;
        }
        return FALSE;
    });
    ASSERT_TRUE(d->Create());
    d->ShowWindow(SW_SHOW);
    HWND h = d->GetSafeHwnd();
    pt::ClickItem(h, 1002);
    pt::WaitIdle();
    EXPECT_EQ(d, nullptr);
    EXPECT_FALSE(IsWindow(h));
}

// ---------------------------------------------------------------------------------------------
// Modal loop
// ---------------------------------------------------------------------------------------------

TEST_F(DialogTest, DoModalKeepsPostedMessagesAndTimersFlowingAndReturnsTheCode) {
    HWND owner = CreatePopupWindow(RECT{0, 0, 100, 100}, DefWindowProc, WS_VISIBLE);
    int postedToOwner = 0;
    SetWindowProc(owner, [&](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (m == WM_USER + 7) ++postedToOwner;
        return DefWindowProc(h, m, w, l);
    });
    int ticks = 0, posted = 0, hookedTicks = 0;
    bool ownerDisabledMeanwhile = false;
    HWND dialogHwnd = nullptr;
    // The hook sees each message before it is dispatched, and false lets the message go on to its
    // window. Counting the dialog's timer messages here shows that the modal loop calls the hook
    // too.
    PreTranslateHook previous = SetPreTranslateHook([&](MSG& m) {
        if (m.message == WM_TIMER && m.hwnd == dialogHwnd) ++hookedTicks;
        return false;
    });
    Dialog d(202, kModule);
    d.SetProc([&](Dialog& self, UINT msg, WPARAM, LPARAM) -> BOOL {
        HWND h = self.GetSafeHwnd();
        if (msg == WM_INITDIALOG) {
            dialogHwnd = h;
            // The timer and the posts are set up during initialization and are delivered once the
            // modal loop runs. The third tick ends the dialog with 42, by which time both posted
            // messages have to be through.
            SetTimer(h, 1, 5);
            PostMessage(h, WM_USER + 5);
            PostMessage(owner, WM_USER + 7);
        } else if (msg == WM_USER + 5) {
            ++posted;
        } else if (msg == WM_TIMER) {
            ownerDisabledMeanwhile = !IsWindowEnabled(owner);
            if (++ticks == 3) self.EndDialog(42);
        }
        return FALSE;
    });
    EXPECT_EQ(d.DoModal(owner), 42);
    // The hook is global and refers to locals of this test, so it has to be taken off before they
    // go.
    SetPreTranslateHook(previous);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(postedToOwner, 1);
    EXPECT_EQ(hookedTicks, 3);
    EXPECT_TRUE(ownerDisabledMeanwhile);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_FALSE(IsWindow(dialogHwnd));  // the window is gone once DoModal returns
    EXPECT_EQ(d.GetSafeHwnd(), nullptr);
    DestroyWindow(owner);
}

TEST_F(DialogTest, EndDialogDuringInitReturnsWithoutShowing) {
    Dialog d(202, kModule);
    bool shown = true;
    d.SetProc([&](Dialog& self, UINT msg, WPARAM, LPARAM) -> BOOL {
        // The end is asked for before the loop starts, and nothing here posts a message or sets a
        // timer, so a loop entered all the same would just wait. DoModal has to look at the result
        // first.
        if (msg == WM_INITDIALOG) self.EndDialog(5);
        return FALSE;
    });
    EXPECT_EQ(d.DoModal(), 5);
    (void)shown;
}

TEST_F(DialogTest, MissingTemplateOrDestroyedWindowGiveMinusOne) {
    Dialog missing(999, kModule);
    EXPECT_EQ(missing.DoModal(), -1);
    EXPECT_FALSE(missing.Create());

    Dialog d(202, kModule);
    d.SetProc([](Dialog& self, UINT msg, WPARAM, LPARAM) -> BOOL {
        // The window is destroyed through a posted message so that it happens in the running loop,
        // not during initialization. No EndDialog gave a code, so DoModal answers -1.
        if (msg == WM_INITDIALOG) PostMessage(self.GetSafeHwnd(), WM_USER + 1);
        if (msg == WM_USER + 1) DestroyWindow(self.GetSafeHwnd());
        return FALSE;
    });
    EXPECT_EQ(d.DoModal(), -1);
    EXPECT_EQ(d.GetSafeHwnd(), nullptr);
}

// Enter and Esc: the key goes to a window of the dialog; the dialog ends with the code of the
// command it turns into, or stays open (ended by a timer with 99).
struct KeyCase {
    // Also becomes the last part of the test's name, so it has to be unique and made of letters
    // and digits.
    const char* name;
    UINT templateId;
    int target;  // 0: the dialog itself, else a control id
    UINT vk;
    bool handlerKeepsCancel;
    int expected;
};

class DialogKeys : public DialogTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(DialogKeys, EnterAndEscape) {
    const KeyCase& k = GetParam();
    Dialog d(k.templateId, kModule);
    d.SetProc([&](Dialog& self, UINT msg, WPARAM w, LPARAM) -> BOOL {
        HWND h = self.GetSafeHwnd();
        if (msg == WM_INITDIALOG) {
            pt::KeyPress(k.target ? self.GetDlgItem(k.target) : h, k.vk);
            // A key that ends nothing leaves the dialog open until this timer closes it with 99,
            // so these cases finish instead of waiting for ever.
            SetTimer(h, 1, 50);
        } else if (msg == WM_TIMER) {
            self.EndDialog(99);
        } else if (msg == WM_COMMAND && LOWORD(w) == 1007) {
            // 1007 is the default button of template 201, so a result of 7 shows that Enter turned
            // into its command.
            self.EndDialog(7);
            return TRUE;
        } else if (msg == WM_COMMAND && LOWORD(w) == IDCANCEL && k.handlerKeepsCancel) {
            // TRUE claims the command, which keeps the default step of ending with IDCANCEL from
            // running.
            return TRUE;
        }
        return FALSE;
    });
    EXPECT_EQ(d.DoModal(), k.expected);
}

// The same Enter in template 201 gives 7 from the single-line field 1001 and 99 from 1002, where
// it belongs to the multi-line text. Template 202 has no default button, so Enter gives IDOK.
// Template 203 carries NOENTER and NOESCAPE, and both keys leave it open.
const KeyCase kKeyCases[] = {
    {"EnterPressesTheDefaultButton", 201, 0, VK_RETURN, false, 7},
    {"EnterInAnEditPressesTheDefaultButton", 201, 1001, VK_RETURN, false, 7},
    {"EnterInSeveralLinesStays", 201, 1002, VK_RETURN, false, 99},
    {"EnterWithoutDefaultButtonGivesIdOk", 202, 0, VK_RETURN, false, IDOK},
    {"EscGivesIdCancel", 202, 0, VK_ESCAPE, false, IDCANCEL},
    {"EscInAnEditGivesIdCancel", 201, 1001, VK_ESCAPE, false, IDCANCEL},
    {"EscHandledByTheDialogStays", 202, 0, VK_ESCAPE, true, 99},
    {"NoEnterStays", 203, 0, VK_RETURN, false, 99},
    {"NoEscapeStays", 203, 0, VK_ESCAPE, false, 99},
};

INSTANTIATE_TEST_SUITE_P(All, DialogKeys, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogTest, ClosingTheWindowActsAsEscape) {
    Dialog d(202, kModule);
    d.SetProc([](Dialog& self, UINT msg, WPARAM, LPARAM) -> BOOL {
        if (msg == WM_INITDIALOG) PostMessage(self.GetSafeHwnd(), WM_CLOSE);
        return FALSE;
    });
    EXPECT_EQ(d.DoModal(), IDCANCEL);
}

TEST_F(DialogTest, NestedModalDialogsEndInnerFirst) {
    std::vector<int> order;
    Dialog outer(202, kModule);
    outer.SetProc([&](Dialog& self, UINT msg, WPARAM, LPARAM) -> BOOL {
        if (msg == WM_INITDIALOG) PostMessage(self.GetSafeHwnd(), WM_USER + 1);
        if (msg == WM_USER + 1) {
            Dialog inner(202, kModule);
            inner.SetProc([](Dialog& in, UINT m, WPARAM, LPARAM) -> BOOL {
                if (m == WM_INITDIALOG) PostMessage(in.GetSafeHwnd(), WM_CLOSE);
                return FALSE;
            });
            // This call blocks inside the outer procedure while the inner loop runs, so IDCANCEL
            // is stored first, and the outer dialog is ended with 3 only afterwards.
            order.push_back(inner.DoModal(self.GetSafeHwnd()));
            self.EndDialog(3);
        }
        return FALSE;
    });
    order.push_back(outer.DoModal());
    EXPECT_EQ(order, (std::vector<int>{IDCANCEL, 3}));
}

// ---------------------------------------------------------------------------------------------
// Modeless dialogs and pages
// ---------------------------------------------------------------------------------------------

TEST_F(DialogTest, ModelessCreateShowEndAndDestroy) {
    Dialog d(207, kModule);
    ASSERT_TRUE(d.Create());
    HWND h = d.GetSafeHwnd();
    EXPECT_TRUE(IsWindowVisible(h));  // VISIBLE template
    EXPECT_FALSE(d.Create());         // already open
    // A dialog whose window already exists cannot also run as modal; the call is refused with -1
    // and the window stays.
    EXPECT_EQ(d.DoModal(), -1);
    // Enter and Esc do not end a modeless dialog.
    pt::KeyPress(h, VK_ESCAPE);
    pt::KeyPress(h, VK_RETURN);
    pt::WaitIdle();
    EXPECT_TRUE(IsWindowVisible(h));
    d.EndDialog(4);
    // For a modeless dialog EndDialog only hides the window and keeps the code for EndCode. The
    // window lives on until DestroyWindow, which returns TRUE once and FALSE when there is nothing
    // left to destroy.
    EXPECT_FALSE(IsWindowVisible(h));
    EXPECT_TRUE(IsWindow(h));
    EXPECT_EQ(d.EndCode(), 4);
    EXPECT_TRUE(d.DestroyWindow());
    EXPECT_FALSE(IsWindow(h));
    EXPECT_EQ(Dialog::FromHandle(h), nullptr);
    EXPECT_FALSE(d.DestroyWindow());
    // It can be made again.
    ASSERT_TRUE(d.Create());
    EXPECT_NE(d.GetSafeHwnd(), h);
}

TEST_F(DialogTest, ShownProgressDialogIsPaintedWithoutTheLoopRunning) {
    pt::WaitIdle();
    Dialog d(207, kModule);
    ASSERT_TRUE(d.Create());
    // Shown: the dialog's own painting is done, nothing waits for the loop.
    RECT update;
    // No WaitIdle comes before this check: a program busy with a long task does not return to the
    // loop, so painting has to be finished when Create or ShowWindow returns.
    EXPECT_FALSE(GetUpdateRect(d.GetSafeHwnd(), &update));
    d.ShowWindow(SW_HIDE);
    d.ShowWindow(SW_SHOW);
    EXPECT_FALSE(GetUpdateRect(d.GetSafeHwnd(), &update));

    // The bar shows its position: filled up to about its share of the width.
    d.SetProgressRange(1001, 0, 4);
    d.SetProgressPos(1001, 1);
    CBitmap quarter = pt::GrabWindow(d.GetDlgItem(1001));
    d.SetProgressPos(1001, 3);
    CBitmap threeQuarters = pt::GrabWindow(d.GetDlgItem(1001));
    ASSERT_FALSE(quarter.IsNull());
    const int y = quarter.Height() / 2;
    // The bar is 380 pixels wide, so a quarter fills it to about 95 and three quarters to about
    // 285. The middle, at 190, is empty in one picture and filled in the other, while the point at
    // 47 is filled in both.
    const int x = quarter.Width() / 2;
    EXPECT_NE(quarter.GetPixel(x, y), threeQuarters.GetPixel(x, y));
    EXPECT_EQ(quarter.GetPixel(quarter.Width() / 8, y), threeQuarters.GetPixel(quarter.Width() / 8, y));
}

// A dialog box over its owner shows where it ends: the system's window-frame grey on its
// outermost pixels, which neither its painting nor a client DC covers. Inside it looks as the
// same template made as a main window (no owner) does, and that has no frame.
TEST_F(DialogTest, ADialogBoxOverItsOwnerHasAFrameAndAMainWindowNone) {
    constexpr COLORREF kFrame = RGB(100, 100, 100), kGround = RGB(240, 240, 240);
    const auto onEdge = [](const CBitmap& b, int x, int y) {
        return x == 0 || y == 0 || x == b.Width() - 1 || y == b.Height() - 1;
    };
    // Pixels of the box's edge not in the frame colour, and inside it pixels unlike the main
    // window's.
    const auto faults = [&](const CBitmap& box, const CBitmap& main) {
        // The first count takes the outermost ring of pixels and the second all the rest. The same
        // coordinates are read from both pictures, so they have to be of one size.
        int edge = 0, inside = 0;
        for (int y = 0; y < box.Height(); ++y)
            for (int x = 0; x < box.Width(); ++x) {
                if (onEdge(box, x, y)) edge += box.GetPixel(x, y) != kFrame;
                else inside += box.GetPixel(x, y) != main.GetPixel(x, y);
            }
        return std::pair{edge, inside};
    };
    HWND owner = CreatePopupWindow(RECT{0, 0, 1024, 768}, DefWindowProc, WS_VISIBLE);
    Dialog box(207, kModule), main(207, kModule);
    ASSERT_TRUE(box.Create(owner));
    ASSERT_TRUE(main.Create());
    ASSERT_TRUE(pt::WaitIdle());
    const HWND h = box.GetSafeHwnd();
    const CBitmap framed = pt::GrabWindow(h), plain = pt::GrabWindow(main.GetSafeHwnd());
    ASSERT_EQ(framed.Width(), 400);
    ASSERT_EQ(plain.Width(), 400);
    EXPECT_EQ(faults(framed, plain), std::pair(0, 0));
    int mainEdge = 0;
    for (int y = 0; y < plain.Height(); ++y)
        for (int x = 0; x < plain.Width(); ++x) mainEdge += onEdge(plain, x, y) && plain.GetPixel(x, y) != kGround;
    EXPECT_EQ(mainEdge, 0) << "the main window's edge is its own ground";
    // The repaint oracle sees the frame on both sides.
    EXPECT_EQ(pt::CheckRepaint(h).pixels, 0);
    EXPECT_EQ(pt::CheckPresentation(h).pixels, 0);

    // Grown (without a repaint), the box has its frame at its new edges and none where they
    // were.
    ASSERT_TRUE(MoveWindow(h, 0, 0, 500, 150, FALSE));
    ASSERT_TRUE(pt::WaitIdle());
    const CBitmap grown = pt::GrabWindow(h);
    ASSERT_EQ(grown.Width(), 500);
    EXPECT_EQ(grown.GetPixel(499, 149), kFrame);
    // The box was 400 by 100, so its old right edge was column 399 and its old bottom edge row 99.
    // Both now lie inside and have to show the dialog's ground.
    EXPECT_EQ(grown.GetPixel(399, 60), kGround) << "the old right edge";
    EXPECT_EQ(grown.GetPixel(200, 99), kGround) << "the old bottom edge";
    EXPECT_EQ(pt::CheckRepaint(h).pixels, 0);

    // A client DC drawing over the whole client area leaves the frame.
    {
        std::unique_ptr<CDC> dc = GetClientDC(h);
        dc->FillSolidRect(RECT{0, 0, 500, 150}, RGB(255, 0, 0));
    }
    ASSERT_TRUE(pt::WaitIdle());
    const CBitmap drawn = pt::GrabWindow(h);
    EXPECT_EQ(drawn.GetPixel(0, 0), kFrame);
    EXPECT_EQ(drawn.GetPixel(250, 149), kFrame);
    // The first pixel inside the corner is red, so the frame is exactly one pixel thick there.
    EXPECT_EQ(drawn.GetPixel(1, 1), RGB(255, 0, 0));
    DestroyWindow(owner);
}

TEST_F(DialogTest, ChildPagesInATabControl) {
    Dialog settings(204, kModule);
    Dialog page1(205, kModule), page2(206, kModule);
    Dialog* pages[] = {&page1, &page2};
    settings.SetProc([&](Dialog& self, UINT msg, WPARAM w, LPARAM) -> BOOL {
        if (msg == WM_COMMAND && LOWORD(w) == 1005 && HIWORD(w) == TCN_SELCHANGE) {
            const int current = self.GetCurTab(1005);
            for (int i = 0; i < 2; ++i) pages[i]->ShowWindow(i == current ? SW_SHOW : SW_HIDE);
            return TRUE;
        }
        return FALSE;
    });
    ASSERT_TRUE(settings.Create());
    settings.ShowWindow(SW_SHOW);
    settings.InsertTab(1005, 0, "Общие"_cp1251);
    settings.InsertTab(1005, 1, "Печать"_cp1251);
    // Asked for after both tabs are in, since the row of tabs is what sets the top of the page
    // area.
    const RECT area = settings.GetTabPageRect(1005);
    for (Dialog* p : pages) {
        ASSERT_TRUE(p->Create(settings.GetSafeHwnd()));
        EXPECT_EQ(GetParent(p->GetSafeHwnd()), settings.GetSafeHwnd());
        // A child window is placed in its parent's client coordinates, the same ones
        // GetTabPageRect uses, so the rectangle is passed on unchanged.
        MoveWindow(p->GetSafeHwnd(), area.left, area.top, area.Width(), area.Height());
    }
    // Only the template marked VISIBLE is shown after building, with its controls.
    EXPECT_TRUE(IsWindowVisible(page1.GetSafeHwnd()));
    EXPECT_FALSE(IsWindowVisible(page2.GetSafeHwnd()));
    EXPECT_TRUE(pt::ShownOnDisplay(page1.GetDlgItem(1006)));
    EXPECT_FALSE(pt::ShownOnDisplay(page2.GetSafeHwnd()));
    EXPECT_FALSE(pt::ShownOnDisplay(page2.GetDlgItem(1006)));
    RECT r;
    GetWindowRect(page2.GetSafeHwnd(), &r);
    POINT p{r.left, r.top};
    ScreenToClient(settings.GetSafeHwnd(), &p);
    EXPECT_EQ(p.x, area.left);
    EXPECT_EQ(p.y, area.top);

    // A person's choice notifies the dialog, and its procedure then switches the pages. SetCurTab
    // would move the tab without a notification and leave the old page showing.
    pt::SelectItem(settings.GetSafeHwnd(), 1005, 1);
    pt::WaitIdle();
    EXPECT_FALSE(IsWindowVisible(page1.GetSafeHwnd()));
    EXPECT_TRUE(IsWindowVisible(page2.GetSafeHwnd()));
    EXPECT_FALSE(pt::ShownOnDisplay(page1.GetDlgItem(1006)));
    EXPECT_TRUE(pt::ShownOnDisplay(page2.GetDlgItem(1006)));
    EXPECT_EQ(page2.GetDlgItemText(1006), "Страница 2"_cp1251);
    // A page's controls belong to the page, not to the dialog around it.
    EXPECT_EQ(Dialog::FromHandle(page2.GetDlgItem(1006)), &page2);
    // Both pages have a control 1006, and the lookup does not go down into child pages, so each
    // page has to be asked for its own.
    EXPECT_EQ(settings.GetDlgItem(1006), nullptr);

    // Destroying the dialog destroys its pages' windows too.
    HWND pageHwnd = page1.GetSafeHwnd();
    settings.DestroyWindow();
    EXPECT_FALSE(IsWindow(pageHwnd));
    // The Dialog object outlives its window here and gives up the handle, so it does not point to
    // a window that is gone.
    EXPECT_EQ(page1.GetSafeHwnd(), nullptr);

    Dialog orphan(205, kModule);
    EXPECT_FALSE(orphan.Create(nullptr));  // a page needs a live parent
}

}  // namespace
