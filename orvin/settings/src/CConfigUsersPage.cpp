#include "settings/CConfigUsersPage.h"

#include <cstdio>
#include <cstdlib>

#include <storage/config.h>
#include <storage/dbmodule.h>
#include <uikit/AskYesNo.h>
#include <uikit/ShowMessage.h>

#include <platform/text.h>

#include "settings/LimitTextLength.h"

using namespace platform::literals;

namespace {

// Columns of an operator record.
enum : int {
    kFieldNumber = 0,
    kFieldName = 1,
    kFieldRole = 2,
    kFieldPassword = 3,
    kFieldAutoLogin = 32,
    kFieldSelfServiceOnly = 33,
};
constexpr int kRoleOperator = 1;
constexpr std::size_t kLongestName = 24;
constexpr std::size_t kLongestPassword = 10;

// The right boxes and the column each one sets.
constexpr CConfigPage::CheckField kRights[] = {
    {1015, 23}, {1018, 24}, {1020, 25}, {1019, 26}, {1032, 27},
    {1033, 28}, {1034, 29}, {1035, 30}, {1021, 31}, {1022, 34},
};
constexpr int kOperatorOnly[] = {CConfigUsersPage::kAutoLogin, CConfigUsersPage::kSelfServiceOnly};

// CleanList drops rows with this name whatever its flag says, so such a row is neither shown nor
// edited, and renaming an operator to it removes the row from the list.
const std::string& AdminName() {
    static const std::string name = "System_Admin";
    return name;
}
// The name a new row starts with. CleanList(true) drops rows that still have it, so an added
// operator is saved only after being renamed.
const std::string& NewUserName() {
    static const std::string name = "НовыйОператор"_cp1251.data();
    return name;
}

// GetInt works on a copy, so the caller's record stays untouched. The result is 0 if the call sets
// nothing.
int IntField(const CZRRecord& record, int index) {
    CZRRecord copy(record);
    int value = 0;
    copy.GetInt(&value, index);
    return value;
}

// A flag column set to the box's state, left as it is when it already means the same.
void SetFlag(CZRRecord& record, int index, bool on) {
    // A column holding 5 already counts as set and stays 5 when the box is checked. Storing an
    // untouched form therefore gives no difference and no question about saving.
    if ((IntField(record, index) != 0) != on) record.SetString(on ? "1" : "0", index);
}

void SetText(CZRRecord& record, int index, const std::string& text) {
    if (record.Field(index) != text) record.SetString(text, index);
}

// The number text without its leading zeros; at least one character stays.
std::string WithoutLeadingZeros(std::string text) {
    std::size_t zeros = 0;
    while (zeros + 1 < text.size() && text[zeros] == '0') ++zeros;
    return text.substr(zeros);
}

}  // namespace

CConfigUsersPage::CConfigUsersPage(CZRConfig* config) : CConfigPage(kTemplateId, config, "Пользователи"_cp1251.data()) {}

platform::BOOL CConfigUsersPage::OnInitDialog() {
    FillList(kRole, {"Администратор"_cp1251, "Оператор"_cp1251});
    SetLimitText(kName, static_cast<int>(kLongestName));
    SetLimitText(kPassword, static_cast<int>(kLongestPassword));
    ReadUsers();
    // Set before CleanList, which uses any index from 0 up to reach into m_users.
    m_nSelected = -1;
    CleanList(true);
    ShowUsers();
    return platform::TRUE;
}

void CConfigUsersPage::ReadUsers() { m_bReadFailed = !ReadRows(DbCountUsers(), DbStepUsers, m_users); }

// Any role other than 1 counts as administrator here, and with no row chosen the answer is false.
bool CConfigUsersPage::SelectedIsOperator() const {
    return m_nSelected >= 0 && IntField(m_users[m_nSelected], kFieldRole) == kRoleOperator;
}

