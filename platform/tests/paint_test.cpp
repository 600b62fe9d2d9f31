// Painting of windows: WM_PAINT through the queue clipped to the update region, the retained
// back buffer, erasing, immediate updates, and hidden windows.
#include <gtest/gtest.h>

#include <vector>

#include "platform/paint.h"
#include "platform/testing.h"
#include "platform/window.h"

using namespace platform;

namespace {

// Checks which pixels a WM_PAINT reaches and when it runs, by reading colours back from a grabbed
// window. The fixture's window proc takes the next colour of this table for each paint, so a pixel
// names the last paint whose clip covered it: kColours[0] for the first, kColours[1] for the
// second. Tests invalidate, drain the queue with WaitIdle or force a paint, then compare the
// counts and rectangles the proc recorded. The oracle test at the end has its own window, whose
// paint depends on a variable, and compares what is shown with a full repaint.
constexpr COLORREF kColours[] = {RGB(255, 0, 0), RGB(0, 128, 0), RGB(0, 0, 255), RGB(200, 200, 0)};

// A window whose every WM_PAINT fills the whole client with the next colour: what changes
// on screen is exactly what the clip let through.
class PlatformPaintTest : public ::testing::Test {
protected:
    // Leaves the first paint waiting in the queue, so a test starts with paints at 0 and calls
    // WaitIdle when it needs a painted window.
    void SetUp() override { hwnd = MakeWindow(WS_VISIBLE); }
    HWND MakeWindow(DWORD style) {
        return CreatePopupWindow({0, 0, 100, 80}, [this](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
            if (m == WM_ERASEBKGND) ++erases;
            if (m != WM_PAINT) return DefWindowProc(h, m, w, l);
            CPaintDC dc(h);
            // rcPaint is the bounding box of the update region, so it can cover pixels that the
            // clip keeps out.
            rects.push_back(dc.ps().rcPaint);
            RECT all;
            GetClientRect(h, &all);
            // The count goes up after the colour is picked; a fifth paint would wrap round to
            // kColours[0].
            dc->FillSolidRect(all, kColours[paints++ % 4]);
            return 0;
        }, style);
    }
    void TearDown() override {
        // The window proc captures this, so the window goes and the queue is drained while the
        // fixture still exists.
        DestroyWindow(hwnd);
        platform::testing::WaitIdle();
    }
    COLORREF At(int x, int y) { return platform::testing::GrabWindow(hwnd).GetPixel(x, y); }
    // After the first paint: the areas invalidated without erasing, then dispatched.
    void PaintAfterInvalidating(std::initializer_list<RECT> areas) {
        // Without this drain the areas would merge into the first whole-window update, and no
        // kColours[0] pixels would be left to compare with.
        platform::testing::WaitIdle();
        for (const RECT& r : areas) InvalidateRect(hwnd, &r, FALSE);
        platform::testing::WaitIdle();
    }

    HWND hwnd = nullptr;
    int paints = 0;
    int erases = 0;
    std::vector<RECT> rects;
};

TEST_F(PlatformPaintTest, ShowingPaintsTheWholeWindowOnceThroughTheQueue) {
    EXPECT_EQ(paints, 0) << "WM_PAINT is queued, not sent";
    platform::testing::WaitIdle();
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(erases, 1);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].right, 100);
    EXPECT_EQ(rects[0].bottom, 80);
    // The last pixel of the 100 by 80 client, which shows that the fill reached the far corner.
    EXPECT_EQ(At(99, 79), kColours[0]);
}

TEST_F(PlatformPaintTest, ClipIsTheUpdateRegionAndUntouchedPixelsPersist) {
    PaintAfterInvalidating({{10, 10, 20, 20}, {50, 40, 60, 50}});
    EXPECT_EQ(paints, 2) << "two invalidations, one paint";
    EXPECT_EQ(erases, 1) << "no erase was asked for";
    const struct {
        int x, y;
        COLORREF expected;
    } probes[] = {
        {10, 10, kColours[1]}, {19, 19, kColours[1]}, {20, 20, kColours[0]},  // right/bottom exclusive
        {55, 45, kColours[1]}, {35, 30, kColours[0]},  // inside the bounding box, outside the region
        {0, 0, kColours[0]},   {99, 79, kColours[0]},
    };
    for (auto p : probes) EXPECT_EQ(At(p.x, p.y), p.expected) << p.x << "," << p.y;
    ASSERT_EQ(rects.size(), 2u);
    // The box takes its left edge from the first area and its bottom from the second: {10, 10, 60,
    // 50}.
    EXPECT_EQ(rects[1].left, 10);
    EXPECT_EQ(rects[1].bottom, 50);
}

