// Every touch of a core screen object and every key: the object's index in the table chooses
// the operation of the feature that handles it; touches of scenario objects go to the
// scenario's commands. Also the hidden gestures of the self-service screen.
#include <cstring>
#include <string>

#include <gol/CGOL.h>
#include <platform/clock.h>
#include <platform/process.h>
#include <storage/dbmodule.h>

#include "core/CZRScaleCore.h"
#include "core/MainWindowMessages.h"
#include "CZRScaleCoreModes.h"
#include "CZRScaleCoreDialogs.h"

namespace {

// Routes a touched object to the code that acts on it. OnObject turns the object id into a table
// index, and DispatchObject offers that index to the commodity, list, card and system handlers in
// turn until one returns TRUE; what they all refuse is tried as a hot-key tile. The handlers share
// the mode, the hot-key page and names mode kept in m_nNavigation, and the basket flag. Both
// hidden gestures start from the time stored by a touch of the weight caption.
constexpr unsigned kEventBasketOn = 30;
constexpr unsigned kEventBasketOff = 31;

// Touches of txtPriceCaption counted for the scenario-dialog gesture.
int g_nGestureCount = 0;

// A tile consists of a picture and three texts, each kind in its own run of 18 consecutive
// indexes, so a touch of any part gives the same number from 0 to 17: txtHotKeyName1 + 4 is tile
// 4. Other indexes give -1. The runs must stay consecutive in the object table.
int HotKeyTile(int index) {
    if (index >= picHotKey1 && index < picHotKey1 + 18) return index - picHotKey1;
    for (int first : {txtHotKeyNumber1, txtHotKeyName1, txtHotKeyCode1})
        if (index >= first && index < first + 18) return index - first;
    return -1;
}

}  // namespace

// FALSE comes back only when the main window or the graphics object does not exist. With
// fromManager set, the touch also clears the status line, ends the slideshow and restarts the
// activity time; OnKey passes FALSE because it has done this itself.
platform::BOOL CZRScaleCore::OnObject(int id, platform::BOOL fromManager) {
    if (!g_hMainWindow || !CGOL::Main()) return FALSE;
    if (fromManager) {
        SetStatusLine(nullptr, 0, 0);
        SetSlideshow(FALSE);
        m_dwLastActivity = platform::GetTickCount();
    }
    const auto golId = static_cast<std::uint16_t>(id);
    // Touching any object but these two starts the count again, so the price caption touches must
    // follow each other with nothing but the commodity window between them.
    if (golId != ObjectId(txtPriceCaption) && golId != ObjectId(wndCommodity)) g_nGestureCount = 0;
    // An id of 0 or below finds no object and dispatches nothing, yet the idle timer is still set
    // below.
    const int index = id > 0 ? FindObject(golId) : -1;
    if (index >= 0) DispatchObject(index, id);
    if (id >= kObjectCount && m_pScenario) {
        int command = 0, argument = 0;
        if (m_pScenario->ResolveTouch(golId, &command, &argument)) ScenarioCommand(command, argument);
    }
    SetIdleTimer(TRUE);
    return TRUE;
}

void CZRScaleCore::DispatchObject(int index, int id) {
    if (DispatchCommodity(index, id) || DispatchLists(index) || DispatchCard(index) || DispatchSystem(index)) return;
    const int tile = HotKeyTile(index);
    if (tile >= 0) PressHotKey(tile);
}

