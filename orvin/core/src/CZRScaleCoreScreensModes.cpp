// The windows of the mode area that show product lists: the database view (mode 1), the hot
// keys (mode 0), the search (mode 2) and the basket (mode 3).
#include "CZRScaleCoreScreens.h"

namespace screens {

namespace {
// 18 tiles in 6 columns make 3 rows. The index ranges for the tiles must hold at least this many
// entries.
constexpr int kHotKeyTiles = 18;
constexpr int kHotKeyColumns = 6;
// A tile of 128 pixels plus a gap of 8, used both across and down.
constexpr int kHotKeyPitch = 136;

// Each tile: the product picture, then its number, code and name texts over it.
void BuildHotKeyTile(ScreenBuilder& b, int tile) {
    // The remainder gives the column and the quotient the row. Tile 7 is column 1, row 1, at x 80
    // + 136 = 216 and y 16 + 136 = 152. The last tile, 17, is at 760, 288 and ends at 888, left of
    // the page buttons at 952.
    const int x = 80 + kHotKeyPitch * (tile % kHotKeyColumns);
    const int y = 16 + kHotKeyPitch * (tile / kHotKeyColumns);
    // Adding the tile number to the first index works only while the 18 picture indices are
    // consecutive. The same holds for the number, code and name indices below, and they must be in
    // tile order.
    b.Picture(picHotKey1 + tile, {x, y, 128, 128}, "");
    b.Text(txtHotKeyNumber1 + tile, {x, y, 128, 24}, fntArial24, "", kCaption, kLeft);
    // Number and code share one strip of 24 pixels, one aligned left and the other right, so long
    // values can meet in the middle.
    b.Text(txtHotKeyCode1 + tile, {x, y, 128, 24}, fntArial20, "", kCaption, kRight);
    b.Text(txtHotKeyName1 + tile, {x, y + 24, 128, 104}, fntArial20, "", kCaption);
}
}  // namespace

// Path buttons on top, then sort marks and headings, then five lists side by side that form one
// table. The lists have the same y, height and font so that their rows line up; a change to one
// has to be made to all five.
void BuildDbViewWindow(ScreenBuilder& b) {
    b.InWindow(wndDbView);
    b.Button(btnDbRoot, {8, 8, 80, 64}, {"BALU.bmp", "BALD.bmp", "BN.bmp", "BN.bmp"});
    b.Button(btnDbPath1, {96, 8, 224, 64}, {"B24464U.bmp", "B24464D.bmp", "BN.bmp", "BN.bmp"});
    b.Button(btnDbPath2, {328, 8, 224, 64}, {"B24464U.bmp", "B24464D.bmp", "BN.bmp", "BN.bmp"});
    b.Button(btnDbPath3, {560, 8, 224, 64}, {"B24464U.bmp", "B24464D.bmp", "BN.bmp", "BN.bmp"});
    b.Button(btnDbPath4, {792, 8, 224, 64}, {"B24464U.bmp", "B24464D.bmp", "BN.bmp", "BN.bmp"});
    // The width is one pixel short of the column pitch: 8 + 95 = 103 and the next list starts at
    // 104, which leaves a thin line between the columns. Only the name list runs on to the slider
    // at 896.
    b.List(lstDbCode, {8, 136, 95, 320}, fntArial24, kBlackOnWhite);
    b.List(lstDbPlu, {104, 136, 95, 320}, fntArial24, kBlackOnWhite);
    b.List(lstDbType, {200, 136, 95, 320}, fntArial24, kBlackOnWhite);
    b.List(lstDbBarcode, {296, 136, 159, 320}, fntArial24, kBlackOnWhite);
    b.List(lstDbName, {456, 136, 440, 320}, fntArial24, kBlackOnWhite);
    // No rows are added while building, so the maximum of 1 is just a starting value and says
    // nothing about the number of rows.
    b.Slider(sldDbView, {896, 136, 40, 288}, 1);
    // Each sort picture sits at the left edge of its list and is 40 wide, with the heading right
    // after it: 8 + 40 = 48. Moving a column means moving its list, picture and heading.
    b.Picture(picDbSortCode, {8, 88, 40, 40}, "BBN.bmp");
    b.Picture(picDbSortPlu, {104, 88, 40, 40}, "BBN.bmp");
    b.Picture(picDbSortType, {200, 88, 40, 40}, "BBN.bmp");
    b.Picture(picDbSortBarcode, {296, 88, 40, 40}, "BBN.bmp");
    b.Picture(picDbSortName, {456, 88, 40, 40}, "BBN.bmp");
    b.Text(txtDbHeadCode, {48, 88, 56, 40}, fntArial20, Str(25), kGreyOnPicture, kLeft);
    b.Text(txtDbHeadPlu, {144, 88, 56, 40}, fntArial20, Str(756), kGreyOnPicture, kLeft);
    b.Text(txtDbHeadType, {240, 88, 56, 40}, fntArial20, Str(41), kGreyOnPicture, kLeft);
    b.Text(txtDbHeadBarcode, {336, 88, 120, 40}, fntArial20, Str(40), kGreyOnPicture, kLeft);
    b.Text(txtDbHeadName, {496, 88, 392, 40}, fntArial20, Str(42), kGreyOnPicture, kLeft);
    b.Text(txtDbPath1, kBoundCaption, fntArial24, "", kCaption);
    b.Text(txtDbPath2, kBoundCaption, fntArial24, "", kCaption);
    b.Text(txtDbPath3, kBoundCaption, fntArial24, "", kCaption);
    b.Text(txtDbPath4, kBoundCaption, fntArial24, "", kCaption);
    b.Button(btnDbLevelUp, {952, 136, 64, 64}, {"BLU.bmp", "BLD.bmp", "BLN.bmp", "BLN.bmp"});
    b.Button(btnDbRowUp, {952, 208, 64, 64}, {"BUHU.bmp", "BUHD.bmp", "BHN.bmp", "BHN.bmp"});
    b.Button(btnDbRowDown, {952, 280, 64, 64}, {"BDHU.bmp", "BDHD.bmp", "BDN.bmp", "BDN.bmp"});
    b.Button(btnDbOpenRow, {952, 352, 64, 64}, {"BSSU.bmp", "BSED.bmp", "BN.bmp", "BN.bmp"});
    // Each path button takes the caption with its own number. The captions have no place of their
    // own, so a wrong pair would put a name on the wrong level.
    b.Bind(btnDbPath1, txtDbPath1);
    b.Bind(btnDbPath2, txtDbPath2);
    b.Bind(btnDbPath3, txtDbPath3);
    b.Bind(btnDbPath4, txtDbPath4);
}

// The page controls form a column at x 952, with the page number between the steps back and the
// steps forward. The tiles fill the space to their left.
void BuildHotKeysWindow(ScreenBuilder& b) {
    b.InWindow(wndHotKeys);
    b.Button(btnHotKeyNames, {952, 8, 64, 64}, {"BCPTU.bmp", "BCPTD.bmp", "BN.bmp", "BN.bmp"}, true);
    b.Button(btnHotPageMinus5, {952, 80, 64, 64}, {"BGM5U.bmp", "BGM5D.bmp", "BN.bmp", "BN.bmp"});
    b.Button(btnHotPageMinus1, {952, 152, 64, 64}, {"BGM1U.bmp", "BGM1D.bmp", "BN.bmp", "BN.bmp"});
    // The page number starts as "1", so the first page of keys shown has to be page 1 or this text
    // must be set with it.
    b.Text(txtHotPage, {952, 224, 64, 64}, fntNarrow40, "1", kCaption);
    b.Button(btnHotPagePlus1, {952, 288, 64, 64}, {"BGP1U.bmp", "BGP1D.bmp", "BN.bmp", "BN.bmp"});
    b.Button(btnHotPagePlus5, {952, 360, 64, 64}, {"BGP5U.bmp", "BGP5D.bmp", "BN.bmp", "BN.bmp"});
    // The tile number counts from 0 to 17, as the index sums and the remainder in BuildHotKeyTile
    // need.
    for (int tile = 0; tile < kHotKeyTiles; ++tile) BuildHotKeyTile(b, tile);
    // There is one mark for all tiles. It starts at 0, 0, outside the first tile at 80, 16, so it
    // has to be moved to mark a tile.
    b.Picture(picHotKeyMark, {0, 0, 8, 8}, "PCHK.bmp");
}

// The results are on the left and the search parameters on the right, from 656. The code and name
// lists form one table and need the same y, height and font for their rows to line up.
void BuildSearchWindow(ScreenBuilder& b) {
    b.InWindow(wndSearch);
    b.Text(txtSearchResultsTitle, {16, 0, 616, 24}, fntArial20, Str(45), kCaption);
    b.Text(txtSearchHeadCode, {16, 24, 160, 24}, fntArial20, Str(25), kGreyOnPicture, kLeft);
    b.Text(txtSearchHeadName, {176, 24, 416, 24}, fntArial20, Str(42), kGreyOnPicture, kLeft);
    // A list with no width or height: it can hold rows beside the two visible lists without taking
    // up room on the screen.
    b.List(lstSearchHidden, {16, 48, 0, 0}, fntArial24, kBlackOnWhite);
    b.List(lstSearchCode, {16, 48, 159, 392}, fntArial24, kBlackOnWhite);
    b.List(lstSearchName, {176, 48, 392, 392}, fntArial24, kBlackOnWhite);
    b.Slider(sldSearch, {568, 48, 40, 360}, 1);
    b.Text(txtSearchParamsTitle, {656, 0, 360, 24}, fntArial20, Str(44), kCaption);
    b.List(lstSearchKind, {656, 88, 160, 256}, fntArial24, kBlackOnWhite);
    b.Text(txtSearchEntry, {824, 32, 192, 40}, fntArial24, "", kEntry);
    b.Keypad(kpdSearch, 824, 88);
    b.Button(btnSearchClear, {824, 352, 64, 64}, {"BCLU.bmp", "BCLD.bmp", "BN.bmp", "BN.bmp"});
    b.Button(btnSearchStart, {888, 352, 128, 64}, {"GOLKB12060U.bmp", "GOLKB12060D.bmp", "BN.bmp", "BN.bmp"});
    b.Text(txtSearchStartCaption, kBoundCaption, fntArial24, Str(46), kCaption);
    // The slider starts hidden, so it has to be shown once the results call for scrolling.
    b.Hide(sldSearch);
    // The rows are appended, so these four calls fix the order of the search kinds. The numbers
    // are string ids, not row numbers; code that goes by the selected row depends on this order.
    b.AddRow(lstSearchKind, Str(25));
    b.AddRow(lstSearchKind, Str(5));
    b.AddRow(lstSearchKind, Str(43));
    b.AddRow(lstSearchKind, Str(756));
    // Typed characters go to the entry through this binding; the entry and the keypad have to
    // exist first.
    b.Bind(kpdSearch, txtSearchEntry);
    b.Bind(btnSearchStart, txtSearchStartCaption);
}

// Five visible lists make up the table, again one pixel narrower than their pitch except for the
// name list, which ends at the slider at 896. Each heading starts at the x of its list.
void BuildBasketWindow(ScreenBuilder& b) {
    b.InWindow(wndBasket);
    b.Text(txtBasketTitle, {0, 0, 1024, 24}, fntArial20, Str(175), kCaption);
    b.Text(txtBasketHeadCode, {8, 24, 96, 24}, fntArial20, Str(25), kGreyOnPicture, kLeft);
    b.Text(txtBasketHeadQuantity, {104, 24, 112, 24}, fntArial20, Str(173), kGreyOnPicture, kLeft);
    b.Text(txtBasketHeadPrice, {216, 24, 112, 24}, fntArial20, Str(27), kGreyOnPicture, kLeft);
    b.Text(txtBasketHeadCost, {328, 24, 112, 24}, fntArial20, Str(174), kGreyOnPicture, kLeft);
    b.Text(txtBasketHeadName, {440, 24, 456, 24}, fntArial20, Str(42), kGreyOnPicture, kLeft);
    // This list has a size of one pixel and is also hidden below, so it serves as a store for rows
    // and not as something to see.
    b.List(lstBasketHidden, {1, 1, 1, 1}, fntArial24, kBlackOnWhite);
    b.List(lstBasketCode, {8, 48, 95, 344}, fntArial24, kBlackOnWhite);
    b.List(lstBasketQuantity, {104, 48, 111, 344}, fntArial24, kBlackOnWhite);
    b.List(lstBasketPrice, {216, 48, 111, 344}, fntArial24, kBlackOnWhite);
    b.List(lstBasketCost, {328, 48, 111, 344}, fntArial24, kBlackOnWhite);
    b.List(lstBasketName, {440, 48, 456, 344}, fntArial24, kBlackOnWhite);
    b.Slider(sldBasket, {896, 48, 40, 325}, 1);
    b.Text(txtBasketTotalCaption, {0, 384, 320, 32}, fntArial20, Str(178), kCaption, kRight);
    // The total stands under the cost column, with the same x of 328, and starts as "0" for an
    // empty basket.
    b.Text(txtBasketTotal, {328, 384, 112, 32}, fntArial24, "0", kWhiteOnBlack, kLeft);
    b.Button(btnBasketRemove, {952, 48, 64, 64}, {"BDChartU.bmp", "BDChartD.bmp", "BLN.bmp", "BLN.bmp"});
    b.Button(btnBasketClear, {952, 136, 64, 64}, {"BCChartU.bmp", "BCChartD.bmp", "BLN.bmp", "BLN.bmp"});
    b.Button(btnBasketUp, {952, 240, 64, 64}, {"BUHU.bmp", "BUHD.bmp", "BHN.bmp", "BHN.bmp"});
    b.Button(btnBasketDown, {952, 312, 64, 64}, {"BDHU.bmp", "BDHD.bmp", "BDN.bmp", "BDN.bmp"});
    // The captions of the remove and clear buttons are separate texts above them and not bound
    // ones. This one ends at 16 + 32 = 48, where its button starts, so the two have to be moved
    // together.
    b.Text(txtBasketRemoveCaption, {952, 16, 64, 32}, fntArial16, Str(189), kCaption, {.alignV = 1});
    b.Text(txtBasketClearCaption, {952, 120, 64, 16}, fntArial16, Str(190), kCaption, {.alignV = 1});
    b.Hide(lstBasketHidden);
    b.Hide(sldBasket);
}

}  // namespace screens
