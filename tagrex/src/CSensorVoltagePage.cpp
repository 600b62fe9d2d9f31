// The live voltage and bulb of the RUL, PE and LAB pages, and the RUL and PE pages'
// instructions for newer firmware.
#include "CheckPages.h"
#include "ServiceTexts.h"

using namespace platform;

// The value is in tenths of a volt and is split with integer arithmetic: 47 gives 47 / 10 = 4 and
// 47 % 10 = 7, shown as 4.7. The picture is set before the item is shown, so a bulb hidden by
// ShowNoLink does not come back with its old state.
void CSensorVoltagePage::ShowVoltage(LONG tenthsOfVolt, const CPicture& bulb) {
    SetDlgItemText(kVoltageId, FormatText("%d.%d В"_cp1251.data(), static_cast<int>(tenthsOfVolt / 10),
                                          static_cast<int>(tenthsOfVolt % 10)));
    SetItemPicture(kBulbId, bulb);
    ShowItem(kBulbId, TRUE);
}

// Without a reply the sensor's state is unknown, so the bulb is hidden rather than left at its
// last state. The next ShowVoltage brings it back.
void CSensorVoltagePage::ShowNoLink() {
    SetDlgItemText(kVoltageId, "нет связи"_cp1251);
    ShowItem(kBulbId, FALSE);
}

// Repeated calls are harmless, as they set the same texts again; the wizard makes one at each
// selection of the page when the firmware is new enough.
void CRulSensorPage::UseNewerFirmwareTexts() {
    SetDlgItemText(kThresholdId,
                   "Датчик RUL определяет наличие подложки этикеточной бумаги в принтере. "
                   "Порог срабатывания 0,9В."_cp1251);
    ShowItem(kThresholdId, TRUE);
    SetDlgItemText(kPart1Id,
                   "ЧАСТЬ 1. Уберите этикеточную бумагу из паза датчика RUL. "
                   "Убедитесь, что напряжение на датчике ниже 0,9В."_cp1251);
    SetDlgItemText(kPart2Id,
                   "ЧАСТЬ 2. Установите в паз датчика RUL подложку этикеточной бумаги. "
                   "Убедитесь, что напряжение на датчике выше 0,9В."_cp1251);
}

// Unlike the RUL page, this one only reveals the threshold item and keeps the text it already has.
void CPeSensorPage::UseNewerFirmwareTexts() {
    ShowItem(kThresholdId, TRUE);
    SetDlgItemText(kPart1Id,
                   "ЧАСТЬ 1. Установите в паз датчика PE подложку этикеточной бумаги. "
                   "Убедитесь, что напряжение на датчике в пределах 0..4,0В."_cp1251);
    SetDlgItemText(kPart2Id,
                   "ЧАСТЬ 2. Установите в паз датчика PE этикетку. "
                   "Убедитесь, что напряжение на датчике в пределах 4,4..5,0В."_cp1251);
}
