// The modal message dialog: information with "Продолжить" or a question with "Да" / "Нет".
#include "uikit/MessageDialog.h"

#include <res/OrvinResources.h>

#include "uikit/CenterWindow.h"

// Runs one dialog template as either an information box or a question. The constructor keeps its
// own copies of the texts, with the mode and placement, because the controls are filled only
// later, in OnInitDialog. That places the window and shows just the controls of the chosen mode.
// OnMessage then turns button clicks into OnOK or OnCancel.
CZRMessageDlg::CZRMessageDlg(const char* title, const char* message, int mode, int placement)
    : platform::Dialog(kTemplateId, kOrvinResources),
      title_(title != nullptr ? title : ""),
      message_(message != nullptr ? message : ""),
      mode_(mode),
      placement_(placement) {}

platform::BOOL CZRMessageDlg::OnInitDialog() {
    PlaceWindow(GetSafeHwnd(), placement_);
    // Any mode other than kQuestion gets the information layout.
    const bool question = mode_ == kQuestion;
    ShowItem(kContinueId, !question);
    ShowItem(kInformationIconId, !question);
    ShowItem(kYesId, question);
    ShowItem(kNoId, question);
    ShowItem(kQuestionIconId, question);
    SetDlgItemText(kTitleId, title_);
    SetDlgItemText(kMessageId, message_);
    return platform::TRUE;
}

// "Да" and "Продолжить" end the dialog as OK, "Нет" as Cancel.
platform::BOOL CZRMessageDlg::OnMessage(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam,
                                        platform::LRESULT* result) {
    if (msg == platform::WM_COMMAND && platform::HIWORD(wParam) == platform::BN_CLICKED) {
        switch (platform::LOWORD(wParam)) {
            case kYesId:
            case kContinueId:
                OnOK();
                *result = 0;
                return platform::TRUE;
            case kNoId:
                OnCancel();
                *result = 0;
                return platform::TRUE;
            default:
                break;
        }
    }
    // Other commands, and notifications of these buttons that are not clicks, are left to the base
    // class.
    return platform::Dialog::OnMessage(msg, wParam, lParam, result);
}