void CConfigUsersPage::ShowUsers() {
    // Filling the list loses its selection, so the names come first and SetCurSel after them.
    ShowNames();
    SetCurSel(kList, m_nSelected);
    ShowSelected();
    EnableFields();
}

// The list is filled again only when its names changed, so that a name touched in it while
// the form was being stored stays chosen.
void CConfigUsersPage::ShowNames() {
    std::vector<std::string> names;
    for (const CZRRecordUser& user : m_users) names.push_back(user.Field(kFieldName));
    if (m_bReadFailed) names.push_back("ОШИБКА!"_cp1251.data());
    // Comparing the counts first keeps the loop below within the entries that the list has.
    bool same = GetCount(kList) == static_cast<int>(names.size());
    for (std::size_t i = 0; same && i < names.size(); ++i) same = GetItemString(kList, static_cast<int>(i)) == names[i];
    if (same) return;
    ResetContent(kList);
    for (const std::string& name : names) AddString(kList, name);
}

void CConfigUsersPage::ShowSelected() {
    const CZRRecordUser none;
    const CZRRecordUser& user = m_nSelected >= 0 ? m_users[m_nSelected] : none;
    SetDlgItemText(kNumber, user.Field(kFieldNumber));
    SetDlgItemText(kName, user.Field(kFieldName));
    SetDlgItemText(kPassword, user.Field(kFieldPassword));
    // The list position equals the role number, 0 for administrator and 1 for operator. With no
    // row chosen, -1 clears the list.
    SetCurSel(kRole, m_nSelected >= 0 ? (IntField(user, kFieldRole) == kRoleOperator ? 1 : 0) : -1);
    for (const CheckField& right : kRights)
        CheckDlgButton(right.id, IntField(user, right.key) != 0 ? platform::BST_CHECKED : platform::BST_UNCHECKED);
    const bool operatorShown = SelectedIsOperator();
    // The true or false result serves as the check state, since BST_CHECKED is 1 and BST_UNCHECKED
    // is 0. An administrator's row shows both boxes empty whatever its columns hold.
    CheckDlgButton(kAutoLogin, operatorShown && IntField(user, kFieldAutoLogin) != 0);
    CheckDlgButton(kSelfServiceOnly, operatorShown && IntField(user, kFieldSelfServiceOnly) != 0);
}

void CConfigUsersPage::EnableFields() {
    const platform::BOOL selected = m_nSelected >= 0 ? platform::TRUE : platform::FALSE;
    const platform::BOOL operatorSelected = SelectedIsOperator() ? platform::TRUE : platform::FALSE;
    // The rights can be edited for operators only. An administrator's right boxes are disabled but
    // keep their state, and StoreForm still reads them.
    for (const CheckField& right : kRights) EnableItem(right.id, operatorSelected);
    for (int id : kOperatorOnly) EnableItem(id, operatorSelected);
    for (int id : {kName, kPassword, kRole, kDelete}) EnableItem(id, selected);
}

void CConfigUsersPage::SelectByName() {
    // Text typed in the name or password is already in m_users by now, because the edit losing the
    // focus to the list ran StoreForm first.
    const std::string name = GetItemString(kList, GetCurSel(kList));
    m_nSelected = -1;
    for (std::size_t i = 0; i < m_users.size(); ++i)
        if (m_users[i].Field(kFieldName) == name) {
            m_nSelected = static_cast<int>(i);
            break;
        }
    ShowUsers();
}

