// The message queue: order across threads, sent messages, nested modal loops, the
// pre-translate hook inside them, dead targets and quitting.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/app.h"
#include "platform/paint.h"
#include "platform/testing.h"
#include "platform/window.h"

using namespace platform;

namespace {

// Exercises the message queue from the thread that runs the test, which acts as the GUI thread.
// Windows made by the fixture pass what they receive first to the test's `extra` handler and then
// into `seen`, whose order the tests compare. Posted messages wait until WaitIdle, PumpUntil or a
// message loop dispatches them, and handlers start nested modal loops by calling RunModalLoop from
// within a dispatch. TearDown detaches the test's handlers before it destroys the windows.
constexpr UINT WM_A = WM_USER + 1;
constexpr UINT WM_B = WM_USER + 2;
constexpr UINT WM_NEST = WM_USER + 3;

struct Seen {
    HWND hwnd;
    UINT msg;
    WPARAM wp;
    LPARAM lp;
};

// A popup that records the user messages it gets; extra handles what a test needs.
class PlatformMessageTest : public ::testing::Test {
protected:
    // A non-zero result from `extra` ends the handling there, so that message is not recorded;
    // zero lets it go on to `seen` and DefWindowProc. The window procedure holds `this`, so the
    // windows must not outlive the fixture.
    HWND MakeWindow(RECT r = RECT{0, 0, 100, 100}) {
        HWND h = CreatePopupWindow(r, [this](HWND hw, UINT m, WPARAM w, LPARAM l) -> LRESULT {
            if (extra)
                if (LRESULT res = extra(hw, m, w, l)) return res;
            // Other system messages, such as painting, are left out; otherwise the exact
            // comparisons of `seen` would depend on them.
            if (m >= WM_USER || m == WM_TIMER || m == WM_LBUTTONDOWN) seen.push_back({hw, m, w, l});
            return DefWindowProc(hw, m, w, l);
        }, WS_VISIBLE);
        windows.push_back(h);
        return h;
    }
    void TearDown() override {
        // The hook can also refer to locals of the finished test body, so it has to go before
        // destroying windows or pumping can call it.
        SetPreTranslateHook(nullptr);
        extra = nullptr;  // it refers to the test body's locals
        // Includes handles a test has already destroyed, so DestroyWindow has to tolerate a dead
        // one.
        for (HWND h : windows) DestroyWindow(h);
        platform::testing::WaitIdle();
    }
    std::vector<UINT> Messages() const {
        std::vector<UINT> out;
        for (const Seen& s : seen) out.push_back(s.msg);
        return out;
    }

    std::vector<Seen> seen;
    std::vector<HWND> windows;
    std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)> extra;
};

// wParam carries the thread number and lParam that thread's running count. How the threads
// interleave is left open; within one thread the counts must arrive without a gap, repeat or swap.
TEST_F(PlatformMessageTest, PostsFromManyThreadsArriveInEachThreadsOrder) {
    HWND h = MakeWindow();
    constexpr int kThreads = 4, kEach = 500;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([h, t] {
            for (int i = 0; i < kEach; ++i) ASSERT_TRUE(PostMessage(h, WM_A, static_cast<WPARAM>(t), i));
        });
    // Joined before anything is pumped, so all 2000 posts must fit in the queue without waiting
    // for the GUI thread.
    for (auto& th : threads) th.join();
    ASSERT_TRUE(platform::testing::WaitIdle());
    ASSERT_EQ(seen.size(), static_cast<std::size_t>(kThreads * kEach));
    // Starts at -1 so that the first message expected from a thread is 0.
    std::vector<LPARAM> last(kThreads, -1);
    for (const Seen& s : seen) {
        EXPECT_EQ(s.lp, last[s.wp] + 1) << "thread " << s.wp;
        last[s.wp] = s.lp;
    }
}

TEST_F(PlatformMessageTest, PostToNullOrDeadWindowFails) {
    HWND h = MakeWindow();
    EXPECT_FALSE(PostMessage(nullptr, WM_A));
    ASSERT_TRUE(PostMessage(h, WM_A));
    DestroyWindow(h);
    EXPECT_FALSE(IsWindow(h));
    EXPECT_FALSE(PostMessage(h, WM_B));
    platform::testing::WaitIdle();
    EXPECT_TRUE(seen.empty()) << "a message queued before the window died must be dropped";
}

