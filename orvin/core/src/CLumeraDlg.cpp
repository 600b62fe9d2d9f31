// The main window: start, raise, end of the session and destruction.
#include "core/CLumeraDlg.h"

#include <string>

#include <platform/paint.h>
#include <platform/process.h>
#include <res/OrvinResources.h>
#include <storage/usagecounters.h>
#include <uikit/GetProgramVersion.h>
#include <uikit/LoadResString.h>
#include <uikit/RefreshMainWindow.h>
#include <uikit/ReportErrorCode.h>

#include "core/CZRManagerLumera.h"
#include "core/MainWindowMessages.h"

CZRUsageCounters* g_pUsageCounters = nullptr;

CLumeraDlg::CLumeraDlg() : platform::Dialog(IDD_LUMERA_DIALOG, kOrvinResources) {}

// The window goes while this object still is a CLumeraDlg, so OnDestroy runs.
CLumeraDlg::~CLumeraDlg() { DestroyWindow(); }

platform::BOOL CLumeraDlg::OnInitDialog() {
    const platform::HWND hwnd = GetSafeHwnd();
    g_hMainWindow = hwnd;
    g_pUsageCounters = new CZRUsageCounters();
    m_pManager.reset();
    char version[kResStringSize];
    GetProgramVersion(version, sizeof version);
    platform::SetWindowText(hwnd, std::string(" Orvin version ") + version);
    ShowWindow(platform::SW_SHOW);
    RedrawNow();
    m_PreviousHook = platform::SetPreTranslateHook(
        [this](platform::MSG& msg) { return PreTranslateMessage(msg) != platform::FALSE; });
    // SIGTERM arrives as WM_QUERYENDSESSION, as Windows ends a session.
    platform::RegisterEndSessionWindow(hwnd);
    platform::PostMessage(hwnd, WM_SCALE_START);
    return platform::TRUE;
}

platform::BOOL CLumeraDlg::OnMessage(platform::UINT msg, platform::WPARAM, platform::LPARAM,
                                     platform::LRESULT* result) {
    switch (msg) {
        case platform::WM_DESTROY:
            OnDestroy();
            return platform::FALSE;  // the dialog's own handling follows
        case platform::WM_QUERYENDSESSION:
            *result = OnQueryEndSession();
            return platform::TRUE;
        case WM_SCALE_RAISE:
            OnRaise();
            *result = 0;
            return platform::TRUE;
        default:
            return platform::FALSE;
    }
}

std::unique_ptr<CZRManager> CLumeraDlg::NewManager() { return std::make_unique<CZRManagerLumera>(); }

platform::BOOL CLumeraDlg::StartManager() {
    ManagerCall call(*this);
    m_pManager.reset();
    m_pManager = NewManager();
    if (!m_pManager) return platform::FALSE;
    return m_pManager->Create();
}

void CLumeraDlg::OnDestroy() {
    platform::SetPreTranslateHook(m_PreviousHook);
    platform::RegisterEndSessionWindow(nullptr);
    DeleteManagerAndCounters();
    g_hMainWindow = nullptr;
}

// The session ends (SIGTERM): the same clean-up as at the end of the program, after saving
// the settings that an orderly exit saves. A later OnDestroy finds nothing left to delete.
// When the session ends inside a call into the manager (a box or dialog of a handler is
// open), deleting it would pull it from under that call: the quit that follows unwinds the
// call, and OnDestroy deletes it then.
platform::BOOL CLumeraDlg::OnQueryEndSession() {
    if (auto* lumera = dynamic_cast<CZRManagerLumera*>(m_pManager.get())) lumera->SaveAtSessionEnd();
    if (m_nManagerCalls == 0) DeleteManagerAndCounters();
    return platform::TRUE;
}

// The manager first (which switches the computer off when that was decided), then the usage
// counters, whose destructor clears the running flag and writes the counter file.
void CLumeraDlg::DeleteManagerAndCounters() {
    m_pManager.reset();
    delete g_pUsageCounters;
    g_pUsageCounters = nullptr;
}

void CLumeraDlg::OnRaise() {
    ShowWindow(platform::SW_SHOW);
    platform::InvalidateRect(GetSafeHwnd(), nullptr, platform::TRUE);
    platform::UpdateWindow(GetSafeHwnd());
}
