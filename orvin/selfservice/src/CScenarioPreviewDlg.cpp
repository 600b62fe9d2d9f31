/*
 * Shows a scenario file in a dialog where its screens can be tried by touch. Opening builds a GOL
 * manager, a base window and a scenario inside that window, then loads the file into it. Later GOL
 * events go to the scenario, keyboard messages are swallowed, and the close button ends the
 * dialog.
 */
#include "selfservice/CScenarioPreviewDlg.h"

#include <gol/gol.h>
#include <storage/config.h>

#include "selfservice/CScenario.h"
#include "selfservice/CScenarioDlgScreens.h"

namespace {

bool IsKeyboardMessage(platform::UINT msg) {
    return msg == platform::WM_KEYDOWN || msg == platform::WM_CHAR || msg == platform::WM_SYSKEYDOWN;
}
}  // namespace

CScenarioPreviewDlg::CScenarioPreviewDlg(CZRConfig* config, const char* fileName)
    : platform::Dialog(kTemplate), m_pConfig(config) {
    // Without a configuration or a file name m_FileName stays empty, and OpenScenario still passes
    // it on.
    if (m_pConfig != nullptr && fileName != nullptr) m_FileName = m_pConfig->GetScenarioFolder() + fileName;
}

CScenarioPreviewDlg::~CScenarioPreviewDlg() { Destroy(); }

platform::BOOL CScenarioPreviewDlg::OnMessage(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam,
                                              platform::LRESULT* result) {
    if (msg == platform::WM_INITDIALOG) {
        OpenScenario();
        return platform::TRUE;
    }
    if (msg == WM_GOL_EVENT) {
        OnScenarioTouch(static_cast<std::uint16_t>(wParam));
        return platform::TRUE;
    }
    if (msg == platform::WM_COMMAND) {
        if (platform::LOWORD(wParam) == kClose && platform::HIWORD(wParam) == platform::BN_CLICKED)
            EndDialog(platform::IDOK);
        return platform::TRUE;  // Enter and Esc do nothing here
    }
    if (IsKeyboardMessage(msg)) return platform::TRUE;
    return platform::Dialog::OnMessage(msg, wParam, lParam, result);
}

void CScenarioPreviewDlg::OpenScenario() {
    m_pGol = NewDialogGol(GetSafeHwnd());
    // The window starts at y 184 and is 584 high, so it ends at 768 and spans the full width of
    // 1024.
    std::uint16_t window = m_pGol->NewWindow(0, 0, 184, 1024, 584, "c_lgray.bmp");
    m_pScenario = std::make_unique<CScenario>(window, 1.0, platform::TRUE, m_pGol);
    // Product picture paths are built from the picture folder, so it is set before the scenario is
    // loaded and filled.
    if (m_pConfig != nullptr) m_pScenario->SetPictureFolder(m_pConfig->GetSharedFolder().c_str());
    ShowScenarioInDialog(*m_pScenario, m_FileName);
}

void CScenarioPreviewDlg::OnScenarioTouch(std::uint16_t golId) {
    // Only screen buttons act here, inside the scenario; whatever else is touched is shown only.
    if (m_pScenario) m_pScenario->ResolveTouch(golId, nullptr, nullptr);
}

void CScenarioPreviewDlg::Destroy() {
    // The scenario's elements delete their GOL objects through the manager as they are destroyed,
    // so the scenario must go first.
    m_pScenario.reset();
    DeleteDialogGol(m_pGol);
}
