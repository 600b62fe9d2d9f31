// The operator list, the login with its password check and automatic login, the rights of the
// logged-in operator and the cancel button of the password screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include <settings/CConfigDlg.h>
#include <settings/CConfigUsersPage.h>
#include <uikit/MessageDialog.h>

#include "../../uikit/tests/BoxAnswerer.h"
#include "../../uikit/tests/DialogAnswer.h"
#include "../../uikit/tests/ModalPerson.h"
#include "modes_fixture.h"

namespace {

// Adds a reader of the log file to the common fixture, so that a test can tell under which
// operator each login was written. The tests choose a row of the operator list, type a password
// and call Login or CancelLogin, then look at the mode, the operator's record and the log.
class ModesLogin : public ModesCore {
protected:
    // The operator column's number of every login line (event 3) of "Log.txt".
    static std::vector<std::string> LoginOperators() {
        std::vector<std::string> out;
        std::istringstream lines(ScaleCoreWorld::Read("Log.txt"));
        for (std::string line; std::getline(lines, line);) {
            std::vector<std::string> columns;
            // A column is stored when the "; " after it is found, so text behind the last
            // separator is left out. A line such as "01.01.26; 08:00:00; old line" gives two
            // columns and fails the size test below.
            for (std::string::size_type start = 0, at; (at = line.find("; ", start)) != std::string::npos;
                 start = at + 2)
                columns.push_back(line.substr(start, at - start));
            // The event is recognised by the end of column 5, and the operator's number is the
            // last three characters of column 3, so a column ending in "005" gives "005".
            if (columns.size() > 5 && columns[5].ends_with(":03")) out.push_back(columns[3].substr(columns[3].size() - 3));
        }
        return out;
    }
};

// Role 0 is what makes a user an administrator here: with roles 1 and 2 in the table the built-in
// entry is still added, and Chief with role 0 removes it. The second fill replaces the rows of the
// first.
TEST_F(ModesLogin, TheBuiltInAdministratorEndsTheListWhenNoUserIsAnAdministrator) {
    AddUser(1, "Anna", 1, "11");
    AddUser(2, "Boris", 2, "22");
    core->FillOperatorList();
    EXPECT_EQ(Rows(lstOperators), (std::vector<std::string>{"Anna", "Boris", "System_Admin"}));
    AddUser(3, "Chief", 0, "33");
    core->FillOperatorList();
    EXPECT_EQ(Rows(lstOperators), (std::vector<std::string>{"Anna", "Boris", "Chief"}));
}

// No user is saved, so the list holds the built-in administrator alone and no row has to be
// chosen. Key 41 gets a different value, which shows that "7" is compared with
// kKeyDefaultPassword. The login runs under number 999, and the typed password is emptied
// afterwards.
TEST_F(ModesLogin, TheBuiltInAdministratorsPasswordIsASetting) {
    core->m_Config.SetString(CZRConfig::kKeyDefaultPassword, "7");
    core->m_Config.SetString(41, "1");  // the feed button of self-service is another setting
    core->SetMode(7);
    world.gol->SetText(core->ObjectId(txtPasswordEntry), "7");
    core->Login();
    EXPECT_EQ(core->m_nMode, 5);
    EXPECT_EQ(OperatorField(0), "999");
    EXPECT_EQ(Text(txtOperatorName), "System_Admin");
    EXPECT_EQ(Text(txtPasswordEntry), "");
    EXPECT_TRUE(Shown(btnSettings));
    EXPECT_EQ(OperatorField(34), "1");
}

// Row 0 is Anna, tried with a wrong and an empty password. Row 1 is the built-in administrator,
// listed because Anna's role is 1. Each refusal must leave mode 7 on, empty the entry and write
// event 3 with error 5074.
TEST_F(ModesLogin, AWrongPasswordOrUnknownNameIsRefusedWithABox) {
    AddUser(1, "Anna", 1, "11");
    struct Case {
        int row;
        const char* password;
    };
    for (const Case& c : {Case{0, "12"}, Case{0, ""}, Case{1, "1"}}) {
        SCOPED_TRACE(c.password);
        // A refusal leaves the core in mode 7, and asking for the mode already on does not set up
        // its screen again. Passing through mode 5 makes every row a fresh entry.
        core->SetMode(5);
        core->SetMode(7);
        world.gol->SetStatus(core->ObjectId(lstOperators), c.row);
        world.gol->SetText(core->ObjectId(txtPasswordEntry), c.password);
        std::string message;
        // The box is up while Login runs, so its answer is prepared first. The text is kept for
        // checking after the box has been closed.
        DialogAnswer answer([&](platform::Dialog& d) {
            message = d.GetDlgItemText(CZRMessageDlg::kMessageId);
            d.EndDialog(platform::IDOK);
        });
        core->Login();
        EXPECT_EQ(platform::Cp1251ToUtf8(message), "Неверный пароль!");
        const auto entries = ScaleCoreWorld::LogEntries();
        ASSERT_FALSE(entries.empty());
        EXPECT_EQ(entries.back().event, 3u);
        EXPECT_EQ(entries.back().error, 5074u);
        EXPECT_EQ(core->m_nMode, 7);
        EXPECT_EQ(Text(txtPasswordEntry), "");
    }
}

TEST_F(ModesLogin, ARefusedLoginLeavesTheOperatorWhoWasLoggedIn) {
    AddUser(1, "Anna", 1, "11");
    core->SetMode(7);
    world.gol->SetText(core->ObjectId(txtPasswordEntry), "11");
    core->Login();
    // A hard check, since the loop below proves something only if Anna is really logged in.
    ASSERT_EQ(OperatorField(0), "1");
    for (int row : {0, 1}) {  // Anna again, and the built-in administrator
        SCOPED_TRACE(row);
        core->SetMode(7);
        world.gol->SetStatus(core->ObjectId(lstOperators), row);
        world.gol->SetText(core->ObjectId(txtPasswordEntry), "5");
        DialogAnswer answer([](platform::Dialog& d) { d.EndDialog(platform::IDOK); });
        core->Login();
        // Cancelling from mode 7 returns to mode 5, where number, role and shown name must still
        // be Anna's: the refused choice may not have replaced any of them. The cancel is written
        // as event 4, which the last check of the test finds at the log's end.
        core->CancelLogin();
        EXPECT_EQ(core->m_nMode, 5);
        EXPECT_EQ(OperatorField(0), "1");
        EXPECT_EQ(OperatorField(2), "1");
        EXPECT_EQ(Text(txtOperatorName), "Anna");
    }
    const auto entries = ScaleCoreWorld::LogEntries();
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.back().event, 4u);
}

