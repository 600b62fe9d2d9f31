/*
 * Moves the general settings between numbered configuration keys and the page's controls. Two
 * tables pair control ids with keys for the base class to loop over, while the decimals radio
 * group and the reset list are handled by hand. Any edit change sends the whole page back through
 * Apply; a choice in the reset list only shows or hides the time field, and its key waits for the
 * next Apply.
 */
#include "settings/CConfigGeneralPage.h"

#include <storage/config.h>

#include <platform/text.h>

using namespace platform::literals;

namespace {

// Each row is a control id, its configuration key and the greatest text length that key may take.
constexpr CConfigPage::TextField kTexts[] = {
    {1020, 1, 6}, {1021, 2, 40}, {1022, 3, 3}, {1023, 4, 3}, {1028, 15, 3}, {1033, 16, 2}, {1027, 8, 3},
};

// 1015 ("Звук") is hidden: its value is written back as it was read.
constexpr CConfigPage::CheckField kChecks[] = {
    {1016, 17}, {1018, 27}, {1032, 10}, {1034, 13}, {1015, 5}, {1017, 14},
};

constexpr int kFirstDecimalsRadio = 1009;
constexpr int kLastDecimalsRadio = 1012;
constexpr int kDecimalsKey = 12;
constexpr int kResetList = 1026;
constexpr int kResetKey = 7;
constexpr int kResetAfterPause = 2;
constexpr int kResetTimeEdit = 1027;
constexpr int kResetTimeLabel = 1029;

}  // namespace

CConfigGeneralPage::CConfigGeneralPage(CZRConfig* config)
    : CConfigPage(kTemplateId, config, "Общие параметры"_cp1251.data()) {}

platform::BOOL CConfigGeneralPage::OnInitDialog() {
    ReadFields(kTexts, kChecks);
    int decimals = Config()->GetIntValue(kDecimalsKey);
    // The stored number is the offset into the radio group, so 2 checks 1011. A value outside 0 to
    // 3 checks nothing here.
    if (decimals >= 0 && decimals <= kLastDecimalsRadio - kFirstDecimalsRadio)
        CheckRadioButton(kFirstDecimalsRadio, kLastDecimalsRadio, kFirstDecimalsRadio + decimals);
    FillList(kResetList, {"Нет"_cp1251, "После печати"_cp1251, "После заданной паузы"_cp1251});
    ReadSelection(kResetList, kResetKey);
    ShowResetTime();
    return platform::TRUE;
}

void CConfigGeneralPage::ShowResetTime() {
    platform::BOOL show = GetCurSel(kResetList) == kResetAfterPause ? platform::TRUE : platform::FALSE;
    ShowItem(kResetTimeEdit, show);
    ShowItem(kResetTimeLabel, show);
}

platform::BOOL CConfigGeneralPage::OnMessage(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam,
                                             platform::LRESULT* result) {
    if (IsEditChange(msg, wParam)) {
        Apply();
        return platform::TRUE;
    }
    if (IsSelectionChange(msg, wParam) && CommandId(wParam) == kResetList) {
        ShowResetTime();
        return platform::TRUE;
    }
    return CConfigPage::OnMessage(msg, wParam, lParam, result);
}

void CConfigGeneralPage::Apply() {
    WriteFields(kTexts, kChecks);
    int checked = GetCheckedRadioButton(kFirstDecimalsRadio, kLastDecimalsRadio);
    // No checked button gives 0, and the key then keeps its old value. Button 1011 is stored as 2.
    if (checked != 0) Config()->SetInt(kDecimalsKey, checked - kFirstDecimalsRadio);
    WriteSelection(kResetList, kResetKey, "Конфигурация"_cp1251.data());
    ShowResetTime();
}
