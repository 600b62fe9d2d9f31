// The operators page over a users database: the list as read and cleaned, adding with the
// smallest free number, deleting, the form stored into the chosen operator, the one automatic
// login, and the table rewritten at the end only when the administrator agrees.
#include <settings/CConfigUsersPage.h>
#include <storage/dbmodule.h>

#include "settings_fixture.h"

namespace settings_test {
namespace {

using Users = CConfigUsersPage;
constexpr int kPage = CConfigDlg::kUsers;

// AddRow puts these into fields 0, 1, 2, 3 and 32 of the user record.
struct Operator {
    std::string number;
    std::string name;
    int role;  // 0 administrator, 1 operator
    std::string password;
    bool autoLogin = false;
};

class UsersPageTest : public SettingsTest {
protected:
    UsersPageTest() {
        // The database file has to exist before it is opened. The check is an EXPECT because the
        // ASSERT macros return from the function and cannot be used in a constructor.
        folder_.MakeDatabases({"Users.mdb"});
        EXPECT_EQ(DbOpenUsers(kDbFileUsers), 0);
    }
    ~UsersPageTest() override {
        // The dialog belongs to the base class and would otherwise be destroyed only after this
        // body, when the database is already closed. It goes first so that the page does not
        // outlive its recordset.
        dialog_.reset();
        DbCloseAll();
    }

    static void AddRow(const Operator& o) {
        CZRRecordUser user;
        user.SetString(o.number, 0);
        user.SetString(o.name, 1);
        user.SetInt(o.role, 2);
        user.SetString(o.password, 3);
        user.SetInt(o.autoLogin ? 1 : 0, 32);
        // The second argument asks for a new row and a result of 1 means it was stored. A failed
        // ASSERT leaves only AddRow, not the calling test.
        ASSERT_EQ(DbSaveUser(&user, 1), 1);
    }
    // The rows of the users table as number, name, role and password.
    static std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        CZRRecordUser user;
        // The first step passes 1 to start at the first row and the later ones pass 0 to move on.
        // The loop ends at the row count or at a step that fails, whichever comes first.
        for (long i = 0; i < DbCountUsers() && DbStepUsers(&user, i == 0 ? 1 : 0); ++i)
            rows.push_back(user.Field(0) + " " + user.Field(1) + " " + user.Field(2) + " " + user.Field(3));
        return rows;
    }
    // The cast holds only for the page at kPage, and a dialog must be open.
    Users& UsersPage() { return static_cast<Users&>(Page(kPage)); }
    std::vector<std::string> ListedNames() {
        std::vector<std::string> names;
        for (int i = 0; i < UsersPage().GetCount(Users::kList); ++i) names.push_back(UsersPage().GetItemString(Users::kList, i));
        return names;
    }
    // A field typed into as the user does: touched, typed, then left for the list.
    void Enter(int id, const std::string& text) {
        ShowTab(kPage);
        platform::testing::FocusItem(PageWindow(kPage), id);
        Type(kPage, id, text);
        // Moving the focus to the list makes the page see the field as left, which typing alone
        // would not do.
        platform::testing::FocusItem(PageWindow(kPage), Users::kList);
        platform::testing::WaitIdle();
    }
    void Choose(const std::string& name) {
        const std::vector<std::string> names = ListedNames();
        auto it = std::find(names.begin(), names.end(), name);
        // Stops here when the name is missing, so that an index past the end is not selected.
        ASSERT_NE(it, names.end()) << name;
        Select(kPage, Users::kList, static_cast<int>(it - names.begin()));
    }
    std::vector<std::string> Messages() {
        std::vector<std::string> texts;
        for (const ShownBox& box : boxes_.Shown()) texts.push_back(box.message);
        return texts;
    }
    bool Enabled(int id) { return UsersPage().IsItemEnabled(id) != platform::FALSE; }
};

// The name that Add gives to a new operator. The page does not keep an operator under it: such a
// row is left out on opening, and an unrenamed one is dropped by Apply.
const std::string kNewName = "НовыйОператор"_cp1251.data();
const std::string kBadName = "ВНИМАНИЕ! Недопустимое имя пользователя! Запись не добавлена!"_cp1251.data();

TEST_F(UsersPageTest, OpensWithTheStoredOperatorsCleanedAndNothingChosen) {
    AddRow({"1", "Anna", 1, "11"});
    AddRow({"2", "System_Admin", 0, "5"});
    AddRow({"3", kNewName, 0, "0"});
    // The number differs from the first Anna's, so it is the repeated name that keeps this row
    // out.
    AddRow({"4", "Anna", 0, "44"});
    AddRow({"5", "Boris", 0, "55"});
    Open();
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"Anna", "Boris"}));
    // Three of the five rows are left out, yet only one message appears.
    EXPECT_EQ(Messages(), std::vector<std::string>{kBadName});
    EXPECT_EQ(UsersPage().Selected(), -1);
    for (int id : {Users::kName, Users::kPassword, Users::kRole, Users::kDelete, Users::kAutoLogin, 1015, 1022})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_TRUE(Enabled(Users::kAdd));
}