TEST_F(ModesLogin, AnOrdinaryLoginIsWrittenUnderTheOperatorBefore) {
    AddUser(1, "Anna", 1, "11");
    AddUser(2, "Boris", 2, "22");
    for (const char* password : {"11", "22"}) {
        core->SetMode(7);
        // The first character of the password picks the row: "11" is Anna on row 0, "22" is Boris
        // on row 1.
        world.gol->SetStatus(core->ObjectId(lstOperators), password[0] == '1' ? 0 : 1);
        world.gol->SetText(core->ObjectId(txtPasswordEntry), password);
        core->Login();
    }
    // Each login line (event 3) names the operator logged in before it: nobody, then Anna.
    EXPECT_EQ(LoginOperators(), (std::vector<std::string>{"000", "001"}));
}

// Anna is saved with the automatic login on. With m_bStarted set, mode 8 stays on the password
// screen and nobody is logged in; with it cleared, asking for mode 6 ends in mode 5 with Anna as
// operator and no password typed.
TEST_F(ModesLogin, AnOperatorIsLoggedInByItselfOnlyAtTheFirstPasswordScreenAndTheLogNamesIt) {
    AddUser(5, "Anna", 1, "11", true);
    core->m_bStarted = TRUE;
    core->SetMode(8);
    EXPECT_EQ(core->m_nMode, 8);
    EXPECT_EQ(OperatorField(0), "");
    core->m_bStarted = FALSE;
    // Written straight into the field, so the mode number changes without the work SetMode would
    // do.
    core->m_nMode = 5;
    core->SetAdminMode(TRUE);  // the boxes on as an administrator left them
    // SetAdminMode may have posted commands of its own; they are dropped here so that the last one
    // found below comes from the automatic login.
    world.Take(WM_SCALE_COMMAND);
    core->SetMode(6);
    EXPECT_EQ(core->m_nMode, 5);
    EXPECT_EQ(OperatorField(1), "Anna");
    EXPECT_FALSE(Shown(btnSettings));
    EXPECT_EQ(world.TimerOf(wndPassword), 0);  // the password screen's timer is not left running
    // An operator gets no error boxes: of the GOL layer, the record module and the manager.
    EXPECT_FALSE(world.gol->m_bShowErrorBoxes);
    EXPECT_FALSE(DbGetShowErrors());
    const std::vector<ScaleCorePosted> boxes = world.Take(WM_SCALE_COMMAND);
    ASSERT_FALSE(boxes.empty());
    // The last command posted is the one that counts, and its second parameter of 0 turns the
    // boxes off.
    EXPECT_EQ(boxes.back().w, static_cast<platform::WPARAM>(ZR_COMMAND_ERROR_BOXES));
    EXPECT_EQ(boxes.back().l, 0);
    const std::string log = platform::Cp1251ToUtf8(ScaleCoreWorld::Read("Log.txt"));
    // The search starts at the second last character, in front of the newline that closes the log,
    // and so finds the newline before the last line. From there on the text is the last line
    // alone, which must name operator 5.
    const auto login = log.rfind("\n", log.size() - 2);
    ASSERT_NE(login, std::string::npos);
    EXPECT_NE(log.find("ПР:005", login), std::string::npos) << log.substr(login);
}

