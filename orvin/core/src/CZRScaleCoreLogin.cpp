// The operator login on the password screen: the operator list with the built-in
// administrator and the automatic login at the first password screen, the password check and
// the cancel button.
#include <cstring>
#include <string>

#include <gol/CGOL.h>
#include <storage/dbmodule.h>
#include <storage/usagecounters.h>
#include <uikit/ShowMessage.h>

#include "core/CZRScaleCore.h"
#include "CZRScaleCoreModes.h"
#include "CZRScaleCoreText.h"

namespace {

constexpr const char* kAdminName = "System_Admin";
constexpr const char* kAdminNumber = "999";

constexpr unsigned kEventLogin = 3;
constexpr unsigned kEventLoginCancelled = 4;
constexpr unsigned long kCodeWrongPassword = 5074;
constexpr platform::UINT kStrWrongPassword = 703;  // "Неверный пароль!"

std::string Field(CZRRecord& record, int index) {
    char buffer[CZRRecord::kMaxGetLength + 1] = "";
    record.GetString(buffer, index);
    return buffer;
}

int IntField(CZRRecord& record, int index) {
    int value = 0;
    record.GetInt(&value, index);
    return value;
}

}  // namespace

// The built-in administrator's password is the default password setting, not a text of the
// program.
std::string CZRScaleCore::AdminPassword() const { return m_Config.GetDefaultPassword(); }

void CZRScaleCore::FillOperatorList() {
    CGOL* gol = CGOL::Main();
    const std::uint16_t list = ObjectId(lstOperators);
    if (!gol || list == 0) return;
    gol->SetSize(list, 0);
    const long rows = DbCountUsers();
    if (rows <= 0) {
        gol->SetText(list, kAdminName);
        gol->SetStatus(list, 0);
        return;
    }
    bool administrator = false;
    CZRRecordUser row;
    for (int i = 0; i < rows && DbStepUsers(&row, i == 0) && IntField(row, 0) != 0; ++i) {
        gol->SetText(list, Field(row, 1).c_str());
        if (IntField(row, 2) == 0) {
            administrator = true;
        } else if (IntField(row, 32) != 0 && !m_bStarted) {
            // The first password screen of the run logs such an operator in without typing.
            gol->SetStatus(list, i);
            modes::SetText(*this, txtPasswordEntry, Field(row, 3).c_str());
            MaskPassword();
            Login();
        }
    }
    if (!administrator) gol->SetText(list, kAdminName);
    gol->SetStatus(list, 0);
}

void CZRScaleCore::Login() {
    // The chosen record becomes current only when its password is right: a refused login
    // leaves the operator who was logged in.
    CZRRecordUser chosen;
    std::string name = modes::GetText(*this, lstOperators);
    bool found = true;
    if (name == kAdminName) {
        chosen.SetString("0", 2);
        chosen.SetString(kAdminNumber, 0);
        chosen.SetString(kAdminName, 1);
        chosen.SetString(AdminPassword(), 3);
    } else {
        std::string buffer = name;
        found = !name.empty() && DbFindUserByName(&chosen, buffer.data()) != 0;
    }
    // A name that is not in the users table is refused like a wrong password.
    if (!found || Field(chosen, 3) != modes::GetText(*this, txtPasswordEntry)) {
        const std::string message = CoreString(kStrWrongPassword);
        Log(kEventLogin, 0, 0, 0, kCodeWrongPassword, message.c_str());
        ShowMessage(message.c_str(), "", 0);
    } else {
        LoginAccepted(chosen);
    }
    modes::SetText(*this, txtPasswordEntry, "");
}

void CZRScaleCore::LoginAccepted(const CZRRecordUser& chosen) {
    m_Operator = chosen;
    if (m_bStarted) {
        // The login is written under the operator of the log so far; the settings application
        // then attaches the log and the error boxes to the new one.
        Log(kEventLogin, 0, 0, 0, 0, " ");
        CountLogin();
        m_bConfigChanged = TRUE;
        ApplyConfiguration(FALSE, 0);
    } else {
        // The automatic login of the first password screen: the settings were applied at
        // start-up, so only the log and the error boxes follow the operator, and its login is
        // the first line under its name.
        int role = 0;
        m_Operator.GetInt(&role, 2);
        SetAdminMode(role == 0);
        AttachOperatorLog();
        Log(kEventLogin, 0, 0, 0, 0, " ");
        CountLogin();
    }
    ApplyOperatorRights();
    if (m_nMode < 6 || m_nMode > 9) return;
    if (IntField(m_Operator, 2) != 0 && IntField(m_Operator, 33) != 0)
        SetSelfService(TRUE);
    else
        SetMode(5);
}

void CZRScaleCore::CountLogin() {
    if (CZRUsageCounters* counters = CZRUsageCounters::Current()) counters->Count(CZRUsageCounters::kCountLogin);
}

void CZRScaleCore::CancelLogin() {
    Log(kEventLoginCancelled, 0, 0, 0, 0, " ");
    switch (m_nMode) {
    case 6: case 8: Exit(1); break;
    case 7: SetMode(5); break;
    case 9: SetSelfService(TRUE); break;
    default: break;
    }
}
