// Timers: ticks through the queue, no pile-up behind a busy GUI thread, restart and kill
// dropping a tick that already waits.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "platform/app.h"
#include "platform/testing.h"
#include "platform/window.h"

using namespace platform;

namespace {

class PlatformTimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        hwnd = CreatePopupWindow({0, 0, 10, 10}, [this](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
            if (m == WM_TIMER) {
                ticks.push_back(w);
                if (onTick) onTick(w);
            }
            return DefWindowProc(h, m, w, l);
        });
    }
    void TearDown() override {
        onTick = nullptr;
        DestroyWindow(hwnd);
        platform::testing::WaitIdle();
    }
    static void BlockGuiThread(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

    HWND hwnd = nullptr;
    std::vector<WPARAM> ticks;
    std::function<void(WPARAM)> onTick;
};

TEST_F(PlatformTimerTest, TicksArriveAsTimerMessagesWithTheirId) {
    ASSERT_EQ(SetTimer(hwnd, 42, 5), 42u);
    ASSERT_TRUE(platform::testing::PumpUntil([&] { return ticks.size() >= 3; }));
    for (WPARAM id : ticks) EXPECT_EQ(id, 42u);
    EXPECT_TRUE(KillTimer(hwnd, 42));
    EXPECT_FALSE(KillTimer(hwnd, 42));
    EXPECT_EQ(SetTimer(nullptr, 1, 5), 0u);
}

TEST_F(PlatformTimerTest, BusyGuiThreadGetsOneTickNotABacklog) {
    const struct {
        int interval, block;
    } cases[] = {{5, 60}, {1, 40}, {10, 100}};
    for (auto c : cases) {
        ticks.clear();
        SetTimer(hwnd, 1, static_cast<UINT>(c.interval));
        BlockGuiThread(c.block);
        // One pass of events after the block: every due firing merges into one tick.
        PumpWaitingMessages();
        PumpWaitingMessages();
        EXPECT_LE(ticks.size(), 2u) << "interval " << c.interval << " blocked " << c.block;
        KillTimer(hwnd, 1);
    }
}

TEST_F(PlatformTimerTest, RestartOrKillDropsATickThatAlreadyWaits) {
    // Two timers fall due in the same pass; whichever is dispatched first stops the other
    // one, whose tick is queued already and must not arrive.
    for (bool restart : {false, true}) {
        ticks.clear();
        onTick = [&](WPARAM id) {
            const UINT_PTR other = id == 1 ? 2 : 1;
            if (restart)
                SetTimer(hwnd, other, 60000);
            else
                KillTimer(hwnd, other);
            KillTimer(hwnd, id);
        };
        SetTimer(hwnd, 1, 5);
        SetTimer(hwnd, 2, 5);
        BlockGuiThread(30);
        ASSERT_TRUE(platform::testing::PumpUntil([&] { return !ticks.empty(); }));
        platform::testing::PumpMessages(30);
        EXPECT_EQ(ticks.size(), 1u) << (restart ? "restart" : "kill");
        KillTimer(hwnd, 1);
        KillTimer(hwnd, 2);
    }
}

TEST_F(PlatformTimerTest, DestroyedWindowGetsNoMoreTicks) {
    SetTimer(hwnd, 3, 1);
    BlockGuiThread(10);
    DestroyWindow(hwnd);
    platform::testing::PumpMessages(20);
    EXPECT_TRUE(ticks.empty());
    hwnd = nullptr;
}

}  // namespace
