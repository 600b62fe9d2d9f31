// CMessageDlg: information and question boxes of the service program.
#include "CMessageDlg.h"

#include <platform/window.h>

using namespace platform;

// The height comes from the screen's width, not from its real height. On a 1280 x 1024 screen the
// assumed height is 1280 * 3 / 4 = 960, so a dialog 400 high gets its top at (960 - 400) / 2 =
// 280.
void PlaceServiceDialog(HWND dialog) {
    RECT r{};
    GetWindowRect(dialog, &r);
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    SetWindowPos(dialog, (screenWidth - width) / 2, (screenWidth * 3 / 4 - height) / 2);
}

CMessageDlg::CMessageDlg(std::string_view text, std::string_view title, bool question)
    : Dialog(kTemplateId), m_title(title), m_text(text), m_question(question) {}

void CMessageDlg::ShowInfo(std::string_view text, std::string_view title, HWND owner) {
    CMessageDlg dlg(text, title, false);
    dlg.DoModal(owner);
}

// Any end code other than IDOK counts as "no", so a dialog that ended in some other way never
// confirms the question.
bool CMessageDlg::AskYesNo(std::string_view text, std::string_view title, HWND owner) {
    CMessageDlg dlg(text, title, true);
    return dlg.DoModal(owner) == IDOK;
}

BOOL CMessageDlg::OnInitDialog() {
    PlaceServiceDialog(GetSafeHwnd());
    SetDlgItemText(kTitleId, m_title);
    SetDlgItemText(kTextId, m_text);
    ShowItem(kYesId, m_question);
    ShowItem(kNoId, m_question);
    ShowItem(kContinueId, !m_question);
    SetItemFocus(m_question ? kYesId : kContinueId);
    // FALSE tells the dialog handling that the focus has been set here; TRUE would let it choose
    // the default item instead.
    return FALSE;
}

// "Да" and "Продолжить" end the dialog with OK, "Нет" with Cancel.
BOOL CMessageDlg::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    // The buttons carry the template's own ids, not IDOK and IDCANCEL, so they are translated
    // here; AskYesNo depends on this mapping.
    if (msg == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
            case kYesId:
            case kContinueId:
                OnOK();
                *result = 0;
                return TRUE;
            case kNoId:
                OnCancel();
                *result = 0;
                return TRUE;
            default:
                break;
        }
    }
    return Dialog::OnMessage(msg, wParam, lParam, result);
}
