// Program-wide services that go to the platform or the main window: switching off, the raise
// request, sound and free memory.
#include <gtest/gtest.h>

#include <vector>

#include <platform/power.h>
#include <platform/testing.h>
#include <platform/window.h>

#include "uikit/GetFreeMemoryPercent.h"
#include "uikit/PlaySoundFile.h"
#include "uikit/PowerOffComputer.h"
#include "uikit/RefreshMainWindow.h"
#include "uikit/ReportErrorCode.h"

TEST(UikitPowerOff, GoesOnlyThroughThePowerSwitch) {
    struct Case {
        platform::MachineResult switchResult;
        platform::BOOL expected;
    };
    const Case cases[] = {
        {platform::MachineResult::Done, platform::TRUE},
        {platform::MachineResult::Failed, platform::FALSE},
    };
    for (const Case& c : cases) {
        platform::RecordingPowerSwitch power;
        power.result = c.switchResult;
        // From here PowerOffComputer reaches this recording object instead of the machine's own
        // switch. The object is new in each round, so its call counts cover one case only.
        platform::SetPowerSwitch(&power);
        EXPECT_EQ(PowerOffComputer(), c.expected);
        // The switch is set back before the round ends, because the process would otherwise keep a
        // pointer to an object that no longer exists.
        platform::SetPowerSwitch(nullptr);
        // One enabled request and no disabled one is expected in both rows, so a failed attempt is
        // not repeated.
        EXPECT_EQ(power.enabledCalls, 1);
        EXPECT_EQ(power.disabledCalls, 0);
    }
}

TEST(UikitRefreshMainWindow, SendsTheRaiseAtOnceWhenAMainWindowIsRecorded) {
    std::vector<platform::LPARAM> raises;
    platform::HWND main = platform::CreatePopupWindow(
        platform::RECT{0, 0, 10, 10},
        [&](platform::HWND h, platform::UINT m, platform::WPARAM w, platform::LPARAM l) -> platform::LRESULT {
            // Only the raise request is recorded, and every message still goes on to the default
            // handling.
            if (m == WM_SCALE_RAISE) raises.push_back(l);
            return platform::DefWindowProc(h, m, w, l);
        });
    const char* text = "Title.bmp";
    g_hMainWindow = nullptr;
    RefreshMainWindow(text);
    EXPECT_TRUE(raises.empty());
    g_hMainWindow = main;
    RefreshMainWindow(text);  // sent: handled before the call returns
    ASSERT_EQ(raises.size(), 1u);
    // This compares addresses, not characters: the message carries the caller's own pointer, which
    // is why it matters that it is handled before the call returns.
    EXPECT_EQ(raises[0], reinterpret_cast<platform::LPARAM>(text));
    // The global is cleared before the window is destroyed, so it never names a dead window.
    g_hMainWindow = nullptr;
    platform::DestroyWindow(main);
    platform::testing::WaitIdle();
}

TEST(UikitPlaySoundFile, MissingFileFailsAndNoNameStops) {
    EXPECT_FALSE(PlaySoundFile("Internal\\Sounds\\missing.wav", platform::FALSE));
    EXPECT_FALSE(PlaySoundFile("Internal\\Sounds\\missing.wav", platform::TRUE));
    EXPECT_TRUE(PlaySoundFile(nullptr, platform::FALSE));
}

TEST(UikitFreeMemory, IsAPercentage) {
    const int free = GetFreeMemoryPercent();
    // The value depends on the machine and the moment, so only its range can be checked.
    EXPECT_GE(free, 0);
    EXPECT_LE(free, 100);
}
