/*
 * Edits a scenario file on a live GOL picture of it: a touched product button gets a new code, and
 * the shown screen a new title. Touches arrive as WM_GOL_EVENT and pass through OnGolEvent, which
 * sends those outside the code window to OnScenarioTouch, while field and button notifications go
 * through HandleCommand. Both ways of entering a code end in AssignCurrentCode, which works on
 * m_nCurrentButton. Edits change the scenario in memory and set m_bChanged; Save writes them to
 * m_FileName.
 */
#include "selfservice/CScenarioAssignDlg.h"

#include <string>

#include <gol/gol.h>
#include <platform/msgbox.h>
#include <platform/text.h>
#include <storage/config.h>

#include "selfservice/CScenario.h"
#include "selfservice/CScenarioDlgScreens.h"
#include "selfservice/CScenarioItem.h"

using namespace platform::literals;

namespace {
// Has to equal kActionProduct, since it is compared with the action of a touched element and
// handed to AssignCode.
constexpr int kActionProductButton = 1;
// OnEnterButton cuts the keypad's text to the same length with a constant of its own, so the two
// change together.
constexpr int kCodeDigits = 8;
constexpr int kTitleChars = 255;
}  // namespace

CScenarioAssignDlg::CScenarioAssignDlg(CZRConfig* config, const char* fileName)
    : platform::Dialog(kTemplate), m_pConfig(config) {
    // The name is appended to the folder as it is, with no separator added. Without a name the
    // configured scenario file is edited.
    if (fileName != nullptr && m_pConfig != nullptr)
        m_FileName = m_pConfig->GetScenarioFolder() + fileName;
    else if (m_pConfig != nullptr)
        m_FileName = m_pConfig->GetScenarioFile();
}

CScenarioAssignDlg::~CScenarioAssignDlg() { Destroy(); }

platform::BOOL CScenarioAssignDlg::OnMessage(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam,
                                             platform::LRESULT* result) {
    switch (msg) {
        case platform::WM_INITDIALOG:
            OpenScenario();
            return platform::TRUE;
        case WM_GOL_EVENT:
            OnGolEvent(static_cast<std::uint16_t>(wParam));
            return platform::TRUE;
        case platform::WM_COMMAND:
            HandleCommand(platform::LOWORD(wParam), platform::HIWORD(wParam));
            return platform::TRUE;
        default:
            return platform::Dialog::OnMessage(msg, wParam, lParam, result);
    }
}

void CScenarioAssignDlg::OpenScenario() {
    SetLimitText(kCode, kCodeDigits);
    SetLimitText(kTitle, kTitleChars);
    // CreateCodeWindow and the scenario both draw through this GOL, so it has to exist before
    // either.
    m_pGol = NewDialogGol(GetSafeHwnd());
    m_nWindow = m_pGol->NewWindow(0, 0, 184, 1024, 584, "c_lgray.bmp");
    CreateCodeWindow();
    m_pScenario = std::make_unique<CScenario>(m_nWindow, -1.0, platform::TRUE, m_pGol);
    m_pScenario->editorMode = platform::TRUE;
    if (m_pConfig != nullptr) m_pScenario->SetPictureFolder(m_pConfig->GetSharedFolder().c_str());
    ShowScenarioInDialog(*m_pScenario, m_FileName);
    ShowTitle();
}

void CScenarioAssignDlg::OnScenarioTouch(std::uint16_t golId) {
    if (!m_pScenario) return;
    int action = 0, param = 0, element = 0;
    if (m_pScenario->ResolveTouch(golId, &action, &param, &element)) {
        ShowCodeWindow(platform::FALSE);
        // AssignCurrentCode does nothing while this is 0, so clearing it first keeps the 0 written
        // next from reaching the previously touched button.
        m_nCurrentButton = 0;
        SetDlgItemInt(kCode, 0);
        EnableItem(kCode, platform::FALSE);
        if (action == kActionProductButton) {
            m_nCurrentButton = element;
            SetDlgItemInt(kCode, param);
            EnableItem(kCode, platform::TRUE);
            // The keypad starts from the button's present code: with param 125 both fields show
            // 125, and OnEnterButton later copies the keypad's text back into the dialog field.
            m_pGol->SetText(m_Code.value, std::to_string(param).c_str());
            ShowCodeWindow(platform::TRUE);
            // After the code window is shown, so that the dialog keeps the keyboard for 1014.
            SetItemFocus(kCode);
        }
    }
    ShowTitle();
}

void CScenarioAssignDlg::HandleCommand(int id, int code) {
    if (id == kCode && code == platform::EN_KILLFOCUS) AssignCurrentCode();
    else if (id == kTitle && code == platform::EN_CHANGE) m_bTitleEdited = platform::TRUE;
    else if (id == kTitle && code == platform::EN_KILLFOCUS) ApplyTitle();
    else if (id == platform::IDOK) AssignCurrentCode();
    else if (id == platform::IDCANCEL) LeaveFields();
    else if (id == kSave && code == platform::BN_CLICKED) Save();
    else if (id == kClose && code == platform::BN_CLICKED) Close();
}

// Esc takes the focus from the fields to the dialog, which ends what was typed in them as
// leaving them does.
void CScenarioAssignDlg::LeaveFields() {
    // Read before the focus moves, because afterwards neither field would be found focused.
    const int focused = GetFocusedItem();
    platform::SetFocus(GetSafeHwnd());
    if (focused == kCode) AssignCurrentCode();
    if (focused == kTitle) ApplyTitle();
}

void CScenarioAssignDlg::ShowTitle() {
    std::string title;
    const platform::BOOL hasTitle = m_pScenario && m_pScenario->GetScreenTitle(title);
    SetDlgItemText(kTitle, hasTitle ? title : std::string());
    EnableItem(kTitle, hasTitle);
    // Cleared last, since filling the field can itself raise EN_CHANGE, which HandleCommand takes
    // for typing.
    m_bTitleEdited = platform::FALSE;
}

void CScenarioAssignDlg::AssignCurrentCode() {
    if (m_nCurrentButton == 0 || !m_pScenario) return;
    if (m_pScenario->AssignCode(m_nCurrentButton, kActionProductButton, GetDlgItemInt(kCode, nullptr, platform::FALSE)))
        m_bChanged = platform::TRUE;
}

void CScenarioAssignDlg::ApplyTitle() {
    if (!m_bTitleEdited || !m_pScenario) return;
    // Leaving the field and LeaveFields can both get here for one edit; the cleared flag makes the
    // second call return at once.
    m_bTitleEdited = platform::FALSE;
    if (m_pScenario->SetScreenTitle(GetDlgItemText(kTitle).c_str())) m_bChanged = platform::TRUE;
}

void CScenarioAssignDlg::Save() {
    // A file that cannot be written is not reported; the dialog goes on.
    if (m_pScenario) m_pScenario->Save(m_FileName.c_str());
    m_bChanged = platform::FALSE;
}

void CScenarioAssignDlg::Close() {
    if (m_bChanged &&
        platform::MessageBox(GetSafeHwnd(), "ВНИМАНИЕ! Данные были изменены! Сохранить изменения?"_cp1251, "",
                             platform::MB_YESNO) == platform::IDYES)
        Save();
    EndDialog(platform::IDOK);
}

void CScenarioAssignDlg::Destroy() {
    // The scenario goes first, because its elements delete their GOL objects through the GOL that
    // is deleted next.
    m_pScenario.reset();
    DeleteDialogGol(m_pGol);
}