TEST_F(UsersPageTest, RightsAreEditableOnlyForAChosenOperator) {
    AddRow({"1", "Anna", 1, "11", true});
    AddRow({"2", "Chief", 0, "22"});
    Open();
    struct Case {
        const char* name;
        bool operatorRights;
    };
    // Anna has role 1 and her rights can be edited; Chief has role 0 and his cannot. The name,
    // password, role and delete controls are open for both.
    for (const Case& c : {Case{"Anna", true}, Case{"Chief", false}}) {
        Choose(c.name);
        for (int id : {1015, 1018, 1020, 1019, 1032, 1033, 1034, 1035, 1021, 1022, Users::kAutoLogin, Users::kSelfServiceOnly})
            EXPECT_EQ(Enabled(id), c.operatorRights) << c.name << " " << id;
        for (int id : {Users::kName, Users::kPassword, Users::kRole, Users::kDelete}) EXPECT_TRUE(Enabled(id)) << id;
        EXPECT_EQ(UsersPage().GetDlgItemText(Users::kName), c.name);
    }
    // Going back from Chief to Anna shows that the form is filled again from the chosen record.
    Choose("Anna");
    EXPECT_TRUE(UsersPage().IsDlgButtonChecked(Users::kAutoLogin));
    EXPECT_EQ(UsersPage().GetDlgItemText(Users::kNumber), "1");
}

TEST_F(UsersPageTest, AddingTakesTheSmallestFreeNumberOnce) {
    struct Case {
        std::vector<std::string> numbers;
        std::string expected;
    };
    // An empty table gives 1, the numbers 1, 2 and 4 leave the gap at 3, and 2 and 3 leave 1 free
    // in front.
    for (const Case& c : {Case{{}, "1"}, Case{{"1", "2", "4"}, "3"}, Case{{"2", "3"}, "1"}}) {
        // Only the users flag is set. The rows of the previous case must go, or their numbers
        // would count as taken.
        DbClearTables(false, false, true, false, false, false, false);
        for (const std::string& n : c.numbers) AddRow({n, "User" + n, 1, n});
        Open();
        Click(kPage, Users::kAdd);
        // Guards the index below, since Selected gives -1 when nothing is chosen.
        ASSERT_GE(UsersPage().Selected(), 0);
        const CZRRecordUser& added = UsersPage().Users()[UsersPage().Selected()];
        EXPECT_EQ(added.Field(0), c.expected);
        EXPECT_EQ(added.Field(1), kNewName);
        EXPECT_EQ(added.Field(2), "0");
        EXPECT_EQ(added.Field(3), "0");  // the default password
        EXPECT_TRUE(UsersPage().IsModified());
        boxes_.Shown().clear();
        // The first new operator still has the default name, so a second one would repeat it. The
        // page refuses, and the count stays at one more than the stored rows.
        Click(kPage, Users::kAdd);
        EXPECT_EQ(Messages(), std::vector<std::string>{"Повторение имени пользователя!"_cp1251.data()});
        EXPECT_EQ(UsersPage().Users().size(), c.numbers.size() + 1);
        boxes_.Answer(false);  // the table question
        dialog_.reset();
    }
}

TEST_F(UsersPageTest, ANewOperatorWithRightsAndPasswordIsSavedAtTheEnd) {
    config_.SetString(CZRConfig::kKeyDefaultPassword, "7");
    // The leading zeros vanish on saving: 007 is written as 7. That leaves 1 as the smallest free
    // number for the new operator.
    AddRow({"007", "Anna", 1, "11"});
    Open();
    Click(kPage, Users::kAdd);
    Enter(Users::kName, "Vera");
    // A new operator starts as an administrator, whose rights are disabled, so the role has to
    // change before the rights below can be clicked.
    Select(kPage, Users::kRole, 1);
    // Without the x there are twelve digits, 424212345678, and the first ten are kept.
    Enter(Users::kPassword, "4242x12345678");
    Click(kPage, 1034);  // automatic printing
    Click(kPage, Users::kSelfServiceOnly);
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"Anna", "Vera"}));
    EXPECT_EQ(UsersPage().GetDlgItemText(Users::kPassword), "4242123456");  // digits only, ten at most
    // No answer is prepared here, and the rows below show that the question then counts as agreed.
    Press(CConfigDlg::kContinue);
    EXPECT_EQ(boxes_.Shown().front().message,
              "ВНИМАНИЕ! Таблица ПОЛЬЗОВАТЕЛЕЙ была изменена! Сохранить изменения?"_cp1251);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"7 Anna 1 11", "1 Vera 1 4242123456"}));
    CZRRecordUser vera;
    // DbFindUserByName trims the name in place, so it needs a writable buffer and not a literal.
    std::string name = "Vera";
    ASSERT_TRUE(DbFindUserByName(&vera, name.data()));
    EXPECT_EQ(vera.Field(29), "1");
    EXPECT_EQ(vera.Field(33), "1");
    EXPECT_EQ(vera.Field(32), "0");
    EXPECT_EQ(vera.Field(30), "");  // a right never touched stays as it was
}

