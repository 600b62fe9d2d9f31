// The dispatcher where neither device library can be found (this program runs from a folder
// of its own): both bindings stay without a library and answer like devices that report
// success and zeros, so the versions read as zeros, no readiness bit is ever set and nothing
// is ever announced.
#include "DispDevicesHost.h"
#include "platform/library.h"

using namespace dispdevices;
using platform::testing::PumpMessages;

namespace {

class DispDevicesNoLibrary : public DispatcherHost {};

TEST_F(DispDevicesNoLibrary, MissingLibrariesAnswerZerosAndNeverAllowPrinting) {
    ASSERT_EQ(platform::FindLibrary("Pondrel.dll"), "") << "the test must run where the library is not found";
    ASSERT_EQ(platform::FindLibrary("Stampry.dll"), "");
    Init();
    PumpMessages(600);   // more than one cycle of both poll threads

    const WeighingState state = State();
    EXPECT_EQ(state.kvState, kDeviceWorking);
    EXPECT_EQ(state.plState, kDeviceWorking);
    EXPECT_EQ(state.kvError, 0);
    EXPECT_EQ(state.plError, 0);
    EXPECT_EQ(state.plFlags, 0u);
    EXPECT_EQ(state.readiness, 0u);
    EXPECT_EQ(state.weight, 0);
    EXPECT_EQ(WeighingNotes(), 0);
    EXPECT_EQ(PrinterNotes(), 0);

    const DispatcherInfo info = Info();
    EXPECT_EQ(Slot(info.kvDeviceName), u"");
    EXPECT_EQ(Slot(info.kvLibraryVersion), u"0.0.0.0");
    EXPECT_EQ(Slot(info.plPrinterVersion), u"0.0");
    EXPECT_EQ(Slot(info.plManagerVersion), u"0.0.0.0");
    EXPECT_EQ(info.maxWeight, 0);
    ASSERT_NE(dispatcher_.m_pPollThreads, nullptr);
    EXPECT_TRUE(dispatcher_.m_pPollThreads->WeightThreadRunning()) << "the binding stays";

    EXPECT_EQ(KVHostCommand(1), 0) << "zero answers success";
    EXPECT_EQ(KVHostCommand(6), 0x10000) << "identifier 0 is not the fixed one";
    EXPECT_EQ(PLHostCommand(1), 0);
    EXPECT_EQ(State().plState, kDevicePLNotReady) << "printing is never allowed";
    EXPECT_EQ(PLHostCommand(4), 0);
}

}  // namespace
