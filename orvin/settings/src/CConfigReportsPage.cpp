#include "settings/CConfigReportsPage.h"

#include <platform/text.h>
#include <storage/config.h>

using namespace platform::literals;

namespace {

constexpr int kSalesKey = 608;

constexpr CConfigPage::TextField kTexts[] = {
    {1024, 602, 60}, {1022, 605, 60}, {1028, 603, 3}, {1029, 607, 3},
};

constexpr CConfigPage::CheckField kChecks[] = {
    {CConfigReportsPage::kSalesSwitch, kSalesKey}, {1015, 601}, {1016, 604}, {1017, 606},
};

// Controls of the report area, usable only while sales are recorded.
constexpr int kReportArea[] = {1015, 1016, 1022, 1024, 1028, 1026, 1008, 1011, 1012};

}  // namespace

CConfigReportsPage::CConfigReportsPage(CZRConfig* config)
    : CConfigPage(kTemplateId, config, "Отчетность  "_cp1251.data()) {}

platform::BOOL CConfigReportsPage::OnInitDialog() {
    ReadFields(kTexts, kChecks);
    EnableReportArea();
    return platform::TRUE;
}

void CConfigReportsPage::EnableReportArea() {
    const bool sales = Config()->GetIntValue(kSalesKey) != 0;
    for (int id : kReportArea) platform::EnableWindow(GetDlgItem(id), sales ? platform::TRUE : platform::FALSE);
}

platform::BOOL CConfigReportsPage::OnMessage(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam,
                                             platform::LRESULT* result) {
    if (IsEditChange(msg, wParam)) {
        Apply();
        return platform::TRUE;
    }
    return CConfigPage::OnMessage(msg, wParam, lParam, result);
}

void CConfigReportsPage::Apply() {
    WriteFields(kTexts, kChecks);
}
