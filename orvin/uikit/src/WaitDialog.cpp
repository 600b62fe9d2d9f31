// The modeless wait dialog and the functions that show, count and close the one open.
#include "uikit/WaitDialog.h"

#include <memory>

#include <res/OrvinResources.h>

#include "uikit/CenterWindow.h"

namespace {
// The one live wait dialog, null when none is open.
std::unique_ptr<CZRWaitDlg> g_waitDlg;
}  // namespace

CZRWaitDlg::CZRWaitDlg(const char* text)
    : platform::Dialog(kTemplateId, kOrvinResources), text_(text != nullptr && *text != '\0' ? text : "...") {}

platform::BOOL CZRWaitDlg::OnInitDialog() {
    CenterWindow(GetSafeHwnd());
    SetDlgItemText(kTextId, text_);
    SetDlgItemInt(kCounterId, 0);
    RedrawNow();
    return platform::TRUE;
}

platform::BOOL ShowWaitDialog(const char* text) {
    CloseWaitDialog();
    g_waitDlg = std::make_unique<CZRWaitDlg>(text);
    if (!g_waitDlg->Create()) {
        g_waitDlg.reset();
        return platform::FALSE;
    }
    return platform::TRUE;
}

void SetWaitCounter(int number) {
    if (!g_waitDlg) return;
    g_waitDlg->SetDlgItemInt(CZRWaitDlg::kCounterId, number, platform::TRUE);
    g_waitDlg->RedrawNow();
}

void CloseWaitDialog() {
    std::unique_ptr<CZRWaitDlg> old = std::move(g_waitDlg);
    if (old) old->DestroyWindow();
}

CZRWaitDlg* CurrentWaitDialog() { return g_waitDlg.get(); }