// The commodity window, the status bar's error marks, the mode buttons and the hot-key pages.
platform::BOOL CZRScaleCore::DispatchCommodity(int index, int id) {
    // A reference, so the cases that call ResetCommodity first read the page as it stands
    // afterwards; namesMode is a copy taken before the switch.
    int& page = m_nNavigation[kNavHotKeyPage];
    const int namesMode = m_nNavigation[kNavNamesMode];
    switch (index) {
    case btnClearProduct: ResetCommodity(); break;
    case btnBasketMode:
        m_bBasketMode = !m_bBasketMode;
        Log(m_bBasketMode ? kEventBasketOn : kEventBasketOff, 0, 0, 0, 0, " ");
        break;
    case btnNamesMode:
        // On the hot-key screen this flips between the two displays; from any other mode it acts
        // as a touch of the first page-group button, which leads back to mode 0 with the names
        // mode unchanged.
        if (m_nMode == 0)
            ShowHotKeyPage(page, !namesMode);
        else
            OnObject(ObjectId(btnPageGroup1), TRUE);
        break;
    case btnPageGroup1: case btnPageGroup2: case btnPageGroup3: {
        const int group = index - btnPageGroup1;
        ResetCommodity();
        static constexpr int kCaptions[] = {txtPageGroup1, txtPageGroup2, txtPageGroup3};
        const std::string caption = modes::GetText(*this, kCaptions[group]);
        modes::SetText(*this, txtInfoSelfText, caption.c_str());
        // The group selects a page within the current block of three: from page 7, group 0 gives 3
        // * 2 + 0 = 6 and group 2 gives 8.
        ShowHotKeyPage(3 * (page / 3) + group, namesMode);
        SetMode(0);
        break;
    }
    case btnPageGroupBack: case btnPageGroupNext:
        ResetCommodity();
        // Moves by a whole block of three and so keeps the place within it: from page 4, next
        // shows page 7.
        ShowHotKeyPage(index == btnPageGroupBack ? page - 3 : page + 3, namesMode);
        SetMode(0);
        break;
    case picWeighingError: ShowError("", 0, kSlotWeighing); break;
    case picDatabaseError: ShowError("", 0, kSlotDatabase); break;
    case picPrinterError: ShowError("", 0, kSlotPrinter); break;
    case txtWeightCaption:
        if (m_bSelfService) m_dwGestureTime = platform::GetTickCount();
        break;
    case txtPriceCaption:
        // The order of the tests matters: a touch is counted only in self-service and within the
        // time limit, and the second counted touch opens the dialog if key 401 is set.
        if (m_bSelfService && WithinGesture(3000, 48000) && ++g_nGestureCount >= 2 && m_Config.GetIntValue(401) != 0)
            RunScenarioDialog();
        break;
    case txtCostCaption:
        if (m_bSelfService && WithinGesture(1000, 16000)) SetSelfService(FALSE);
        break;
    case txtProductName: LocateCommodity(); break;
    case btnModeHotKeys: SetMode(0); break;
    case btnModeDbView: SetMode(1); break;
    case btnModeSearch: SetMode(2); break;
    case btnModeCard: SetMode(4); StartQuantityEntry(); break;
    case btnModeBasket: SetMode(3); break;
    case btnTare: Tare(); break;
    case btnZero: Zero(); break;
    case btnPrint: PrintTouched(); break;
    case btnPrintCopy: PrintCopy(); break;
    case btnFeed: Feed(); break;
    case btnModeSystem: SetMode(5); break;
    case btnSelfBack: ResetCommodity(); SetMode(12); break;
    case btnSelfPrint: PrintLabel(); break;
    case btnHotKeyNames: ShowHotKeyPage(page, !namesMode); break;
    case btnHotPageMinus5: case btnHotPageMinus1: case btnHotPagePlus1: case btnHotPagePlus5: StepHotKeyPage(index); break;
    default: (void)id; return FALSE;
    }
    return TRUE;
}

// Whether no more than the gesture's limit has passed since the weight caption was touched:
// the short limit when all devices are OK, the long one otherwise.
platform::BOOL CZRScaleCore::WithinGesture(std::uint32_t okLimitMs, std::uint32_t failedLimitMs) const {
    const bool allOk = m_bWeighingOK && m_bPrinterOK && m_bDatabaseOK;
    // The limit itself still counts as in time: with all devices OK, 3000 ms passes for a limit of
    // 3000 and 3001 ms does not.
    return platform::GetTickCount() - m_dwGestureTime <= (allOk ? okLimitMs : failedLimitMs);
}

// Steps around the ring of pages, whose number is key 402. Adding the page count before
// subtracting keeps the unsigned value from dropping below zero: with 12 pages, five back from
// page 2 is (12 + 2 - 5) % 12 = 9.
void CZRScaleCore::StepHotKeyPage(int index) {
    const auto pages = static_cast<unsigned>(m_Config.GetIntValue(402));
    if (pages == 0) return;  // no pages: nothing to step through (and no division by zero)
    const auto page = static_cast<unsigned>(m_nNavigation[kNavHotKeyPage]);
    unsigned next = page;
    switch (index) {
    case btnHotPageMinus5: next = (pages + page - 5) % pages; break;
    case btnHotPageMinus1: next = (pages + page - 1) % pages; break;
    case btnHotPagePlus1: next = (page + 1) % pages; break;
    default: next = (page + 5) % pages; break;
    }
    m_nNavigation[kNavHotKeyPage] = static_cast<int>(next);
    ShowHotKeyPage(static_cast<int>(next), m_nNavigation[kNavNamesMode]);
    SetMode(0);
}

