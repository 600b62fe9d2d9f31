// The core's start-up and printer check against the device stand-ins: the weighing-module
// control with its simulated module, and Etikon's label control driving the printer emulator.
#include <gtest/gtest.h>

#include <cstdlib>

#include <devices/CZRDriver.h>
#include <platform/text.h>

#include "DevicesTestSupport.h"
#include "PrinterEmulator.h"
#include "WeighingModuleSim.h"
#include "scalecore_fixture.h"

namespace weighing = standins::weighing;

namespace {

class ScaleCoreLiveDevices : public ::testing::Test {
protected:
    void SetUp() override {
        world.MakeDatabases();
        world.WriteConfig({});
        world.InitGol();
        core = &world.MakeCore();
        window = world.AddWindow(wndStatusBar);
        for (int index : {txtStatusRight, txtBuyerStatusRight}) world.AddText(index, window);
        world.AddWindow(wndSlideshow);
        driver.SetShowErrors(FALSE);
        core->SetDriver(&driver);
    }
    void TearDown() override {
        driver.Release();
        weighing::ResetModule();
        ::unsetenv("ETIKON_PRINTER_DEVICE");
    }
    void ConnectPrinter() {
        ASSERT_TRUE(emu.Start());
        ::setenv("ETIKON_PRINTER_DEVICE", emu.DevicePath().c_str(), 1);
        std::string reason;
        ASSERT_TRUE(devices_test::RegisterServerLibrary("Etikon.dll", &reason)) << reason;
        ASSERT_EQ(driver.Connect(world.owner, 0, DRIVER_PRINTER), 0);
    }
    void ConnectScale() {
        std::string reason;
        ASSERT_TRUE(devices_test::RegisterServerLibrary(weighing::kLibraryName, &reason)) << reason;
        weighing::ResetModule();
        ASSERT_EQ(driver.Connect(world.owner, 0, DRIVER_SCALE), 0);
    }
    std::string TextOf(int index) { return platform::Cp1251ToUtf8(world.gol->GetText(core->ObjectId(index))); }

    ScaleCoreWorld world;
    printeremu::TPrinterEmulator emu;
    CZRDriver driver;
    CZRScaleCore* core = nullptr;
    std::uint16_t window = 0;
};

}  // namespace

TEST_F(ScaleCoreLiveDevices, StartupShowsTheModulesLimitsOnStatusBarAndCustomerWindow) {
    ConnectScale();
    for (int index : {txtStatusRight, txtBuyerStatusRight}) world.gol->SetText(core->ObjectId(index), "old");
    EXPECT_TRUE(core->Init(FALSE, FALSE));
    // The limits come in kilograms and the small ones are printed in grams: a minimum of 0.04
    // gives 40 г, intervals of 0.002 and 0.005 give 2 / 5 г. The tare limit is stored as 6.0 but
    // shown as -6.
    const std::string expected = "   НПВ = 15 кг   НмПВ = 40 г   е = dd = 2 / 5 г   Т = -6 кг   (III)";
    EXPECT_EQ(TextOf(txtStatusRight), expected);
    EXPECT_EQ(TextOf(txtBuyerStatusRight), expected);
    EXPECT_DOUBLE_EQ(core->m_Limits.maximum, 15.0);
    EXPECT_DOUBLE_EQ(core->m_Limits.tareLimit, 6.0);
    EXPECT_STREQ(world.gol->pObject(core->ObjectId(wndSlideshow))->Descriptor().picture, "Title.bmp");
}

TEST_F(ScaleCoreLiveDevices, LimitsThatCannotBeReadLeaveAnEmptyText) {
    ConnectScale();
    weighing::ModuleState state = weighing::GetModuleState();
    // Only the reading of the limits fails; the connection itself stays up, unlike in the case
    // where start-up is told that the module failed.
    state.commandError[static_cast<int>(weighing::Command::ReadLimits)] = weighing::kNoAnswer;
    weighing::SetModuleState(state);
    world.gol->SetText(core->ObjectId(txtStatusRight), "old");
    core->Init(FALSE, FALSE);
    EXPECT_EQ(TextOf(txtStatusRight), "");
}