// A send from another thread blocks until the GUI thread has run the handler and returned its
// result, here 21 * 2 = 42.
TEST_F(PlatformMessageTest, SendFromAnotherThreadRunsOnTheGuiThread) {
    HWND h = MakeWindow();
    std::thread::id ranOn;
    extra = [&](HWND, UINT m, WPARAM w, LPARAM) -> LRESULT {
        if (m != WM_B) return 0;
        ranOn = std::this_thread::get_id();
        return static_cast<LRESULT>(w * 2);
    };
    std::atomic<LRESULT> result{0};
    std::thread t([&] { result = SendMessage(h, WM_B, 21, 0); });
    // Pumping must come before join: joining first would leave both threads waiting for each
    // other. The non-zero result doubles as the sign that the send has finished.
    ASSERT_TRUE(platform::testing::PumpUntil([&] { return result.load() != 0; }));
    t.join();
    EXPECT_EQ(result.load(), 42);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_EQ(SendMessage(h, WM_B, 5, 0), 10) << "direct on the GUI thread";
}

// The queue starts as NEST, 1, 2. Handling NEST adds 100 and enters the modal loop, which delivers
// 1, 2 and 100; handling 100 adds 3 and 200, and 200 ends the loop. NEST itself returns 1 and so
// is not recorded.
TEST_F(PlatformMessageTest, NestedModalLoopKeepsDispatchingInOrder) {
    HWND outer = MakeWindow();
    HWND dialog = MakeWindow();
    int modalResult = 0;
    extra = [&](HWND hw, UINT m, WPARAM, LPARAM l) -> LRESULT {
        if (hw == outer && m == WM_NEST) {
            // Messages posted before the loop and from inside it arrive in order.
            PostMessage(dialog, WM_B, 0, 100);
            modalResult = RunModalLoop(dialog);
            return 1;
        }
        if (hw == dialog && m == WM_B && l == 100) {
            PostMessage(outer, WM_A, 0, 3);
            PostMessage(dialog, WM_B, 0, 200);
        }
        if (hw == dialog && m == WM_B && l == 200) EndModalLoop(dialog, 77);
        return 0;
    };
    PostMessage(outer, WM_NEST);
    PostMessage(outer, WM_A, 0, 1);
    PostMessage(outer, WM_A, 0, 2);
    ASSERT_TRUE(platform::testing::WaitIdle());
    EXPECT_EQ(modalResult, 77);
    std::vector<LPARAM> order;
    for (const Seen& s : seen) order.push_back(s.lp);
    EXPECT_EQ(order, (std::vector<LPARAM>{1, 2, 100, 3, 200}));
}

// a's handler opens a loop, and b's handler opens a second one inside it after asking a's to end.
// RunModalLoop(a) cannot return while b's call is still on the stack above it, so "b=2" is noted
// before "a=1", and a's result 1 has to be kept until then.
TEST_F(PlatformMessageTest, EndingAnOuterLoopWaitsForTheInnerOne) {
    HWND a = MakeWindow();
    HWND b = MakeWindow();
    std::vector<std::string> events;
    extra = [&](HWND hw, UINT m, WPARAM, LPARAM) -> LRESULT {
        if (m != WM_NEST) return 0;
        if (hw == a) {
            PostMessage(b, WM_NEST);
            events.push_back("a=" + std::to_string(RunModalLoop(a)));
        } else {
            EndModalLoop(a, 1);  // outer first: takes effect once b's loop has ended
            PostMessage(b, WM_A);
            events.push_back("b=" + std::to_string(RunModalLoop(b)));
        }
        return 1;
    };
    // Wraps the handler above to add b's closing step. The capture copies the old function before
    // the assignment replaces it, so the inner call does not come back to this lambda.
    extra = [inner = extra, &b](HWND hw, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (hw == b && m == WM_A) {
            EndModalLoop(b, 2);
            return 1;
        }
        return inner(hw, m, w, l);
    };
    PostMessage(a, WM_NEST);
    ASSERT_TRUE(platform::testing::WaitIdle());
    EXPECT_EQ(events, (std::vector<std::string>{"b=2", "a=1"}));
}

