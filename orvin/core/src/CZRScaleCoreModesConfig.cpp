// The application of the settings that every change of settings, every login and every data
// import ends in: derived paths, timers, the event log of the operator, the hot-key pages and
// their cache, the windows and objects shown by self-service and the keys, the printer
// settings, the database view and the slideshow window.
#include <string>

#include <gol/CGOL.h>
#include <gol/CGOLObject.h>
#include <gol/GOLD.h>
#include <platform/window.h>
#include <storage/dbmodule.h>
#include <uikit/ProgressDialog.h>
#include <uikit/ShowMouseCursor.h>

#include "core/CStartupStatus.h"
#include "core/CZRScaleCore.h"
#include "CZRScaleCoreBasket.h"
#include "CZRScaleCoreModes.h"
#include "CZRScaleCoreStatusObjects.h"
#include "CZRScaleCoreText.h"

namespace {

// Has to equal the number of Step calls in ApplyConfiguration; adding or removing one there means
// changing this as well.
constexpr platform::WORD kProgressSteps = 6;
constexpr platform::UINT kStrWait = 113;          // "Подождите..."
constexpr platform::UINT kStrLogOpenFailed = 727;  // "Ошибка открытия Log-файла!"
constexpr platform::UINT kStrLogFilterFailed = 713;  // "Ошибка фильтрации Log-файла!"
constexpr int kHotKeyPages = 20;
constexpr int kKeysPerPage = 18;
// Keys are numbered through all pages: the second page starts at 2001 + 18 = 2019, and the last
// key of page 20 is 2001 + 359 = 2360.
constexpr int kFirstHotKey = 2001;

void Step(platform::BOOL withProgress) {
    if (withProgress) ProgressStep();
}

// The -1 for a missing object differs from both heights that ApplyScreenSettings compares with.
int ObjectHeight(CZRScaleCore& core, int index) {
    CGOL* gol = CGOL::Main();
    CGOLObject* object = gol && core.ObjectId(index) ? gol->pObject(core.ObjectId(index)) : nullptr;
    if (!object) return -1;
    const platform::RECT& area = object->Descriptor().area;
    return area.bottom - area.top;
}

void Place(CZRScaleCore& core, int index, platform::LONG left, platform::LONG top, platform::LONG right,
           platform::LONG bottom) {
    CGOL* gol = CGOL::Main();
    if (!gol || core.ObjectId(index) == 0) return;
    platform::RECT area;
    area.left = left;
    area.top = top;
    area.right = right;
    area.bottom = bottom;
    gol->SetRectangle(core.ObjectId(index), area);
}

}  // namespace

void CZRScaleCore::ApplyConfiguration(platform::BOOL withProgress, int progressPlacement) {
    if (!m_bConfigChanged) return;
    m_bConfigChanged = FALSE;
    StoreVersions();
    m_Config.Save("ConfigCopy.txt");
    m_Config.ResolvePaths();
    if (withProgress) ShowProgressDialog(kProgressSteps, progressPlacement, CoreString(kStrWait).c_str());
    ShowMouseCursor(m_Config.GetIntValue(10) != 0);
    // Sale records are never kept: the sales and report databases stay closed.
    m_Config.SetInt(608, 0);
    m_Config.SetInt(601, 0);
    modes::ShowAll(*this, {txtSysExportReport, btnExportReport}, m_Config.GetIntValue(601) != 0);
    Step(withProgress);
    SetTimers(TRUE);
    m_bSlideshowEnabled = m_Config.GetIntValue(700) != 0;
    Step(withProgress);
    int role = 0;
    m_Operator.GetInt(&role, 2);
    SetAdminMode(role == 0);
    if (AttachOperatorLog()) FilterLogAndReport();
    Step(withProgress);
    const int decimals = m_Config.GetIntValue(12);
    for (int index : {txtPrice, txtCost, txtBasketTotal, txtCardPrice, txtInfoSelfPrice})
        modes::SetStatus(*this, index, decimals);
    // New decimals take effect at a text's next value: the basket outlives the application,
    // so its total is given again, lest it stand in the old decimals until the next item.
    CoreObject(*this, txtBasketTotal).SetValue(Basket().Total());
    Step(withProgress);
    ApplyHotKeySettings();
    Step(withProgress);
    ApplyScreenSettings();
    ApplyPrinterSettings(1, 1, 1, 1);
    Step(withProgress);
    m_bBasketMode = FALSE;
    if (withProgress) CloseProgressDialog();
    ClearDbPath();
    FillDbViewWhenShown(withProgress, progressPlacement);
    SelectDbRow(0, 0);
    // The rows of an earlier search may name goods that new data changed or removed.
    ClearSearch();
    if (m_bStarted) FillHelpTopics();
    FillLabelList();
    // New settings or data: the product shown before is forgotten, so that no label carries
    // its old price.
    m_bProductChosen = FALSE;
    m_Product.Clear();
    ShowProduct(m_Product, 1, 0);
    if (!m_bSecondMonitor) {
        const platform::LONG top = m_Config.GetIntValue(704) != 0 ? 0 : 128;
        Place(*this, wndSlideshow, 0, top, 1024, 768);
        Place(*this, vidSlideshow, 0, 0, 1024, 768 - top);
    }
}

