// The screen builder: every screen of the scale is built once, at start-up, into the main CGOL
// (fonts, then windows, then each window's objects), each id stored under its fixed index of
// the object table. Nothing is created later; the screens change by showing and hiding
// windows and by setting texts, values, pictures and states. A creation that fails leaves 0
// in its entry (the GOL layer reports it) and building goes on.
#include <gol/CGOL.h>
#include <uikit/ReportErrorCode.h>

#include "CZRScaleCoreScreens.h"
#include "core/CZRScaleCore.h"

using namespace screens;

namespace {

void BuildFonts(ScreenBuilder& b) {
    b.Font(fntArial12, "Arial", 12);
    b.Font(fntArial16, "Arial", 16);
    b.Font(fntArial20, "Arial", 20);
    b.Font(fntArial24, "Arial", 24);
    b.Font(fntArial28, "Arial", 28);
    b.Font(fntArial32, "Arial", 32);
    b.Font(fntArial36, "Arial", 36);
    b.Font(fntNarrow40, "Arial Narrow", 40);
    b.Font(fntNarrow44, "Arial Narrow", 44);
    b.Font(fntNarrow48, "Arial Narrow", 48);
    b.Font(fntNarrow56, "Arial Narrow", 56);
    b.Font(fntNarrow64, "Arial Narrow", 64);
    b.Font(fntNarrow72, "Arial Narrow", 72);
    b.Font(fntNarrow80, "Arial Narrow", 80);
}

// The screen is 1024 x 768: status bar 16 px, commodity window 240 px, the mode area of
// 432 px and the control bar of 80 px. The customer window lies right of the main screen, on
// a second monitor (800 x 600) when there is one, otherwise off-screen.
void BuildWindows(ScreenBuilder& b) {
    const bool second = b.SecondMonitor();
    b.Window(wndCommodity, {0, 16, 1024, 240}, "WindowCommodity.bmp");
    b.Window(wndDbView, {0, 256, 1024, 432}, "WindowDBView.bmp");
    b.Window(wndStatusBar, {0, 0, 1024, 16}, "WindowAbout.bmp");
    b.Window(wndControl, {0, 688, 1024, 80}, "WindowControl.bmp");
    b.Window(wndHotKeys, {0, 256, 1024, 432}, "WindowHotKeys.bmp");
    b.Window(wndSearch, {0, 256, 1024, 432}, "WindowManual.bmp");
    b.Window(wndSystem, {0, 256, 1024, 432}, "WindowSystem.bmp");
    b.Window(wndPassword, {0, 0, 1024, 768}, "WindowPassword.bmp");
    b.Window(wndBasket, {0, 256, 1024, 432}, "WindowChart.bmp");
    b.Window(wndInfoSelf, {0, 256, 648, 432}, "WindowInfoSelf.bmp");
    b.Window(wndCard, {0, 256, 648, 432}, "WindowInfo.bmp");
    b.Window(wndCardDescription, {648, 256, 376, 432}, "WindowInfoView.bmp");
    b.Window(wndCardEdit, {648, 256, 376, 432}, "WindowInfoEdit.bmp");
    b.Window(wndCardTare, {648, 256, 376, 432}, "WindowInfoEdit.bmp");
    b.Window(wndCardType, {648, 256, 376, 432}, "WindowInfoEdit.bmp");
    b.Window(wndHelp, {0, 0, 1024, 768}, "WindowHelp.bmp");
    b.Window(wndSelfServiceBar, {0, 184, 1024, 72}, "c_lgray.bmp");
    b.Window(wndSelfService, {0, 184, 1024, 584}, "c_lgray.bmp");
    b.Window(wndBuyer, second ? Area{1024, 0, 800, 600} : Area{1024, 0, 1024, 768}, "WindowBuyer.bmp");
    b.Window(wndSlideshow, second ? Area{1024, 0, 800, 600} : Area{0, 128, 1024, 640}, "");
}

void BuildWindowObjects(ScreenBuilder& b) {
    BuildCommodityWindow(b);
    BuildDbViewWindow(b);
    BuildBuyerWindow(b);
    BuildPasswordWindow(b);
    BuildHelpWindow(b);
    BuildStatusBar(b);
    BuildControlBar(b);
    BuildHotKeysWindow(b);
    BuildSearchWindow(b);
    BuildBasketWindow(b);
    BuildInfoSelfWindow(b);
    BuildCardWindow(b);
    BuildCardPanels(b);
    BuildSystemWindow(b);
    BuildSlideshowWindow(b);
}

}  // namespace

platform::BOOL CZRScaleCore::BuildScreens() {
    CGOL* gol = CGOL::Main();
    if (!g_hMainWindow || !gol) return FALSE;
    ScreenBuilder builder(*this, *gol, m_bSecondMonitor != FALSE);
    BuildFonts(builder);
    BuildWindows(builder);
    BuildWindowObjects(builder);
    builder.Hide(wndSlideshow);
    return TRUE;
}
