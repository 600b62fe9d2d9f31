// The poll threads against the stand-in libraries: a change is stored and posted once, a
// steady device posts nothing, stopping joins the threads, and the driver lock keeps every
// library call apart.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <thread>

#include "PondrelSim.h"
#include "StamprySim.h"
#include "dispatcher/CDispatcher.h"
#include "dispatcher/CPollThreads.h"
#include "dispatcher/CPrinterDriver.h"
#include "dispatcher/CWeightDriver.h"
#include "platform/testing.h"
#include "platform/window.h"

namespace pondrel = standins::pondrel;
namespace stampry = standins::stampry;
using platform::testing::PumpMessages;
using platform::testing::PumpUntil;
using platform::testing::WaitIdle;

namespace {

// CPollThreads is tested without a dispatcher: the fixture loads both bindings itself and counts
// the posts that reach its own window. Some tests run single cycles with PollWeightOnce() or
// PollPrinterOnce(), others let the real threads run.
class DispDevicesPoll : public ::testing::Test {
protected:
    void SetUp() override {
        pondrel::ResetModule();
        stampry::ResetPrinter();
        stampry::UpdatePrinter([](stampry::StampryState& s) { s.flags = 0; });
        // The counters move only when the posted messages are processed, so every check of them
        // comes after WaitIdle() or a pump.
        window_ = platform::CreatePopupWindow(platform::RECT{}, [this](platform::HWND h, platform::UINT msg,
                                                                       platform::WPARAM w, platform::LPARAM l) {
            if (msg == WM_DISPATCHER_KV_CHANGED) ++kvPosts_;
            if (msg == WM_DISPATCHER_PL_CHANGED) ++plPosts_;
            return platform::DefWindowProc(h, msg, w, l);
        });
        ASSERT_NE(window_, nullptr);
        ASSERT_TRUE(kv_.Load("Pondrel.dll"));
        ASSERT_TRUE(pl_.Load("Stampry.dll"));
        threads_ = std::make_unique<CPollThreads>(window_);
    }
    void TearDown() override {
        // The threads post to the window and call both drivers, so they have to end before either
        // is destroyed.
        threads_.reset();
        platform::DestroyWindow(window_);
    }

    // Reads the weight store.
    struct Weight {
        std::int32_t error;
        double weight, tare;
        std::int32_t status;
    };
    Weight StoredWeight() {
        Weight w{};
        w.error = threads_->GetWeightData(w.weight, w.tare, w.status);
        return w;
    }

