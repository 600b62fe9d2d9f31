// Step 8: the printer's own test labels, one after the other, waiting out an overheated head.
#include "CServiceCounters.h"
#include "PrintPages.h"
#include "ServiceSleep.h"
#include "ServiceTexts.h"

using namespace platform;

namespace {
// Sends the entered number of labels in one loop. After each accepted label ResultAfterCooling
// gives the result to go on with, and only 0 with labels still to print starts another round. A
// failed call, a fault or the last label leaves the loop, and the usage counters are then updated
// in each case.
constexpr DWORD kPauseBetweenLabelsMs = 100;
}  // namespace

void CTestPrintPage::OnButton(int id) {
    if (id == kPrintId) RunTestPrint();
    if (id == kFeedId) FeedInto(kResultId);
}

void CTestPrintPage::RunTestPrint() {
    const auto entered = EnteredCount();
    if (!entered) return;
    const int count = EffectiveCount(*entered);
    ShowText(kResultId, "Идет тестовая печать. Напечатано 0. Подождите..."_cp1251);
    for (int printed = 1; printed <= count; ++printed) {
        if (Label().TestPrint() != 0) {
            SetDlgItemText(kResultId, kNoLinkText);
            break;
        }
        const LONG code = ResultAfterCooling("Перегрев печатной головки (%d C). Идет охлаждение..."_cp1251.data());
        if (code == 0 && printed < count) {
            ShowText(kResultId, FormatText("Идет тестовая печать. Напечатано %d. Подождите..."_cp1251.data(), printed));
            ServiceSleep(kPauseBetweenLabelsMs);
            continue;
        }
        // Reached with a fault or after the last label. Code 0 then gives the no-errors text,
        // while a code without a text, such as 7, leaves the field as it is.
        if (const auto text = PrinterResultText(code)) SetDlgItemText(kResultId, *text);
        break;
    }
    if (g_pServiceCounters != nullptr) {
        g_pServiceCounters->Add(CServiceCounters::kTestPrintLabels, static_cast<std::uint32_t>(count));
        g_pServiceCounters->Write();
    }
}
