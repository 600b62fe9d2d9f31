// The operator list, the login with its password check and automatic login, the rights of the
// logged-in operator and the cancel button of the password screen.
#include <gtest/gtest.h>

#include <uikit/MessageDialog.h>

#include "../../uikit/tests/DialogAnswer.h"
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

TEST_F(ModesLogin, CancelFromChangingTheOperatorReturnsToTheSystemMenu) {
    core->SetMode(7);
    core->CancelLogin();
    EXPECT_EQ(core->m_nMode, 5);
}

}  // namespace
