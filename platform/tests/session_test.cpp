// SIGTERM delivered to the GUI thread as WM_QUERYENDSESSION / WM_ENDSESSION.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <vector>

#include "platform/app.h"
#include "platform/process.h"
#include "platform/window.h"

using namespace platform;

namespace {

constexpr UINT_PTR kFallbackTimer = 7;
constexpr int kFallbackCode = 99;  // the loop's code when no quit came from the session end

struct Seen {
    UINT msg;
    WPARAM wParam;
};

// A window that answers WM_QUERYENDSESSION with `agree`; once WM_ENDSESSION has arrived it
// ends the loop itself a little later, so a loop that the session end did not quit returns
// kFallbackCode instead of hanging.
HWND MakeWindow(std::vector<Seen>& seen, bool agree) {
    return CreatePopupWindow(RECT{0, 0, 100, 100}, [&seen, agree](HWND h, UINT msg, WPARAM w, LPARAM l) -> LRESULT {
        switch (msg) {
            case WM_QUERYENDSESSION:
                seen.push_back({msg, w});
                return agree ? TRUE : FALSE;
            case WM_ENDSESSION:
                seen.push_back({msg, w});
                SetTimer(h, kFallbackTimer, 300);
                return 0;
            case WM_TIMER:
                if (w == kFallbackTimer) {
                    KillTimer(h, kFallbackTimer);
                    PostQuitMessage(kFallbackCode);
                }
                return 0;
        }
        return DefWindowProc(h, msg, w, l);
    });
}

}  // namespace

TEST(EndSession, SigtermAsksTheWindowAndQuitsWhenItAgrees) {
    std::vector<Seen> seen;
    HWND h = MakeWindow(seen, true);
    ASSERT_NE(h, nullptr);
    ASSERT_TRUE(RegisterEndSessionWindow(h));
    ASSERT_EQ(kill(getpid(), SIGTERM), 0);
    EXPECT_EQ(RunMessageLoop(), 0);  // the quit of the session end, not the fallback
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].msg, static_cast<UINT>(WM_QUERYENDSESSION));
    EXPECT_EQ(seen[1].msg, static_cast<UINT>(WM_ENDSESSION));
    EXPECT_EQ(seen[1].wParam, static_cast<WPARAM>(TRUE));
    DestroyWindow(h);
}

TEST(EndSession, AWindowThatRefusesKeepsTheProgramRunning) {
    std::vector<Seen> seen;
    HWND h = MakeWindow(seen, false);
    ASSERT_TRUE(RegisterEndSessionWindow(h));
    ASSERT_EQ(kill(getpid(), SIGTERM), 0);
    EXPECT_EQ(RunMessageLoop(), kFallbackCode);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].msg, static_cast<UINT>(WM_ENDSESSION));
    EXPECT_EQ(seen[1].wParam, static_cast<WPARAM>(FALSE));
    DestroyWindow(h);
}

TEST(EndSession, WithoutALiveWindowSigtermEndsTheLoop) {
    std::vector<Seen> seen, guardSeen;
    HWND h = MakeWindow(seen, true);
    ASSERT_TRUE(RegisterEndSessionWindow(h));
    DestroyWindow(h);
    HWND guard = MakeWindow(guardSeen, true);  // not registered: only its fallback timer runs
    SetTimer(guard, kFallbackTimer, 2000);
    ASSERT_EQ(kill(getpid(), SIGTERM), 0);
    EXPECT_EQ(RunMessageLoop(), 0);
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(guardSeen.empty());
    DestroyWindow(guard);
}
