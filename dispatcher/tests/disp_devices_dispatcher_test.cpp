// The dispatcher's device side against the stand-in libraries: the two connections with
// their call order and what they fill in, the weighing and printer data taken over with
// the readiness bits, the host's weight-module and printer commands, the printer settings
// transfer, and the poll threads from initialisation to stop.
#include <functional>

#include "DispDevicesHost.h"
#include "PondrelSim.h"
#include "StamprySim.h"
#include "dispatcher/CWeightDriver.h"
#include "platform/clock.h"

namespace pondrel = standins::pondrel;
namespace stampry = standins::stampry;
using namespace dispdevices;
using platform::testing::PumpMessages;
using platform::testing::PumpUntil;

namespace {

// Codes the poll threads send on their own.
constexpr std::initializer_list<int> kWeightPollCodes = {84, 2, 11, 1};
// Both poll threads keep logging while a host command runs, so tests that use Init() filter these
// codes out with Without() before they compare what a command sent. A code that a poll cycle
// starts to send has to be added here, or those comparisons become dependent on timing.
constexpr std::initializer_list<int> kPrinterPollCodes = {1, 30};

// Tests choose between two ways in. ConnectWithoutThreads() leaves the polling to the test, so
// call logs can be compared exactly and UpdatePLStatus() or PollKV() run step by step. Init()
// starts the poll threads as well, so results arrive through messages and have to be awaited with
// PumpUntil().
class DispDevicesDispatcher : public DispatcherHost {
protected:
    void SetUp() override {
        pondrel::ResetModule();
        stampry::ResetPrinter();
        DispatcherHost::SetUp();
    }
    // The function edits the current state in place: fields it leaves alone keep their values, so
    // later steps of a test build on earlier ones.
    void SetUpModule(const std::function<void(pondrel::PondrelState&)>& fn) { pondrel::UpdateModule(fn); }
    void SetUpPrinter(const std::function<void(stampry::StampryState&)>& fn) { stampry::UpdatePrinter(fn); }
};

// ---- connection ----

TEST_F(DispDevicesDispatcher, ConnectionSendsItsCodesInOrderAndFillsTheInfo) {
    // Each value differs from its neighbours, so a swapped field or a shifted array index shows up
    // in the checks below.
    SetUpModule([](pondrel::PondrelState& s) {
        s.auxiliary = 77;
        s.minWeight = 0.02;
        s.maxWeight = 6;
        s.tareLimit = 2;
        s.interval[0] = 0.001;
        s.interval[1] = 0.002;
        s.interval[2] = 0.005;
        s.interval[3] = 0.01;
        s.rangeMax[0] = 1.5;
        s.rangeMax[1] = 3;
        s.rangeMax[2] = 6;
    });
    // No poll thread runs after this call, which is why the two logs below can be compared whole,
    // without filtering.
    ConnectWithoutThreads();

    EXPECT_EQ(stampry::CallLog(), (std::vector<int>{41, 24, 23, 3, 25, 26}));
    EXPECT_EQ(pondrel::CallLog(), (std::vector<int>{42, 91, 39, 79, 8, 55, 86, 94, 93, 95, 29, 30, 31, 36,
                                                    35, 34, 33, 25, 24, 23}));
    const pondrel::PondrelState module = pondrel::GetModuleState();
    EXPECT_EQ(module.timeout, 150);
    EXPECT_EQ(module.mode, 0);
    EXPECT_EQ(stampry::GetSent()->intValue[41], 1000);

    const DispatcherInfo& info = dispatcher_.m_info;
    EXPECT_EQ(Slot(info.kvDeviceName), u"Pondrel KV-15");
    EXPECT_EQ(Slot(info.kvLibraryVersion), u"2.1.0.7");
    EXPECT_EQ(Slot(info.plPrinterVersion), u"4.12");
    EXPECT_EQ(Slot(info.plZeros1), u"0.0.0.0");
    EXPECT_EQ(Slot(info.plZeros2), u"0.0.0.0");
    EXPECT_EQ(Slot(info.plManagerVersion), u"1.2.3.1");   // high word 0x00010002, low 0x00030001
    EXPECT_EQ(info.minWeight, 0.02);
    EXPECT_EQ(info.maxWeight, 6);
    EXPECT_EQ(info.tareLimit, 2);
    EXPECT_EQ(info.intervals[0], 0.001);
    EXPECT_EQ(info.intervals[3], 0.01);
    EXPECT_EQ(dispatcher_.m_rangeMax[0], 1.5);
    EXPECT_EQ(dispatcher_.m_rangeMax[2], 6);
    EXPECT_EQ(dispatcher_.m_auxiliaryValue, 77);
    EXPECT_EQ(dispatcher_.m_state.kvState, kDeviceWorking);
    EXPECT_EQ(dispatcher_.m_state.plState, kDeviceWorking);
}

// The search runs an outer setting from 3 down to 1 and an inner one from 6 down to 0. Code 49
// goes out once per outer value, and the pair 66, 91 once per inner value. A full search therefore
// sends 2 + 3 * (1 + 7 * 2) = 47 codes, while a hit at (3, 6) ends after 5.
TEST_F(DispDevicesDispatcher, TheLinkSearchTriesEachSettingInOrder) {
    // The expected codes of a search that ends at (outer, inner).
    auto searchCodes = [](int lastOuter, int lastInner) {
        // The link is first tried as it stands; only when that probe fails does the search begin.
        std::vector<int> codes = {42, 91};
        for (int p = 3; p >= 1; --p) {
            codes.push_back(49);
            for (int q = 6; q >= 0; --q) {
                codes.push_back(66);
                codes.push_back(91);
                if (p == lastOuter && q == lastInner) return codes;
            }
        }
        // Reached only when no pair matches, as for the outer value -1.
        return codes;
    };
    struct Case {
        int outer, inner;
        bool found;
    };
    // (1, 0) and (-1, 0) expect the same 47 codes, because the first succeeds on the very last
    // try. What follows the search tells them apart. The failing case comes after successful ones,
    // so it also shows that the binding of an earlier connection does not survive a failed one.
    for (Case c : {Case{3, 6, true}, Case{2, 0, true}, Case{1, 0, true}, Case{-1, 0, false}}) {
        SetUpModule([c](pondrel::PondrelState& s) {
            s.linkOuter = c.outer;
            s.linkInner = c.inner;
        });
        // Clears only the log; the link values just set stay in place for the connection.
        pondrel::ClearCallLog();
        dispatcher_.ConnectKVDriver();

        std::vector<int> expected = searchCodes(c.outer, c.inner);
        const std::vector<int> log = pondrel::CallLog();
        // Has to be an ASSERT: the next line builds an iterator range of this length, which would
        // run past the end of a shorter log.
        ASSERT_GE(log.size(), expected.size()) << c.outer << "/" << c.inner;
        EXPECT_EQ(std::vector<int>(log.begin(), log.begin() + expected.size()), expected) << c.outer << "/" << c.inner;
        if (c.found) {
            EXPECT_EQ(log[expected.size()], 79);
            EXPECT_NE(dispatcher_.m_pKVDriver, nullptr);
            EXPECT_EQ(dispatcher_.m_state.kvState, kDeviceWorking);
            EXPECT_EQ(dispatcher_.m_state.kvError, 0);
        } else {
            EXPECT_EQ(log.size(), expected.size()) << "nothing after the last try";
            EXPECT_EQ(dispatcher_.m_pKVDriver, nullptr);
            EXPECT_EQ(dispatcher_.m_state.kvState, kDeviceNoBinding);
            EXPECT_NE(dispatcher_.m_state.kvError, 0);
        }
    }
}

// Any setting other than 5 makes the connection send 66 and 75 to change it before it goes on to
// code 8. A refusal at 75, or of the mode at 86, ends the connection at that code and drops the
// binding.
TEST_F(DispDevicesDispatcher, AModuleThatRefusesItsSettingOrModeIsGivenUp) {
    struct Case {
        const char* what;
        int setting, refuseSetting, refuseMode;
        std::vector<int> codesAfterProbe;   // up to the device name, or all when given up
        bool givenUp;
    };
    const Case cases[] = {
        {"setting 5", 5, 0, 0, {39, 79, 8}, false},
        {"other setting, accepted", 3, 0, 0, {39, 66, 75, 8}, false},
        {"other setting, refused", 3, 1, 0, {39, 66, 75}, true},
        {"mode refused", 5, 0, 2, {39, 79, 8, 55, 86}, true},
    };
    for (const Case& c : cases) {
        // All three fields are written for every case, so a refusal from one case cannot reach the
        // next.
        SetUpModule([&c](pondrel::PondrelState& s) {
            s.setting = c.setting;
            s.refuseSetting = c.refuseSetting;
            s.refuseMode = c.refuseMode;
        });
        pondrel::ClearCallLog();
        // An earlier case may have connected and filled in the name, so the slot is put back to
        // its unknown text.
        std::copy(std::begin(kUnknownText), std::end(kUnknownText), dispatcher_.m_info.kvDeviceName);
        dispatcher_.ConnectKVDriver();

        std::vector<int> log = pondrel::CallLog();
        ASSERT_GE(log.size(), 2u + c.codesAfterProbe.size()) << c.what;
        // The first two codes, 42 and 91, are the link probe and the same in every case, so the
        // comparison starts behind them.
        EXPECT_EQ(std::vector<int>(log.begin() + 2, log.begin() + 2 + c.codesAfterProbe.size()), c.codesAfterProbe)
            << c.what;
        if (c.givenUp) {
            // Giving up means that nothing more is sent: the log ends after 2 + 3 = 5 codes for
            // the refused setting and after 2 + 5 = 7 for the refused mode.
            EXPECT_EQ(log.size(), 2u + c.codesAfterProbe.size()) << c.what;
        }
        EXPECT_EQ(dispatcher_.m_pKVDriver == nullptr, c.givenUp) << c.what;
        EXPECT_EQ(dispatcher_.m_state.kvState, c.givenUp ? kDeviceNoBinding : kDeviceWorking) << c.what;
    }
    // Relies on "mode refused" being the last case: its refuseMode value of 2 is what ends up as
    // the error.
    EXPECT_EQ(dispatcher_.m_state.kvError, 2) << "the mode check's answer";
}

// An ordinary identifier is reported with 0x10000 added, so 0x1234 becomes 0x11234 and 0 becomes
// 0x10000. The fixed identifier is reported unchanged, and a module without one gives 0xFFFFFF,
// whatever its identifier field holds.
TEST_F(DispDevicesDispatcher, TheDeviceIdentifierIsReportedByWeightModuleCommand6) {
    struct Case {
        int noIdentifier;
        std::int32_t identifier;
        std::uint32_t reported;
    };
    const std::int32_t fixed = static_cast<std::int32_t>(CWeightDriver::kFixedModuleIdentifier);
    Init();
    for (Case c : {Case{1, 0x1234, 0xFFFFFF}, Case{0, fixed, CWeightDriver::kFixedModuleIdentifier},
                   Case{0, 0x1234, 0x11234}, Case{0, 0, 0x10000}}) {
        SetUpModule([c](pondrel::PondrelState& s) {
            s.noIdentifier = c.noIdentifier;
            s.identifier = c.identifier;
            // One more than the identifier, so that command 7 cannot pass by returning command 6's
            // value.
            s.auxiliary = c.identifier + 1;
        });
        dispatcher_.DeletePollThreads();   // reconnect as initialisation does, threads after
        // The auxiliary value is read while connecting, so the new answers reach the commands only
        // through a fresh connection.
        dispatcher_.ConnectKVDriver();
        dispatcher_.CreatePollThreads();
        dispatcher_.StartPollThreads();
        EXPECT_EQ(static_cast<std::uint32_t>(KVHostCommand(6)), c.reported) << c.identifier;
        EXPECT_EQ(KVHostCommand(7), c.identifier + 1);
    }
}

// A full connection goes on from code 3 to 25 and 26. Here it ends at 3, after the manager's
// version has been stored, so that version is filled in although the printer counts as having no
// binding.
TEST_F(DispDevicesDispatcher, APrinterManagerWithoutVersionsLeavesThePrinterVersionUnknown) {
    SetUpPrinter([](stampry::StampryState& s) { s.versionsUnavailable = 1; });
    dispatcher_.ConnectPLDriver();
    EXPECT_EQ(dispatcher_.m_state.plState, kDeviceNoBinding);
    EXPECT_EQ(Slot(dispatcher_.m_info.plPrinterVersion), u"???");
    EXPECT_EQ(Slot(dispatcher_.m_info.plManagerVersion), u"1.2.3.1");
    EXPECT_EQ(stampry::CallLog(), (std::vector<int>{41, 24, 23, 3}));
}

// ---- taking over the data ----

TEST_F(DispDevicesDispatcher, PrinterFlagsGiveTheReadinessBitsAndStates) {
    ConnectWithoutThreads();
    struct Case {
        std::int32_t flags;
        std::uint32_t kvStatus;
        std::uint32_t piece;
        std::uint32_t bits;
        std::uint32_t state;
    };
    // 0x25 is 0x20 + 0x04 + 0x01 and is the base most rows vary. Adding 0x100 takes away only the
    // permission to print, adding 0x10 gives the command 3 bit, and 0x80 leaves no bit at all.
    // Printing also needs a stable weight or piece goods: 0x25 with neither keeps just
    // kReadyPrinter.
    const Case cases[] = {
        {0x25, kKVStable, 0, kReadyPrintAllowed | kReadyPrinter, kDeviceWorking},
        {0x125, kKVStable, 0, kReadyPrinter, kDevicePLFlag100},
        {0x81, kKVStable, 0, 0, kDevicePLFlag80},
        {0x09, kKVStable, 0, 0, kDeviceWorking},
        {0x25, 0, 1, kReadyPrintAllowed | kReadyPrinter, kDeviceWorking},   // piece goods
        {0x25, 0, 0, kReadyPrinter, kDeviceWorking},                        // weight not stable
        {0x35, kKVStable, 0, kReadyPrintAllowed | kReadyPrinter | kReadyCommand3, kDeviceWorking},
        {0x15, 0, 0, kReadyPrinter | kReadyCommand3, kDeviceWorking},
        {0x67, kKVStable, 0, kReadyPrinter, kDeviceWorking},                // 0x02 with 0x40
        {0x03, kKVStable, 0, kReadyPrinter, kDeviceWorking},                // neither 0x04 nor 0x20
    };
    for (const Case& c : cases) {
        SetUpPrinter([&c](stampry::StampryState& s) { s.flags = c.flags; });
        dispatcher_.m_state.kvStatus = c.kvStatus;
        dispatcher_.m_goods.pieceGoods = c.piece;
        // This bit belongs to the last command 5 and not to the printer's flags. Starting with it
        // alone shows that the derivation carries it over while it works out the other bits
        // afresh.
        dispatcher_.m_state.readiness = kReadyLastCommand5;
        // A reading is taken over only while this flag is set, so every row has to set it again.
        dispatcher_.m_plReread = true;
        // The argument 1 asks for a new reading to be taken over; 0 derives the bits again from
        // what is already stored.
        dispatcher_.UpdatePLStatus(1);
        EXPECT_EQ(dispatcher_.m_state.readiness, c.bits | kReadyLastCommand5) << std::hex << c.flags;
        EXPECT_EQ(dispatcher_.m_state.plState, c.state) << std::hex << c.flags;
        EXPECT_EQ(dispatcher_.m_state.plFlags, static_cast<std::uint32_t>(c.flags));
    }
}

TEST_F(DispDevicesDispatcher, PrinterErrorsBlockPrintingUntilThePrinterReportsOtherwise) {
    ConnectWithoutThreads();
    // With a stable weight in place throughout, the print permission depends on the printer alone.
    dispatcher_.m_state.kvStatus = kKVStable;
    auto reading = [this](std::int32_t error, std::int32_t flags) {
        SetUpPrinter([=](stampry::StampryState& s) {
            s.error = error;
            s.flags = flags;
        });
        dispatcher_.m_plReread = true;
        dispatcher_.UpdatePLStatus(1);
    };
    reading(0, 0x25);
    EXPECT_EQ(dispatcher_.m_state.readiness, kReadyPrintAllowed | kReadyPrinter);
    EXPECT_EQ(PrinterNotes(), 1);

    // -20 leaves flags and bits as they were, and is not announced.
    reading(-20, 0x81);
    EXPECT_EQ(dispatcher_.m_state.plError, -20);
    EXPECT_EQ(dispatcher_.m_state.plFlags, 0x25u);
    EXPECT_EQ(dispatcher_.m_state.readiness, kReadyPrintAllowed | kReadyPrinter);
    EXPECT_EQ(PrinterNotes(), 1);

    reading(6, 0x25);
    EXPECT_EQ(dispatcher_.m_state.plError, 6);
    EXPECT_EQ(dispatcher_.m_state.plFlags, 0u);
    EXPECT_EQ(dispatcher_.m_state.plState, kDevicePLError);
    EXPECT_EQ(dispatcher_.m_state.readiness, 0u);
    EXPECT_EQ(PrinterNotes(), 2);

    // A derivation without a new reading (after new weighing data) keeps the error in force.
    dispatcher_.UpdatePLStatus(0);
    EXPECT_EQ(dispatcher_.m_state.plError, 6);
    EXPECT_EQ(dispatcher_.m_state.plState, kDevicePLError);
    EXPECT_EQ(dispatcher_.m_state.readiness, 0u);

    // Only a fresh reading without an error lifts the block. The note count of 3 shows that the
    // recovery is announced as well.
    reading(0, 0x25);
    EXPECT_EQ(dispatcher_.m_state.plState, kDeviceWorking);
    EXPECT_EQ(dispatcher_.m_state.readiness, kReadyPrintAllowed | kReadyPrinter);
    EXPECT_EQ(PrinterNotes(), 3);

    // Without the re-read flag nothing is taken over; before the connection, no bits at all.
    SetUpPrinter([](stampry::StampryState& s) { s.flags = 0; });
    dispatcher_.UpdatePLStatus(1);
    EXPECT_EQ(dispatcher_.m_state.plFlags, 0x25u);
    // The stored flags are still 0x25 here, so the cleared bits come from the connection state and
    // not from the printer's reading.
    dispatcher_.m_state.plState = kDeviceNotConnected;
    dispatcher_.UpdatePLStatus(0);
    EXPECT_EQ(dispatcher_.m_state.readiness, 0u);
}

TEST_F(DispDevicesDispatcher, WeighingDataAreTakenOverOnlyWhenTheyMayBe) {
    ConnectWithoutThreads();
    // The printer is made ready first, so that from here on the weight alone decides whether
    // printing is allowed.
    SetUpPrinter([](stampry::StampryState& s) { s.flags = 0x25; });
    dispatcher_.m_plReread = true;
    dispatcher_.UpdatePLStatus(1);
    // The flag is set here by hand, as no poll thread runs in this test.
    auto poll = [this] {
        dispatcher_.m_kvReread = true;
        dispatcher_.PollKV();
    };

    SetUpModule([](pondrel::PondrelState& s) {
        s.weight = 1.5;
        s.tare = 0.25;
        s.status = kKVStable;
    });
    poll();
    EXPECT_EQ(dispatcher_.m_state.weight, 1.5);
    EXPECT_EQ(dispatcher_.m_state.tare, 0.25);
    EXPECT_EQ(dispatcher_.m_state.kvStatus, kKVStable);
    EXPECT_EQ(dispatcher_.m_state.readiness & kReadyPrintAllowed, kReadyPrintAllowed) << "stable weight";
    EXPECT_EQ(WeighingNotes(), 1);

    SetUpModule([](pondrel::PondrelState& s) { s.weight = 1.75; });
    poll();
    EXPECT_EQ(dispatcher_.m_state.weight, 1.75);
    EXPECT_EQ(WeighingNotes(), 1) << "a new weight with the same status is not announced";

    SetUpModule([](pondrel::PondrelState& s) { s.error = 7; });
    poll();
    EXPECT_EQ(dispatcher_.m_state.kvState, kDeviceKVError);
    EXPECT_EQ(dispatcher_.m_state.kvError, 7);
    EXPECT_EQ(dispatcher_.m_state.weight, 0);
    EXPECT_EQ(dispatcher_.m_state.kvStatus, 0u);
    EXPECT_EQ(dispatcher_.m_state.readiness & kReadyPrintAllowed, 0u);
    EXPECT_EQ(WeighingNotes(), 2);

    // The module has recovered and has a new weight waiting. Each blocked poll must leave the old
    // error 7 in place; a reading taken too early would turn it into 0.
    SetUpModule([](pondrel::PondrelState& s) {
        s.error = 0;
        s.weight = 2;
    });
    struct Blocked {
        const char* why;
        std::function<void()> set, clear;
    };
    // Each clear function restores exactly the state before its set function, so every row tests
    // one obstacle alone. The connection row goes back to kDeviceKVError, because error 7 is still
    // in force at that point.
    const Blocked blocked[] = {
        {"polling paused", [this] { dispatcher_.m_kvPollingPaused = true; },
         [this] { dispatcher_.m_kvPollingPaused = false; }},
        {"piece goods", [this] { dispatcher_.m_goods.pieceGoods = 1; }, [this] { dispatcher_.m_goods.pieceGoods = 0; }},
        {"not connected", [this] { dispatcher_.m_state.kvState = kDeviceNotConnected; },
         [this] { dispatcher_.m_state.kvState = kDeviceKVError; }},
    };
    for (const Blocked& b : blocked) {
        b.set();
        poll();
        EXPECT_EQ(dispatcher_.m_state.kvError, 7) << b.why;
        b.clear();
    }
    dispatcher_.PollKV();   // the re-read flag is still set from the blocked polls
    EXPECT_EQ(dispatcher_.m_state.weight, 2);
    EXPECT_EQ(dispatcher_.m_state.kvState, kDeviceWorking);
    // One more than after the error: the recovery is announced once, and none of the blocked polls
    // was.
    EXPECT_EQ(WeighingNotes(), 3);
}

// ---- through the host, with the poll threads ----

TEST_F(DispDevicesDispatcher, PollThreadsCarryDeviceChangesToTheHost) {
    Init();
    ASSERT_NE(dispatcher_.m_pPollThreads, nullptr);
    EXPECT_TRUE(dispatcher_.m_pPollThreads->WeightThreadRunning());
    EXPECT_TRUE(dispatcher_.m_pPollThreads->PrinterThreadRunning());
    ASSERT_TRUE(PumpUntil([this] { return dispatcher_.m_state.plFlags == 0x25; }));

    SetUpModule([](pondrel::PondrelState& s) {
        s.weight = 0.5;
        s.status = kKVStable;
    });
    ASSERT_TRUE(PumpUntil([this] { return State().weight == 0.5; }));
    EXPECT_EQ(State().kvStatus, kKVStable);
    EXPECT_GE(WeighingNotes(), 1);

    // The count so far depends on how the start went, so the check below is relative to it.
    const int printerNotes = PrinterNotes();
    // 0x181 holds both 0x100 and 0x80. The expected state, kDevicePLFlag80, shows that 0x80 takes
    // precedence over 0x100.
    SetUpPrinter([](stampry::StampryState& s) { s.flags = 0x181; });
    ASSERT_TRUE(PumpUntil([this] { return State().plState == kDevicePLFlag80; }));
    EXPECT_EQ(State().plFlags, 0x181u);
    EXPECT_EQ(PrinterNotes(), printerNotes + 1);

    // Weight polling paused by the host: the next change is not taken until it resumes.
    EXPECT_EQ(KVHostCommand(4), 0);
    SetUpModule([](pondrel::PondrelState& s) { s.weight = 0.75; });
    // Nothing is expected to happen, so there is no condition to wait for: messages are pumped for
    // a while to give an unwanted update time to arrive.
    PumpMessages(400);
    EXPECT_EQ(State().weight, 0.5);
    EXPECT_EQ(KVHostCommand(5), 0);
    // A steady reading posts nothing, so the resumed polling is checked with a further change
    // instead of the 0.75 set during the pause.
    SetUpModule([](pondrel::PondrelState& s) { s.weight = 1.0; });
    EXPECT_TRUE(PumpUntil([this] { return State().weight == 1.0; }));
}

TEST_F(DispDevicesDispatcher, StopJoinsThePollThreadsAndFreesTheBindings) {
    Init();
    ASSERT_TRUE(PumpUntil([] { return !pondrel::CallLog().empty() && !stampry::CallLog().empty(); }));
    StopDispatcher();
    EXPECT_EQ(dispatcher_.m_pPollThreads, nullptr);
    EXPECT_EQ(dispatcher_.m_pKVDriver, nullptr);
    EXPECT_EQ(dispatcher_.m_pPLDriver, nullptr);
    // Taken after the stop. A thread that had outlived it would add its poll codes to the logs
    // during the pumping below.
    const std::size_t weightCalls = pondrel::CallLog().size();
    const std::size_t printerCalls = stampry::CallLog().size();
    PumpMessages(600);
    EXPECT_EQ(pondrel::CallLog().size(), weightCalls);
    EXPECT_EQ(stampry::CallLog().size(), printerCalls);
}

TEST_F(DispDevicesDispatcher, AModuleThatNeverAnswersGetsNoWeightThread) {
    // The link search never tries an outer value of -1, so it runs to its end without an answer.
    SetUpModule([](pondrel::PondrelState& s) { s.linkOuter = -1; });
    Init();
    EXPECT_EQ(State().kvState, kDeviceNoBinding);
    EXPECT_FALSE(dispatcher_.m_pPollThreads->WeightThreadRunning());
    EXPECT_TRUE(dispatcher_.m_pPollThreads->PrinterThreadRunning());
    EXPECT_EQ(Slot(Info().kvDeviceName), u"???");
    // Even command 0, which answers 0 when a module is connected, returns the state here. A caller
    // can thus tell a missing binding from a failed command.
    for (std::uint32_t command = 0; command <= 7; ++command)
        EXPECT_EQ(KVHostCommand(command), static_cast<std::int32_t>(kDeviceNoBinding)) << command;
}

// ---- host commands ----

TEST_F(DispDevicesDispatcher, WeightModuleCommandsSendTheirCodesAndReportFailures) {
    Init();
    struct Case {
        std::uint32_t command;
        double parameter;
        std::function<void(pondrel::PondrelState&)> answers;
        std::int32_t result;
        std::vector<int> codes;
    };
    auto none = [](pondrel::PondrelState&) {};
    // A failure gives a fixed result per command and not the module's own answer: 3 from the
    // module becomes 1 for command 1, and both 4 and 9 become 2 for commands 2 and 3.
    const Case cases[] = {
        {0, 0, none, 0, {}},
        {1, 0, none, 0, {69}},
        {1, 0, [](pondrel::PondrelState& s) { s.zeroResult = 3; }, 1, {69}},
        {2, 0, none, 0, {71}},
        {2, 0, [](pondrel::PondrelState& s) { s.tareResult = 4; }, 2, {71}},
        {3, 0.125, none, 0, {43, 70}},
        {3, 0.125, [](pondrel::PondrelState& s) { s.presetTareResult = 9; }, 2, {43, 70}},
    };
    for (const Case& c : cases) {
        // Takes back the previous row's failing answer and empties the log, so each row sees only
        // its own codes.
        pondrel::ResetModule();
        SetUpModule(c.answers);
        EXPECT_EQ(KVHostCommand(c.command, c.parameter), c.result) << c.command;
        EXPECT_EQ(Without(pondrel::CallLog(), kWeightPollCodes), c.codes) << c.command;
    }
    EXPECT_EQ(pondrel::GetModuleState().presetTare, 0.125) << "the 8 bytes passed unchanged";
}

TEST_F(DispDevicesDispatcher, PrinterCommandsSendTheirCodesAndReportFailures) {
    SetUpModule([](pondrel::PondrelState& s) { s.status = kKVStable; });
    // 0x35 together with the stable weight gives all three readiness bits. Without them commands 1
    // and 3 would be refused before any code is sent, and the table could not test their answers.
    SetUpPrinter([](stampry::StampryState& s) { s.flags = 0x35; });
    Init();
    const std::uint32_t allBits = kReadyPrintAllowed | kReadyPrinter | kReadyCommand3;
    // The bits need both the weight and the printer reading, which arrive from two threads in no
    // fixed order.
    ASSERT_TRUE(PumpUntil([this, allBits] { return (dispatcher_.m_state.readiness & allBits) == allBits; }));

    struct Case {
        std::uint32_t command;
        std::function<void(stampry::StampryState&)> answers;
        std::int32_t result;
        std::vector<int> codes;
    };
    auto answer = [](int code, int value) {
        return [code, value](stampry::StampryState& s) { s.answer[code] = value; };
    };
    auto none = [](stampry::StampryState&) {};
    // The first code that fails ends a command, so a failing 8 keeps 7 and 31 from being sent. The
    // result then tells which step failed: 8 for code 8 and 9 for code 7, except that -20 is
    // passed on as it is. An extra result is added to 100 once the command itself has gone
    // through: 3 gives 103.
    const Case cases[] = {
        {0, none, 0, {}},
        {1, none, 0, {8, 7, 31}},
        {1, [](stampry::StampryState& s) { s.extraResult = 3; }, 103, {8, 7, 31}},
        {1, answer(8, -20), -20, {8}},
        {1, answer(8, 5), 8, {8}},
        {1, answer(7, 1), 9, {8, 7}},
        {2, none, 0, {9, 31}},
        {2, answer(9, 1), 2, {9}},
        {3, [](stampry::StampryState& s) { s.extraResult = 1; }, 101, {11, 31}},
        {3, answer(11, 1), 3, {11}},
        {4, answer(16, 1), 82, {16}},
        {5, answer(17, 1), 81, {17}},
        {6, answer(12, 1), 4, {12}},
        {7, answer(15, 1), 5, {15}},
        {8, answer(14, 1), 6, {14}},
        {9, answer(4, 1), 7, {4}},
        {9, none, 0, {4}},
    };
    for (const Case& c : cases) {
        stampry::ClearCallLog();
        stampry::UpdatePrinter([&c](stampry::StampryState& s) {
            // Only the answers are reset. ResetPrinter() would also put the flags back to 0x25,
            // and the bit for command 3 would be lost.
            std::fill(std::begin(s.answer), std::end(s.answer), 0);
            s.extraResult = 0;
            c.answers(s);
        });
        // The parameter differs for each command, so command 9 must deliver 40 + 9 = 49.
        EXPECT_EQ(PLHostCommand(c.command, 40 + static_cast<std::int32_t>(c.command), 0xA5), c.result) << c.command;
        EXPECT_EQ(Without(stampry::CallLog(), kPrinterPollCodes), c.codes) << c.command;
    }
    auto sent = stampry::GetSent();
    EXPECT_EQ(sent->intValue[4], 49) << "command 9's parameter";
    EXPECT_EQ(sent->buffer[17][0], 0xA5) << "command 5's buffer";
    // Equal to the number of rows in which command 1 gets as far as code 31.
    EXPECT_EQ(stampry::GetPrinterState().labelsPrinted, 2);
}

TEST_F(DispDevicesDispatcher, CommandFiveSetsBitThreeAndACommandWithoutItsBitIsRefused) {
    SetUpPrinter([](stampry::StampryState& s) { s.flags = 0x25; });
    Init();
    ASSERT_TRUE(PumpUntil([this] { return (dispatcher_.m_state.readiness & kReadyPrinter) != 0; }));

    // Success sets the bit and the failure below clears it again, so it always reflects the latest
    // command 5.
    EXPECT_EQ(PLHostCommand(5), 0);
    EXPECT_EQ(dispatcher_.m_state.readiness & kReadyLastCommand5, kReadyLastCommand5);
    SetUpPrinter([](stampry::StampryState& s) { s.answer[17] = 2; });
    EXPECT_EQ(PLHostCommand(5), 81);
    EXPECT_EQ(dispatcher_.m_state.readiness & kReadyLastCommand5, 0u);

    // The weight is not stable: printing is not allowed, so command 1 is not sent.
    stampry::ClearCallLog();
    // A refused command still returns 0. The refusal shows only in plState, and in the log staying
    // free of command codes.
    EXPECT_EQ(PLHostCommand(1), 0);
    EXPECT_EQ(dispatcher_.m_state.plState, kDevicePLNotReady);
    EXPECT_EQ(PLHostCommand(3), 0) << "flags without 0x10";
    EXPECT_TRUE(Without(stampry::CallLog(), kPrinterPollCodes).empty());

    // New goods data derive the bits again without a printer reading: the refusal stays shown.
    GoodsData goods{};
    goods.price = 10;
    ASSERT_EQ(DispatcherSet(kTypeGoodsData, sizeof goods, &goods), kResultOk);
    EXPECT_EQ(dispatcher_.m_state.plState, kDevicePLNotReady);
}

TEST_F(DispDevicesDispatcher, HostCommandsNeverEnterALibraryBesideAPollThread) {
    // Each library call is held open for a while, so a call made without the lock would very
    // likely meet another one and be counted in overlaps.
    SetUpModule([](pondrel::PondrelState& s) { s.callDelayMs = 2; });
    SetUpPrinter([](stampry::StampryState& s) { s.callDelayMs = 2; });
    Init();
    for (int i = 0; i < 30; ++i) {
        SetUpModule([i](pondrel::PondrelState& s) { s.weight = i; });   // keeps the weight thread busy
        EXPECT_EQ(KVHostCommand(1), 0);
        EXPECT_EQ(PLHostCommand(6, i), 0);
    }
    // The threads are joined before the counters are read, so no call can still be running.
    StopDispatcher();
    EXPECT_EQ(pondrel::GetModuleState().overlaps, 0);
    EXPECT_EQ(stampry::GetPrinterState().overlaps, 0);
}

// ---- printer settings ----

TEST_F(DispDevicesDispatcher, PrinterSettingsGoOutInOrderWithTheLiveValues) {
    // Single-digit day, month, hour, minute and second show the zero padding: 07.03.26 and
    // 09:05:04.
    platform::FakeClock clock(platform::LocalTime{2026, 3, 7, 9, 5, 4});
    platform::SetClock(&clock);
    SetUpModule([](pondrel::PondrelState& s) {
        s.weight = 1.5;
        s.tare = 0.25;
        s.status = kKVStable;
    });
    Init();
    GoodsData goods{};
    goods.price = 10;
    ASSERT_EQ(DispatcherSet(kTypeGoodsData, sizeof goods, &goods), kResultOk);
    // The cost is 10 * 1.5 = 15. The transfer sends the values the dispatcher holds at that
    // moment, so the weight must have arrived before the settings are set.
    ASSERT_TRUE(PumpUntil([this] { return State().cost == 15; }));

    auto settings = std::make_unique<PLSettings>();
    // Each number equals the code it is sent with, which lets one loop below check all six.
    settings->value37 = 37;
    settings->value36 = 36;
    settings->value40 = 40;
    settings->value39 = 39;
    settings->value35 = 35;
    settings->value38 = 38;
    settings->value52[0] = 0x11;
    settings->value52[1] = 0x22;
    platform::Str16CopyToSlot(settings->text0, u"text 0");
    platform::Str16CopyToSlot(settings->text4, u"text 4");
    platform::Str16CopyToSlot(settings->text5, u"text 5");
    platform::Str16CopyToSlot(settings->text6, u"text 6");
    platform::Str16CopyToSlot(settings->cleared, u"old");
    stampry::ClearCallLog();
    ASSERT_EQ(DispatcherSet(kTypePLSettings, sizeof *settings, settings.get()), kResultOk);

    // The numbers go first, then the six texts and code 40. The live values under 34, 50, 51, 48
    // and 49 come last.
    EXPECT_EQ(Without(stampry::CallLog(), kPrinterPollCodes),
              (std::vector<int>{39, 38, 37, 36, 35, 52, 45, 42, 46, 44, 43, 47, 40, 34, 50, 51, 48, 49}));
    auto sent = stampry::GetSent();
    for (int code : {35, 36, 37, 38, 39, 40}) EXPECT_EQ(sent->intValue[code], code);
    EXPECT_EQ(sent->bytes[52][0], 0x11);
    // The second entry starts at byte 4, as each entry takes four bytes with the lowest first.
    EXPECT_EQ(sent->bytes[52][4], 0x22);
    EXPECT_EQ(std::u16string(sent->text[45]), u"text 0");
    EXPECT_EQ(std::u16string(sent->text[47]), u"text 4");
    EXPECT_EQ(std::u16string(sent->text[46]), u"text 6");
    EXPECT_EQ(sent->intValue[34], 1) << "weight goods";
    EXPECT_EQ(sent->doubleValue[50], 10);
    EXPECT_EQ(sent->doubleValue[51], 1.5);
    EXPECT_EQ(sent->doubleValue[48], 15);
    EXPECT_EQ(sent->doubleValue[49], 0.25);

    // What is stored differs from what was passed in: the dispatcher fills in date, time and the
    // live values and empties the slot that held "old".
    auto stored = std::make_unique<PLSettings>();
    ASSERT_EQ(DispatcherGet(kTypePLSettings, sizeof *stored, stored.get()), kResultOk);
    EXPECT_EQ(Slot(stored->date), u"07.03.26");
    EXPECT_EQ(Slot(stored->time), u"09:05:04");
    EXPECT_EQ(Slot(stored->cleared), u"");
    EXPECT_EQ(stored->pieceMode, 0u);
    EXPECT_EQ(stored->weightOrQuantity, 1.5);

    // For piece goods code 51 carries the quantity instead of the weight, and the tare is sent as
    // 0 although the module still reports 0.25. Code 34 and pieceMode run opposite ways: 34 is 0
    // where pieceMode is 1.
    goods.pieceGoods = 1;
    goods.quantity = 3;
    ASSERT_EQ(DispatcherSet(kTypeGoodsData, sizeof goods, &goods), kResultOk);
    ASSERT_EQ(DispatcherSet(kTypePLSettings, sizeof *settings, settings.get()), kResultOk);
    sent = stampry::GetSent();
    EXPECT_EQ(sent->intValue[34], 0) << "piece goods";
    EXPECT_EQ(sent->doubleValue[51], 3);
    EXPECT_EQ(sent->doubleValue[49], 0);
    ASSERT_EQ(DispatcherGet(kTypePLSettings, sizeof *stored, stored.get()), kResultOk);
    EXPECT_EQ(stored->pieceMode, 1u);
    // The fake clock is a local of this test, so the global pointer to it has to be withdrawn
    // before it goes out of scope.
    platform::SetClock(nullptr);
}

}  // namespace
