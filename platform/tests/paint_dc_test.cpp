// The device context on offscreen bitmaps: exclusive right and bottom edges, pens, lines
// without their end point, copies with raster operations, mirroring and smoothing, rows.
#include <gtest/gtest.h>

#include "platform/paint.h"

using namespace platform;

namespace {

// Draws on small in-memory bitmaps through a CDC and reads single pixels back with GetPixel, so
// the drawing rules are checked to the exact pixel. Each test builds its own bitmaps and contexts,
// and only the colour constants are shared. A bitmap made without a colour is expected to start
// white, so a white pixel there usually means that nothing was drawn on it. Pixels are read while
// the context is still alive, so drawing has to reach the bitmap at once, without a flush or the
// end of the CDC.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// The rectangle {2, 3, 12, 9} must paint columns 2 to 11 and rows 3 to 8. A wider pen grows
// inwards: with width 3 on {0, 0, 20, 20} the outline takes pixels 0 to 2 and the brush starts at
// 3.
TEST(PlatformPaintDc, RectangleCoversLeftTopToRightBottomExclusive) {
    const struct {
        int penWidth;
        RECT r;
    } cases[] = {{0, {2, 3, 12, 9}}, {1, {2, 3, 12, 9}}, {3, {0, 0, 20, 20}}};
    for (auto c : cases) {
        CBitmap bmp(30, 30);
        CDC dc(bmp);
        dc.SelectObject(CPen(PS_SOLID, c.penWidth, kRed));
        dc.SelectObject(CBrush(kBlue));
        dc.Rectangle(c.r);
        // A pen of width 0 still draws an outline one pixel wide, so the expected inset is never
        // below 1.
        const int w = c.penWidth < 1 ? 1 : c.penWidth;
        SCOPED_TRACE(c.penWidth);
        EXPECT_EQ(bmp.GetPixel(c.r.left, c.r.top), kRed);
        EXPECT_EQ(bmp.GetPixel(c.r.right - 1, c.r.bottom - 1), kRed);
        EXPECT_EQ(bmp.GetPixel(c.r.right, c.r.bottom - 1), kWhite);
        EXPECT_EQ(bmp.GetPixel(c.r.right - 1, c.r.bottom), kWhite);
        EXPECT_EQ(bmp.GetPixel(c.r.left + w - 1, c.r.top + w - 1), kRed);
        EXPECT_EQ(bmp.GetPixel(c.r.left + w, c.r.top + w), kBlue) << "interior with the brush";
    }
}

TEST(PlatformPaintDc, NullBrushAndNullPen) {
    CBitmap bmp(10, 10);
    CDC dc(bmp);
    dc.SelectObject(CBrush::Null());
    dc.SelectObject(CPen(PS_SOLID, 1, kBlack));
    dc.Rectangle(0, 0, 10, 10);
    EXPECT_EQ(bmp.GetPixel(5, 5), kWhite);
    EXPECT_EQ(bmp.GetPixel(9, 5), kBlack);
    dc.SelectObject(CPen::Null());
    dc.SelectObject(CBrush(kRed));
    // The interior is still white here because the first rectangle had no brush, so red at 2, 2
    // can only come from this fill.
    dc.Rectangle(2, 2, 8, 8);
    EXPECT_EQ(bmp.GetPixel(2, 2), kRed);
    EXPECT_EQ(bmp.GetPixel(8, 8), kWhite);
}

TEST(PlatformPaintDc, FillAndFrameAreExact) {
    CBitmap bmp(20, 20);
    CDC dc(bmp);
    dc.FillSolidRect({5, 5, 15, 15}, kBlue);
    // The frame lies inside the same rectangle, on its outermost pixels 5 and 14, so it has to be
    // drawn after the fill, which would otherwise cover it.
    dc.FrameRect({5, 5, 15, 15}, CBrush(kRed));
    EXPECT_EQ(bmp.GetPixel(5, 5), kRed);
    EXPECT_EQ(bmp.GetPixel(14, 14), kRed);
    EXPECT_EQ(bmp.GetPixel(6, 6), kBlue);
    EXPECT_EQ(bmp.GetPixel(15, 15), kWhite);
    EXPECT_EQ(bmp.GetPixel(4, 4), kWhite);
}

// The start point is painted and the end point is not, so direction matters: 2 to 12 paints 2 to
// 11, while 12 to 2 paints 12 down to 3.
TEST(PlatformPaintDc, LineToLeavesOutTheEndPointInEveryDirection) {
    const struct {
        POINT from, to, lastDrawn, end;
    } cases[] = {
        {{2, 5}, {12, 5}, {11, 5}, {12, 5}},
        {{12, 5}, {2, 5}, {3, 5}, {2, 5}},
        {{5, 2}, {5, 12}, {5, 11}, {5, 12}},
        {{5, 12}, {5, 2}, {5, 3}, {5, 2}},
    };
    for (auto c : cases) {
        CBitmap bmp(20, 20);
        CDC dc(bmp);
        dc.SelectObject(CPen(PS_SOLID, 0, kBlack));
        dc.MoveTo(c.from.x, c.from.y);
        dc.LineTo(c.to.x, c.to.y);
        EXPECT_EQ(bmp.GetPixel(c.from.x, c.from.y), kBlack);
        EXPECT_EQ(bmp.GetPixel(c.lastDrawn.x, c.lastDrawn.y), kBlack);
        EXPECT_EQ(bmp.GetPixel(c.end.x, c.end.y), kWhite);
        // Probes the neighbour across the line: one row down for a horizontal line, one column
        // right for a vertical one.
        EXPECT_EQ(bmp.GetPixel(c.from.x + (c.from.y == c.to.y ? 0 : 1), c.from.y + (c.from.y == c.to.y ? 1 : 0)),
                  kWhite)
            << "width 0 draws one pixel";
    }
}

TEST(PlatformPaintDc, ThickLineIsCentredOnItsPath) {
    CBitmap bmp(20, 20);
    CDC dc(bmp);
    // Width 3 on row 10 covers rows 9 to 11, one on each side of the path.
    dc.SelectObject(CPen(PS_SOLID, 3, kBlack));
    dc.MoveTo(0, 10);
    dc.LineTo(20, 10);
    EXPECT_EQ(bmp.GetPixel(5, 9), kBlack);
    EXPECT_EQ(bmp.GetPixel(5, 11), kBlack);
    EXPECT_EQ(bmp.GetPixel(5, 12), kWhite);
    EXPECT_EQ(bmp.GetPixel(5, 8), kWhite);
}

TEST(PlatformPaintDc, BitBltCopiesAndCombines) {
    CBitmap src(4, 4, kBlack);
    src.SetPixel(1, 1, kWhite);
    CBitmap dst(8, 8, RGB(0, 255, 255));
    CDC dc(dst);
    // Source pixel 1, 1 lands at 2 + 1 = 3 on both axes.
    dc.BitBlt(2, 2, 4, 4, src, 0, 0, SRCCOPY);
    EXPECT_EQ(dst.GetPixel(3, 3), kWhite);
    EXPECT_EQ(dst.GetPixel(2, 2), kBlack);
    EXPECT_EQ(dst.GetPixel(6, 6), RGB(0, 255, 255));
    CBitmap mask(8, 8, RGB(255, 0, 255));
    // Works on the result of the copy above: the white pixel at 3, 3 takes the mask colour
    // unchanged, since white keeps every bit in an AND.
    dc.BitBlt(0, 0, 8, 8, mask, 0, 0, SRCAND);
    EXPECT_EQ(dst.GetPixel(7, 7), RGB(0, 0, 255)) << "cyan AND magenta";
    EXPECT_EQ(dst.GetPixel(3, 3), RGB(255, 0, 255));
}

TEST(PlatformPaintDc, StretchWithNegativeExtentMirrors) {
    CBitmap src(4, 1, kBlack);
    src.SetPixel(0, 0, kRed);
    CBitmap dst(4, 1);
    CDC dc(dst);
    // A negative width runs leftwards from the starting column, which is itself painted: source
    // column 0 goes to 3 and source column 3 to 0.
    dc.StretchBlt(3, 0, -4, 1, src, 0, 0, 4, 1);
    EXPECT_EQ(dst.GetPixel(3, 0), kRed);
    EXPECT_EQ(dst.GetPixel(0, 0), kBlack);
    CBitmap both(4, 2);
    CDC dc2(both);
    CBitmap src2(4, 2, kBlack);
    src2.SetPixel(0, 0, kRed);
    dc2.StretchBlt(3, 1, -4, -2, src2, 0, 0, 4, 2);  // turned by 180 degrees
    EXPECT_EQ(both.GetPixel(3, 1), kRed);
}

TEST(PlatformPaintDc, HalftoneStretchSmoothsOthersTakeNearestPixels) {
    CBitmap src(2, 1, kBlack);
    src.SetPixel(1, 0, kWhite);
    for (int mode : {COLORONCOLOR, HALFTONE}) {
        CBitmap dst(16, 1);
        CDC dc(dst);
        dc.SetStretchBltMode(mode);
        dc.StretchBlt(0, 0, 16, 1, src, 0, 0, 2, 1);
        bool grey = false;
        for (int x = 0; x < 16; ++x) {
            COLORREF c = dst.GetPixel(x, 0);
            // Any colour other than the two source colours proves that pixels were blended.
            grey |= c != kBlack && c != kWhite;
        }
        EXPECT_EQ(grey, mode == HALFTONE) << mode;
    }
}

TEST(PlatformPaintDc, RowsHoldPixelsAsArgbWordsAndClipLimitsDrawing) {
    CBitmap bmp(3, 2);
    bmp.SetPixel(2, 1, RGB(0x11, 0x22, 0x33));
    // The word holds red above green above blue, the reverse of a COLORREF, where the same colour
    // is 0x332211. The top byte is masked off because the test sets no rule for it after SetPixel.
    EXPECT_EQ(bmp.Row(1)[2] & 0x00FFFFFFu, 0x112233u);
    bmp.Row(0)[0] = 0xFF445566u;
    EXPECT_EQ(bmp.GetPixel(0, 0), RGB(0x44, 0x55, 0x66));
    // Rows run from 0 to 1 here; a row past the end gives null, and a pixel outside gives
    // CLR_INVALID.
    EXPECT_EQ(bmp.Row(2), nullptr);
    EXPECT_EQ(bmp.GetPixel(3, 0), CLR_INVALID);
    CDC dc(bmp);
    dc.IntersectClipRect({0, 0, 1, 1});
    dc.FillSolidRect({0, 0, 3, 2}, kRed);
    EXPECT_EQ(bmp.GetPixel(0, 0), kRed);
    EXPECT_EQ(bmp.GetPixel(1, 1), kWhite);
    CBitmap copy = bmp;
    copy.SetPixel(0, 0, kBlue);
    EXPECT_EQ(bmp.GetPixel(0, 0), kRed) << "copies do not share pixels";
}

// A rectangle is visible when a part of it lies in the clip on the bitmap, and held when all
// of what lies on the bitmap does.
TEST(PlatformPaintDc, RectVisibleAndClipHoldsFollowTheClipOnTheBitmap) {
    // The clip is {10, 10, 20, 20} on a 30 by 30 bitmap. {20, 10, 25, 20} only touches its
    // exclusive right edge, so it is not visible. {15, 15, 40, 40} is first cut to the bitmap, 15
    // to 30, which still passes 20, so it is not held. {40, 40, 50, 50} has nothing on the bitmap,
    // so it is held though invisible.
    const struct {
        RECT rect;
        bool visible, held;
    } cases[] = {
        {{0, 0, 5, 5}, false, false},    {{5, 5, 15, 15}, true, false},  {{12, 12, 18, 18}, true, true},
        {{10, 10, 20, 20}, true, true},  {{20, 10, 25, 20}, false, false}, {{15, 15, 40, 40}, true, false},
        {{40, 40, 50, 50}, false, true},
    };
    CBitmap bmp(30, 30);
    {
        CDC dc(bmp);
        dc.IntersectClipRect({10, 10, 20, 20});
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.rect.left << "," << c.rect.top << "," << c.rect.right << ","
                                            << c.rect.bottom);
            EXPECT_EQ(dc.RectVisible(c.rect), c.visible);
            EXPECT_EQ(dc.ClipHolds(c.rect), c.held);
        }
    }
    // The clip belongs to the context, not the bitmap, so a new CDC on the same bitmap starts
    // without the earlier one.
    CDC whole(bmp);  // no clip: all of the bitmap
    EXPECT_TRUE(whole.RectVisible({25, 25, 40, 40}));
    EXPECT_TRUE(whole.ClipHolds({25, 25, 40, 40}));
    EXPECT_FALSE(whole.RectVisible({30, 0, 40, 10}));
}

}  // namespace