void CZRScaleCore::PrintTouched() {
    if (m_nMode == 3) {
        // A failed print leaves the basket as it is, so the operator can try again; key 35 empties
        // it only after a successful one.
        if (!PrintLabel()) return;
        ShowProduct(m_Product, 0, 0);
        if (m_Config.GetIntValue(35) != 0) ClearBasket();
    } else if (!m_bBasketMode) {
        PrintLabel();
    } else {
        // In basket mode the product is added first; key 33 then also prints a label for it, and
        // key 34 resets the commodity last, when both steps are done with it.
        AddToBasket();
        if (m_Config.GetIntValue(33) != 0) PrintLabel();
        if (m_Config.GetIntValue(34) != 0) ResetCommodity();
    }
}

// The quantity entry opens by itself on the card of a piece-goods product for an operator
// allowed to change the quantity.
void CZRScaleCore::StartQuantityEntry() {
    int type = 0, role = 0, quantityRight = 0;
    m_Product.GetInt(&type, 3);
    m_Operator.GetInt(&role, 2);
    m_Operator.GetInt(&quantityRight, 34);
    // Role 0 needs no right; any other role needs a nonzero column 34.
    if (type == 1 && (role == 0 || quantityRight != 0)) StartEntry(3);
}

// The database view, the search and the basket lists.
platform::BOOL CZRScaleCore::DispatchLists(int index) {
    // The ranges are tested before the switch and depend on neighbouring indexes in the object
    // table: the distance from the first button is the level or the column, 0 to 4.
    if (index >= lstDbCode && index <= lstDbName) {
        SelectDbRow(modes::GetStatus(*this, index), 1);
    } else if (index >= btnDbRoot && index <= btnDbRoot + 4) {
        GoToDbLevel(index - btnDbRoot);
    } else if (index >= picDbSortCode && index <= picDbSortCode + 4) {
        ToggleDbSort(index - picDbSortCode);
    } else if (index >= lstBasketCode && index <= sldBasket) {
        ShowBasketRows(modes::GetStatus(*this, index));
    } else {
        switch (index) {
        case sldDbView: SelectDbRow(modes::GetStatus(*this, index), 0); break;
        case btnDbLevelUp: DbLevelUp(); break;
        case btnDbRowUp: DbRowUp(); break;
        case btnDbRowDown: DbRowDown(); break;
        case btnDbOpenRow: OpenDbRow(); break;
        case lstSearchCode: case lstSearchName: SelectSearchResult(modes::GetStatus(*this, index), TRUE, TRUE); break;
        case lstSearchKind: ClearSearch(); modes::SetText(*this, txtSearchEntry, ""); break;
        case kpdSearch: modes::LimitEntryDots(*this, txtSearchEntry, 0); break;
        case btnSearchClear: modes::SetText(*this, txtSearchEntry, ""); break;
        case btnSearchStart: ClearSearch(); Search(); break;
        case sldSearch: SelectSearchResult(modes::GetStatus(*this, index), FALSE, FALSE); break;
        case btnBasketUp: BasketUp(); break;
        case btnBasketDown: BasketDown(); break;
        case btnBasketRemove: RemoveBasketItem(); break;
        case btnBasketClear: ClearBasket(); break;
        default: return FALSE;
        }
    }
    return TRUE;
}

// Column 0 code, 1 PLU, 2 type, 3 barcode, 4 name: each toggles between its two orders.
void CZRScaleCore::ToggleDbSort(int column) {
    static constexpr int kFirst[] = {2, 10, 4, 6, 8};
    // A column not yet in use starts with its even order, and the next touch takes the odd one
    // below it: column 2 gives 4, then 3, then 4 again.
    const int first = kFirst[column];
    m_nDbSortOrder = m_nDbSortOrder == first ? first - 1 : first;
    FillDbView(1, 0);
    // After sorting, a row position stands for another product, so the selection goes back to the
    // first row.
    SelectDbRow(0, 0);
}
