// The assignment dialog's code window: "РЕДАКТИРОВАНИЕ" over the code of the touched button,
// a keypad that types into it, a clear button and the enter button "ВВОД". It is shown while
// a product button is being given its code.
#include <cstdlib>
#include <string>

#include <gol/gol.h>
#include <platform/text.h>

#include "selfservice/CScenario.h"
#include "selfservice/CScenarioAssignDlg.h"

using namespace platform::literals;

namespace {

constexpr int kBold = 2;
constexpr int kKeypadKeys64 = 2;   // keys of 64 pixels
constexpr int kKeypadDigits = 2;   // the reduced number block
constexpr int kPushButton = 0;
constexpr int kCodeDigits = 8;
// Horizontal alignment of the GOL texts: 0 centred, 1 left, 2 right; vertical 0 centred.
constexpr int kCentred = 0;
constexpr int kRight = 2;
constexpr platform::COLORREF kWhite = platform::RGB(255, 255, 255);
constexpr platform::COLORREF kBlack = platform::RGB(0, 0, 0);
constexpr platform::COLORREF kCyan = platform::RGB(0, 255, 255);

}  // namespace

void CScenarioAssignDlg::CreateCodeWindow() {
    CGOL& gol = *m_pGol;
    const std::uint16_t arial20 = gol.NewFont("Arial", 20, kBold);
    const std::uint16_t arial24 = gol.NewFont("Arial", 24, kBold);
    m_Code.window = gol.NewWindow(0, 400, 256, 224, 432, "c_dgray.bmp");
    gol.NewText(m_Code.window, 8, 0, 208, 24, arial20, "РЕДАКТИРОВАНИЕ"_cp1251.data(), 0, 0, kWhite, kWhite, kCentred, 0);
    gol.NewText(m_Code.window, 16, 32, 56, 40, arial20, "Код"_cp1251.data(), 0, 0, kWhite, kWhite, kRight, 0);
    m_Code.value = gol.NewText(m_Code.window, 80, 32, 128, 40, arial24, "", 0, 0, kBlack, kCyan, kRight, 0);
    m_Code.keypad = gol.NewKeyboard(m_Code.window, 16, 88, kKeypadKeys64, kKeypadDigits);
    gol.Bind(m_Code.keypad, m_Code.value);
    m_Code.clear = gol.NewButton(m_Code.window, 16, 352, 64, 64, "BCLU.bmp", "BCLD.bmp", "BN.bmp", "BN.bmp", kPushButton);
    m_Code.enter = gol.NewButton(m_Code.window, 80, 352, 128, 64, "GOLKB18060U.bmp", "GOLKB18060D.bmp", "BN.bmp",
                                 "BN.bmp", kPushButton);
    const std::uint16_t enterText =
        gol.NewText(m_Code.window, 80, 352, 128, 64, arial24, "ВВОД"_cp1251.data(), 0, 0, kBlack, kBlack, kCentred, 0);
    gol.Bind(m_Code.enter, enterText);
    ShowCodeWindow(platform::FALSE);
}

void CScenarioAssignDlg::ShowCodeWindow(platform::BOOL show) {
    if (m_pGol != nullptr && m_Code.window != 0) m_pGol->SetShow(m_Code.window, show);
}

void CScenarioAssignDlg::OnGolEvent(std::uint16_t golId) {
    if (golId == 0) return;
    if (golId == m_Code.enter) OnEnterButton();
    else if (golId == m_Code.clear) OnClearButton();
    else if (golId != m_Code.keypad && golId != m_Code.value) OnScenarioTouch(golId);
}

// The typed code goes into the code field and to the button; the window closes.
void CScenarioAssignDlg::OnEnterButton() {
    const std::string typed = std::string(m_pGol->GetText(m_Code.value)).substr(0, kCodeDigits);
    SetDlgItemInt(kCode, std::atoi(typed.c_str()), platform::FALSE);
    AssignCurrentCode();
    ShowCodeWindow(platform::FALSE);
}

void CScenarioAssignDlg::OnClearButton() {
    m_pGol->SetText(m_Code.value, "");
    ShowCodeWindow(platform::FALSE);
}
