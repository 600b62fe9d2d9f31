// The customer window and the idle slideshow. Both lie right of the main screen: on a second
// monitor (800 x 600) they are visible there and their objects take the scaled geometry and
// the smaller fonts; with one monitor the customer window exists off-screen at 1024 x 768.
#include "CZRScaleCoreScreens.h"

namespace screens {

namespace {
constexpr int kPriceShiftLeft = 16;
constexpr int kValueWiden = 32;

// The price and cost take more room on the small screen than the scale alone gives them.
Area Widened(const ScreenBuilder& b, Area area, int shiftLeft) {
    Area scaled = b.Scaled(area);
    if (!b.SecondMonitor()) return scaled;
    return {scaled.x - shiftLeft, scaled.y, scaled.w + kValueWiden, scaled.h};
}

// The indicator pictures move with the scale but keep their sizes.
Area Moved(const ScreenBuilder& b, Area area) {
    Area scaled = b.Scaled(area);
    return {scaled.x, scaled.y, area.w, area.h};
}

void BuildBuyerValues(ScreenBuilder& b) {
    b.Text(txtBuyerWeight, b.Scaled({0, 40, 272, 96}), b.FontFor(fntNarrow80, fntNarrow72), "", kOnPicture);
    b.Text(txtBuyerPrice, Widened(b, {272, 40, 280, 96}, kPriceShiftLeft), b.FontFor(fntNarrow80, fntNarrow72), "",
           kOnPicture, {.decimals = 2});
    b.Text(txtBuyerCost, Widened(b, {536, 40, 360, 96}, 0), b.FontFor(fntNarrow80, fntNarrow72), "", kOnPicture);
    b.Text(txtBuyerProductName, b.Scaled({320, 160, 688, 96}), b.FontFor(fntNarrow44, fntArial36), "", kOnPicture,
           kLeft);
    b.Text(txtBuyerTare, b.Scaled({888, 44, 136, 48}), b.FontFor(fntNarrow48, fntNarrow40), "", kOnPicture,
           {.decimals = 3});
}
}  // namespace

void BuildBuyerWindow(ScreenBuilder& b) {
    b.InWindow(wndBuyer);
    const int small = b.FontFor(fntArial16, fntArial12);
    const int caption = b.FontFor(fntArial24, fntArial20);
    b.Picture(picBuyerProduct, b.Scaled({16, 160, 288, 288}), "");
    b.Text(txtBuyerDate, b.Scaled({192, 0, 72, 16}), small, "", kGreyOnPicture);
    b.Text(txtBuyerTime, b.Scaled({272, 0, 72, 16}), small, "", kGreyOnPicture);
    b.Text(txtBuyerStatusRight, b.Scaled({0, 0, 1024, 16}), small, "", kGreyOnPicture, kRight);
    b.Text(txtBuyerWeightCaption, b.Scaled({0, 24, 272, 24}), caption, "", kOnPicture);
    b.Text(txtBuyerPriceCaption, b.Scaled({272, 24, 280, 24}), caption, Str(37), kOnPicture);
    b.Text(txtBuyerCostCaption, b.Scaled({536, 24, 360, 24}), caption, Str(38), kOnPicture);
    b.Text(txtBuyerTareCaption, b.Scaled({888, 24, 136, 24}), caption, Str(39), kOnPicture);
    BuildBuyerValues(b);
    b.Text(txtBuyerText, b.Scaled({24, 472, 272, 272}), b.FontFor(fntArial20, fntArial16), "", kOnPicture,
           {.alignV = 1});
    b.Viewer(vwrBuyer, b.Scaled({328, 280, 672, 464}), b.FontFor(fntArial28, fntArial24), kWhiteOnBlack, 0, 1);
    b.Picture(picBuyerZero, Moved(b, {896, 88, 40, 40}), "OOn.bmp");
    b.Picture(picBuyerTare, Moved(b, {960, 88, 40, 40}), "TSOn.bmp");
    b.Picture(picBuyerThird, Moved(b, {976, 88, 0, 50}), "");
    b.Subtype(picBuyerProduct, 1);
}

// The slideshow video plays once; the window is hidden after everything is built.
void BuildSlideshowWindow(ScreenBuilder& b) {
    b.InWindow(wndSlideshow);
    b.Video(vidSlideshow, b.SecondMonitor() ? Area{0, 0, 800, 600} : Area{0, 0, 1024, 640}, false);
}

}  // namespace screens