// Reads the number and role from m_Operator, which must be set first; the built-in administrator
// attaches as 999 with role 0. A failure is shown and noted in the start-up status but stops
// nothing: LoginAccepted goes on regardless, and ApplyConfiguration just skips the filtering.
platform::BOOL CZRScaleCore::AttachOperatorLog() {
    int number = 0, role = 0;
    m_Operator.GetInt(&number, 0);
    m_Operator.GetInt(&role, 2);
    const bool attached = m_Log.Attach(&m_Config, static_cast<unsigned>(number), role) != 0;
    if (!attached) ShowError(CoreString(kStrLogOpenFailed).c_str(), 5017, kSlotGeneral);
    g_StartupStatus.SetLine(CStartupStatus::kLineLog, attached);
    return attached;
}

// Old event-log entries and old reports go; the start-up status notes whether that worked.
void CZRScaleCore::FilterLogAndReport() {
    const bool filtered = FilterLog() != FALSE;
    if (!filtered) ShowError(CoreString(kStrLogFilterFailed).c_str(), 5075, kSlotGeneral);
    // Written on success as well, so a good run replaces the mark of an earlier failure.
    g_StartupStatus.SetLine(CStartupStatus::kLineFilter, filtered);
}

// Page 0, the key-number texts, the duplicates of each page and the hot-key cache.
void CZRScaleCore::ApplyHotKeySettings() {
    m_nNavigation[kNavHotKeyPage] = 0;
    // Counts on the eighteen number texts having consecutive indexes in the object table.
    for (int i = 0; i < kKeysPerPage; ++i)
        modes::Show(*this, txtHotKeyNumber1 + i, m_Config.GetIntValue(403) == 0);
    for (int page = 0; page < kHotKeyPages; ++page) {
        const int first = kFirstHotKey + kKeysPerPage * page;
        int codes[kKeysPerPage];
        for (int i = 0; i < kKeysPerPage; ++i) codes[i] = m_Config.GetIntValue(first + i);
        for (int i = 0; i < kKeysPerPage; ++i)
            for (int j = i + 1; j < kKeysPerPage; ++j)
                if (codes[i] == codes[j] && codes[j] != 0) {
                    // The first key with a code keeps it and later ones on the same page are
                    // emptied: 7, 5, 7, 0, 7 becomes 7, 5, 0, 0, 0. Clearing the local copy too
                    // stops an emptied key from being compared again. The same code on two
                    // different pages is left alone.
                    codes[j] = 0;
                    m_Config.SetInt(first + j, 0);
                }
    }
    for (int key = 0; key < kHotKeys; ++key) {
        CZRRecordProduct& cached = m_HotKeys[static_cast<std::size_t>(key)];
        // Reset first, so a key without a code, or whose product is not found, does not keep the
        // product cached before. The loop follows the duplicate removal and therefore sees the
        // emptied keys.
        cached = CZRRecordProduct();
        const int code = m_Config.GetIntValue(kFirstHotKey + key);
        if (code != 0) DbFindProduct(&cached, static_cast<unsigned long>(code));
    }
    ShowHotKeyPage(m_nNavigation[kNavHotKeyPage], m_nNavigation[kNavNamesMode]);
    m_bDevicesReady = TRUE;
    m_nAutoZeroCount = 0;
}

