// What the core reads from the devices at start-up and at every application of the settings:
// the metrological text of the weighing module's limits, the version texts, and the check of
// the printer against the printing settings.
#include <gtest/gtest.h>

#include <devices/CZRDriver.h>
#include <platform/text.h>
#include <uikit/GetProgramVersion.h>

#include "scalecore_fixture.h"

using namespace platform::literals;

TEST(ScaleCoreMetrology, TextNamesOnlyTheLimitsTheModuleHas) {
    struct Case {
        CZRScaleCore::ScaleLimits limits;
        const char* expected;  // UTF-8
    };
    const Case cases[] = {
        {{0.04, 15, 6, {0.002, 0.005, 0, 0}},
         "   НПВ = 15 кг   НмПВ = 40 г   е = dd = 2 / 5 г   Т = -6 кг   (III)"},
        {{0.1, 30, 0, {0.005, 0.01, 0.02, 0.05}}, "   НПВ = 30 кг   НмПВ = 100 г   е = dd = 5 / 10 / 20 / 50 г   (III)"},
        // A later interval is named even when an earlier one is 0.
        {{0, 6, 0, {0.001, 0, 0.002, 0}}, "   НПВ = 6 кг   е = dd = 1 / 2 г   (III)"},
        // Without a first interval the others are not named.
        {{0, 0, 3, {0, 0.005, 0, 0}}, "   Т = -3 кг   (III)"},
        {{}, "   (III)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::Cp1251ToUtf8(CZRScaleCore::FormatMetrologyText(c.limits)), c.expected);
}

TEST(ScaleCoreMetrology, ModuleThatIsNotConnectedGivesNoText) {
    ScaleCoreWorld world;
    world.MakeDatabases();
    world.WriteConfig({});
    CZRDriver driver;  // no weighing module connected: its limits cannot be read
    CZRScaleCore& core = world.MakeCore();
    core.SetDriver(&driver);
    EXPECT_EQ(core.BuildMetrologyText(), "");
    EXPECT_EQ(core.m_Limits.maximum, 0);
    core.Init(FALSE, FALSE);
    EXPECT_EQ(core.m_nMode, 6);
}

TEST(ScaleCoreVersions, KeysHoldTheProgramAndDeviceVersions) {
    ScaleCoreWorld world;
    char program[256];
    GetProgramVersion(program, sizeof program);
    ASSERT_NE(program[0], '\0');
    const std::string unknown = "Неизвестна!"_cp1251.data();
    CZRDriver driver;
    for (CZRDriver* d : {static_cast<CZRDriver*>(nullptr), &driver}) {
        CZRScaleCore& core = world.MakeCore();
        core.SetDriver(d);
        for (int key = 18; key <= 24; ++key) core.m_Config.SetString(key, "stale");
        core.StoreVersions();
        std::string value;
        core.m_Config.GetString(18, value);
        EXPECT_EQ(value, program);
        // The driver's texts replace the unknown ones; without a driver they stay unknown.
        std::string scaleDriver, scaleDevice, printerDriver, configFile, library, printerDevice;
        if (d) {
            d->GetScaleVersions(&scaleDriver, &scaleDevice);
            d->GetPrinterVersions(&printerDriver, &configFile, &library, &printerDevice);
        }
        const std::pair<int, std::string> expected[] = {{19, scaleDriver},  {21, scaleDevice}, {20, printerDriver},
                                                        {22, configFile},   {23, library},     {24, printerDevice}};
        for (const auto& [key, text] : expected) {
            core.m_Config.GetString(key, value);
            EXPECT_EQ(value, d ? text : unknown) << key;
        }
    }
}

TEST(ScaleCorePrinterCheck, MismatchesGoToThePrinterSlot) {
    struct Case {
        const char* key208;  // paper type
        const char* key209;  // print lock
        platform::BOOL paperFlag, lockFlag;
        int code;  // last code in slot 2, 0 for none
    };
    const Case cases[] = {
        {"0", "0", FALSE, FALSE, 0},    {"1", "1", TRUE, TRUE, 0},      {"1", "0", FALSE, FALSE, 5019},
        {"0", "0", TRUE, FALSE, 5019},  {"0", "1", FALSE, FALSE, 5018}, {"0", "0", FALSE, TRUE, 5018},
        {"1", "1", FALSE, FALSE, 5018},
    };
    CZRDriver driver;  // without a label control the brightness cannot be read, so it is not compared
    for (const Case& c : cases) {
        ScaleCoreWorld world;
        CZRScaleCore& core = world.MakeCore();
        core.m_Config.SetString(208, c.key208);
        core.m_Config.SetString(209, c.key209);
        core.m_bPrinterFlags[CZRScaleCore::kPrinterFlagPaperType] = c.paperFlag;
        core.m_bPrinterFlags[CZRScaleCore::kPrinterFlagPrintLock] = c.lockFlag;
        core.CheckPrinterSettings();
        EXPECT_EQ(core.m_nErrorCode[CZRScaleCore::kSlotPrinter], 0) << "no driver, no check";
        core.SetDriver(&driver);
        core.CheckPrinterSettings();
        EXPECT_EQ(core.m_nErrorCode[CZRScaleCore::kSlotPrinter], c.code) << c.key208 << c.key209;
        EXPECT_EQ(core.m_sErrorText[CZRScaleCore::kSlotPrinter].IsEmpty(), c.code == 0);
    }
}
