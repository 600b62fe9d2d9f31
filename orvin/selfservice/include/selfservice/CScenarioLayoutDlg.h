// The first step of the scenario wizard: the layout (pages, group menu or tabs) chosen by
// touching its picture, the number of screens, the buttons in a row and in a column, and the
// product search. It fills the screen and shows the layouts through a CGOL of its own.
#pragma once

#include <cstdint>

#include <platform/dialog.h>

#include "selfservice/CScenarioWizardChoice.h"

class CGOL;
struct CScenarioWizardData;

class CScenarioLayoutDlg : public platform::Dialog {
public:
    enum : int { kTemplate = 174, kScreens = 1018, kColumns = 1021, kRows = 1022, kSearch = 1013,
                 kContinue = 1008, kCancel = 1007 };

    explicit CScenarioLayoutDlg(CScenarioWizardData* data);
    ~CScenarioLayoutDlg() override;

    platform::BOOL OnMessage(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam,
                             platform::LRESULT* result) override;

    const CScenarioWizardChoice& Choice() const { return m_Choice; }

private:
    void Open();
    // The number of a combo box brought into its range.
    void Clamp(int id);
    void Finish(int code);
    void DeleteChoice();

    CScenarioWizardData* m_pData;
    CGOL* m_pGol = nullptr;
    CScenarioWizardChoice m_Choice;
};