// The commodity window's size, the captions and the objects that self-service and the keys
// show or hide.
void CZRScaleCore::ApplyScreenSettings() {
    const bool self = m_bSelfService != FALSE;
    CGOL* gol = CGOL::Main();
    const bool commodityBuilt = gol && ObjectId(wndCommodity) != 0;  // no screens yet: nothing to size
    // The present height tells which layout is loaded: 184 - 16 = 168 for self-service, 256 - 16 =
    // 240 otherwise. Picture and rectangle change only on a switch between the two, so a new
    // rectangle needs its height changed in the test as well.
    if (commodityBuilt && self && ObjectHeight(*this, wndCommodity) != 168) {
        gol->SetPicture(ObjectId(wndCommodity), "WindowCommoditySelfLM.bmp", TRUE);
        Place(*this, wndCommodity, 0, 16, 1024, 184);
    } else if (commodityBuilt && !self && ObjectHeight(*this, wndCommodity) != 240) {
        gol->SetPicture(ObjectId(wndCommodity), "WindowCommodity.bmp", TRUE);
        Place(*this, wndCommodity, 0, 16, 1024, 256);
    }
    std::string caption;
    m_Config.GetString(450, caption);
    modes::SetText(*this, txtPageGroup1, caption.c_str());
    modes::SetText(*this, txtInfoSelfText, caption.c_str());
    m_Config.GetString(451, caption);
    modes::SetText(*this, txtPageGroup2, caption.c_str());
    m_Config.GetString(452, caption);
    modes::SetText(*this, txtPageGroup3, caption.c_str());
    const bool tallScreen = platform::GetSystemMetrics(platform::SM_CYSCREEN) == 2048;
    // A second monitor is enough in either case; a single screen 2048 high shows the customer
    // window only outside self-service.
    modes::Show(*this, wndBuyer, platform::GetMonitorCount() > 1 || (!self && tallScreen));
    modes::ShowAll(*this,
                   {txtOperatorNumber, txtOperatorName, picWeighingError, picDatabaseError, picPrinterError,
                    picPieceGoods, picProductFlag, txtStatusLine, picProduct, txtProductName, txtCodeCaption,
                    txtBarcodeCaption, txtCode, txtBarcode, btnClearProduct, btnModeDbView, btnModeSearch,
                    btnModeCard, btnPrint, txtPrintCaption, btnPrintCopy, btnFeed, btnModeSystem, btnHotKeyNames},
                   !self);
    modes::Show(*this, txtSelfServiceLine, self);
    const int pages = m_Config.GetIntValue(402);
    // Self-service alone does not bring up the page groups: setting 950 must also be 0, or all
    // group buttons and captions below stay hidden.
    const bool groups = self && m_Config.GetIntValue(950) == 0;
    modes::ShowAll(*this, {btnNamesMode, txtNamesModeCaption, btnSelfBack}, groups);
    // Hidden in self-service in line with SetMode, which turns modes 0 and 1 into 12 there.
    modes::ShowAll(*this, {btnModeHotKeys, txtHotPage}, !self && pages > 0);
    // Paging buttons appear only when there are pages to move to: 3 pages give the single steps
    // but not the steps of five, which need at least 6.
    modes::ShowAll(*this, {btnHotPageMinus1, btnHotPagePlus1}, !self && pages > 1);
    modes::ShowAll(*this, {btnHotPageMinus5, btnHotPagePlus5}, !self && pages > 5);
    // With 3 pages the groups 1, 2 and 3 are shown, but back and next are not, as they need a
    // fourth page.
    modes::ShowAll(*this, {btnPageGroup1, btnPageGroup2, txtPageGroup1, txtPageGroup2}, groups && pages > 1);
    modes::ShowAll(*this, {btnPageGroup3, txtPageGroup3}, groups && pages > 2);
    modes::ShowAll(*this, {btnPageGroupBack, btnPageGroupNext}, groups && pages > 3);
    modes::ShowAll(*this, {txtSysSelfService, btnSelfService}, m_Config.GetIntValue(27) != 0);
}
