// Step 0: the link test. Up to 1000 status requests, ended early after ten failures.
#include "CServiceCounters.h"
#include "CheckPages.h"
#include "ServiceTexts.h"

#include <platform/clock.h>

using namespace platform;

namespace {
constexpr DWORD kProgressEveryMs = 100;
constexpr std::uint32_t kPerFailure = 0x10000;
}  // namespace

void CLinkTestPage::OnButton(int id) {
    if (id == kTestId) RunLinkTest();
}

// The test blocks until the loop ends, so progress goes through ShowText, which repaints at once.
// The version comes from the reply to request 1; if that request fails, the version item stays
// empty even when later requests succeed.
void CLinkTestPage::RunLinkTest() {
    SetDlgItemText(kResultId, "");
    SetDlgItemText(kVersionId, "");
    DWORD lastProgress = GetTickCount();
    int failures = 0;
    for (int request = 1; request <= kRequests; ++request) {
        if (Label().GetStatus() != 0) {
            ++failures;
        } else if (request == 1) {
            SetDlgItemText(kVersionId, FormatText("%d.%d", static_cast<int>(Label().GetMajorVersion()),
                                                  static_cast<int>(Label().GetMinorVersion())));
        }
        if (failures > kMaxFailures) break;
        // The unsigned difference stays right when the tick count wraps round to 0.
        if (GetTickCount() - lastProgress > kProgressEveryMs) {
            ShowText(kResultId, FormatText("Идет проверка... Запросов %d"_cp1251.data(), request));
            lastProgress = GetTickCount();
        }
    }
    SetDlgItemText(kResultId, failures > 0 ? kNoLinkText : kNoErrorsText);
    if (g_pServiceCounters != nullptr) {
        // One addition updates two counts: the low 16 bits take the test, the high 16 bits the
        // failures. Three failures add 0x30001.
        g_pServiceCounters->Add(CServiceCounters::kLinkTests, static_cast<std::uint32_t>(failures) * kPerFailure + 1);
        g_pServiceCounters->Write();
    }
}
