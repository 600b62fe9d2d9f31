// Step 9: the stability test. Prints test labels one every half second after preparing a
// sample label, waits out an overheated head and, after a lost link, up to 30 s for the
// printer to answer again; more than 15 failed labels end it.
#include "CMessageDlg.h"
#include "CServiceCounters.h"
#include "PrintPages.h"
#include "ServiceSleep.h"
#include "ServiceTexts.h"

using namespace platform;

namespace {
// Runs a long print loop that keeps going through passing faults. RunStabilityTest takes the
// count, has PrepareSampleLabel fill the label object once and then sends one label per round. A
// lost link goes to RecoverLink and an accepted label to ResultAfterCooling, so one round can last
// much longer than its half second. After the loop it shows any fault, writes the totals and adds
// to the usage counters. The steps block their caller and share the page's label control, whose
// last reply supplies the result code.
constexpr DWORD kPauseAfterLabelMs = 500;
constexpr DWORD kRecoveryWaitMs = 1000;
constexpr LONG kNoLink = -1;
constexpr LONG kLabelNotTaken = 4;
constexpr std::uint32_t kPerError = 0x10000;
}  // namespace

void CStabilityTestPage::OnButton(int id) {
    if (id == kStartId) RunStabilityTest();
    if (id == kFeedId) FeedInto(kResultId);
    if (id == kLabelSensorId) Label().Sensor(IsDlgButtonChecked(kLabelSensorId) == BST_CHECKED);
}

void CStabilityTestPage::SetLabelSensorBox(bool on) { CheckDlgButton(kLabelSensorId, on ? BST_CHECKED : BST_UNCHECKED); }

void CStabilityTestPage::PrepareSampleLabel() {
    Label().LoadLabel(kSampleLabel);
    Label().SetBarcode("123456789012");
    Label().SetCost(1200.0);
    Label().SetWeight(10.0);
    Label().SetPrice(120.0);
    Label().SetLabelNumber(5);
    Label().SetName(std::string("Икра черная."_cp1251));
    Label().CreateImage();
}

// Waits a second before each status request, the first one included, and returns at the first
// answer. Giving up is not reported: the caller goes on with the next label, whose own failure is
// then counted.
void CStabilityTestPage::RecoverLink() {
    for (int attempt = 0; attempt < kRecoveryTries; ++attempt) {
        ShowText(kResultId, "Восстановление связи с принтером\r\nпосле ошибки\r\nПодождите..."_cp1251);
        ServiceSleep(kRecoveryWaitMs);
        if (Label().GetStatus() == 0) return;
    }
}

void CStabilityTestPage::RunStabilityTest() {
    const auto entered = EnteredCount();
    if (!entered) return;
    const int count = EffectiveCount(*entered);
    ShowText(kResultId, "Идет тестовая печать. Подождите..."_cp1251);
    PrepareSampleLabel();
    int left = count;
    int errors = 0;
    // The labels the printer took without a fault: an attempt without a link or refused by the
    // printer (its head open or hot, a label not taken) printed nothing, so it is not counted
    // as printed.
    int printed = 0;
    LONG standing = 0;  // a printer fault that ended the test
    while (left > 0) {
        const LONG rc = Label().TestPrint();
        ServiceSleep(kPauseAfterLabelMs);
        --left;
        if (rc < 0 && ++errors > kMaxErrors) break;
        if (rc == kNoLink) RecoverLink();
        if (rc == 0) {
            if (Label().GetaResultCode() == 0) ++printed;
            standing = ResultAfterCooling("Перегрев печатной головки (%d C)\r\nИдет охлаждение..."_cp1251.data());
            if (standing != 0) break;
        }
        ShowText(kResultId, FormatText("Идет тестовая печать. Напечатано %d. Подождите..."_cp1251.data(), printed));
    }
    if (const LONG code = standing != 0 ? standing : Label().GetaResultCode(); code != 0) {
        const auto text = code == kLabelNotTaken
                              ? std::optional<std::string>(
                                    "Не снята отпечатанная этикетка\r\nВыключите датчик этикетки\r\nПовторите тест!!!"_cp1251)
                              : PrinterResultText(code);
        if (text) CMessageDlg::ShowInfo(*text, "Внимание!"_cp1251, GetSafeHwnd());
    }
    SetDlgItemText(kResultId,
                   FormatText("Напечатано этикеток: %d из %d\r\nОшибок: %d"_cp1251.data(), printed, count, errors));
    if (g_pServiceCounters != nullptr) {
        g_pServiceCounters->Add(CServiceCounters::kStabilityLabels, static_cast<std::uint32_t>(count));
        g_pServiceCounters->Add(CServiceCounters::kStabilityMissed,
                                static_cast<std::uint32_t>(left) + static_cast<std::uint32_t>(errors) * kPerError);
        g_pServiceCounters->Write();
    }
}
