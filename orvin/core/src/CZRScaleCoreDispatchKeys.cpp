// Touches of the product card, the password screen, the system menu and help; the keys; the
// commands of scenario objects and the selection of a product by code.
#include <string>

#include <gol/CGOL.h>
#include <platform/clock.h>
#include <platform/process.h>
#include <storage/dbmodule.h>
#include <uikit/AskYesNo.h>

#include "core/CZRScaleCore.h"
#include "core/MainWindowMessages.h"
#include "CZRScaleCoreHotKeys.h"
#include "CZRScaleCoreModes.h"
#include "CZRScaleCoreText.h"
#include "CZRScaleCoreDialogs.h"

namespace {

// Turns touches, keys and scenario commands into calls on the core. The two touch dispatchers take
// an object index and return FALSE for one that is not theirs; TRUE says only that the touch was
// handled, not that its action succeeded. Enter in the barcode search goes through the same object
// path as a touch. A scenario command may stand for a group, whose members run through the same
// method, and selecting by code ends on the card with quantity entry started.
constexpr int kMaxSearchEntry = 255;
constexpr int kKeyHotKeyPageNames = 450;  // 450 + p: name of hot-key page p

}  // namespace

platform::BOOL CZRScaleCore::DispatchCard(int index) {
    switch (index) {
    case btnCardEditDescription: ShowCardPanel(2); break;
    case picCardUnitWeight: ToggleLearnMode(); break;
    case txtCardType: ShowCardPanel(3); break;
    case txtCardPrice: StartEntry(2); break;
    case txtCardHotKey: StartEntry(4); break;
    // A preset tare above 0 opens the panel to choose from; otherwise the tare is typed. Starting
    // at 0 means that a field giving no value also leads to typing.
    case txtCardTare: {
        double tare = 0;
        m_Product.GetDouble(&tare, 22);
        if (tare > 0)
            ShowCardPanel(0);
        else
            StartEntry(5);
        break;
    }
    case txtCardQuantity: StartEntry(3); break;
    // Price (2) and tare (5) may hold one dot; quantity (3) and hot key (4) get none.
    case kpdCardEdit: modes::LimitEntryDots(*this, txtCardEditEntry, m_nCardEntryField == 2 || m_nCardEntryField == 5 ? 1 : 0); break;
    case btnCardEditClear: modes::SetText(*this, txtCardEditEntry, ""); break;
    case btnCardEditEnter: CommitEntry(); break;
    case btnCardTare2: ApplyPresetTare(txtCardTareValue2); break;
    case btnCardTare3: ApplyPresetTare(txtCardTareValue3); break;
    case btnCardTare4: ApplyPresetTare(txtCardTareValue4); break;
    case btnCardTare1: ApplyPresetTare(txtCardTareValue1); break;
    case txtCardTareName1: StartEntry(5); break;
    case btnCardDescriptionUp: modes::SetStatus(*this, vwrCardDescription, -1); break;
    case btnCardDescriptionDown: modes::SetStatus(*this, vwrCardDescription, 1); break;
    case lstCardType: ToggleProductType(); break;
    // Choosing another operator empties the entry too, so digits typed for one are not carried
    // over to the next.
    case lstOperators: case btnPasswordClear: modes::SetText(*this, txtPasswordEntry, ""); break;
    case btnPasswordEnter: Login(); break;
    case btnPasswordCancel: CancelLogin(); break;
    case kpdPassword: modes::LimitEntryDots(*this, txtPasswordEntry, 0); break;
    default: return FALSE;
    }
    return TRUE;
}

void CZRScaleCore::ToggleLearnMode() {
    m_bLearnMode = !m_bLearnMode;
    m_bLearnRequest = FALSE;
    const char* picture = "IBQ2.bmp";
    if (!m_bLearnMode) {
        int code = 0;
        m_Product.GetInt(&code, 0);
        CZRRecordProductAdd add;
        DbFindProductAdd(&add, static_cast<unsigned long>(code));
        double unitWeight = 0;
        add.GetDouble(&unitWeight, 1);
        // Outside learn mode the picture tells whether a unit weight is stored: any value but 0
        // gives IBQ1, while 0, also when none was read, gives IBQ3.
        picture = unitWeight != 0 ? "IBQ1.bmp" : "IBQ3.bmp";
    }
    if (CGOL* gol = CGOL::Main(); gol && ObjectId(picCardUnitWeight) != 0)
        gol->SetPicture(ObjectId(picCardUnitWeight), picture, TRUE);
}

