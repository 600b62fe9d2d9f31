// The keyboard binding against the keyboard stand-in (libKlavrin.so, loaded by its Windows
// name): started on the first port that answers, key presses from the library's own thread
// reaching the main window as WM_SCALE_KEYBOARD, and stopped and unregistered when released.
#include "DevicesTestSupport.h"

#include "KlavrinSim.h"

#include <devices/CZRDriver.h>
#include <devices/KeyboardCallback.h>

#include <platform/testing.h>
#include <uikit/ReportErrorCode.h>

#include <gtest/gtest.h>

#include <thread>

using namespace platform;
using namespace standins::keyboard;

namespace {

class DevicesKeyboardTest : public devices_test::TDriverTest {
protected:
    // The keyboard's simulated state belongs to the library and not to the fixture, so it is reset
    // on both sides of a test.
    void SetUp() override { ResetKeyboard(); }
    void TearDown() override {
        // The driver member is destroyed only after TearDown; releasing it here takes the binding
        // down before the state is reset.
        driver.Release();
        ResetKeyboard();
    }
    int ConnectKeyboard() { return Connect(DRIVER_KEYBOARD); }
};

TEST_F(DevicesKeyboardTest, TheLibraryIsStartedOnTheFirstPortThatAnswers) {
    for (int port : {0, 1, 2, 3}) {
        // A fresh state in each pass keeps the previous port's start from satisfying the checks.
        ResetKeyboard();
        SetKeyboardPort(port);
        EXPECT_EQ(ConnectKeyboard(), 0);
        const KeyboardInfo info = GetKeyboardInfo();
        // CZRKeyboard::Start leaves its loop at the first positive answer, so the later ports are
        // not started.
        EXPECT_EQ(info.started, 1) << "port " << port;
        EXPECT_EQ(info.startedPort, port);
        EXPECT_EQ(info.callbackSet, 1);
        // The next pass has to begin without a binding.
        driver.Release();
    }
}

TEST_F(DevicesKeyboardTest, KeyPressesReachTheMainWindowInTheirOrder) {
    ASSERT_EQ(ConnectKeyboard(), 0);
    const std::vector<WPARAM> keys{kKeyZero, kKeyTare, kKeyFeed, kKeyPrint};
    for (WPARAM key : keys) ASSERT_TRUE(PressKey(static_cast<int>(key)));
    // Two waits are needed: this one for the library's thread to call back and so post the
    // messages, the next for the main window to dispatch them.
    ASSERT_TRUE(WaitKeysDelivered());
    ASSERT_TRUE(main.WaitFor(WM_SCALE_KEYBOARD, keys.size()));
    // Comparing the whole vector checks the order as well as the count.
    EXPECT_EQ(main.Received(WM_SCALE_KEYBOARD), keys);
}

TEST_F(DevicesKeyboardTest, TheCallbackOnAnotherThreadOnlyPosts) {
    std::thread library([] { KeyboardCallback(kKeyPrint); });
    // After the join the message has been posted, so the empty list below cannot be a matter of
    // timing.
    library.join();
    EXPECT_TRUE(main.Received(WM_SCALE_KEYBOARD).empty());  // not handled on that thread
    // WaitFor pumps the queue on this thread, and only then is the message recorded.
    ASSERT_TRUE(main.WaitFor(WM_SCALE_KEYBOARD, 1));
    EXPECT_EQ(main.Received(WM_SCALE_KEYBOARD), std::vector<WPARAM>{kKeyPrint});
}

TEST_F(DevicesKeyboardTest, WithoutAMainWindowTheCallbackDoesNothing) {
    // The handle is put back after the call so that the rest of the fixture finds its window
    // again.
    HWND recorded = g_hMainWindow;
    g_hMainWindow = nullptr;
    KeyboardCallback(kKeyZero);
    g_hMainWindow = recorded;
    // A message posted by mistake would get time to arrive before the check.
    platform::testing::WaitIdle(500);
    EXPECT_TRUE(main.Received(WM_SCALE_KEYBOARD).empty());
}

TEST_F(DevicesKeyboardTest, AKeyboardThatAnswersNowhereIsDroppedSilently) {
    // No port from 0 to 3 matches -1, so the loop in CZRKeyboard::Start runs to its end without a
    // positive answer.
    SetKeyboardPort(-1);
    // A missing keyboard is not an error for the caller: Connect still returns 0, and no code is
    // posted.
    EXPECT_EQ(ConnectKeyboard(), 0);
    const KeyboardInfo info = GetKeyboardInfo();
    EXPECT_EQ(info.started, 0);
    EXPECT_EQ(info.callbackSet, 0);  // the dropped binding took its callback back
    EXPECT_TRUE(ReportedCodes().empty());
}

TEST_F(DevicesKeyboardTest, ReleaseStopsTheLibraryAndTakesTheCallbackBack) {
    ASSERT_EQ(ConnectKeyboard(), 0);
    driver.Release();
    const KeyboardInfo info = GetKeyboardInfo();
    EXPECT_EQ(info.started, 0);
    EXPECT_EQ(info.callbackSet, 0);
    EXPECT_FALSE(PressKey(kKeyTare));
}

}  // namespace
