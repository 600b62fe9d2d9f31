/*
 * Offers a row of pictures on toggle buttons, one of which is shown pressed. Create builds the row
 * in a centred window and presses the first button, and Touch turns the GOL id of a button or its
 * picture into a choice number counted from 1. The lists of buttons and pictures run in step, so
 * one index serves both.
 */
#include "selfservice/CScenarioWizardChoice.h"

#include <gol/CGOL.h>

namespace {
constexpr int kScreenWidth = 1024;
constexpr int kTop = 80;
constexpr int kHeight = 400;
constexpr int kButtonWidth = 320;
constexpr int kGap = 16;
// The button size less a gap on both sides: 320 - 32 and 400 - 32.
constexpr int kPictureWidth = 288;
constexpr int kPictureHeight = 368;
constexpr int kToggle = 1;
}  // namespace

void CScenarioWizardChoice::Create(CGOL* gol, const std::vector<const char*>& pictures) {
    m_pGol = gol;
    // The buttons with a gap before each and after the last.
    const int width = kGap + static_cast<int>(pictures.size()) * (kButtonWidth + kGap);
    // Three pictures need 16 + 3 * 336 = 1024, the whole width; two need 688 and start at 168.
    m_nWindow = gol->NewWindow(0, (kScreenWidth - width) / 2, kTop, width, kHeight, "c_lgray.bmp");
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const int x = kGap + static_cast<int>(i) * (kButtonWidth + kGap);
        m_Buttons.push_back(gol->NewButton(m_nWindow, x, 0, kButtonWidth, kHeight, "c_dgray.bmp", "c_blue.bmp", "", "", kToggle));
        m_Pictures.push_back(gol->NewPicture(m_nWindow, x + kGap, kGap, kPictureWidth, kPictureHeight, pictures[i]));
    }
    Press(1);
}

int CScenarioWizardChoice::Touch(std::uint16_t golId) {
    for (std::size_t i = 0; i < m_Buttons.size(); ++i)
        if (golId != 0 && (golId == m_Buttons[i] || golId == m_Pictures[i])) {
            Press(static_cast<int>(i) + 1);
            return static_cast<int>(i) + 1;
        }
    return 0;
}

// Sets every button, so touching the pressed one leaves it pressed.
void CScenarioWizardChoice::Press(int choice) {
    for (std::size_t i = 0; i < m_Buttons.size(); ++i)
        m_pGol->SetStatus(m_Buttons[i], static_cast<int>(i) + 1 == choice ? 1 : 0);
}

// Deleting the window deletes its buttons and pictures.
void CScenarioWizardChoice::Destroy() {
    if (m_pGol != nullptr && m_nWindow != 0) m_pGol->DeleteObject(m_nWindow);
    // m_pGol is kept, so this zero is what stops a second Destroy from using the manager again.
    m_nWindow = 0;
    m_Buttons.clear();
    m_Pictures.clear();
}