    platform::HWND window_ = nullptr;
    int kvPosts_ = 0;
    int plPosts_ = 0;
    CWeightDriver kv_;
    CPrinterDriver pl_;
    // Declared after the drivers, so that it is also destroyed before them.
    std::unique_ptr<CPollThreads> threads_;
};

TEST_F(DispDevicesPoll, EachChangedWeightValueIsStoredWholeAndPostedOnce) {
    // The thread's binding, with no thread running: the cycles below are the test's own.
    threads_->StartWeightThread(&kv_);
    threads_->StopWeightThread();
    EXPECT_FALSE(threads_->PollWeightOnce()) << "all zero: nothing changed";

    struct Case {
        const char* what;
        std::function<void(pondrel::PondrelState&)> change;
    };
    const Case cases[] = {
        {"weight", [](pondrel::PondrelState& s) { s.weight = 1.25; }},
        {"tare", [](pondrel::PondrelState& s) { s.tare = 0.5; }},
        {"status", [](pondrel::PondrelState& s) { s.status = 0x9; }},
        // A new error comes with new readings: both are stored together.
        {"error and weight", [](pondrel::PondrelState& s) {
             s.error = 7;
             s.weight = 2.5;
         }},
    };
    for (const Case& c : cases) {
        pondrel::UpdateModule(c.change);
        // The cases build on each other, so posts are counted relative to the previous ones.
        const int before = kvPosts_;
        EXPECT_TRUE(threads_->PollWeightOnce()) << c.what;
        EXPECT_FALSE(threads_->PollWeightOnce()) << c.what << ": steady readings";
        WaitIdle();
        EXPECT_EQ(kvPosts_, before + 1) << c.what;
        // Comparing with the module's whole state also covers values from earlier rows: at the
        // last one tare 0.5 and status 0x9 must still be stored beside error 7 and weight 2.5. The
        // store keeps a weight together with an error.
        const pondrel::PondrelState s = pondrel::GetModuleState();
        const Weight w = StoredWeight();
        EXPECT_EQ(w.error, s.error) << c.what;
        EXPECT_EQ(w.weight, s.weight) << c.what;
        EXPECT_EQ(w.tare, s.tare) << c.what;
        EXPECT_EQ(w.status, s.status) << c.what;
    }
}

TEST_F(DispDevicesPoll, EachChangedPrinterValueIsStoredWholeAndPostedOnce) {
    threads_->StartPrinterThread(&pl_);   // as above
    threads_->StopPrinterThread();
    EXPECT_FALSE(threads_->PollPrinterOnce()) << "all zero: nothing changed";

    struct Case {
        std::int32_t error, flags;
    };
    // The last case changes the error and the flags at once: the store gets both.
    for (Case c : {Case{0, 0x25}, Case{5, 0x25}, Case{0, 0x25}, Case{-20, 0x181}}) {
        stampry::UpdatePrinter([c](stampry::StampryState& s) {
            s.error = c.error;
            s.flags = c.flags;
        });
        const int before = plPosts_;
        EXPECT_TRUE(threads_->PollPrinterOnce()) << c.error << "/" << c.flags;
        EXPECT_FALSE(threads_->PollPrinterOnce());
        WaitIdle();
        EXPECT_EQ(plPosts_, before + 1);
        // A value no case uses, so an output that was left unwritten would be noticed.
        std::int32_t flags = -1;
        EXPECT_EQ(threads_->GetPrinterData(flags), c.error);
        EXPECT_EQ(flags, c.flags);
    }
}

TEST_F(DispDevicesPoll, ThreadsPickUpChangesAndStayQuietWhileNothingChanges) {
    // Set before the threads start, so the first cycle of each already differs from the empty
    // store and posts exactly once.
    pondrel::UpdateModule([](pondrel::PondrelState& s) { s.weight = 0.75; });
    stampry::UpdatePrinter([](stampry::StampryState& s) { s.flags = 0x25; });
    threads_->StartWeightThread(&kv_);
    threads_->StartPrinterThread(&pl_);
    ASSERT_TRUE(PumpUntil([&] { return kvPosts_ == 1 && plPosts_ == 1; }));
    EXPECT_EQ(StoredWeight().weight, 0.75);

    PumpMessages(600);   // several cycles of both threads
    EXPECT_EQ(kvPosts_, 1);
    EXPECT_EQ(plPosts_, 1);

    pondrel::UpdateModule([](pondrel::PondrelState& s) { s.status = 1; });
    stampry::UpdatePrinter([](stampry::StampryState& s) { s.error = -1; });
    ASSERT_TRUE(PumpUntil([&] { return kvPosts_ == 2 && plPosts_ == 2; }));
    EXPECT_EQ(StoredWeight().status, 1);

    // A printer error does not stop the printer thread.
    stampry::UpdatePrinter([](stampry::StampryState& s) { s.error = 0; });
    EXPECT_TRUE(PumpUntil([&] { return plPosts_ == 3; }));
}

TEST_F(DispDevicesPoll, StopJoinsEachThreadAndNoCallFollows) {
    threads_->StartWeightThread(&kv_);
    threads_->StartPrinterThread(&pl_);
    // Waits until both threads have really called their libraries, so that the stops below meet
    // threads at work.
    ASSERT_TRUE(PumpUntil([] { return !pondrel::CallLog().empty() && !stampry::CallLog().empty(); }));

    threads_->StopWeightThread();
    EXPECT_FALSE(threads_->WeightThreadRunning());
    EXPECT_TRUE(threads_->PrinterThreadRunning());
    // Taken only once the weight thread has been joined; from here on its log may not grow, even
    // while the printer thread is still running.
    const std::size_t weightCalls = pondrel::CallLog().size();
    threads_->StopPrinterThread();
    EXPECT_FALSE(threads_->PrinterThreadRunning());
    const std::size_t printerCalls = stampry::CallLog().size();

    PumpMessages(600);
    EXPECT_EQ(pondrel::CallLog().size(), weightCalls);
    EXPECT_EQ(stampry::CallLog().size(), printerCalls);
    threads_->StopWeightThread();   // a thread that is not running is skipped
}

TEST_F(DispDevicesPoll, TheDriverLockKeepsEveryLibraryCallApart) {
    // Longer calls make it far more likely that two of them would overlap if the lock failed.
    pondrel::UpdateModule([](pondrel::PondrelState& s) { s.callDelayMs = 2; });
    stampry::UpdatePrinter([](stampry::StampryState& s) { s.callDelayMs = 2; });
    threads_->StartWeightThread(&kv_);
    threads_->StartPrinterThread(&pl_);
    // Two threads of the host's side call both libraries under the lock while both workers poll.
    auto hostCalls = [this] {
        for (int i = 0; i < 40; ++i) {
            // Returns 0 once the lock is held; each successful call needs its LockDriver(false),
            // or the other threads would run into the timeout.
            ASSERT_EQ(threads_->LockDriver(true), 0);
            kv_.Zero();
            pl_.GetError();
            threads_->LockDriver(false);
        }
    };
    std::thread other(hostCalls);
    // The same loop runs on the test's own thread, so four threads compete for the lock in all.
    hostCalls();
    other.join();
    threads_->StopWeightThread();
    threads_->StopPrinterThread();
    EXPECT_EQ(pondrel::GetModuleState().overlaps, 0);
    EXPECT_EQ(stampry::GetPrinterState().overlaps, 0);
}

TEST_F(DispDevicesPoll, ALockHeldElsewhereEndsTheCycleWithoutACall) {
    threads_->StartWeightThread(&kv_);
    threads_->StopWeightThread();
    // The first promise tells the test that the lock is held, the second tells the holder to let
    // go. No step depends on sleeping.
    std::promise<void> taken, release;
    std::thread holder([&] {
        ASSERT_EQ(threads_->LockDriver(true), 0);
        taken.set_value();
        release.get_future().wait();
        threads_->LockDriver(false);
    });
    taken.get_future().wait();
    pondrel::ClearCallLog();
    // Gives the cycle a change to find. Its false below can then only come from the lock, and the
    // true at the end shows that the change was not lost.
    pondrel::UpdateModule([](pondrel::PondrelState& s) { s.weight = 1; });

    EXPECT_EQ(threads_->LockDriver(true), CPollThreads::kLockTimedOut);
    EXPECT_FALSE(threads_->PollWeightOnce());
    EXPECT_TRUE(pondrel::CallLog().empty());
    release.set_value();
    holder.join();

    EXPECT_TRUE(threads_->PollWeightOnce()) << "the next cycle tries again";
}

}  // namespace