TEST_F(UsersPageTest, AnsweringNoKeepsTheTableAndTheChangeForLater) {
    AddRow({"1", "Anna", 1, "11"});
    Open();
    Choose("Anna");
    Enter(Users::kName, "Anya");
    boxes_.Answer(false);
    UsersPage().Apply();
    EXPECT_EQ(Rows(), std::vector<std::string>{"1 Anna 1 11"});
    // A refused save keeps the page modified, which is why the second Apply asks again and can
    // still store the new name.
    EXPECT_TRUE(UsersPage().IsModified());
    boxes_.Answer(true);
    UsersPage().Apply();
    EXPECT_EQ(Rows(), std::vector<std::string>{"1 Anya 1 11"});
    EXPECT_FALSE(UsersPage().IsModified());
}

TEST_F(UsersPageTest, TheSavedTableStaysWhenTheSettingsAreNotKept) {
    AddRow({"1", "Anna", 1, "11"});
    Open();
    Choose("Anna");
    Enter(Users::kPassword, "99");
    // Changes a setting as well, so that Continue has a second question to ask. The answers are
    // used in the order given, the table's before the settings'.
    Type(CConfigDlg::kGeneral, 1020, "77");
    boxes_.Answer(true);   // the table
    boxes_.Answer(false);  // the settings
    Press(CConfigDlg::kContinue);
    Close();
    // The fixture's value of key 1 is back although the password change below was stored: the two
    // answers are independent.
    EXPECT_EQ(Key(1), "12");
    EXPECT_EQ(Rows(), std::vector<std::string>{"1 Anna 1 99"});
}

TEST_F(UsersPageTest, NumberNineHundredNinetyNineIsNeverWritten) {
    AddRow({"1", "Anna", 1, "11"});
    AddRow({"999", "Ghost", 1, "9"});
    Open();
    Click(kPage, Users::kAdd);  // an operator after 999 in the list: saved all the same
    Enter(Users::kName, "Boris");
    Choose("Anna");
    Enter(Users::kPassword, "12");
    boxes_.Shown().clear();
    Press(CConfigDlg::kContinue);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"1 Anna 1 12", "2 Boris 0 0"}));
    EXPECT_EQ(Messages().at(1), "ВНИМАНИЕ! Недопустимый идентификатор пользователя! Запись не добавлена!"_cp1251);
}

// A users file that refuses to delete rows (a trigger stands in for a full disk or a damaged
// file): the table cannot be emptied, so nothing is written beside the old rows, the person is
// told with the code and the change stays to be saved.
TEST_F(UsersPageTest, ATableThatCannotBeEmptiedIsReportedAndKeepsTheChange) {
    AddRow({"1", "Anna", 1, "11"});
    AddRow({"999", "Ghost", 1, "9"});
    Open();
    Choose("Anna");
    Enter(Users::kPassword, "12");
    platform::Database refusing;
    refusing.Open((folder_.Dir() / "Internal" / "Users.mdb").string());
    refusing.Execute("CREATE TRIGGER refuse BEFORE DELETE ON FieldsTable BEGIN SELECT RAISE(ABORT, 'refused'); END");
    boxes_.Shown().clear();
    UsersPage().Apply();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"1 Anna 1 11", "999 Ghost 1 9"}));
    ASSERT_EQ(boxes_.Shown().size(), 2u);
    EXPECT_EQ(boxes_.Shown()[1].title, "Конфигурация"_cp1251);
    EXPECT_EQ(boxes_.Shown()[1].message,
              "ОШИБКА! Таблица ПОЛЬЗОВАТЕЛЕЙ не записана (код ошибки 2010)! Изменения не сохранены!"_cp1251);
    EXPECT_TRUE(UsersPage().IsModified());
    refusing.Execute("DROP TRIGGER refuse");
    UsersPage().Apply();
    EXPECT_EQ(Rows(), std::vector<std::string>{"1 Anna 1 12"});
    EXPECT_FALSE(UsersPage().IsModified());
}

