// The operators page: the operators of the users database held in memory while the dialog
// is open, edited one at a time (name, role, password and rights), added and deleted, and
// written back as a whole table when the dialog ends and the administrator agrees.
#pragma once

#include <string>
#include <vector>

#include <storage/record.h>

#include "settings/CConfigPage.h"

class CConfigUsersPage : public CConfigPage {
public:
    static constexpr int kTemplateId = 158;
    static constexpr int kNumber = 1038;
    static constexpr int kName = 1036;
    static constexpr int kRole = 1030;
    static constexpr int kPassword = 1037;
    static constexpr int kAutoLogin = 1052;
    static constexpr int kSelfServiceOnly = 1053;
    static constexpr int kAdd = 1007;
    static constexpr int kDelete = 1008;
    static constexpr int kList = 1026;

    explicit CConfigUsersPage(CZRConfig* config);
    // Rewrites the users table when the list was changed and the administrator agrees.
    void Apply() override;

    const std::vector<CZRRecordUser>& Users() const { return m_users; }
    int Selected() const { return m_nSelected; }
    bool IsModified() const { return m_bModified; }

protected:
    platform::BOOL OnInitDialog() override;
    platform::BOOL OnMessage(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam,
                             platform::LRESULT* result) override;

private:
    void ReadUsers();
    void ShowUsers();
    void ShowNames();
    void ShowSelected();
    void EnableFields();
    void SelectByName();
    // The form taken into the selected user (refused when its new name is another user's).
    void StoreForm();
    void OnAutoLogin();
    void AddUser();
    void DeleteUser();
    // Removes the built-in administrator, with dropNew the new users not yet renamed, and all
    // but one of users sharing a name (with a message).
    void CleanList(bool dropNew);
    // False when the table could not be emptied: then nothing is written.
    bool WriteTable();
    bool SelectedIsOperator() const;

    std::vector<CZRRecordUser> m_users;
    int m_nSelected = -1;
    bool m_bModified = false;
    bool m_bReadFailed = false;  // the list ends in "ОШИБКА!"
};
