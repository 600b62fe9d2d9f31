// The second step of the scenario wizard: the look of a product button chosen by touching its
// picture, the colours of the name, the number and the button, what the number field shows,
// square buttons, the pictures' proportions and the file name. It fills the screen and shows
// the two looks through a CGOL of its own.
#pragma once

#include <cstdint>
#include <string>

#include <platform/dialog.h>
#include <platform/types.h>

#include "selfservice/CScenarioWizardChoice.h"

class CGOL;
struct CScenarioWizardData;

class CScenarioStyleDlg : public platform::Dialog {
public:
    enum : int { kTemplate = 175, kNameColor = 1013, kNumberColor = 1014, kButtonColor = 1015, kNumberField = 1018,
                 kSquareOnly = 1052, kKeepProportions = 1053, kFileName = 1016, kContinue = 1008, kCancel = 1007 };
    static constexpr int kColors = 16;

    explicit CScenarioStyleDlg(CScenarioWizardData* data);
    ~CScenarioStyleDlg() override;

    platform::BOOL OnMessage(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam,
                             platform::LRESULT* result) override;

    // The colour of an entry of the colour lists.
    static platform::COLORREF Color(int index);
    // The smallest number from 1 to 999 that names no scenario file of the folder yet; 1000
    // when all of them do.
    static std::string FreeFileName(const std::string& folder);

    const CScenarioWizardChoice& Choice() const { return m_Choice; }

private:
    void Open();
    void FillColors(int id, int selected);
    void Continue();
    void DeleteChoice();

    CScenarioWizardData* m_pData;
    CGOL* m_pGol = nullptr;
    CScenarioWizardChoice m_Choice;
};