TEST_F(UsersPageTest, AnUnrenamedNewOperatorIsDroppedSilently) {
    AddRow({"1", "Anna", 1, "11"});
    Open();
    Click(kPage, Users::kAdd);
    boxes_.Shown().clear();
    UsersPage().Apply();
    EXPECT_EQ(ListedNames(), std::vector<std::string>{"Anna"});
    EXPECT_EQ(Rows(), std::vector<std::string>{"1 Anna 1 11"});
    // Other boxes are allowed here; just the bad name message must be absent.
    for (const std::string& m : Messages()) EXPECT_NE(m, kBadName);
}

TEST_F(UsersPageTest, ANameOfAnotherOperatorIsRefusedAndBothStay) {
    AddRow({"1", "Anna", 1, "11"});
    AddRow({"2", "Boris", 1, "22"});
    Open();
    Choose("Boris");
    // The name is refused when the field is left: the form returns to Boris, and the page does not
    // count as modified.
    Enter(Users::kName, "Anna");
    EXPECT_EQ(Messages(), std::vector<std::string>{kBadName});
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"Anna", "Boris"}));
    EXPECT_EQ(UsersPage().GetDlgItemText(Users::kName), "Boris");
    EXPECT_FALSE(UsersPage().IsModified());
}

// A refused name is said once, also when the form is stored while the name field still has
// the focus (a role chosen), so that the message box takes the focus from the field.
TEST_F(UsersPageTest, ARefusedNameIsSaidOnceWhileTheBoxTakesTheFocus) {
    AddRow({"1", "Anna", 1, "11"});
    AddRow({"2", "Boris", 1, "22"});
    Open();
    Choose("Boris");
    platform::testing::FocusItem(PageWindow(kPage), Users::kName);
    Type(kPage, Users::kName, "Anna");
    Select(kPage, Users::kRole, 0);
    EXPECT_EQ(Messages(), std::vector<std::string>{kBadName});
    EXPECT_EQ(boxes_.Shown().at(0).title, "Конфигурация"_cp1251);
    EXPECT_EQ(UsersPage().GetDlgItemText(Users::kName), "Boris");
}

TEST_F(UsersPageTest, OneOperatorAtMostLogsInAutomatically) {
    AddRow({"1", "Anna", 1, "11", true});
    AddRow({"2", "Boris", 1, "22"});
    Open();
    Choose("Boris");
    Click(kPage, Users::kAutoLogin);
    Click(kPage, Users::kSelfServiceOnly);
    // A reference to the page's own list, so the checks after the role change read the current
    // values and not a copy.
    const std::vector<CZRRecordUser>& users = UsersPage().Users();
    EXPECT_EQ(users[0].Field(32), "0");
    EXPECT_EQ(users[1].Field(32), "1");
    // The change of role clears both rights that were just set and disables the automatic login
    // box.
    Select(kPage, Users::kRole, 0);  // Boris becomes an administrator
    EXPECT_EQ(users[1].Field(32), "0");
    EXPECT_EQ(users[1].Field(33), "0");
    EXPECT_FALSE(Enabled(Users::kAutoLogin));
}

TEST_F(UsersPageTest, DeletingMovesTheLastOperatorIntoThePlace) {
    AddRow({"1", "Anna", 1, "11"});
    AddRow({"2", "Boris", 1, "22"});
    AddRow({"3", "Chief", 0, "33"});
    Open();
    Choose("Anna");
    boxes_.Answer(false);
    Click(kPage, Users::kDelete);
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"Anna", "Boris", "Chief"}));
    boxes_.Answer(true);
    Click(kPage, Users::kDelete);
    EXPECT_EQ(Messages(), (std::vector<std::string>(2, "Вы хотите удалить пользователя?"_cp1251.data())));
    // Chief, the last entry, takes the place of Anna, and Boris stays where he was. Places in the
    // list therefore change on deletion, and the choice is dropped.
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"Chief", "Boris"}));
    EXPECT_EQ(UsersPage().Selected(), -1);
    EXPECT_FALSE(Enabled(Users::kDelete));
    Press(CConfigDlg::kContinue);
    // The table gives Boris before Chief although the list shows them the other way round, so a
    // place in the list does not tell the order of the rows.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"2 Boris 1 22", "3 Chief 0 33"}));
}

}  // namespace
}  // namespace settings_test