void CConfigUsersPage::StoreForm() {
    if (m_nSelected < 0) return;
    std::string name = GetDlgItemText(kName);
    std::string password = GetDlgItemText(kPassword);
    LimitTextLength(name, Caption(), kLongestName);
    LimitTextLength(password, Caption(), kLongestPassword);
    // A name that another user has would drop one of the two: the change is refused and the
    // user keeps what it had. The field shows the kept name before the message, so that the
    // field's losing the focus to the message box finds nothing to refuse again.
    for (std::size_t i = 0; i < m_users.size(); ++i)
        if (static_cast<int>(i) != m_nSelected && m_users[i].Field(kFieldName) == name) {
            ShowSelected();
            ShowMessage("ВНИМАНИЕ! Недопустимое имя пользователя! Запись не добавлена!"_cp1251.data(), MessageCaption(), 0);
            return;
        }
    CZRRecordUser user = m_users[m_nSelected];
    SetText(user, kFieldName, name);
    SetText(user, kFieldPassword, password);
    const int role = GetCurSel(kRole);
    if (role == 0 || role == kRoleOperator) SetFlag(user, kFieldRole, role == kRoleOperator);
    for (const CheckField& right : kRights) SetFlag(user, right.key, IsDlgButtonChecked(right.id) == platform::BST_CHECKED);
    const bool isOperator = IntField(user, kFieldRole) == kRoleOperator;
    SetFlag(user, kFieldAutoLogin, isOperator && IsDlgButtonChecked(kAutoLogin) == platform::BST_CHECKED);
    SetFlag(user, kFieldSelfServiceOnly, isOperator && IsDlgButtonChecked(kSelfServiceOnly) == platform::BST_CHECKED);
    if (user.Differs(m_users[m_nSelected])) {
        m_users[m_nSelected] = user;
        m_bModified = true;
    }
    const int touched = GetCurSel(kList);
    const std::size_t before = m_users.size();
    CleanList(false);
    ShowNames();
    if (m_users.size() == before && touched >= 0 && touched != m_nSelected) SetCurSel(kList, touched);
    else SetCurSel(kList, m_nSelected);
    ShowSelected();
    EnableFields();
}

// Automatic login at start-up belongs to one operator at most.
void CConfigUsersPage::OnAutoLogin() {
    // StoreForm has to run first, because the test below reads the flag from the row and not from
    // the box.
    StoreForm();
    if (m_nSelected < 0 || IntField(m_users[m_nSelected], kFieldAutoLogin) == 0) return;
    for (std::size_t i = 0; i < m_users.size(); ++i)
        if (static_cast<int>(i) != m_nSelected && IntField(m_users[i], kFieldAutoLogin) != 0) {
            m_users[i].SetString("0", kFieldAutoLogin);
            m_bModified = true;
        }
}

void CConfigUsersPage::AddUser() {
    for (const CZRRecordUser& user : m_users)
        if (user.Field(kFieldName) == NewUserName()) {
            ShowMessage("Повторение имени пользователя!"_cp1251.data(), MessageCaption(), 0);
            return;
        }
    unsigned number = 1;
    for (bool taken = true; taken; number += taken ? 1 : 0) {
        taken = false;
        for (const CZRRecordUser& user : m_users) taken = taken || IntField(user, kFieldNumber) == static_cast<int>(number);
    }
    char text[16];
    std::snprintf(text, sizeof text, "%1u", number);
    CZRRecordUser user;
    user.SetString(text, kFieldNumber);
    user.SetString(NewUserName(), kFieldName);
    user.SetString("0", kFieldRole);
    user.SetString(Config()->GetDefaultPassword(), kFieldPassword);
    user.SetString("0", kFieldAutoLogin);
    user.SetString("0", kFieldSelfServiceOnly);
    m_users.push_back(user);
    m_nSelected = static_cast<int>(m_users.size()) - 1;
    m_bModified = true;
    ShowUsers();
}

void CConfigUsersPage::DeleteUser() {
    if (m_nSelected < 0 || !AskYesNo("Вы хотите удалить пользователя?"_cp1251.data(), MessageCaption(), 0)) return;
    m_users[m_nSelected] = m_users.back();
    m_users.pop_back();
    m_nSelected = -1;
    m_bModified = true;
    ShowUsers();
}

