// The operator list, the login with its password check and automatic login, the rights of the
// logged-in operator and the cancel button of the password screen.
#include <gtest/gtest.h>

#include <settings/CConfigDlg.h>
#include <settings/CConfigUsersPage.h>
#include <uikit/MessageDialog.h>

#include "../../uikit/tests/BoxAnswerer.h"
#include "../../uikit/tests/DialogAnswer.h"
#include "../../uikit/tests/ModalPerson.h"
#include "modes_fixture.h"

namespace {

using ModesLogin = ModesCore;

TEST_F(ModesLogin, TheBuiltInAdministratorEndsTheListWhenNoUserIsAnAdministrator) {
    AddUser(1, "Anna", 1, "11");
    AddUser(2, "Boris", 2, "22");
    core->FillOperatorList();
    EXPECT_EQ(Rows(lstOperators), (std::vector<std::string>{"Anna", "Boris", "System_Admin"}));
    AddUser(3, "Chief", 0, "33");
    core->FillOperatorList();
    EXPECT_EQ(Rows(lstOperators), (std::vector<std::string>{"Anna", "Boris", "Chief"}));
}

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

TEST_F(ModesLogin, AWrongPasswordOrUnknownNameIsRefusedWithABox) {
    AddUser(1, "Anna", 1, "11");
    struct Case {
        int row;
        const char* password;
    };
    for (const Case& c : {Case{0, "12"}, Case{0, ""}, Case{1, "1"}}) {
        SCOPED_TRACE(c.password);
        core->SetMode(5);
        core->SetMode(7);
        world.gol->SetStatus(core->ObjectId(lstOperators), c.row);
        world.gol->SetText(core->ObjectId(txtPasswordEntry), c.password);
        std::string message;
        DialogAnswer answer([&](platform::Dialog& d) {
            message = d.GetDlgItemText(CZRMessageDlg::kMessageId);
            d.EndDialog(platform::IDOK);
        });
        core->Login();
        EXPECT_EQ(platform::Cp1251ToUtf8(message), "Неверный пароль!");
        EXPECT_EQ(core->m_nMode, 7);
        EXPECT_EQ(Text(txtPasswordEntry), "");
    }
}

TEST_F(ModesLogin, AnOperatorIsLoggedInByItselfOnlyAtTheFirstPasswordScreenAndTheLogNamesIt) {
    AddUser(5, "Anna", 1, "11", true);
    core->m_bStarted = TRUE;
    core->SetMode(8);
    EXPECT_EQ(core->m_nMode, 8);
    EXPECT_EQ(OperatorField(0), "");
    core->m_bStarted = FALSE;
    core->m_nMode = 5;
    core->SetMode(6);
    EXPECT_EQ(core->m_nMode, 5);
    EXPECT_EQ(OperatorField(1), "Anna");
    EXPECT_FALSE(Shown(btnSettings));
    const std::string log = platform::Cp1251ToUtf8(ScaleCoreWorld::Read("Log.txt"));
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
        platform::Dialog::FromHandle(page)->SetDlgItemText(id, "");
        platform::testing::FocusItem(page, id);
        platform::testing::TypeItemText(page, id, text);
        platform::testing::FocusItem(page, Users::kList);
    };
    BoxAnswerer boxes;  // "Да" to saving the users table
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
                        platform::testing::ClickItem(platform::GetParent(page), CConfigDlg::kContinue);
                    }),
    });
    core->m_nMode = 11;
    core->RunSettingsDialog();
    ASSERT_TRUE(administrator.Done());

    core->FillOperatorList();
    const std::vector<std::string> names = Rows(lstOperators);
    const auto vera = std::find(names.begin(), names.end(), "Vera");
    ASSERT_NE(vera, names.end());
    core->SetMode(7);
    world.gol->SetStatus(core->ObjectId(lstOperators), static_cast<int>(vera - names.begin()));
    world.gol->SetText(core->ObjectId(txtPasswordEntry), "4242");
    core->Login();
    EXPECT_EQ(OperatorField(1), "Vera");
    EXPECT_EQ(OperatorField(29), "1");
    EXPECT_EQ(core->m_nMode, 5);
    EXPECT_EQ(ScaleCoreWorld::Read("Log.txt").find("4242"), std::string::npos);
}

TEST_F(ModesLogin, CancelFromChangingTheOperatorReturnsToTheSystemMenu) {
    core->SetMode(7);
    core->CancelLogin();
    EXPECT_EQ(core->m_nMode, 5);
}

}  // namespace
