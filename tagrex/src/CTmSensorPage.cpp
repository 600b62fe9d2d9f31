// Step 2: the head temperature, accepted from 5 to 65 degrees Celsius.
#include "CheckPages.h"
#include "ServiceTexts.h"

using namespace platform;

// Requests a fresh status and judges the temperature in that reply, so the request must succeed
// before the value is read. Both limits pass: 5 and 65 are good, 4 and 66 are errors.
void CTmSensorPage::OnButton(int id) {
    if (id == kTestId) RunTemperatureCheck();
}

void CTmSensorPage::RunTemperatureCheck() {
    ShowText(kResultId, "");
    if (Label().GetStatus() != 0) {
        SetDlgItemText(kResultId, kNoLinkText);
        return;
    }
    const int t = static_cast<int>(Label().GetaSnsrTM());
    if (t < kMinTemperature || t > kMaxTemperature)
        SetDlgItemText(kResultId, FormatText("Ошибка! Температура %d С"_cp1251.data(), t));
    else
        SetDlgItemText(kResultId, FormatText("Ошибок нет (%d C)"_cp1251.data(), t));
}