// The administrator adds an operator with a right and a password on the settings dialog's
// users page; the operator then logs in with that password, which no log line shows.
TEST_F(ModesLogin, AnOperatorAddedInTheSettingsLogsInWithItsPassword) {
    using Users = CConfigUsersPage;
    // A step on the users page once what it needs is shown there.
    auto onUsersPage = [](std::function<bool(Users&)> ready, std::function<void(platform::HWND page)> act) {
        // The step gives false, with nothing done, for another dialog or a page that is not ready,
        // and true once it has acted. Both functions are captured by value because the step runs
        // after onUsersPage has returned.
        return [ready, act](platform::Dialog& shown) {
            auto* settings = dynamic_cast<CConfigDlg*>(&shown);
            if (settings == nullptr) return false;
            auto& page = static_cast<Users&>(*settings->Page(CConfigDlg::kUsers));
            if (!ready(page)) return false;
            act(page.GetSafeHwnd());
            return true;
        };
    };
    auto typeInto = [](platform::HWND page, int id, const char* text) {
        // The field is emptied first so that the typed text is its whole content. Moving the focus
        // to the list at the end makes the field lose it, as when a person goes on to something
        // else.
        platform::Dialog::FromHandle(page)->SetDlgItemText(id, "");
        platform::testing::FocusItem(page, id);
        platform::testing::TypeItemText(page, id, text);
        platform::testing::FocusItem(page, Users::kList);
    };
    BoxAnswerer boxes;  // "Да" to saving the users table
    // The steps build on each other, and each condition is the visible result of the step before:
    // the page appears after its tab is chosen, the name can be edited after the add button, box
    // 1034 after the role is set, and the dialog is closed once the password has reached the last
    // user's field 3.
    ModalPerson administrator({
        On<CConfigDlg>([](CConfigDlg& d) {
            platform::testing::SelectItem(d.GetSafeHwnd(), CConfigDlg::kTabs, CConfigDlg::kUsers);
        }),
        onUsersPage([](Users& p) { return platform::IsWindowVisible(p.GetSafeHwnd()) != FALSE; },
                    [](platform::HWND page) { platform::testing::ClickItem(page, Users::kAdd); }),
        onUsersPage([](Users& p) { return p.IsItemEnabled(Users::kName) != FALSE; },
                    [&](platform::HWND page) {
                        typeInto(page, Users::kName, "Vera");
                        platform::testing::SelectItem(page, Users::kRole, 1);
                    }),
        onUsersPage([](Users& p) { return p.IsItemEnabled(1034) != FALSE; },
                    [&](platform::HWND page) {
                        platform::testing::ClickItem(page, 1034);  // automatic printing
                        typeInto(page, Users::kPassword, "4242");
                    }),
        onUsersPage([](Users& p) { return !p.Users().empty() && p.Users().back().Field(3) == "4242"; },
                    [](platform::HWND page) {
                        // The button belongs to the settings dialog and not to the page, so it is
                        // clicked on the page's parent.
                        platform::testing::ClickItem(platform::GetParent(page), CConfigDlg::kContinue);
                    }),
    });
    core->m_nMode = 11;
    core->RunSettingsDialog();
    ASSERT_TRUE(administrator.Done());

    // The operator list is filled again after the dialog, and Vera's row is looked up by name
    // because SetStatus needs its number.
    core->FillOperatorList();
    const std::vector<std::string> names = Rows(lstOperators);
    const auto vera = std::find(names.begin(), names.end(), "Vera");
    ASSERT_NE(vera, names.end());
    core->SetMode(7);
    world.gol->SetStatus(core->ObjectId(lstOperators), static_cast<int>(vera - names.begin()));
    world.gol->SetText(core->ObjectId(txtPasswordEntry), "4242");
    core->Login();
    EXPECT_EQ(OperatorField(1), "Vera");
    // Field 29 holds the box 1034 ticked in the dialog, so the right has come through the saved
    // table into the logged-in operator's record.
    EXPECT_EQ(OperatorField(29), "1");
    EXPECT_EQ(core->m_nMode, 5);
    EXPECT_EQ(ScaleCoreWorld::Read("Log.txt").find("4242"), std::string::npos);
}

