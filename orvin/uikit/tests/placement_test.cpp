// Window placement on the 1024 x 768 screen and the rectangle helpers.
#include <gtest/gtest.h>

#include <platform/testing.h>
#include <platform/window.h>

#include "uikit/CenterWindow.h"
#include "uikit/ScreenRectToClient.h"
#include "uikit/SetRectValues.h"

namespace {
// The window starts at (5, 7), a corner that none of the placement cases expects, so a placing
// call that did nothing would be noticed.
platform::HWND MakeHiddenWindow(int width, int height) {
    return platform::CreatePopupWindow(platform::RECT{5, 7, 5 + width, 7 + height},
                                       [](platform::HWND h, platform::UINT m, platform::WPARAM w, platform::LPARAM l) {
                                           return platform::DefWindowProc(h, m, w, l);
                                       });
}
}  // namespace

TEST(UikitPlacement, CentredAndLowKeepTheSizeAndShowTheWindow) {
    struct Case {
        int width, height;
        void (*place)(platform::HWND);
        int x, y;
    };
    // For 600 x 400 the centre gives x = (1024 - 600) / 2 = 212 and y = (768 - 400) / 2 = 184,
    // while low gives y = 768 - 400 - 8 = 360. For 601 x 401 the halves of 423 and 367 are cut to
    // 211 and 183. A window larger than the screen gets negative corners and is not moved back
    // inside: (1024 - 1100) / 2 = -38.
    const Case cases[] = {
        {600, 400, CenterWindow, 212, 184},
        {600, 400, CenterWindowLow, 212, 360},
        {1024, 768, CenterWindow, 0, 0},
        {1024, 768, CenterWindowLow, 0, -8},
        {601, 401, CenterWindow, 211, 183},  // integer halves
        {1100, 800, CenterWindow, -38, -16},
    };
    for (const Case& c : cases) {
        platform::HWND h = MakeHiddenWindow(c.width, c.height);
        c.place(h);
        platform::RECT r{};
        platform::GetWindowRect(h, &r);
        EXPECT_EQ(r.left, c.x) << c.width << "x" << c.height;
        EXPECT_EQ(r.top, c.y) << c.width << "x" << c.height;
        EXPECT_EQ(r.right - r.left, c.width);
        EXPECT_EQ(r.bottom - r.top, c.height);
        EXPECT_TRUE(platform::IsWindowVisible(h));
        platform::DestroyWindow(h);
    }
    platform::testing::WaitIdle();
}

TEST(UikitPlacement, PlacementZeroCentresAnyOtherValuePlacesLow) {
    // The values 2 and -1 show that only zero is special: neither the sign nor the exact value 1
    // decides.
    for (int placement : {0, 1, 2, -1}) {
        platform::HWND h = MakeHiddenWindow(600, 400);
        PlaceWindow(h, placement);
        platform::RECT r{};
        platform::GetWindowRect(h, &r);
        EXPECT_EQ(r.top, placement == 0 ? 184 : 360) << placement;
        platform::DestroyWindow(h);
    }
}

TEST(UikitPlacement, ScreenRectToClientConvertsBothCornersAndIgnoresNulls) {
    platform::HWND h = MakeHiddenWindow(300, 200);  // client origin at screen (5, 7)
    platform::RECT r{};
    EXPECT_EQ(SetRectValues(&r, 105, 57, 205, 107), &r);
    // The client origin is subtracted from both corners: (105, 57) becomes (100, 50) and (205,
    // 107) becomes (200, 100), so the size stays 100 x 50.
    ScreenRectToClient(h, &r);
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.top, 50);
    EXPECT_EQ(r.right, 200);
    EXPECT_EQ(r.bottom, 100);

    platform::RECT untouched{1, 2, 3, 4};
    ScreenRectToClient(nullptr, &untouched);
    EXPECT_EQ(untouched.left, 1);
    EXPECT_EQ(untouched.bottom, 4);
    // With no rectangle there is no result to compare; the call only has to return.
    ScreenRectToClient(h, nullptr);
    EXPECT_EQ(SetRectValues(nullptr, 1, 2, 3, 4), nullptr);
    platform::DestroyWindow(h);
    platform::testing::WaitIdle();
}
