// CServiceWizardDlg: the service program's main dialog, a wizard of eleven printer test and
// adjustment steps: the step list, the page of the selected step beside it, back / next /
// exit, the hidden label control the pages print through, and the 100 ms timer that shows
// the live voltage of the sensor pages.
#pragma once

#include <array>
#include <memory>

#include <platform/dialog.h>
#include <platform/paint.h>
#include <platform/picture.h>
#include <platform/types.h>

#include "CCreateLabel1.h"
#include "CServiceCounters.h"
#include "CServicePage.h"
#include "CheckPages.h"
#include "PrintPages.h"

class CServiceWizardDlg : public platform::Dialog {
public:
    static constexpr int kTemplateId = 102;
    static constexpr int kLabelControlId = 1000, kBackId = 1002, kNextId = 1003, kStepListId = 1004,
                         kExitId = 1005;
    static constexpr int kSteps = 11;
    enum Step : int {
        kLinkStep = 0, kSramStep, kTmStep, kHeadUpStep, kRulStep, kPeStep, kFeedStep, kLabStep,
        kTestPrintStep, kStabilityStep, kOffsetStep,
    };
    static constexpr platform::UINT_PTR kVoltageTimer = 1;
    static constexpr platform::UINT kVoltageEveryMs = 100;
    static constexpr platform::UINT kUnlitBulbId = 142, kLitBulbId = 143;

    CServiceWizardDlg();
    ~CServiceWizardDlg() override;

    CServicePage& Page(int step) { return *m_pages[step]; }
    CCreateLabel1& LabelControl() { return m_label; }
    // The printer's firmware is above 2.3 (asks the printer).
    bool FirmwareAtLeast24();

    void ShowSelectedPage();
    void OnNext();
    void OnBack();
    void OnExit();
    void OnVoltageTimer();

protected:
    platform::BOOL OnInitDialog() override;
    platform::BOOL OnMessage(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam,
                             platform::LRESULT* result) override;

private:
    bool AttachLabelControl();
    void CreatePages();
    void OnDestroy();
    CSensorVoltagePage* VoltagePageOf(int step);

    CCreateLabel1 m_label;
    std::array<std::unique_ptr<CServicePage>, kSteps> m_pages;
    platform::CPicture m_litBulb;
    platform::CPicture m_unlitBulb;
    platform::CFont m_titleFont;
    std::unique_ptr<CServiceCounters> m_counters;
};
