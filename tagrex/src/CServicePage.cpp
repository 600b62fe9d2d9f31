// CServicePage: the step pages' shared handling.
#include "CServicePage.h"

#include "ServiceTexts.h"

using namespace platform;

CServicePage::CServicePage(UINT templateId) : Dialog(templateId) {}

// Clicks reach OnButton only after SetLabel, because the handlers use Label(), which dereferences
// m_pLabel. Before that they go to the base dialog like other messages.
BOOL CServicePage::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (msg == WM_COMMAND && HIWORD(wParam) == BN_CLICKED && m_pLabel != nullptr) {
        OnButton(LOWORD(wParam));
        *result = 0;
        return TRUE;
    }
    return Dialog::OnMessage(msg, wParam, lParam, result);
}

void CServicePage::ShowText(int id, std::string_view text) {
    SetDlgItemText(id, text);
    RedrawNow();
}

void CServicePage::FeedInto(int resultId) {
    if (Label().Feed() != 0) {
        SetDlgItemText(resultId, kNoLinkText);
        return;
    }
    // The result code is read only after Feed returned 0, as it belongs to the printer's reply and
    // a failed exchange brings no new one.
    if (const auto text = PrinterResultText(Label().GetaResultCode())) SetDlgItemText(resultId, *text);
}
