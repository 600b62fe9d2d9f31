// What the test print and stability pages share: the label count, the feed and the cooling.
#include "PrintPages.h"
#include "ServiceSleep.h"
#include "ServiceTexts.h"

#include <platform/msgbox.h>

using namespace platform;

namespace {
constexpr LONG kOverheated = 5, kOverheatedWhilePrinting = 6;
constexpr LONG kCooledDown = 60;  // degrees Celsius
constexpr int kMaxCoolingWaits = 60;
constexpr DWORD kCoolingWaitMs = 1000;
}  // namespace

CPrintTestPageBase::CPrintTestPageBase(UINT templateId, int maxCount, int initialCount)
    : CServicePage(templateId), m_maxCount(maxCount), m_initialCount(initialCount) {}

BOOL CPrintTestPageBase::OnInitDialog() {
    SetDlgItemInt(kCountId, m_initialCount);
    return TRUE;
}

std::optional<int> CPrintTestPageBase::EnteredCount() {
    BOOL ok = FALSE;
    const int count = GetDlgItemInt(kCountId, &ok);
    if (ok && count >= 0 && count <= m_maxCount) return count;
    MessageBox(GetSafeHwnd(), FormatText("Введите целое число от 0 до %d."_cp1251.data(), m_maxCount), "Tagrex",
               MB_OK | MB_ICONEXCLAMATION);
    SetItemFocus(kCountId);
    return std::nullopt;
}

platform::LONG CPrintTestPageBase::ResultAfterCooling(const char* format) {
    const LONG code = Label().GetaResultCode();
    if (code != kOverheated && code != kOverheatedWhilePrinting) return code;
    for (int wait = 1;; ++wait) {
        ShowText(kResultId, FormatText(format, static_cast<int>(Label().GetaSnsrTM())));
        ServiceSleep(kCoolingWaitMs);
        if (Label().GetStatus() != 0 || Label().GetaSnsrTM() <= kCooledDown) return Label().GetaResultCode();
        // A status reply carries no overheating: a head still hot after the last wait must
        // not pass as a printer without errors.
        if (wait >= kMaxCoolingWaits) return code;
    }
}