void CConfigUsersPage::CleanList(bool dropNew) {
    const CZRRecordUser* selected = m_nSelected >= 0 ? &m_users[m_nSelected] : nullptr;
    std::vector<CZRRecordUser> kept;
    int keptSelected = -1;
    bool duplicate = false;
    for (const CZRRecordUser& user : m_users) {
        const std::string& name = user.Field(kFieldName);
        if (name == AdminName() || (dropNew && name == NewUserName())) continue;
        bool seen = false;
        for (const CZRRecordUser& other : kept) seen = seen || other.Field(kFieldName) == name;
        if (seen) {
            duplicate = true;
            continue;
        }
        if (&user == selected) keptSelected = static_cast<int>(kept.size());
        kept.push_back(user);
    }
    m_users = std::move(kept);
    m_nSelected = keptSelected;
    if (duplicate) ShowMessage("ВНИМАНИЕ! Недопустимое имя пользователя! Запись не добавлена!"_cp1251.data(), MessageCaption(), 0);
}

void CConfigUsersPage::Apply() {
    StoreForm();
    CleanList(true);
    ShowUsers();
    if (!m_bModified) return;
    if (!AskYesNo("ВНИМАНИЕ! Таблица ПОЛЬЗОВАТЕЛЕЙ была изменена! Сохранить изменения?"_cp1251.data(), MessageCaption(), 0))
        return;
    m_bModified = false;
    // The table is written anew from the list: a list that stopped at a failed read would
    // drop the operators after the failure, so it is not written.
    if (m_bReadFailed) {
        ShowMessage("ОШИБКА! Таблица ПОЛЬЗОВАТЕЛЕЙ прочитана не полностью! Изменения не сохранены!"_cp1251.data(),
                    MessageCaption(), 0);
        return;
    }
    // A table that could not be emptied keeps its rows: the change is still to be saved.
    if (!WriteTable()) m_bModified = true;
}

// The whole table is written anew in list order; the built-in administrator's number is
// never written.
bool CConfigUsersPage::WriteTable() {
    // The users are appended: on a table that was not emptied they would join the old rows.
    if (const int failure = DbClearTables(false, false, true, false, false, false, false)) {
        ShowTableFailure(
            "ОШИБКА! Таблица ПОЛЬЗОВАТЕЛЕЙ не записана (код ошибки %d)! Изменения не сохранены!"_cp1251.data(), failure);
        return false;
    }
    bool skipped = false;
    for (CZRRecordUser user : m_users) {
        const std::string number = WithoutLeadingZeros(user.Field(kFieldNumber));
        if (number == "999") {
            skipped = true;
            continue;
        }
        user.SetString(number, kFieldNumber);
        DbSaveUser(&user, 1);
    }
    if (skipped)
        ShowMessage("ВНИМАНИЕ! Недопустимый идентификатор пользователя! Запись не добавлена!"_cp1251.data(), MessageCaption(), 0);
    return true;
}

platform::BOOL CConfigUsersPage::OnMessage(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam,
                                           platform::LRESULT* result) {
    if (msg != platform::WM_COMMAND) return CConfigPage::OnMessage(msg, wParam, lParam, result);
    const int id = CommandId(wParam);
    const int code = platform::HIWORD(wParam);
    // Stored when the edit loses the focus and not on each keystroke, so a half-typed name is not
    // tested against the other operators.
    if ((id == kName || id == kPassword) && code == platform::EN_KILLFOCUS) {
        StoreForm();
    } else if (id == kList && code == platform::LBN_SELCHANGE) {
        SelectByName();
    } else if (id == kRole && code == platform::CBN_SELCHANGE) {
        StoreForm();
    } else if (code == platform::BN_CLICKED && id == kAutoLogin) {
        OnAutoLogin();
    } else if (code == platform::BN_CLICKED && id == kAdd) {
        AddUser();
    } else if (code == platform::BN_CLICKED && id == kDelete) {
        DeleteUser();
    } else if (code == platform::BN_CLICKED) {
        StoreForm();  // a right box
    } else {
        return CConfigPage::OnMessage(msg, wParam, lParam, result);
    }
    return platform::TRUE;
}
