// ShowMessage: the modal information box.
#include "uikit/ShowMessage.h"

#include "uikit/MessageDialog.h"
#include "uikit/ReportErrorCode.h"

// Runs the message dialog in information mode and returns once it is closed, dropping DoModal's
// result.
void ShowMessage(const char* message, const char* title, int placement) {
    CZRMessageDlg dlg(title, message, CZRMessageDlg::kInformation, placement);
    dlg.DoModal(g_hMainWindow);
}