TEST_F(ScaleCoreLiveDevices, FailedWeighingModuleBuildsNoText) {
    // The module could answer, but start-up was told that it failed: its limits stay unread.
    // (Start-up builds the screens anew, so the status bar starts empty.)
    ConnectScale();
    EXPECT_FALSE(core->Init(TRUE, FALSE));
    EXPECT_EQ(TextOf(txtStatusRight), "");
    EXPECT_DOUBLE_EQ(core->m_Limits.maximum, 0.0);
}

TEST_F(ScaleCoreLiveDevices, PrinterBrightnessIsCheckedAgainstTheSetting) {
    ConnectPrinter();
    struct Case {
        const char* key211;
        std::uint8_t brightness;  // of the printer
        int code;
    };
    // The printer's levels count from 1, the setting's from 0.
    // A setting outside 0 to 14 counts as the nearest end, as the printer was sent.
    const Case cases[] = {{"4", 5, 0},   {"4", 4, 5023},  {"0", 1, 0}, {"0", 8, 5023},
                          {"14", 15, 0}, {"20", 15, 0},   {"-3", 1, 0}, {"20", 8, 5023}};
    for (const Case& c : cases) {
        printeremu::TPrinterState state = emu.State();
        state.brightness = c.brightness;
        emu.SetState(state);
        platform::BOOL flags[CZRDriver::kPrinterFlags];
        ASSERT_EQ(driver.GetPrinterStatus(flags), 0);
        core->m_Config.SetString(211, c.key211);
        core->m_Config.SetString(208, "0");
        core->m_Config.SetString(209, "0");
        core->m_bPrinterFlags[CZRScaleCore::kPrinterFlagPaperType] = FALSE;
        core->m_bPrinterFlags[CZRScaleCore::kPrinterFlagPrintLock] = FALSE;
        core->m_nErrorCode[CZRScaleCore::kSlotPrinter] = 0;
        core->CheckPrinterSettings();
        EXPECT_EQ(core->m_nErrorCode[CZRScaleCore::kSlotPrinter], c.code) << c.key211 << " " << int(c.brightness);
    }
}

TEST_F(ScaleCoreLiveDevices, TheBrightnessSentToThePrinterPassesTheCheckThatFollows) {
    ConnectPrinter();
    core->m_bPrinterOK = TRUE;
    core->m_Config.SetString(208, "0");
    core->m_Config.SetString(209, "0");
    // The printer receives the setting plus one (the setting kept to 0 to 14).
    const std::pair<const char*, int> cases[] = {{"0", 1}, {"7", 8}, {"14", 15}, {"20", 15}, {"-3", 1}};
    for (const auto& [key211, sent] : cases) {
        core->m_Config.SetString(211, key211);
        core->ApplyPrinterSettings(1, 0, 0, 0);
        // The brightness command has no reply; the status query's reply comes after it is served.
        platform::BOOL flags[CZRDriver::kPrinterFlags];
        ASSERT_EQ(driver.GetPrinterStatus(flags), 0);
        EXPECT_EQ(emu.State().brightness, sent) << key211;
        core->m_bPrinterFlags[CZRScaleCore::kPrinterFlagPaperType] = FALSE;
        core->m_bPrinterFlags[CZRScaleCore::kPrinterFlagPrintLock] = FALSE;
        core->m_nErrorCode[CZRScaleCore::kSlotPrinter] = 0;
        core->CheckPrinterSettings();
        EXPECT_EQ(core->m_nErrorCode[CZRScaleCore::kSlotPrinter], 0) << key211;
    }
}

namespace {

class ScaleCorePolling : public ScaleCoreLiveDevices {
protected:
    void SetUp() override {
        ScaleCoreLiveDevices::SetUp();
        ConnectScale();
        core->m_bStarted = TRUE;
    }
    static void Answering(bool answering) {
        weighing::UpdateModule([answering](weighing::ModuleState& s) { s.answering = answering; });
    }
};

}  // namespace

TEST_F(ScaleCorePolling, AFailedModuleIsTriedAgainAtEverySixteenthPoll) {
    core->m_Config.SetInt(16, 1000);  // the printer is not asked meanwhile
    Answering(false);
    // This poll only brings about the failure and is not counted below. Counting starts once the
    // module answers again, so polls 1 to 15 must leave the flag FALSE and the 16th sets it.
    core->PollDevices(1);
    ASSERT_FALSE(core->m_bWeighingOK);
    Answering(true);
    int polls = 0;
    // The limit of 40 ends the loop if the module is never tried again; the count then fails the
    // check instead of hanging the test.
    while (!core->m_bWeighingOK && polls < 40) {
        core->PollDevices(1);
        ++polls;
    }
    EXPECT_EQ(polls, 16);
    core->m_bWeighingOK = FALSE;
    // The module is answering, so a flag that stays FALSE means no retry was made, not that one
    // failed.
    core->PollDevices(0);  // a poll of one reading only is no step towards the retry
    EXPECT_FALSE(core->m_bWeighingOK);
}

