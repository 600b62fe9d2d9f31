// The printing pages of the service wizard (steps 8 to 10): the printer's test labels, the
// stability test on a sample label and the print offset.
#pragma once

#include <optional>
#include <string>

#include <platform/types.h>

#include "CServicePage.h"

// What the print pages share: the label count of their edit, the feed button and the wait for
// an overheated head to cool down.
class CPrintTestPageBase : public CServicePage {
public:
    static constexpr int kFeedId = 1005, kCountId = 1009, kResultId = 1011;
    CPrintTestPageBase(platform::UINT templateId, int maxCount, int initialCount);

    // The count entered, or nothing (after telling the technician) when it is not a number
    // of the page's range.
    std::optional<int> EnteredCount();
    // The count a test uses: the entered one, or 1 for 0.
    static int EffectiveCount(int entered) { return entered > 0 ? entered : 1; }

protected:
    platform::BOOL OnInitDialog() override;
    // When the last reply says the head is overheated, waits (showing the format with the
    // head temperature) until it is at 60 degrees or below, the link fails, or a minute
    // has passed. Returns the printer result the test goes on with: the last reply's, or the
    // overheating itself when the head is still hot after the minute.
    platform::LONG ResultAfterCooling(const char* format);

private:
    int m_maxCount;
    int m_initialCount;
};

// Step 8: up to 999 of the printer's test labels; counted in the usage counters.
class CTestPrintPage : public CPrintTestPageBase {
public:
    static constexpr int kTemplateId = 137;
    static constexpr int kPrintId = 1007;
    CTestPrintPage() : CPrintTestPageBase(kTemplateId, 999, 1) {}
    void RunTestPrint();

protected:
    void OnButton(int id) override;
};

// Step 9: up to 99999 test labels riding out overheating and lost links; counted in the usage
// counters.
class CStabilityTestPage : public CPrintTestPageBase {
public:
    static constexpr int kTemplateId = 138;
    static constexpr int kStartId = 1007, kLabelSensorId = 1010;
    static constexpr int kMaxErrors = 15;
    static constexpr int kRecoveryTries = 30;
    static constexpr const char* kSampleLabel = "C:\\Tessmar\\Shared\\Labels\\60x60.lpr";
    CStabilityTestPage() : CPrintTestPageBase(kTemplateId, 99999, 10) {}
    void RunStabilityTest();
    // The label-sensor box as the printer's last reply has it (status bit 6).
    void SetLabelSensorBox(bool on);

protected:
    void OnButton(int id) override;

private:
    void PrepareSampleLabel();
    void RecoverLink();
};

// Step 10: the print offset, 1 to 15 (8 = no shift, 0.25 mm per step), from firmware 2.7 on.
class COffsetPage : public CServicePage {
public:
    static constexpr int kTemplateId = 139;
    static constexpr int kSliderId = 1004, kResultId = 1008, kFeedId = 1007;
    static constexpr int kMinOffset = 1, kNoShift = 8, kMaxOffset = 15;
    COffsetPage() : CServicePage(kTemplateId) {}
    int CurrentOffset() const { return m_offset; }
    // Reads the printer's offset (on every show or hide of the page).
    void Refresh();
    // The slider was moved to pos.
    void OnSliderMoved(int pos);

protected:
    void OnButton(int id) override;
    platform::BOOL OnMessage(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam,
                             platform::LRESULT* result) override;

private:
    // The offset the printer reported (0 means no shift); false when it could not be read.
    bool ReadOffset();
    void ShowOffset();

    int m_offset = kNoShift;
};