TEST_F(PlatformPaintTest, EraseIsAskedForByTheInvalidation) {
    platform::testing::WaitIdle();
    RECT r{0, 0, 5, 5};
    InvalidateRect(hwnd, &r, TRUE);
    platform::testing::WaitIdle();
    // One erase came from showing the window, the second from the TRUE above.
    EXPECT_EQ(erases, 2);
    // No WaitIdle follows, so the counts below can only come from work done inside this call.
    RedrawWindow(hwnd, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    EXPECT_EQ(erases, 3);
    EXPECT_EQ(paints, 3) << "RDW_UPDATENOW paints before returning";
}

TEST_F(PlatformPaintTest, UpdateWindowPaintsNowOnlyWhenSomethingIsInvalid) {
    platform::testing::WaitIdle();
    UpdateWindow(hwnd);
    EXPECT_EQ(paints, 1) << "nothing invalid";
    InvalidateRect(hwnd, nullptr, FALSE);
    UpdateWindow(hwnd);
    EXPECT_EQ(paints, 2);
    // Lets a paint queued by the invalidation come up after UpdateWindow has already used up the
    // region.
    platform::testing::WaitIdle();
    EXPECT_EQ(paints, 2) << "the queued paint found nothing left to do";
    RECT u;
    EXPECT_FALSE(GetUpdateRect(hwnd, &u));
}

TEST_F(PlatformPaintTest, HiddenWindowKeepsItsRegionUntilShown) {
    // The fixture's window is replaced before its first paint is dispatched, so paints is still 0
    // and counts for the new hidden window alone.
    DestroyWindow(hwnd);
    hwnd = MakeWindow(0);
    InvalidateRect(hwnd, nullptr, FALSE);
    platform::testing::WaitIdle();
    EXPECT_EQ(paints, 0);
    ShowWindow(hwnd, SW_SHOW);
    platform::testing::WaitIdle();
    EXPECT_EQ(paints, 1);
}

TEST_F(PlatformPaintTest, ClientDcDrawsOutsidePaintAndTheDrawingStays) {
    platform::testing::WaitIdle();
    {
        auto dc = GetClientDC(hwnd);
        ASSERT_TRUE(dc);
        dc->FillSolidRect({30, 30, 40, 40}, RGB(1, 2, 3));
    }
    // The second paint fills the whole client but is clipped to this corner, so the square at 30
    // to 40 must keep the colour drawn through the client DC.
    RECT other{0, 0, 10, 10};
    InvalidateRect(hwnd, &other, FALSE);
    platform::testing::WaitIdle();
    EXPECT_EQ(At(35, 35), RGB(1, 2, 3));
    EXPECT_EQ(At(5, 5), kColours[1]);
}

TEST_F(PlatformPaintTest, ChildrenArePaintedOverTheirParent) {
    platform::testing::WaitIdle();
    // The rectangle is in the parent's client coordinates, while the child's paint uses its own:
    // parent point (70, 10) is child point (10, 10), and (50, 10) lies left of the child.
    HWND child = CreateChildWindow(hwnd, {60, 0, 100, 20}, [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (m != WM_PAINT) return DefWindowProc(h, m, w, l);
        CPaintDC dc(h);
        dc->FillSolidRect({0, 0, 40, 20}, RGB(9, 9, 9));
        return 0;
    });
    platform::testing::WaitIdle();
    EXPECT_EQ(At(70, 10), RGB(9, 9, 9));
    EXPECT_EQ(At(50, 10), kColours[0]);
    DestroyWindow(child);
}

}  // namespace

TEST_F(PlatformPaintTest, AnAreaOverlappingTheDueRegionIsAddedWhole) {
    // The areas share only the square from 15 to 20. (12, 12) lies in the first alone and (27, 27)
    // in the second alone, so both must be covered by the same second paint.
    PaintAfterInvalidating({{10, 10, 20, 20}, {15, 15, 30, 30}});
    EXPECT_EQ(At(12, 12), kColours[1]);
    EXPECT_EQ(At(27, 27), kColours[1]) << "the part outside the due region was dropped";
}

// The oracle: a window that paints the colour of its state, which changes with and without
// an invalidation; the check itself leaves the buffer and the update state alone.
TEST(PlatformRepaintOracle, FindsWhatAPaintLeftOutAndDisturbsNothing) {
    // The window proc holds state and paints by reference, so the window is destroyed before this
    // scope ends.
    COLORREF state = RGB(10, 20, 30);
    int paints = 0;
    HWND h = CreatePopupWindow({0, 0, 60, 40}, [&](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        if (m != WM_PAINT) return DefWindowProc(w, m, wp, lp);
        CPaintDC dc(w);
        ++paints;
        dc->FillSolidRect({5, 5, 25, 15}, state);
        return 0;
    }, WS_VISIBLE);
    platform::testing::WaitIdle();
    // The baseline: with the state unchanged, a fresh repaint must match the buffer pixel for
    // pixel.
    EXPECT_EQ(platform::testing::CheckRepaint(h).pixels, 0);
    EXPECT_EQ(platform::testing::CheckPresentation(h).pixels, 0);

    state = RGB(200, 0, 0);  // changed without asking for a paint
    // CheckRepaint runs the proc too and so raises paints; later counts are taken relative to this
    // value.
    const int before = paints;
    platform::testing::RepaintCheck c = platform::testing::CheckRepaint(h);
    // Every pixel of the filled rectangle differs, 25 - 5 across by 15 - 5 down, and none outside
    // it.
    EXPECT_EQ(c.pixels, 20 * 10);
    EXPECT_EQ(c.box.left, 5);
    EXPECT_EQ(c.box.top, 5);
    EXPECT_EQ(c.box.right, 25);
    EXPECT_EQ(c.box.bottom, 15);
    EXPECT_EQ(c.shown.GetPixel(10, 10), RGB(10, 20, 30));
    EXPECT_EQ(c.repainted.GetPixel(10, 10), RGB(200, 0, 0));
    EXPECT_EQ(paints, before + 1) << "one full repaint, into a buffer of its own";
    RECT u;
    EXPECT_FALSE(GetUpdateRect(h, &u)) << "the check left no update region";
    platform::testing::WaitIdle();
    EXPECT_EQ(paints, before + 1) << "and queued no paint";
    EXPECT_EQ(platform::testing::GrabWindow(h).GetPixel(10, 10), RGB(10, 20, 30)) << "the buffer is untouched";

    RECT area{5, 5, 25, 15};
    // A real paint of the stale area brings the buffer up to the new state, so the difference
    // falls back to 0.
    InvalidateRect(h, &area, FALSE);
    platform::testing::WaitIdle();
    EXPECT_EQ(platform::testing::CheckRepaint(h).pixels, 0);
    DestroyWindow(h);
    platform::testing::WaitIdle();
}