TEST_F(ScaleCorePolling, ThePrinterIsAskedEveryKey16thPollAndItsSettingsChecked) {
    ConnectPrinter();
    // Paper type and print lock as the printer has them, so only the brightness differs.
    core->m_Config.SetInt(16, 1);
    core->PollDevices(1);
    core->m_Config.SetInt(208, core->m_bPrinterFlags[CZRScaleCore::kPrinterFlagPaperType] ? 1 : 0);
    core->m_Config.SetInt(209, core->m_bPrinterFlags[CZRScaleCore::kPrinterFlagPrintLock] ? 1 : 0);
    // Setting 3 stands for printer level 4.
    core->m_Config.SetString(211, "3");  // the printer runs at 8: a mismatch
    core->m_Config.SetInt(16, 3);
    // Starts the count afresh after the poll above, so that with key 16 at 3 the checks fall on
    // polls 3 and 6.
    core->m_nPrinterPollCount = 0;
    for (int poll = 1; poll <= 6; ++poll) {
        SCOPED_TRACE(poll);
        // Cleared before each poll; otherwise the 5023 of poll 3 would still be there at polls 4
        // and 5.
        core->m_nErrorCode[CZRScaleCore::kSlotPrinter] = 0;
        core->PollDevices(1);
        EXPECT_EQ(core->m_nErrorCode[CZRScaleCore::kSlotPrinter], poll % 3 == 0 ? 5023 : 0);
    }
    core->m_nErrorCode[CZRScaleCore::kSlotPrinter] = 0;
    // With key 16 at 1 a counted poll would report the mismatch at once, so an empty slot shows
    // that argument 0 skips the check.
    core->m_Config.SetInt(16, 1);
    core->PollDevices(0);  // no poll count, no check
    EXPECT_EQ(core->m_nErrorCode[CZRScaleCore::kSlotPrinter], 0);
    driver.Release();
}

TEST_F(ScaleCorePolling, GoodsPrintedLastAreForgottenWhenTakenOff) {
    weighing::UpdateModule([](weighing::ModuleState& s) { s.load = 0.5; });
    core->m_Product.SetString("12", 0);
    core->m_bClearWhenEmptied = TRUE;
    // Even a poll with argument 0 reads the load. At 0.5 the product stays; once the load is 0 the
    // product is cleared and the flag drops back to FALSE, so the clearing happens once.
    core->PollDevices(0);
    EXPECT_EQ(core->m_Product.Field(0), "12");  // still on the platform
    weighing::UpdateModule([](weighing::ModuleState& s) { s.load = 0; });
    core->PollDevices(0);
    EXPECT_EQ(core->m_Product.Field(0), "");
    EXPECT_FALSE(core->m_bClearWhenEmptied);
}

// A device read that fails is logged by the evaluation as event 21 with 5005 and the driver's
// failure code, once while the same failure lasts and again when it comes back.
TEST_F(ScaleCorePolling, TheDriversReadFailuresAreLoggedOnceEach) {
    core->m_Log.Attach(&core->m_Config, 0, 0);
    core->m_Config.SetInt(16, 1000);  // the printer is not asked
    auto driverErrors = [] {
        std::vector<std::string> texts;
        for (const ScaleCoreLogEntry& e : ScaleCoreWorld::LogEntries())
            if (e.event == 21 && e.error == 5005) texts.push_back(e.text);
        return texts;
    };
    struct Step {
        bool answering;
        std::size_t logged;  // driver errors logged so far
    };
    for (const Step& s : {Step{false, 1}, Step{false, 1}, Step{true, 1}, Step{false, 2}}) {
        Answering(s.answering);
        core->PollDevices(0);
        core->EvaluateStatus();
        EXPECT_EQ(driverErrors().size(), s.logged) << s.answering;
    }
    EXPECT_EQ(driverErrors().front(), "DriverKV Error = 5");  // reading the weight failed
}
