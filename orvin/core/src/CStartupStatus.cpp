// The start-up status window: dialog 162 with one result per start-up step.
#include "core/CStartupStatus.h"

#include <res/OrvinResources.h>
#include <uikit/CenterWindow.h>
#include <uikit/GetProgramVersion.h>
#include <uikit/LoadResString.h>

CStartupStatus g_StartupStatus;

namespace {

// String 14: "ОШИБКА!", the mark of a failed step.
constexpr platform::UINT kFailedText = 14;
// The control that shows "v.<program version>".
constexpr int kVersionControl = 1027;

// The control of each line; lines 1 and 4 go to ids the template does not have, so they
// show nothing, and line 0 is never written.
constexpr int kLineControl[CStartupStatus::kLines] = {
    0, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1011,
};

const std::string kNoText;

}  // namespace

CStartupDlg::CStartupDlg() : platform::Dialog(kTemplateId, kOrvinResources) {}

CStartupStatus::~CStartupStatus() = default;

platform::BOOL CStartupStatus::Show() {
    m_pDialog.reset();
    m_bLinesShown = false;
    m_pDialog = std::make_unique<CStartupDlg>();
    if (!m_pDialog->Create(nullptr)) {
        m_pDialog.reset();
        return platform::FALSE;
    }
    // The screens are made while it shows: it stays above them until start-up is over.
    platform::SetWindowTopMost(m_pDialog->GetSafeHwnd(), platform::TRUE);
    CenterWindow(m_pDialog->GetSafeHwnd());
    m_pDialog->ShowWindow(platform::SW_SHOW);
    char version[kResStringSize];
    GetProgramVersion(version, sizeof version);
    m_pDialog->SetDlgItemText(kVersionControl, std::string("v.") + version);
    m_pDialog->RedrawNow();
    return platform::TRUE;
}

// Every application of the settings marks the log lines again, mostly with what they show
// already: a dialog whose lines did not change shows on the screen what a repaint would draw.
void CStartupStatus::SetLine(int line, platform::BOOL ok) {
    if (!m_pDialog) return;
    const bool known = line >= 0 && line < kLines;
    std::string text = !known ? std::string() : ok ? std::string("+") : LoadResString(nullptr, kFailedText, kResStringSize);
    if (m_bLinesShown && (!known || text == m_Lines[line])) return;
    if (known) m_Lines[line] = std::move(text);
    for (int i = 1; i < kLines; ++i) m_pDialog->SetDlgItemText(kLineControl[i], m_Lines[i]);
    m_bLinesShown = true;
    m_pDialog->RedrawNow();
}

void CStartupStatus::ShowWindow(platform::BOOL show) {
    if (!m_pDialog) return;
    m_pDialog->ShowWindow(show ? platform::SW_SHOW : platform::SW_HIDE);
    m_pDialog->RedrawNow();
}

const std::string& CStartupStatus::Line(int line) const {
    return line >= 0 && line < kLines ? m_Lines[line] : kNoText;
}
