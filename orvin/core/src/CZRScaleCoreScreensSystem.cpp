// The operator and password screen (modes 6 to 9), the help screen (mode 10), both covering
// the whole screen, and the system menu (mode 5).
#include "CZRScaleCoreScreens.h"

namespace screens {

namespace {
// The captions are right-aligned and end 8 pixels before the button or value they name: 24 + 168 =
// 192 against buttons at 200, 272 + 176 = 448 against 456, and 576 + 208 = 784 against values at
// 792.
void BuildSystemTexts(ScreenBuilder& b) {
    b.Text(txtSystemTitle, {32, 0, 496, 24}, fntArial20, Str(51), kCaption);
    b.Text(txtSysPrintTitle, {576, 0, 416, 24}, fntArial20, Str(177), kCaption);
    b.Text(txtSysExit, {24, 48, 168, 64}, fntArial20, Str(52), kCaption, kRight);
    b.Text(txtSysLock, {24, 120, 168, 64}, fntArial20, Str(53), kCaption, kRight);
    b.Text(txtSysUsers, {24, 192, 168, 64}, fntArial20, Str(10), kCaption, kRight);
    // It starts 16 pixels further left than the others in its column and is 16 wider, so it has
    // more room for its text but still ends at 192.
    b.Text(txtSysSelfService, {8, 264, 184, 64}, fntArial20, Str(139), kCaption, kRight);
    b.Text(txtSysHelp, {24, 336, 168, 64}, fntArial20, Str(13), kCaption, kRight);
    b.Text(txtSysImport, {272, 48, 176, 64}, fntArial20, Str(54), kCaption, kRight);
    b.Text(txtSysExportReport, {272, 120, 176, 64}, fntArial20, Str(55), kCaption, kRight);
    b.Text(txtSysExportData, {272, 192, 176, 64}, fntArial20, Str(138), kCaption, kRight);
    b.Text(txtSysSettings, {272, 336, 176, 64}, fntArial20, Str(15), kCaption, kRight);
    b.Text(txtSysPrintKind, {576, 192, 208, 32}, fntArial20, Str(60), kCaption, kRight);
    b.Text(txtSysPrintLock, {576, 232, 208, 32}, fntArial20, Str(59), kCaption, kRight);
    b.Text(txtSysAutoPrint, {576, 272, 208, 32}, fntArial20, Str(58), kCaption, kRight);
    b.Text(txtSysBrightness, {576, 320, 120, 40}, fntArial20, Str(56), kCaption, kRight);
    b.Text(txtSysOffset, {576, 368, 120, 40}, fntArial20, Str(57), kCaption, kRight);
    // The values shown until the real settings are written into these five texts.
    b.Text(txtSysPrintKindValue, {792, 192, 160, 32}, fntArial24, Str(62), kWhiteOnBlack);
    b.Text(txtSysPrintLockValue, {792, 232, 160, 32}, fntArial24, Str(28), kWhiteOnBlack);
    b.Text(txtSysAutoPrintValue, {792, 272, 160, 32}, fntArial24, Str(28), kWhiteOnBlack);
    b.Text(txtSysBrightnessValue, {704, 320, 40, 40}, fntArial24, "0", kWhiteOnBlack);
    b.Text(txtSysOffsetValue, {704, 368, 40, 40}, fntArial24, "0", kWhiteOnBlack);
}

// Each button has the y of its caption in BuildSystemTexts, with rows 72 apart. The two are not
// bound, so a row must be moved in both methods.
void BuildSystemControls(ScreenBuilder& b) {
    b.Button(btnExit, {200, 48, 64, 64}, {"BEXU.bmp", "BEXD.bmp", "BN.bmp", "BN.bmp"});
    b.Button(btnLock, {200, 120, 64, 64}, {"BBLU.bmp", "BBLD.bmp", "BN.bmp", "BN.bmp"});
    b.Button(btnChangeOperator, {200, 192, 64, 64}, {"BUSU.bmp", "BUSD.bmp", "BN.bmp", "BN.bmp"});
    b.Button(btnSelfService, {200, 264, 64, 64}, {"BSelfU.bmp", "BSelfD.bmp", "BN.bmp", "BN.bmp"});
    b.Button(btnHelp, {200, 336, 64, 64}, {"BQSU.bmp", "BQSD.bmp", "BN.bmp", "BN.bmp"});
    b.Button(btnImport, {456, 48, 64, 64}, {"BINU.bmp", "BIND.bmp", "BN.bmp", "BN.bmp"});
    b.Button(btnExportReport, {456, 120, 64, 64}, {"BOUTU.bmp", "BOUTD.bmp", "BN.bmp", "BN.bmp"});
    b.Button(btnExportData, {456, 192, 64, 64}, {"BOUTDU.bmp", "BOUTDD.bmp", "BN.bmp", "BN.bmp"});
    b.Button(btnSettings, {456, 336, 64, 64}, {"BCOU.bmp", "BCOD.bmp", "BN.bmp", "BN.bmp"});
    // This list has its own scroll bar, so it needs no separate slider as the product lists do.
    b.List(lstLabels, {576, 32, 416, 160}, fntArial24, kBlackOnWhite, true);
    // The slider takes values up to 14, the one below up to 15. Neither is bound to its value
    // text, so the text must be set whenever the slider moves.
    b.Slider(sldBrightness, {752, 320, 240, 40}, 14);
    b.Slider(sldOffset, {752, 368, 240, 40}, 15);
}
}  // namespace

// The operator list is on the left and the entry with its keypad on the right. Clear and enter
// touch and are together as wide as the entry, 64 + 128 = 192. Cancel is centred on the screen:
// 416 + 96 = 512, half of 1024.
void BuildPasswordWindow(ScreenBuilder& b) {
    b.InWindow(wndPassword);
    b.Button(btnPasswordClear, {544, 512, 64, 64}, {"BCLU.bmp", "BCLD.bmp", "BN.bmp", "BN.bmp"});
    b.Button(btnPasswordEnter, {608, 512, 128, 64}, {"GOLKB12060U.bmp", "GOLKB12060D.bmp", "BN.bmp", "BN.bmp"});
    b.Button(btnPasswordCancel, {416, 592, 192, 64}, {"GOLKB18060U.bmp", "GOLKB18060D.bmp", "BN.bmp", "BN.bmp"});
    b.Text(txtPasswordPrompt, {0, 128, 1024, 32}, fntArial32, Str(34), kOnPicture);
    b.Text(txtPasswordEntry, {544, 192, 192, 40}, fntArial24, "", kEntry);
    // The mask has the same area, font and colours as the entry, so one can stand in for the other
    // without a visible jump. Change both together.
    b.Text(txtPasswordMask, {544, 192, 192, 40}, fntArial24, "", kEntry);
    b.Text(txtPasswordEnterCaption, kBoundCaption, fntArial24, Str(30), kCaption);
    b.Text(txtPasswordCancelCaption, kBoundCaption, fntArial24, Str(35), {kRed, kRed});
    b.List(lstOperators, {288, 248, 224, 256}, fntArial24, kBlackOnWhite, true);
    b.Keypad(kpdPassword, 544, 248);
    b.Text(txtPasswordFooter, {0, 736, 1024, 32}, fntArial12, "", kGreyOnPicture);
    b.Bind(btnPasswordEnter, txtPasswordEnterCaption);
    b.Bind(btnPasswordCancel, txtPasswordCancelCaption);
    // Only the entry receives the keys. The mask is not bound, so its text has to be set
    // separately as the entry changes.
    b.Bind(kpdPassword, txtPasswordEntry);
}

// The topic list and the picture are on the left, the topic title and the viewer on the right. The
// title ends at 800, just before the three buttons at 808, 880 and 952.
void BuildHelpWindow(ScreenBuilder& b) {
    b.InWindow(wndHelp);
    b.Button(btnHelpClose, {952, 48, 64, 64}, {"BEBU.bmp", "BEBD.bmp", "BHN.bmp", "BHN.bmp"});
    b.Button(btnHelpUp, {808, 48, 64, 64}, {"BUHU.bmp", "BUHD.bmp", "BHN.bmp", "BHN.bmp"});
    b.Button(btnHelpDown, {880, 48, 64, 64}, {"BDHU.bmp", "BDHD.bmp", "BHN.bmp", "BHN.bmp"});
    b.Text(txtHelpTitle, {0, 8, 1024, 32}, fntArial32, Str(13), kCaption);
    b.Text(txtHelpTopic, {352, 48, 448, 64}, fntArial24, "", kWhiteOnBlack);
    b.List(lstHelpTopics, {16, 48, 320, 384}, fntArial24, kBlackOnWhite, true);
    b.Viewer(vwrHelp, {352, 128, 664, 632}, fntArial20, {kBlack, kGrey}, 1, 1);
    b.Picture(picHelp, {16, 440, 320, 320}, "");
    // The video has exactly the area of the picture above, so a topic can show one or the other.
    // It is created to loop and so repeats while it plays.
    b.Video(vidHelp, {16, 440, 320, 320}, true);
}

// No Bind is used, so neither helper depends on the other; both only need the window chosen first.
void BuildSystemWindow(ScreenBuilder& b) {
    b.InWindow(wndSystem);
    BuildSystemTexts(b);
    BuildSystemControls(b);
}

}  // namespace screens
