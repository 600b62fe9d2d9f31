// CZRDriver's weighing-module connection and operations against the weighing-module
// stand-in (created by class id from libDrvKV.so, registered in the test's root): the
// search over ports and rates, the switch to the preferred rate, every weighing operation
// and its codes, and failures of the control that must not leave the driver as exceptions.
#include "DevicesTestSupport.h"

#include "DialogAnswer.h"

#include "WeighingModuleSim.h"

#include <devices/CZRDriver.h>

#include <platform/testing.h>
#include <platform/text.h>
#include <uikit/MessageDialog.h>
#include <uikit/ProgressDialog.h>
#include <uikit/ReportErrorCode.h>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

using namespace platform;
using namespace standins::weighing;

namespace {

const std::string kUnknown(std::string("Неизвестна!"_cp1251));
using PortRate = std::pair<LONG, LONG>;

// The port and rate of every connection attempt, as the calls to the control set them.
std::vector<PortRate> ConnectAttempts() {
    // The attempts are rebuilt by replaying the call log: writes of the port and rate are
    // remembered, and a connect call records the pair in force. A log of port 4, rate 6, connect,
    // rate 5, connect gives {4, 6} and {4, 5}.
    std::vector<PortRate> attempts;
    LONG port = GetModuleState().port, rate = 0;
    bool portKnown = false, rateKnown = false;
    std::vector<CallRecord> calls = ModuleCalls();
    for (const CallRecord& c : calls) {
        // The same id also appears for reads of the property, so the kind is tested as well.
        if (c.id == kIdPortNumber && c.kind == DISPATCH_PROPERTYPUT) port = static_cast<LONG>(c.value), portKnown = true;
        if (c.id == kIdBaudRate && c.kind == DISPATCH_PROPERTYPUT) rate = static_cast<LONG>(c.value), rateKnown = true;
        // A value not written so far is given as -1, which marks an attempt on the link as it was
        // found.
        if (c.id == kIdConnect) attempts.push_back({portKnown ? port : -1, rateKnown ? rate : -1});
    }
    return attempts;
}

std::size_t CallCount(DISPID id) {
    std::size_t n = 0;
    // The comparison adds 1 for a matching call and 0 for another.
    for (const CallRecord& c : ModuleCalls()) n += c.id == id;
    return n;
}

class DevicesScaleTest : public devices_test::TDriverTest {
protected:
    void SetUp() override {
        std::string reason;
        ASSERT_TRUE(devices_test::RegisterServerLibrary(kLibraryName, &reason)) << reason;
        ResetModule();
    }
    void TearDown() override {
        // The control is let go before its simulated module is reset.
        driver.Release();
        ResetModule();
    }
    int ConnectScale() { return Connect(DRIVER_SCALE); }
    // Connects with the module answering on the link as it is set, then empties the call log, so a
    // test sees just the calls of its own operation.
    void ConnectAtOnce() {
        ASSERT_EQ(ConnectScale(), 0);
        ClearModuleCalls();
    }
};

TEST_F(DevicesScaleTest, TheSearchFindsTheModuleAtTheAttemptItsOrderGives) {
    // Ports 4 down to 1, within each port rates 6 down to 0, after the first attempt on the
    // link as it was set (port 1, rate 6, where the module does not answer).
    struct Case {
        // The one port and rate at which the module answers in this case.
        PortRate answer;
        // The attempts expected after the first one, counting the successful attempt.
        std::size_t searchAttempts;
    };
    // The count follows from the order as (4 - port) * 7 + (6 - rate) + 1: for port 2 and rate 3
    // this is 14 + 3 + 1 = 18, and for port 1 and rate 0 it is 21 + 6 + 1 = 28, the end of the
    // search.
    const Case cases[] = {{{4, 6}, 1}, {{4, 0}, 7}, {{3, 6}, 8}, {{2, 3}, 18}, {{1, 0}, 28}};
    for (const Case& c : cases) {
        ResetModule();
        UpdateModule([&](ModuleState& s) { s.answerPort = c.answer.first, s.answerRate = c.answer.second; });
        ASSERT_EQ(ConnectScale(), 0) << c.answer.first << "/" << c.answer.second;

        // The first attempt is made before the driver has set a port or a rate, so the log shows
        // neither.
        std::vector<PortRate> expected{{-1, -1}};
        // The list is full when it holds the first attempt and searchAttempts more. For {3, 6}
        // that is 9 entries, the last one being {3, 6} itself.
        for (LONG port = 4; port >= 1 && expected.size() <= c.searchAttempts; --port)
            for (LONG rate = 6; rate >= 0 && expected.size() <= c.searchAttempts; --rate) expected.push_back({port, rate});
        EXPECT_EQ(ConnectAttempts(), expected) << "answering at " << c.answer.first << "/" << c.answer.second;
        EXPECT_EQ(CallCount(kIdCompleteConnect), 1u);
        // A module found by the search keeps the rate it was found at, even when that is 0; the
        // switch belongs to a module that answers at once.
        EXPECT_EQ(CallCount(kIdApplyBaudRate), 0u);
        EXPECT_EQ(GetModuleState().timeout, 150);
        // The progress dialog must be gone once Connect has returned.
        EXPECT_EQ(CurrentProgressDialog(), nullptr);
        // Releasing in each pass makes the next Connect create a new control and begin its search
        // from the start.
        driver.Release();
    }
    EXPECT_TRUE(ReportedCodes().empty());
}

TEST_F(DevicesScaleTest, AModuleAnsweringNowhereIsReportedWith3019) {
    UpdateModule([](ModuleState& s) { s.answering = false; });
    EXPECT_EQ(ConnectScale(), 2);
    // One attempt on the link as set, then 4 ports with 7 rates each.
    EXPECT_EQ(ConnectAttempts().size(), 1u + 28u);
    EXPECT_EQ(CallCount(kIdCompleteConnect), 0u);
    EXPECT_EQ(CurrentProgressDialog(), nullptr);
    EXPECT_EQ(ReportedCodes(), std::vector<WPARAM>{3019});
    // A failed search destroys the control it created, which is why Zero below answers 1, the code
    // for no control.
    EXPECT_EQ(GetModuleState().liveControls, 0);
    EXPECT_EQ(driver.Zero(), 1);
}

TEST_F(DevicesScaleTest, AModuleAnsweringAtOnceRunsAtRate6) {
    struct Case {
        LONG rate;
        std::size_t rateSwitches;
    };
    // Rate 6 is the preferred one and needs no switch; from 4 or 0 one switch is expected.
    for (const Case& c : {Case{6, 0}, Case{4, 1}, Case{0, 1}}) {
        ResetModule();
        // The link's rate and the rate the module answers at are made equal, so the first attempt
        // succeeds and no search follows.
        UpdateModule([&](ModuleState& s) { s.rate = s.answerRate = c.rate; });
        ASSERT_EQ(ConnectScale(), 0) << "rate " << c.rate;
        EXPECT_EQ(ConnectAttempts().size(), 1u);
        EXPECT_EQ(CallCount(kIdApplyBaudRate), c.rateSwitches);
        // Every successful connection is completed, also the one switched to rate 6.
        EXPECT_EQ(CallCount(kIdCompleteConnect), 1u) << "rate " << c.rate;
        // The module itself must have moved to rate 6, not just the driver's side of the link.
        EXPECT_EQ(GetModuleState().answerRate, 6);
        double weight = -1, tare = -1;
        BOOL flags[CZRDriver::kWeighingFlags];
        // A successful reading shows that both sides still understand each other after the switch.
        EXPECT_EQ(driver.GetWeight(&weight, &tare, flags), 0) << "rate " << c.rate;
        driver.Release();
    }
    EXPECT_TRUE(ReportedCodes().empty());
}

TEST_F(DevicesScaleTest, AFailedRateSwitchIsReportedWith3002) {
    // A refusal comes back as an error code and the other failure as an exception; the driver has
    // to treat them alike.
    const std::pair<const char*, std::function<void(ModuleState&)>> failures[] = {
        {"refused", [](ModuleState& s) { s.commandError[static_cast<int>(Command::ApplyBaudRate)] = kNoAnswer; }},
        {"dispatch exception", [](ModuleState& s) { s.failingDispId = kIdApplyBaudRate; }},
    };
    for (const auto& [name, fail] : failures) {
        ResetModule();
        // The recorded messages outlive a pass, so without this the second one would find two
        // codes.
        main.Clear();
        UpdateModule([&](ModuleState& s) {
            // Rate 4 is what makes the driver try the switch; the failure is laid on top of it.
            s.rate = s.answerRate = 4;
            fail(s);
        });
        EXPECT_EQ(ConnectScale(), 2) << name;
        EXPECT_EQ(ReportedCodes(), std::vector<WPARAM>{3002}) << name;
        // The control is dropped although the module had answered, so Tare below finds none.
        EXPECT_EQ(GetModuleState().liveControls, 0) << name;
        EXPECT_EQ(driver.Tare(), 1) << name;
        std::string version;
        driver.GetScaleVersions(&version, nullptr);
        EXPECT_EQ(version, "1.2.3.4") << name;  // read when the module first answered
    }
}

TEST_F(DevicesScaleTest, VersionsAreReadFromTheModule) {
    UpdateModule([](ModuleState& s) {
        // Each double word holds two parts: 0x000A000B gives 10 and 11, and 0x000C000D gives 12
        // and 13.
        s.driverVersionMS = 0x000A000B;
        s.driverVersionLS = 0x000C000D;
        std::snprintf(s.deviceVersion, sizeof s.deviceVersion, "%s", "2.11");
    });
    ConnectAtOnce();
    std::string driverVersion, deviceVersion;
    EXPECT_EQ(driver.GetScaleVersions(&driverVersion, &deviceVersion), 0);
    EXPECT_EQ(driverVersion, "10.11.12.13");
    EXPECT_EQ(deviceVersion, "2.11");
    EXPECT_EQ(driver.GetScaleVersions(nullptr, nullptr), 0);
}

TEST_F(DevicesScaleTest, WeightTareAndTheNineStatusFlags) {
    UpdateModule([](ModuleState& s) { s.load = 1.5; });
    ConnectAtOnce();
    ASSERT_EQ(driver.SetTare(0.25), 0);
    // The value has reached the module, not just the control's property.
    EXPECT_EQ(GetModuleState().tare, 0.25);

    double weight = 0, tare = 0;
    BOOL base[CZRDriver::kWeighingFlags];
    ASSERT_EQ(driver.GetWeight(&weight, &tare, base), 0);
    // The weight is net of the tare: 1.5 on the pan less 0.25.
    EXPECT_DOUBLE_EQ(weight, 1.25);
    EXPECT_DOUBLE_EQ(tare, 0.25);
    EXPECT_TRUE(base[kBitTare]);
    EXPECT_TRUE(base[kBitStable]);
    // Each status bit reaches its own flag and no other (on an empty pan, where no fault
    // bit changes what the module reports besides).
    ASSERT_EQ(driver.SetTare(0), 0);
    UpdateModule([](ModuleState& s) { s.load = 0; });
    // This reading of the empty pan is the baseline for the flags the module sets by itself.
    ASSERT_EQ(driver.GetWeight(&weight, &tare, base), 0);
    for (int bit = 0; bit < CZRDriver::kWeighingFlags; ++bit) {
        // One status bit is forced at a time, starting from bit 0.
        UpdateModule([&](ModuleState& s) { s.forcedStatus = 1u << bit; });
        BOOL flags[CZRDriver::kWeighingFlags];
        ASSERT_EQ(driver.GetWeight(&weight, &tare, flags), 0);
        // A flag may be set for two reasons: it belongs to the forced bit, or it was already set
        // in the baseline.
        for (int n = 0; n < CZRDriver::kWeighingFlags; ++n)
            EXPECT_EQ(flags[n] != FALSE, n == bit || base[n] != FALSE) << "flag " << n << " with bit " << bit;
    }
}

TEST_F(DevicesScaleTest, AFailedReadingGivesZeroWeightAndTareAndNoFlags) {
    // The load and tare are not zero, so the zeros expected below cannot be a real reading.
    UpdateModule([](ModuleState& s) {
        s.load = 2.0;
        s.tare = 0.5;
    });
    ConnectAtOnce();
    // The last two failures strike after ReadWeight has succeeded, and so check that a partly
    // taken reading is not handed out.
    const std::pair<const char*, std::function<void(ModuleState&)>> failures[] = {
        {"refused", [](ModuleState& s) { s.commandError[static_cast<int>(Command::ReadWeight)] = kNoAnswer; }},
        {"exception on the reading", [](ModuleState& s) { s.failingDispId = kIdReadWeight; }},
        {"exception on the weight", [](ModuleState& s) { s.failingDispId = kIdWeight; }},
        {"exception on the status", [](ModuleState& s) { s.failingDispId = kIdStatus; }},
    };
    for (const auto& [name, fail] : failures) {
        // The failure of the previous pass is taken back before the new one is set, since the
        // connection is kept over the loop.
        UpdateModule([&](ModuleState& s) {
            s.commandError[static_cast<int>(Command::ReadWeight)] = 0;
            s.failingDispId = 0;
            fail(s);
        });
        // The outputs start with values that must be overwritten: a failed GetWeight clears them
        // and does not leave them alone.
        double weight = 9, tare = 9;
        BOOL flags[CZRDriver::kWeighingFlags];
        std::fill(std::begin(flags), std::end(flags), TRUE);
        EXPECT_EQ(driver.GetWeight(&weight, &tare, flags), 5) << name;
        EXPECT_EQ(weight, 0) << name;
        EXPECT_EQ(tare, 0) << name;
        for (BOOL f : flags) EXPECT_FALSE(f) << name;
    }
}

TEST_F(DevicesScaleTest, ZeroAndTareGiveTheirCodes) {
    struct Case {
        const char* name;
        // Applied before Connect, so the connection itself has to succeed in this state.
        std::function<void(ModuleState&)> state;
        std::function<int(CZRDriver&)> operation;
        int expected;
    };
    const auto zero = [](CZRDriver& d) { return d.Zero(); };
    const auto tare = [](CZRDriver& d) { return d.Tare(); };
    // 2.0 is accepted under the module's usual tare limit and exceeds the 1.5 that one of the
    // cases sets.
    const auto presetTare = [](CZRDriver& d) { return d.SetTare(2.0); };
    // In the last case setting the tare value raises, so PresetTare is not reached; the code is
    // still the tare's 4.
    const Case cases[] = {
        {"zero", [](ModuleState&) {}, zero, 0},
        {"zero while the load moves", [](ModuleState& s) { s.stable = false; }, zero, 3},
        {"zero with a dispatch exception", [](ModuleState& s) { s.failingDispId = kIdZero; }, zero, 3},
        {"tare", [](ModuleState& s) { s.load = 1.0; }, tare, 0},
        {"tare above the limit", [](ModuleState& s) { s.load = 7.0; }, tare, 4},
        {"tare with a dispatch exception", [](ModuleState& s) { s.failingDispId = kIdTare; }, tare, 4},
        {"preset tare", [](ModuleState&) {}, presetTare, 0},
        {"preset tare above the limit", [](ModuleState& s) { s.tareLimit = 1.5; }, presetTare, 4},
        {"preset tare refused", [](ModuleState& s) { s.commandError[static_cast<int>(Command::PresetTare)] = 9; },
         presetTare, 4},
        {"tare value with a dispatch exception", [](ModuleState& s) { s.failingDispId = kIdTareWeight; }, presetTare,
         4},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh module and a new control, so neither a load nor a failure carries
        // over to the next.
        ResetModule();
        UpdateModule(c.state);
        ConnectAtOnce();
        EXPECT_EQ(c.operation(driver), c.expected) << c.name;
        driver.Release();
    }
}

TEST_F(DevicesScaleTest, LimitsAreReadInTheirOrderAfterTheOption) {
    ConnectAtOnce();
    // The intervals start at 1, so the zeros expected for the third and fourth must have been
    // written.
    double minimum = 0, maximum = 0, tareLimit = 0, e[4] = {1, 1, 1, 1};
    ASSERT_EQ(driver.GetScaleLimits(&minimum, &maximum, &tareLimit, &e[0], &e[1], &e[2], &e[3]), 0);
    EXPECT_DOUBLE_EQ(minimum, 0.04);
    EXPECT_DOUBLE_EQ(maximum, 15.0);
    EXPECT_DOUBLE_EQ(tareLimit, 6.0);
    EXPECT_DOUBLE_EQ(e[0], 0.002);
    EXPECT_DOUBLE_EQ(e[1], 0.005);
    EXPECT_EQ(e[2], 0);
    EXPECT_EQ(e[3], 0);
    // The log was emptied after connecting, so it holds the calls of this one GetScaleLimits.
    std::vector<DISPID> order;
    for (const CallRecord& c : ModuleCalls()) order.push_back(c.id);
    // The connection is tested first and the option set before the limits are read; the values
    // follow in a fixed order.
    const std::vector<DISPID> expected{kIdConnected, kIdLimitsOption, kIdReadLimits, kIdMinWeight, kIdMaxWeight,
                                       kIdTareLimit, kIdInterval1,    kIdInterval2,  kIdInterval3, kIdInterval4};
    EXPECT_EQ(order, expected);
    // A caller may ask for a single limit and pass null for the rest.
    EXPECT_EQ(driver.GetScaleLimits(nullptr, &maximum, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
}

TEST_F(DevicesScaleTest, LimitsFailWith2) {
    const std::pair<const char*, std::function<void(ModuleState&)>> failures[] = {
        {"not connected", [](ModuleState& s) { s.connected = false; }},
        {"reading refused", [](ModuleState& s) { s.commandError[static_cast<int>(Command::ReadLimits)] = 2; }},
        {"exception on the reading", [](ModuleState& s) { s.failingDispId = kIdReadLimits; }},
        {"exception on an interval", [](ModuleState& s) { s.failingDispId = kIdInterval3; }},
    };
    // One connection serves the four cases, so each pass first restores a working module and then
    // breaks one thing.
    ConnectAtOnce();
    for (const auto& [name, fail] : failures) {
        UpdateModule([&](ModuleState& s) {
            s.connected = true;
            s.commandError[static_cast<int>(Command::ReadLimits)] = 0;
            s.failingDispId = 0;
            fail(s);
        });
        // Unlike the weight, a failed limit keeps the caller's value. In the interval case the
        // maximum had already been read, yet 7 must remain.
        double maximum = 7;
        EXPECT_EQ(driver.GetScaleLimits(nullptr, &maximum, nullptr, nullptr, nullptr, nullptr, nullptr), 2) << name;
        EXPECT_EQ(maximum, 7) << name;
    }
}

TEST_F(DevicesScaleTest, ReconnectingAndReleasingKeepOneControlAtMost) {
    ConnectAtOnce();
    ASSERT_EQ(ConnectScale(), 0);
    // The second Connect replaces the first control instead of adding one beside it.
    EXPECT_EQ(GetModuleState().liveControls, 1);
    driver.Release();
    EXPECT_EQ(GetModuleState().liveControls, 0);
    // After Release the operations answer as if there had been no connection.
    EXPECT_EQ(driver.Zero(), 1);
}

// Without the weighing-module control (its class is not registered in this root).
using DevicesNoScaleControlTest = devices_test::TDriverTest;

TEST_F(DevicesNoScaleControlTest, ConnectReportsCode3001AndEachOperationGives1) {
    // The caller gets 1, the code for no control, while 3001 goes to the main window.
    EXPECT_EQ(Connect(DRIVER_SCALE), 1);
    EXPECT_EQ(ReportedCodes(), std::vector<WPARAM>{3001});
    std::string driverVersion, deviceVersion;
    EXPECT_EQ(driver.GetScaleVersions(&driverVersion, &deviceVersion), 0);
    // The versions still succeed and give the text for an unknown version.
    EXPECT_EQ(driverVersion, kUnknown);
    EXPECT_EQ(deviceVersion, kUnknown);

    // Shared by the outputs of the calls below, which is harmless because their values are not
    // checked.
    double value = 0;
    BOOL flags[CZRDriver::kWeighingFlags];
    const std::pair<const char*, std::function<int()>> cases[] = {
        {"Zero", [&] { return driver.Zero(); }},
        {"Tare", [&] { return driver.Tare(); }},
        {"SetTare", [&] { return driver.SetTare(1.0); }},
        {"GetWeight", [&] { return driver.GetWeight(&value, &value, flags); }},
        {"GetScaleLimits", [&] { return driver.GetScaleLimits(&value, &value, &value, &value, &value, &value, &value); }},
    };
    for (const auto& [name, operation] : cases) EXPECT_EQ(operation(), 1) << name;
}

TEST_F(DevicesNoScaleControlTest, WithErrorsShownTheBoxNamesTheDriverThenTheCodeIsPosted) {
    // The fixture switches the boxes off, so this test has to switch them on again.
    driver.SetShowErrors(TRUE);
    std::string title, message;
    // Prepared before Connect, because the box is answered while Connect is still running. The
    // texts are read before the click that closes it.
    DialogAnswer answer([&](platform::Dialog& d) {
        title = d.GetDlgItemText(CZRMessageDlg::kTitleId);
        message = d.GetDlgItemText(CZRMessageDlg::kMessageId);
        platform::testing::ClickItem(d.GetSafeHwnd(), CZRMessageDlg::kContinueId);
    });
    EXPECT_EQ(Connect(DRIVER_SCALE), 1);
    // Without this check, a box that did not appear would show up only as empty texts.
    ASSERT_TRUE(answer.Acted());
    EXPECT_EQ(title, "Ошибка ZRDriver"_cp1251);
    EXPECT_EQ(message, "CZRDriver::Connect\n\nКод ошибки: 3001\n\n"_cp1251);
    // Showing the box does not replace the message: the code is still posted, and once.
    EXPECT_EQ(ReportedCodes(), std::vector<WPARAM>{3001});
}

TEST_F(DevicesNoScaleControlTest, OtherKindsDoNothing) {
    // These values name no device of the driver, so Connect returns 0 and reports nothing.
    for (int kind : {0, 100, 104, -1}) EXPECT_EQ(Connect(kind), 0) << kind;
    EXPECT_TRUE(ReportedCodes().empty());
}

}  // namespace
