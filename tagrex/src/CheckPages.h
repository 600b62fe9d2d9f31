// The check and sensor pages of the service wizard (steps 0 to 7): link, memory, head
// temperature, head switch, the three optical sensors and the test feed.
#pragma once

#include <platform/picture.h>
#include <platform/types.h>

#include "CServicePage.h"

// Step 0: 1000 status requests; counted in the usage counters.
class CLinkTestPage : public CServicePage {
public:
    static constexpr int kTemplateId = 129;
    static constexpr int kTestId = 1007, kResultId = 1011, kVersionId = 1002;
    static constexpr int kRequests = 1000;
    static constexpr int kMaxFailures = 9;
    CLinkTestPage() : CServicePage(kTemplateId) {}
    void RunLinkTest();

protected:
    void OnButton(int id) override;
};

// Step 1: the printer's own memory test; counted in the usage counters.
class CSramTestPage : public CServicePage {
public:
    static constexpr int kTemplateId = 130;
    static constexpr int kTestId = 1007, kResultId = 1008;
    CSramTestPage() : CServicePage(kTemplateId) {}
    void RunMemoryTest();

protected:
    void OnButton(int id) override;
};

// Step 2: the head temperature within 5 to 65 degrees.
class CTmSensorPage : public CServicePage {
public:
    static constexpr int kTemplateId = 131;
    static constexpr int kTestId = 1007, kResultId = 1008;
    static constexpr int kMinTemperature = 5, kMaxTemperature = 65;
    CTmSensorPage() : CServicePage(kTemplateId) {}
    void RunTemperatureCheck();

protected:
    void OnButton(int id) override;
};

// Step 3: the head switch, with the head closed (check 1) and open (check 2).
class CHeadUpSensorPage : public CServicePage {
public:
    static constexpr int kTemplateId = 132;
    static constexpr int kCheck1Id = 1007, kResult1Id = 1008, kCheck2Id = 1009, kResult2Id = 1010;
    CHeadUpSensorPage() : CServicePage(kTemplateId) {}
    void RunHeadCheck(bool headMustBeOpen);

protected:
    void OnButton(int id) override;
};

// What the RUL, PE and LAB pages share: the live voltage and the bulb, filled by the
// wizard's timer.
class CSensorVoltagePage : public CServicePage {
public:
    static constexpr int kVoltageId = 1008, kBulbId = 1003;
    using CServicePage::CServicePage;
    // "v.v В" of a voltage in 0.1 V and the bulb (lit or unlit picture) shown.
    void ShowVoltage(platform::LONG tenthsOfVolt, const platform::CPicture& bulb);
    // "нет связи" and the bulb hidden.
    void ShowNoLink();
    // Switches to the instructions for firmware above 2.3 (RUL and PE only).
    virtual void UseNewerFirmwareTexts() {}
};

class CRulSensorPage : public CSensorVoltagePage {
public:
    static constexpr int kTemplateId = 133;
    static constexpr int kThresholdId = 1011, kPart1Id = 1002, kPart2Id = 1001;
    CRulSensorPage() : CSensorVoltagePage(kTemplateId) {}
    void UseNewerFirmwareTexts() override;
};

class CPeSensorPage : public CSensorVoltagePage {
public:
    static constexpr int kTemplateId = 134;
    static constexpr int kThresholdId = 1011, kPart1Id = 1002, kPart2Id = 1001;
    CPeSensorPage() : CSensorVoltagePage(kTemplateId) {}
    void UseNewerFirmwareTexts() override;
};

// Step 6: a feed and its result.
class CFeedTestPage : public CServicePage {
public:
    static constexpr int kTemplateId = 135;
    static constexpr int kFeedId = 1007, kResultId = 1008;
    CFeedTestPage() : CServicePage(kTemplateId) {}
    void RunFeed();

protected:
    void OnButton(int id) override;
};

// Step 7: the LAB sensor, with a feed whose fault is shown in a box.
class CLabSensorPage : public CSensorVoltagePage {
public:
    static constexpr int kTemplateId = 136;
    static constexpr int kFeedId = 1007;
    CLabSensorPage() : CSensorVoltagePage(kTemplateId) {}
    void RunFeed();

protected:
    void OnButton(int id) override;
};