// Cancelling in modes 6 and 8 posts WM_SCALE_STOP with 1, the power-off request. Mode 7 goes back
// to mode 5 without a stop, and mode 9 asks for self-service again, which is seen as event 28 in
// the log.
TEST_F(ModesLogin, CancelEndsTheProgramOrGoesBackByThePasswordScreensMode) {
    struct Case {
        int mode;
        int stop;       // the power-off request posted, -1 none
        int modeAfter;  // -1: not looked at
        bool selfService;  // self-service asked for again
    } cases[] = {{6, 1, -1, false}, {8, 1, -1, false}, {7, -1, 5, false}, {9, -1, -1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        core->SetMode(5);
        core->SetMode(c.mode);
        world.Take(WM_SCALE_STOP);
        core->CancelLogin();
        const auto stop = world.Take(WM_SCALE_STOP);
        ASSERT_EQ(stop.size(), c.stop < 0 ? 0u : 1u);
        if (c.stop >= 0) {
            EXPECT_EQ(stop[0].w, static_cast<platform::WPARAM>(c.stop));
        }
        if (c.modeAfter >= 0) {
            EXPECT_EQ(core->m_nMode, c.modeAfter);
        }
        std::vector<unsigned> events;
        for (const ScaleCoreLogEntry& e : ScaleCoreWorld::LogEntries()) events.push_back(e.event);
        EXPECT_EQ(std::count(events.begin(), events.end(), 28u) > 0, c.selfService);  // self-service entered
        ASSERT_FALSE(events.empty());
        EXPECT_NE(std::find(events.begin(), events.end(), 4u), events.end());  // the cancel is written
        // The log grows from row to row, so it is removed here; otherwise an event 28 or 4 of this
        // row would be counted in the next.
        std::filesystem::remove("Log.txt");
    }
}

// Chief has role 0, so the built-in administrator is not listed and the rows are Chief, then Till.
// Till's last argument marks the user as meant for self-service only, and that is what sends the
// login back there.
TEST_F(ModesLogin, FromTheSelfServicePasswordAnAdministratorStaysOutAndASelfServiceOperatorGoesBack) {
    AddUser(1, "Chief", 0, "11");
    AddUser(2, "Till", 1, "22", false, true);
    struct Case {
        int row;
        const char* password;
        bool backToSelfService;
    } cases[] = {{0, "11", false}, {1, "22", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.password);
        core->SetMode(5);
        core->SetMode(9);
        // Removed after mode 9 is entered and before Login, so that an event 28 found below was
        // written by the login itself.
        std::filesystem::remove("Log.txt");
        world.gol->SetStatus(core->ObjectId(lstOperators), c.row);
        world.gol->SetText(core->ObjectId(txtPasswordEntry), c.password);
        core->Login();
        bool selfService = false;
        // The log is the evidence for going back: m_bSelfService stays off for both users here, so
        // it could not tell them apart.
        for (const ScaleCoreLogEntry& e : ScaleCoreWorld::LogEntries()) selfService = selfService || e.event == 28;
        EXPECT_EQ(selfService, c.backToSelfService);
        if (!c.backToSelfService) {
            EXPECT_EQ(core->m_nMode, 5);
        }
        EXPECT_FALSE(core->m_bSelfService);  // no scenario here: self-service cannot start
    }
}

}  // namespace
