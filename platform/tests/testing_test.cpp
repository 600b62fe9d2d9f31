// Test support: grabs of windows with their children and of the screen in z-order, PNG
// files of them, and waiting for an idle queue.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/paint.h"
#include "platform/picture.h"
#include "platform/testing.h"
#include "platform/window.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Makes a window procedure that paints the whole client area in one colour, so a single pixel of a
// grab tells which window is on top there. The colour is captured by value because the procedure
// outlives this call.
WNDPROC Filler(COLORREF colour) {
    return [colour](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (m != WM_PAINT) return DefWindowProc(h, m, w, l);
        CPaintDC dc(h);
        RECT r;
        GetClientRect(h, &r);
        dc->FillSolidRect(r, colour);
        return 0;
    };
}

TEST(PlatformTesting, ScreenGrabComposesWindowsInZOrder) {
    HWND back = CreatePopupWindow({0, 0, 300, 300}, Filler(RGB(255, 0, 0)), WS_VISIBLE);
    HWND front = CreatePopupWindow({200, 200, 400, 400}, Filler(RGB(0, 0, 255)), WS_VISIBLE);
    HWND child = CreateChildWindow(front, {0, 0, 50, 50}, Filler(RGB(0, 255, 0)));
    // The windows must have handled their paint messages before the grab.
    ASSERT_TRUE(platform::testing::WaitIdle());
    CBitmap screen = platform::testing::GrabScreen();
    EXPECT_EQ(screen.Width(), 1024);
    EXPECT_EQ(screen.Height(), 768);
    EXPECT_EQ(screen.GetPixel(10, 10), RGB(255, 0, 0));
    // The child's rectangle is relative to its parent at 200, 200, so screen point 210, 210 is
    // point 10, 10 of the child.
    EXPECT_EQ(screen.GetPixel(210, 210), RGB(0, 255, 0)) << "the child of the front window";
    EXPECT_EQ(screen.GetPixel(290, 290), RGB(0, 0, 255)) << "front over back";
    EXPECT_EQ(screen.GetPixel(500, 500), RGB(0, 0, 0));
    BringWindowToTop(back);
    // A grab is a snapshot, so the new order shows only in a new one. Point 290, 290 lies in both
    // windows.
    screen = platform::testing::GrabScreen();
    EXPECT_EQ(screen.GetPixel(290, 290), RGB(255, 0, 0));
    // Counted from the window's own corner, and back, now on top, does not show in it.
    CBitmap win = platform::testing::GrabWindow(front);
    EXPECT_EQ(win.Width(), 200);
    EXPECT_EQ(win.GetPixel(10, 10), RGB(0, 255, 0));

    // The process id keeps parallel runs from sharing a file.
    const fs::path png = fs::temp_directory_path() / ("platform_grab_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(platform::testing::GrabWindowPng(front, png.string()));
    CPicture pic;
    ASSERT_TRUE(pic.Load(png.string()));
    EXPECT_EQ(pic.Bitmap().GetPixel(100, 100), RGB(0, 0, 255));
    fs::remove(png);
    (void)child;
    DestroyWindow(back);
    DestroyWindow(front);
}

TEST(PlatformTesting, WaitIdleFollowsChainsOfPostedMessages) {
    int handled = 0;
    HWND h = CreatePopupWindow({0, 0, 10, 10}, [&](HWND hw, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        // Each message posts the next until the 50th, so the queue never holds more than one of
        // them; a wait that stopped after the first would leave handled below 50.
        if (m == WM_USER && ++handled < 50) PostMessage(hw, WM_USER);
        return DefWindowProc(hw, m, w, l);
    });
    PostMessage(h, WM_USER);
    EXPECT_TRUE(platform::testing::WaitIdle());
    EXPECT_EQ(handled, 50);
    DestroyWindow(h);
}

}  // namespace
