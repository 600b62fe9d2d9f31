/*
 * Ties the page's controls to store keys through two tables, which both opening and Apply walk, so
 * a new field needs only a new row. Any text edit writes the whole page, check boxes included.
 */
#include "settings/CConfigDatabasePage.h"

#include <platform/text.h>

using namespace platform::literals;

namespace {

// Control id, key and longest text: the row with key 11 takes at most 3 characters, the others 60.
constexpr CConfigPage::TextField kTexts[] = {
    {1024, 6, 60}, {1027, 11, 3}, {1026, 801, 60}, {1022, 803, 60}, {1025, 802, 60},
};

constexpr CConfigPage::CheckField kChecks[] = {
    // Export: settings, users, products, labels, help.
    {1030, 804}, {1032, 806}, {1033, 807}, {1034, 808}, {1035, 805},
    // Import: settings, users, products, labels, help, resources.
    {1031, 814}, {1036, 816}, {1037, 817}, {1038, 818}, {1039, 815}, {1040, 819},
};

}  // namespace

CConfigDatabasePage::CConfigDatabasePage(CZRConfig* config)
    : CConfigPage(kTemplateId, config, "База данных"_cp1251.data()) {}

platform::BOOL CConfigDatabasePage::OnInitDialog() {
    ReadFields(kTexts, kChecks);
    return platform::TRUE;
}

platform::BOOL CConfigDatabasePage::OnMessage(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam,
                                              platform::LRESULT* result) {
    if (IsEditChange(msg, wParam)) {
        Apply();
        return platform::TRUE;
    }
    return CConfigPage::OnMessage(msg, wParam, lParam, result);
}

void CConfigDatabasePage::Apply() {
    WriteFields(kTexts, kChecks);
}