TEST_F(PlatformMessageTest, PreTranslateSeesEveryQueuedKindInsideModalLoopAndCanSwallow) {
    HWND main = MakeWindow(RECT{0, 0, 200, 200});
    HWND dialog = MakeWindow(RECT{300, 0, 400, 100});
    std::vector<UINT> hooked;
    // Returning true swallows the message, so WM_B is noted in `hooked` but must be absent from
    // `seen`.
    SetPreTranslateHook([&](MSG& m) {
        if (m.hwnd == dialog) hooked.push_back(m.message);
        return m.message == WM_B;  // swallowed
    });
    int result = 0;
    extra = [&](HWND hw, UINT m, WPARAM, LPARAM) -> LRESULT {
        if (hw == main && m == WM_NEST) {
            // The timer both supplies one of the expected kinds and ends the loop, so the paint,
            // click and posted messages have to pass the hook before it fires.
            SetTimer(dialog, 5, 10);
            InvalidateRect(dialog, nullptr, FALSE);
            platform::testing::Click(dialog, 10, 10);
            PostMessage(dialog, WM_B);
            PostMessage(dialog, WM_A);
            result = RunModalLoop(dialog);
            return 1;
        }
        if (hw == dialog && m == WM_TIMER) {
            KillTimer(dialog, 5);
            EndModalLoop(dialog, 9);
        }
        return 0;
    };
    // Clears away what creating the windows queued, so that `hooked` holds what came through
    // during the modal loop.
    platform::testing::WaitIdle();
    hooked.clear();
    PostMessage(main, WM_NEST);
    ASSERT_TRUE(platform::testing::PumpUntil([&] { return result == 9; }));
    for (UINT kind : {UINT(WM_PAINT), UINT(WM_LBUTTONDOWN), UINT(WM_LBUTTONUP), UINT(WM_A), UINT(WM_B),
                      UINT(WM_TIMER)})
        EXPECT_NE(std::find(hooked.begin(), hooked.end(), kind), hooked.end()) << "kind 0x" << std::hex << kind;
    for (const Seen& s : seen) EXPECT_NE(s.msg, WM_B) << "a swallowed message must not reach the window";
}

// The message is posted before the loop starts, so the dialog is destroyed from inside its own
// loop. The loop must then return -1 by itself, since nobody calls EndModalLoop.
TEST_F(PlatformMessageTest, DestroyingTheWindowEndsItsModalLoop) {
    HWND main = MakeWindow();
    HWND dialog = MakeWindow();
    int result = 0;
    extra = [&](HWND hw, UINT m, WPARAM, LPARAM) -> LRESULT {
        if (hw == main && m == WM_NEST) {
            PostMessage(dialog, WM_A);
            result = RunModalLoop(dialog);
            return 1;
        }
        if (hw == dialog && m == WM_A) DestroyWindow(dialog);
        return 0;
    };
    PostMessage(main, WM_NEST);
    ASSERT_TRUE(platform::testing::WaitIdle());
    EXPECT_EQ(result, -1);
}

// The quit is requested before the modal loop starts. That loop must give up with -1 yet leave the
// quit in force, so that the main loop around it also ends and returns the code 3.
TEST_F(PlatformMessageTest, QuitEndsModalLoopsAndTheMainLoopWithItsCode) {
    HWND main = MakeWindow();
    int modal = 0;
    extra = [&](HWND hw, UINT m, WPARAM, LPARAM) -> LRESULT {
        if (hw == main && m == WM_NEST) {
            PostQuitMessage(3);
            modal = RunModalLoop(main);
            return 1;
        }
        return 0;
    };
    PostMessage(main, WM_NEST);
    EXPECT_EQ(RunMessageLoop(), 3);
    EXPECT_EQ(modal, -1);
}

// One post to HWND_BROADCAST must become exactly one message per window. 0x411 lies above WM_USER
// (0x400), so the fixture records it.
TEST_F(PlatformMessageTest, BroadcastReachesEveryTopLevelWindow) {
    HWND a = MakeWindow();
    HWND b = MakeWindow();
    ASSERT_TRUE(PostMessage(HWND_BROADCAST, 0x411, 0, 1));
    platform::testing::WaitIdle();
    int toA = 0, toB = 0;
    for (const Seen& s : seen) {
        if (s.msg != 0x411) continue;
        toA += s.hwnd == a;
        toB += s.hwnd == b;
    }
    EXPECT_EQ(toA, 1);
    EXPECT_EQ(toB, 1);
}

}  // namespace
