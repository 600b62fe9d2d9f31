// The modeless progress dialog and the functions that show, advance and close the one open.
#include "uikit/ProgressDialog.h"

#include <memory>

#include <res/OrvinResources.h>

#include "uikit/CenterWindow.h"

namespace {
// The one live progress dialog, null when none is open.
std::unique_ptr<CZRProgressDlg> g_progressDlg;
}  // namespace

CZRProgressDlg::CZRProgressDlg(const char* text, platform::WORD range, int placement)
    : platform::Dialog(kTemplateId, kOrvinResources),
      text_(text != nullptr && *text != '\0' ? text : "..."),
      range_(range),
      placement_(placement) {}

platform::BOOL CZRProgressDlg::OnInitDialog() {
    PlaceWindow(GetSafeHwnd(), placement_);
    SetDlgItemText(kTextId, text_);
    SetProgressRange(kBarId, 0, range_);
    RedrawNow();
    return platform::TRUE;
}

platform::BOOL ShowProgressDialog(platform::WORD range, int placement, const char* text) {
    CloseProgressDialog();
    g_progressDlg = std::make_unique<CZRProgressDlg>(text, range, placement);
    if (!g_progressDlg->Create()) {
        g_progressDlg.reset();
        return platform::FALSE;
    }
    return platform::TRUE;
}

int ProgressStep() {
    if (!g_progressDlg) return 0;
    return g_progressDlg->ProgressDeltaPos(CZRProgressDlg::kBarId, 1);
}

void ProgressSetPos(int position) {
    if (g_progressDlg) g_progressDlg->SetProgressPos(CZRProgressDlg::kBarId, position);
}

void CloseProgressDialog() {
    // Taken out first, so that nothing reached while the window goes sees a half-destroyed one.
    std::unique_ptr<CZRProgressDlg> old = std::move(g_progressDlg);
    if (old) old->DestroyWindow();
}

CZRProgressDlg* CurrentProgressDialog() { return g_progressDlg.get(); }
