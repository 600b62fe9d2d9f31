// The product windows: the self-service product information, the product card (mode 4) and
// the card's four right-hand panels (description, product type, numeric entry, tare choice).
#include "CZRScaleCoreScreens.h"

namespace screens {

namespace {
// Two columns of right-aligned headings, each ending 8 pixels before its values: 16 + 112 = 128
// against values at 136, and 312 + 152 = 464 against values at 472. The rows are 40 apart, except
// that the group row starts at 280 instead of 272.
void BuildCardHeadings(ScreenBuilder& b) {
    b.Text(txtCardTitle, {16, 0, 616, 24}, fntArial20, Str(63), kCaption);
    b.Text(txtCardHeadPlu, {16, 32, 112, 32}, fntArial20, Str(756), kCaption, kRight);
    b.Text(txtCardHeadBarcode, {16, 72, 112, 32}, fntArial20, Str(5), kCaption, kRight);
    b.Text(txtCardHeadType, {16, 112, 112, 32}, fntArial20, Str(41), kCaption, kRight);
    b.Text(txtCardHeadPrice, {16, 152, 112, 32}, fntArial20, Str(27), kCaption, kRight);
    b.Text(txtCardHeadTare, {16, 192, 112, 32}, fntArial20, Str(67), kCaption, kRight);
    b.Text(txtCardHeadBlocked, {16, 232, 112, 32}, fntArial20, Str(83), kCaption, kRight);
    b.Text(txtCardHeadGroup, {16, 280, 112, 32}, fntArial20, Str(70), kCaption, kRight);
    b.Text(txtCardHeadShelfLife, {312, 32, 152, 32}, fntArial20, Str(64), kCaption, kRight);
    b.Text(txtCardHeadSaleBy, {312, 72, 152, 32}, fntArial20, Str(65), kCaption, kRight);
    b.Text(txtCardHeadCertificate, {312, 112, 152, 32}, fntArial20, Str(66), kCaption, kRight);
    b.Text(txtCardHeadHotKey, {312, 152, 152, 32}, fntArial20, Str(43), kCaption, kRight);
    b.Text(txtCardHeadLabel, {312, 192, 152, 32}, fntArial20, Str(62), kCaption, kRight);
    b.Text(txtCardHeadDescription, {312, 232, 152, 32}, fntArial20, Str(50), kCaption, kRight);
}

// Each value repeats the y and height of its heading in BuildCardHeadings, so a row has to be
// moved in both methods. The values end at 296 in the left column and at 632 in the right one.
void BuildCardValues(ScreenBuilder& b) {
    b.Text(txtCardPlu, {136, 32, 160, 32}, fntArial24, "", kBlackOnWhite, kLeft);
    b.Text(txtCardBarcode, {136, 72, 160, 32}, fntArial24, "", kBlackOnWhite, kLeft);
    b.Text(txtCardType, {136, 112, 160, 32}, fntArial24, "", kBlackOnWhite, kLeft);
    // Price and tare spell out their look because they need a number of decimals together with the
    // alignment.
    b.Text(txtCardPrice, {136, 152, 160, 32}, fntArial24, "", kBlackOnWhite, {.decimals = 2, .alignH = 1});
    b.Text(txtCardTare, {136, 192, 160, 32}, fntArial24, "", kBlackOnWhite, {.decimals = 3, .alignH = 1});
    // The quantity lies in the same row as the tare and shares its area. Its 124 pixels, a gap of
    // 4 and the 32 of picCardUnitWeight add up to the 160 of the tare, so the tare and the
    // quantity with its picture are alternatives for one place.
    b.Text(txtCardQuantity, {136, 192, 124, 32}, fntArial24, "", kBlackOnWhite, kLeft);
    b.Text(txtCardBlocked, {136, 232, 160, 32}, fntArial24, "", kWhiteOnBlack, kLeft);
    // The four group lines are 32 high and 32 apart, so they form one block from 280 to 408
    // without gaps. At 496 wide they run under both columns, to 632.
    b.Text(txtCardGroup1, {136, 280, 496, 32}, fntArial24, "", kWhiteOnBlack, kLeft);
    b.Text(txtCardGroup2, {136, 312, 496, 32}, fntArial24, "", kWhiteOnBlack, kLeft);
    b.Text(txtCardGroup3, {136, 344, 496, 32}, fntArial24, "", kWhiteOnBlack, kLeft);
    b.Text(txtCardGroup4, {136, 376, 496, 32}, fntArial24, "", kWhiteOnBlack, kLeft);
    b.Text(txtCardShelfLife, {472, 32, 160, 32}, fntArial24, "", kWhiteOnBlack, kLeft);
    b.Text(txtCardSaleBy, {472, 72, 160, 32}, fntArial24, "", kWhiteOnBlack, kLeft);
    b.Text(txtCardCertificate, {472, 112, 160, 32}, fntArial24, "", kWhiteOnBlack, kLeft);
    b.Text(txtCardHotKey, {472, 152, 160, 32}, fntArial24, "", kWhiteOnBlack, kLeft);
    b.Text(txtCardLabel, {472, 192, 160, 32}, fntArial24, "", kWhiteOnBlack, kLeft);
    // The description has no value text in this window. The button stands in the value column
    // beside its heading, and the text itself belongs to the description panel.
    b.Button(btnCardEditDescription, {472, 232, 160, 32}, {"BSHU.bmp", "BSHD.bmp", "BN.bmp", "BN.bmp"});
    b.Picture(picCardUnitWeight, {264, 192, 32, 32}, "IBQ3.bmp");
}

// The fixed text takes the upper part of the panel, down to 176, and the viewer the lower part,
// from 192 to 416. The two buttons stand at 328, right of the viewer, which ends at 312.
void BuildCardDescriptionPanel(ScreenBuilder& b) {
    b.InWindow(wndCardDescription);
    b.Text(txtCardDescriptionTitle, {8, 0, 360, 24}, fntArial20, Str(176), kCaption);
    b.Text(txtCardDescription, {16, 32, 352, 144}, fntArial16, "", kOnPicture, {.alignV = 1});
    b.Viewer(vwrCardDescription, {16, 192, 296, 224}, fntArial20, kCaption, 0, 1);
    b.Button(btnCardDescriptionUp, {328, 264, 40, 40}, {"GOLButtonUU.bmp", "GOLButtonUD.bmp", "BSN.bmp", "BSN.bmp"});
    b.Button(btnCardDescriptionDown, {328, 312, 40, 40}, {"GOLButtonDU.bmp", "GOLButtonDD.bmp", "BSN.bmp", "BSN.bmp"});
}

// AddRow needs the list to exist and appends, so the order of the two calls is the order of the
// rows. Swapping them changes which row number stands for which type.
void BuildCardTypePanel(ScreenBuilder& b) {
    b.InWindow(wndCardType);
    b.Text(txtCardTypeTitle, {8, 0, 360, 24}, fntArial20, Str(68), kCaption);
    b.List(lstCardType, {104, 32, 168, 112}, fntArial24, kBlackOnWhite);
    b.AddRow(lstCardType, Str(22));
    b.AddRow(lstCardType, Str(23));
}

// The entry, the keypad and the two buttons share the left edge 176. Clear (64) and enter (128)
// touch and together are as wide as the entry, 192, so the widths have to change together.
void BuildCardEditPanel(ScreenBuilder& b) {
    b.InWindow(wndCardEdit);
    b.Text(txtCardEditTitle, {8, 0, 360, 24}, fntArial20, Str(47), kCaption);
    b.Text(txtCardEditField, {16, 32, 152, 40}, fntArial20, Str(25), {kWhite, kGrey}, kRight);
    b.Text(txtCardEditEntry, {176, 32, 192, 40}, fntArial24, "", kEntry);
    b.Keypad(kpdCardEdit, 176, 88);
    b.Button(btnCardEditClear, {176, 352, 64, 64}, {"BCLU.bmp", "BCLD.bmp", "BN.bmp", "BN.bmp"});
    b.Button(btnCardEditEnter, {240, 352, 128, 64}, {"GOLKB18060U.bmp", "GOLKB18060D.bmp", "BN.bmp", "BN.bmp"});
    // The area is the common one for captions that belong to a button; the Bind call below ties
    // this text to btnCardEditEnter.
    b.Text(txtCardEditEnterCaption, kBoundCaption, fntArial24, Str(30), kCaption);
    // The keypad is tied to the entry, not to the field name beside it, so typed characters go to
    // txtCardEditEntry.
    b.Bind(kpdCardEdit, txtCardEditEntry);
    b.Bind(btnCardEditEnter, txtCardEditEnterCaption);
}

// Four rows of name, value and toggle button, 72 apart: 64 high with a gap of 8. Row 1 is the top
// one at y 32 although it is created last in each group, so position follows the number in the
// index and not the order of creation.
void BuildCardTarePanel(ScreenBuilder& b) {
    b.InWindow(wndCardTare);
    b.Text(txtCardTareTitle, {8, 0, 360, 24}, fntArial20, Str(48), kCaption);
    b.Text(txtCardTareName2, {8, 104, 208, 64}, fntArial20, "", kWhiteOnBlack);
    b.Text(txtCardTareName3, {8, 176, 208, 64}, fntArial20, "", kWhiteOnBlack);
    b.Text(txtCardTareName4, {8, 248, 208, 64}, fntArial20, "", kWhiteOnBlack);
    // Only the first row has a fixed name, and it has its own colours; the names of rows 2 to 4
    // are filled in later.
    b.Text(txtCardTareName1, {8, 32, 208, 64}, fntArial20, Str(49), kBlackOnWhite);
    b.Text(txtCardTareValue2, {224, 104, 72, 64}, fntArial24, "", kWhiteOnBlack, {.decimals = 3});
    b.Text(txtCardTareValue3, {224, 176, 72, 64}, fntArial24, "", kWhiteOnBlack, {.decimals = 3});
    b.Text(txtCardTareValue4, {224, 248, 72, 64}, fntArial24, "", kWhiteOnBlack, {.decimals = 3});
    b.Text(txtCardTareValue1, {224, 32, 72, 64}, fntArial24, "", kWhiteOnBlack, {.decimals = 3});
    b.Button(btnCardTare2, {304, 104, 64, 64}, {"BSEU.bmp", "BSED.bmp", "BSEN.bmp", "BSEN.bmp"}, true);
    b.Button(btnCardTare3, {304, 176, 64, 64}, {"BSEU.bmp", "BSED.bmp", "BSEN.bmp", "BSEN.bmp"}, true);
    b.Button(btnCardTare4, {304, 248, 64, 64}, {"BSEU.bmp", "BSED.bmp", "BSEN.bmp", "BSEN.bmp"}, true);
    // Each of the four is a toggle of its own. Nothing in this panel links them, so pressing one
    // does not release another by way of a binding.
    b.Button(btnCardTare1, {304, 32, 64, 64}, {"BSEU.bmp", "BSED.bmp", "BSEN.bmp", "BSEN.bmp"}, true);
}
}  // namespace

// The product picture fills the left side up to 304, where the headings start; the values follow
// at 472. The name lies above them across the full width, and the free text below the values from
// y 288.
void BuildInfoSelfWindow(ScreenBuilder& b) {
    b.InWindow(wndInfoSelf);
    b.Picture(picInfoSelf, {16, 128, 288, 288}, "");
    b.Text(txtInfoSelfHeadPrice, {304, 128, 160, 32}, fntArial20, Str(27), kCaption, kRight);
    b.Text(txtInfoSelfHeadPlu, {304, 168, 160, 32}, fntArial20, Str(756), kCaption, kRight);
    b.Text(txtInfoSelfHeadShelfLife, {304, 208, 160, 32}, fntArial20, Str(64), kCaption, kRight);
    b.Text(txtInfoSelfHeadSaleBy, {304, 248, 160, 32}, fntArial20, Str(65), kCaption, kRight);
    b.Text(txtInfoSelfPrice, {472, 128, 160, 32}, fntArial24, "", kOnPicture, kLeft);
    b.Text(txtInfoSelfPlu, {472, 168, 160, 32}, fntArial24, "", kOnPicture, kLeft);
    b.Text(txtInfoSelfShelfLife, {472, 208, 160, 32}, fntArial24, "", kOnPicture, kLeft);
    b.Text(txtInfoSelfSaleBy, {472, 248, 160, 32}, fntArial24, "", kOnPicture, kLeft);
    b.Text(txtInfoSelfName, {16, 8, 616, 112}, fntArial36, "", kCaption);
    b.Text(txtInfoSelfText, {312, 288, 320, 128}, fntArial24, "", kOnPicture);
    // This picture spans 112 to 592 and 136 to 376, across the product picture, headings and
    // values created before it, so it is meant to be seen in place of them. Its caption is bound
    // to it as to a button.
    b.Picture(picStickLabel, {112, 136, 480, 240}, "PM.bmp");
    b.Text(txtStickLabel, kBoundCaption, fntArial36, Str(172), kOnPicture);
    b.Subtype(picInfoSelf, 1);
    b.Bind(picStickLabel, txtStickLabel);
}

// The headings and values go into the window named by InWindow, so that call has to stay first.
// The enabled looks are set last because BuildCardValues creates the three texts they refer to.
void BuildCardWindow(ScreenBuilder& b) {
    b.InWindow(wndCard);
    BuildCardHeadings(b);
    BuildCardValues(b);
    // The plu and barcode start with the disabled look, the quantity with the enabled one.
    b.EnabledLook(txtCardPlu, false);
    b.EnabledLook(txtCardBarcode, false);
    b.EnabledLook(txtCardQuantity, true);
}

// The four right-hand panels of the card, in creation order.
void BuildCardPanels(ScreenBuilder& b) {
    // Each panel selects its own window, so none depends on wndCard being the current one. After
    // the last call the builder is left in wndCardTare, and whatever is built next must name its
    // window first.
    BuildCardDescriptionPanel(b);
    BuildCardTypePanel(b);
    BuildCardEditPanel(b);
    BuildCardTarePanel(b);
}

}  // namespace screens
