// The windows that stay on screen in every mode: the commodity window (weight, price, cost,
// tare, the product and the indicators), the status bar, and the control bar at the bottom.
#include "CZRScaleCoreScreens.h"

namespace screens {

namespace {
// One set for the three page group buttons, so they can't drift apart in look. The two disabled
// states share one picture.
const ButtonPictures kPageGroupPictures{"B16864U.bmp", "B16864D.bmp", "BN.bmp", "BN.bmp"};
// Shared by the back and print buttons of the self-service bar in BuildControlBar.
const ButtonPictures kSelfButtonPictures{"B22464U.bmp", "B22464D.bmp", "BN.bmp", "BN.bmp"};

// Two sets of buttons use the strip from y 168 to 232. The page group buttons, 216 wide and 224
// apart, reach from 280 to 944 and so cover the places of the clear and basket buttons at 824 and
// 896. The sets are alternatives and can't sensibly be shown together.
void BuildCommodityButtons(ScreenBuilder& b) {
    b.Button(btnClearProduct, {824, 168, 64, 64}, {"BRedCU.bmp", "BRedCD.bmp", "BN.bmp", "BN.bmp"});
    b.Button(btnBasketMode, {896, 168, 120, 64}, {"BP1U.bmp", "BP1D.bmp", "BP1N.bmp", "BP1N.bmp"}, true);
    // The up and down pictures are the same, so a press doesn't change how this button looks.
    b.Button(btnNamesMode, {8, 168, 184, 64}, {"B18464U.bmp", "B18464U.bmp", "BN.bmp", "BN.bmp"});
    b.Button(btnPageGroup1, {280, 168, 216, 64}, kPageGroupPictures, true);
    b.Button(btnPageGroup2, {504, 168, 216, 64}, kPageGroupPictures, true);
    b.Button(btnPageGroup3, {728, 168, 216, 64}, kPageGroupPictures, true);
    b.Button(btnPageGroupBack, {208, 168, 64, 64}, {"BSLU.bmp", "BSLD.bmp", "BN.bmp", "BN.bmp"});
    b.Button(btnPageGroupNext, {952, 168, 64, 64}, {"BSRU.bmp", "BSRD.bmp", "BN.bmp", "BN.bmp"});
}

// The indicators and the error pictures form two rows of three, 40 pixels apart from x 896. They
// are created with their off or inactive pictures, so a state that is already on has to be set
// after the build.
void BuildCommodityPictures(ScreenBuilder& b) {
    b.Picture(picZeroIndicator, {896, 72, 40, 40}, "OOff.bmp");
    b.Picture(picTareIndicator, {936, 72, 40, 40}, "TSOff.bmp");
    b.Picture(picAutoPrintIndicator, {976, 72, 40, 40}, "AUTOOff.bmp");
    b.Picture(picWeighingError, {896, 120, 40, 40}, "EWMN.bmp");
    b.Picture(picDatabaseError, {936, 120, 40, 40}, "EDBN.bmp");
    b.Picture(picPrinterError, {976, 120, 40, 40}, "EPRN.bmp");
    // This picture and the one below are 32 high and stacked, which fills the 64 pixels of the
    // button row beside them.
    b.Picture(picPieceGoods, {768, 168, 48, 32}, "PCCN.bmp");
    b.Picture(picProductFlag, {768, 200, 48, 32}, "PSCN.bmp");
    b.Picture(picProduct, {8, 120, 112, 112}, "");
}

// The large values lie under their captions and the smaller texts below those. The areas of price
// and cost overlap by 16 pixels (272 + 280 = 552 against 536) and those of cost and tare by 8, so
// widening one of them takes room from its neighbour.
void BuildCommodityTexts(ScreenBuilder& b) {
    b.Text(txtBasketModeCaption, kBoundCaption, fntArial24, Str(188), kCaption);
    b.Text(txtWeightCaption, {0, 8, 272, 24}, fntArial24, "", kOnPicture);
    b.Text(txtWeight, {0, 24, 272, 96}, fntNarrow80, "", kOnPicture);
    b.Text(txtPriceCaption, {272, 8, 280, 24}, fntArial24, Str(37), kOnPicture);
    b.Text(txtPrice, {272, 24, 280, 96}, fntNarrow80, "", kOnPicture, {.decimals = 2});
    b.Text(txtCostCaption, {536, 8, 360, 24}, fntArial24, Str(38), kOnPicture);
    b.Text(txtCost, {536, 24, 360, 96}, fntNarrow80, "", kOnPicture);
    b.Text(txtTareCaption, {888, 8, 136, 24}, fntArial24, Str(39), kOnPicture);
    b.Text(txtTare, {888, 28, 136, 48}, fntNarrow48, "", kOnPicture, {.decimals = 3});
    // This line crosses the strip that also holds the code and barcode with their captions, so it
    // takes their place instead of standing beside them.
    b.Text(txtSelfServiceLine, {8, 124, 1008, 36}, fntArial32, "", {kGrey, kGrey});
    b.Text(txtCodeCaption, {136, 120, 48, 40}, fntArial20, Str(25), kCaption, kRight);
    b.Text(txtCode, {192, 120, 96, 40}, fntArial24, "", kOnPicture, kLeft);
    b.Text(txtBarcodeCaption, {312, 120, 32, 40}, fntArial20, Str(40), kCaption, kRight);
    b.Text(txtBarcode, {352, 120, 240, 40}, fntArial24, "", kOnPicture, kLeft);
    b.Text(txtProductName, {128, 168, 632, 64}, fntArial32, "", kCaption);
    // The area is the common one for bound captions. BuildCommodityWindow ties this text and the
    // three page group texts to their buttons.
    b.Text(txtNamesModeCaption, kBoundCaption, fntArial20, "", kCaption);
    b.Text(txtPageGroup1, kBoundCaption, fntArial24, "", kCaption);
    b.Text(txtPageGroup2, kBoundCaption, fntArial24, "", kCaption);
    b.Text(txtPageGroup3, kBoundCaption, fntArial24, "", kCaption);
    // A second user of the code and barcode strip, from 128 to 888. It stops short of the error
    // pictures at 896, which stay visible beside it.
    b.Text(txtStatusLine, {128, 120, 760, 40}, fntArial24, "", kWhiteOnBlack);
}
}  // namespace

// The captions are made in BuildCommodityTexts and their buttons in BuildCommodityButtons, so the
// Bind calls can only come after both. The three helpers rely on InWindow having been called here.
void BuildCommodityWindow(ScreenBuilder& b) {
    b.InWindow(wndCommodity);
    BuildCommodityButtons(b);
    BuildCommodityPictures(b);
    BuildCommodityTexts(b);
    b.Bind(btnNamesMode, txtNamesModeCaption);
    b.Bind(btnPageGroup1, txtPageGroup1);
    b.Bind(btnPageGroup2, txtPageGroup2);
    b.Bind(btnPageGroup3, txtPageGroup3);
    b.Bind(btnBasketMode, txtBasketModeCaption);
}

// Everything is 16 high. The right-hand text gets the full width and is aligned right, so it grows
// to the left with its length; a long one can run into the time, which ends at 352.
void BuildStatusBar(ScreenBuilder& b) {
    b.InWindow(wndStatusBar);
    b.Text(txtTick, {0, 0, 16, 16}, fntArial16, "", kOnPicture);
    b.Text(txtOperatorNumber, {24, 0, 24, 16}, fntArial16, "", kGreyOnPicture, kRight);
    b.Text(txtOperatorName, {48, 0, 160, 16}, fntArial16, "", kGreyOnPicture, kLeft);
    b.Text(txtDate, {216, 0, 72, 16}, fntArial16, "", kGreyOnPicture);
    b.Text(txtTime, {296, 0, 56, 16}, fntArial16, "", kGreyOnPicture);
    b.Text(txtStatusRight, {0, 0, 1024, 16}, fntArial16, "", kGreyOnPicture, kRight);
}

// The six mode buttons are toggles, 72 wide and edge to edge from 0 to 432. The tare, zero and
// print buttons from 480 on are plain push buttons.
void BuildControlBar(ScreenBuilder& b) {
    b.InWindow(wndControl);
    b.Button(btnModeSystem, {0, 0, 72, 80}, {"BSU.bmp", "BSD.bmp", "BN.bmp", "BN.bmp"}, true);
    b.Button(btnModeHotKeys, {72, 0, 72, 80}, {"BHotKeysU.bmp", "BHotKeysD.bmp", "BN.bmp", "BN.bmp"}, true);
    b.Button(btnModeDbView, {144, 0, 72, 80}, {"BNavigationU.bmp", "BNavigationD.bmp", "BN.bmp", "BN.bmp"}, true);
    b.Button(btnModeSearch, {216, 0, 72, 80}, {"BManualU.bmp", "BManualD.bmp", "BN.bmp", "BN.bmp"}, true);
    b.Button(btnModeCard, {288, 0, 72, 80}, {"BCQU.bmp", "BCQD.bmp", "BN.bmp", "BN.bmp"}, true);
    b.Button(btnModeBasket, {360, 0, 72, 80}, {"BChartU.bmp", "BChartD.bmp", "BN.bmp", "BN.bmp"}, true);
    b.Button(btnTare, {480, 8, 64, 64}, {"BTSU.bmp", "BTSD.bmp", "BTSN.bmp", "BTSN.bmp"});
    b.Button(btnZero, {552, 8, 64, 64}, {"BZSU.bmp", "BZSD.bmp", "BZSN.bmp", "BZSN.bmp"});
    b.Button(btnPrint, {744, 8, 128, 64}, {"BP1U.bmp", "BP1D.bmp", "BP1N.bmp", "BP1N.bmp"});
    b.Button(btnFeed, {880, 8, 64, 64}, {"BP2U.bmp", "BP2D.bmp", "BP2N.bmp", "BP2N.bmp"});
    b.Button(btnPrintCopy, {952, 8, 64, 64}, {"BP3U.bmp", "BP3D.bmp", "BP3N.bmp", "BP3N.bmp"});
    // The two self-service buttons span 8 to 464 and so lie over the mode buttons. They end before
    // btnTare at 480, which leaves the tare and zero buttons usable with either set.
    b.Button(btnSelfBack, {8, 8, 224, 64}, kSelfButtonPictures);
    b.Button(btnSelfPrint, {240, 8, 224, 64}, kSelfButtonPictures);
    b.Text(txtPrintCaption, kBoundCaption, fntArial24, Str(177), kCaption);
    b.Text(txtSelfBackCaption, kBoundCaption, fntArial24, Str(158), kCaption);
    b.Text(txtSelfPrintCaption, kBoundCaption, fntArial24, Str(159), kCaption);
    b.Bind(btnSelfBack, txtSelfBackCaption);
    b.Bind(btnSelfPrint, txtSelfPrintCaption);
    // Print takes its caption by binding like the self-service pair; the tare, zero, feed and copy
    // buttons show only their pictures.
    b.Bind(btnPrint, txtPrintCaption);
}

}  // namespace screens