platform::BOOL CZRScaleCore::DispatchSystem(int index) {
    switch (index) {
    case lstLabels: ChooseLabel(); break;
    case txtSysAutoPrintValue: ToggleKey(210); EvaluateStatus(); break;
    // ApplyPrinterSettings is told only which setting to apply, not its value, so the key must be
    // stored first. Its four flags stand for brightness, offset, paper type and print lock.
    case txtSysPrintLockValue: ToggleKey(209); ApplyPrinterSettings(0, 0, 0, 1); break;
    case txtSysPrintKindValue: ToggleKey(208); ApplyPrinterSettings(0, 0, 1, 0); break;
    case btnExit:
        // The 1 asks for the computer to be switched off as well; the Escape key leaves with 0,
        // which only ends the program.
        if (AskYesNo(CoreString(611).c_str(), "", 0)) Exit(1);
        break;
    case btnHelp: SetMode(10); break;
    case btnLock: SetMode(8); break;
    case btnChangeOperator: SetMode(7); break;
    case btnImport:
        if (AskYesNo(CoreString(615).c_str(), "", 0)) ImportNow();
        break;
    case btnExportReport: ExportReport(0, 0, 0); break;
    case btnExportData: PostToMainWindow(WM_SCALE_COMMAND, ZR_COMMAND_EXPORT_DATA, 0); break;
    case btnSelfService: SetSelfService(TRUE); break;
    case btnSettings: SetMode(11); break;
    case sldBrightness: m_Config.SetInt(211, modes::GetStatus(*this, index)); ApplyPrinterSettings(1, 0, 0, 0); break;
    case sldOffset: m_Config.SetInt(212, modes::GetStatus(*this, index)); ApplyPrinterSettings(0, 1, 0, 0); break;
    case lstHelpTopics: ShowHelpTopic(); break;
    case btnHelpUp: modes::SetStatus(*this, vwrHelp, -1); break;
    case btnHelpDown: modes::SetStatus(*this, vwrHelp, 1); break;
    case btnHelpClose: CloseHelp(); break;
    default: return FALSE;
    }
    return TRUE;
}

// Any stored value but 0 counts as on: 5 becomes 0, and the next toggle gives 1.
void CZRScaleCore::ToggleKey(int key) { m_Config.SetInt(key, m_Config.GetIntValue(key) == 0 ? 1 : 0); }

void CZRScaleCore::ChooseLabel() {
    CZRRecord label;
    if (LoadLabelByName(&label, modes::GetText(*this, lstLabels))) {
        int number = 0;
        label.GetInt(&number, 0);
        m_Config.SetInt(213, number);
    } else {
        // An unknown label leaves key 213 as it was.
        ShowError(CoreString(723).c_str(), 5027, kSlotGeneral);
    }
}

void CZRScaleCore::OnKey(int code, int) {
    // These steps come before the key is looked at, so a key with no use below still ends the
    // slideshow and counts as activity.
    platform::Beep();
    SetStatusLine(nullptr, 0, 0);
    SetSlideshow(FALSE);
    m_dwLastActivity = platform::GetTickCount();
    // Barcode scanners type digits and Enter: they search when the barcode search is chosen.
    const bool searchTyping = m_nMode == 2 && SearchKindIndex(modes::GetStatus(*this, lstSearchKind)) == 1;
    if (code == 13) {
        if (searchTyping) OnObject(ObjectId(btnSearchStart), FALSE);
    } else if (code == 27) {
        if (AskYesNo(CoreString(606).c_str(), "", 0)) Exit(0);
    } else if (code >= '0' && code <= '9' && searchTyping) {
        std::string entry = modes::GetText(*this, txtSearchEntry);
        // At 255 characters further digits are dropped and the entry stays unchanged.
        if (entry.size() < kMaxSearchEntry) {
            entry.push_back(static_cast<char>(code));
            modes::SetText(*this, txtSearchEntry, entry.c_str());
        }
    }
}

void CZRScaleCore::ScenarioCommand(int command, int argument) {
    switch (command) {
    case 1: SelectByCode(argument); break;
    case 3: {
        int memberCommand = 0, memberArgument = 0;
        // The scenario pointer is tested again before each member, since commands run in between.
        // A group with the members (1, 25) and (7, 0) selects product 25 and then prints.
        for (int member = 0; m_pScenario && m_pScenario->GetMember(argument, member, &memberCommand, &memberArgument);
             ++member)
            ScenarioCommand(memberCommand, memberArgument);
        break;
    }
    case 4: Zero(); break;
    case 5: Tare(); break;
    case 6: Feed(); break;
    case 7: PrintLabel(); break;
    case 8: OpenSearch(argument); break;
    default: break;
    }
}

void CZRScaleCore::SelectByCode(int code) {
    CZRRecordProduct product;
    DbFindProduct(&product, static_cast<unsigned long>(code));
    // Chosen as on the other choosing screens, so that the customer is not asked to choose again.
    m_bProductChosen = hotkeys::Code(product) != 0 ? TRUE : FALSE;
    // The customer's card names the product's group as a page-group button names it: the name
    // of the hot-key page that holds the product (a product on no hot key keeps the name shown).
    if (const int key = m_bProductChosen ? FindHotKey(hotkeys::Code(product)) : 0; key > 0) {
        std::string group;
        // Keys count from 1 and pages from 0: keys 1 to kKeysPerPage read setting 450, the next
        // key 451. Without the subtraction the last key of a page would get the following page's
        // name.
        m_Config.GetString(kKeyHotKeyPageNames + (key - 1) / hotkeys::kKeysPerPage, group);
        modes::SetText(*this, txtInfoSelfText, group.c_str());
    }
    ShowProduct(product, 1, 0);
    SetMode(4);
    StartQuantityEntry();
    m_bSelfServiceReady = FALSE;  // a product is chosen: the next evaluation decides again
}
