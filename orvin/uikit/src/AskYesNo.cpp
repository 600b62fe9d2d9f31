// AskYesNo: the modal question with "Да" and "Нет".
#include "uikit/AskYesNo.h"

#include "uikit/MessageDialog.h"
#include "uikit/ReportErrorCode.h"

platform::BOOL AskYesNo(const char* message, const char* title, int placement) {
    CZRMessageDlg dlg(title, message, CZRMessageDlg::kQuestion, placement);
    return dlg.DoModal(g_hMainWindow) == platform::IDOK ? platform::TRUE : platform::FALSE;
}
