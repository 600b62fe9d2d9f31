// Reading the weighing module and the label printer, and the first half of the evaluation of
// what they report: the permissions to print, copy and feed, the printer's conditions with
// their counters, the product's and the operator's limits, and the weighing module's state
// with the weight and tare shown. The second half (indicators, buttons, self-service) is in
// CZRScaleCoreDeviceStateScreen.cpp.
#include <cstdio>

#include <devices/CZRDriver.h>

#include "CZRScaleCoreBasket.h"
#include "CZRScaleCoreDeviceState.h"
#include "CZRScaleCoreDeviceStateEval.h"
#include "CZRScaleCoreStatusObjects.h"
#include "CZRScaleCoreText.h"
#include "CZRScaleCoreDialogs.h"

using namespace commodity;

namespace {

constexpr int kKeyPrinterPollEvery = 16;
constexpr int kKeyScenarioHome = 957;
constexpr int kRearmEvery = 16;
constexpr std::uint32_t kPrintSpacingMs = 1000;
constexpr int kConditionEnded = 1000000;
constexpr int kReadWeighing = 0, kReadPrinter = 1;
constexpr unsigned kEventDeviceError = 21;
constexpr unsigned long kErrDriver = 5005;
constexpr platform::COLORREF kRed = 0x0000FF, kYellow = 0x00FFFF;

constexpr platform::UINT kStrNoPrinter = 739, kStrPowerCircuit = 726;
constexpr platform::UINT kStrTakeLabel = 79, kStrNotPositioned = 80, kStrNoPaper = 77, kStrCloseHead = 78;
constexpr platform::UINT kStrNoWeighingState = 712, kStrOverload = 715, kStrPowerOnZero = 714, kStrMeasurement = 716;
constexpr platform::UINT kStrError = 14;  // "ОШИБКА!"
constexpr int kErrNoPrinter = 5073, kErrPowerCircuit = 5029;
constexpr int kErrNoWeighingState = 5002, kErrPowerOnZero = 5003, kErrMeasurement = 5001;

// The product printed last is forgotten once the goods are taken off the platform.
void ClearAfterEmptied(CZRScaleCore& core) {
    // Dropping the request first makes this happen once per emptied platform, not on each later
    // poll that still reads zero.
    core.m_bClearWhenEmptied = FALSE;
    if (!core.m_bSelfService) {
        core.ResetCommodity();
    } else if (core.m_pScenario) {
        core.ResetCommodity();
        if (core.m_Config.GetIntValue(kKeyScenarioHome) != 0) core.m_pScenario->ShowScreen(0);
        core.SetMode(0);
    } else {
        PressPageGroup(core);
    }
}

// While its condition holds a counter counts evaluations; when it has ended 1000000 is added
// once, keeping the count for the self-service report.
void CountCondition(int& counter, bool holds) {
    // Three evaluations that hold give 1, 2, 3; the end makes it 1000003, which then stays. If the
    // condition returns before the screen half has reset the counter, the modulo strips the mark
    // and counting resumes at 4. A condition that did not hold since the reset reads exactly
    // 1000000.
    if (holds)
        counter = (counter + 1) % kConditionEnded;
    else if (counter < kConditionEnded)
        counter += kConditionEnded;
}

// Feeding is deliberately not among these: a missing label or an open head still leaves the feed
// button to the operator.
void RefusePrinting(CZRScaleCore& core) { core.m_bPrintAllowed = core.m_bCopyAllowed = core.m_bSelfPrintAllowed = FALSE; }

// Steps of the printer; false when the printer is not usable at all.
bool EvaluatePrinter(CZRScaleCore& core, Evaluation& e) {
    const platform::BOOL* bit = core.m_bPrinterFlags;
    if (!core.m_bPrinterOK) {
        e.Set(CZRScaleCore::kSlotPrinter, CoreString(kStrNoPrinter), kErrNoPrinter);
    } else if (bit[kBitPowerCircuit]) {
        e.Set(CZRScaleCore::kSlotPrinter, CoreString(kStrPowerCircuit), kErrPowerCircuit);
        // With the flag cleared the fault is handled below like an absent printer, and it outlasts
        // this evaluation: PollDevices sets the flag again only when it re-arms the devices.
        core.m_bPrinterOK = FALSE;
    }
    if (!core.m_bPrinterOK) {
        RefusePrinting(core);
        core.m_bFeedAllowed = core.m_bDevicesReady = FALSE;
        return false;
    }
    // The printer has to offer the copy through its bit; the operator's right is applied later, in
    // EvaluateStatus, and both are needed.
    if (!bit[kBitCopy]) core.m_bCopyAllowed = FALSE;
    struct Condition {
        bool holds;
        platform::UINT text;
        bool problem;
    };
    // The order matters twice. Each entry that holds overwrites the slot's text, so an open head
    // hides the missing-paper message, and the position selects the counter in m_nConditionCount,
    // whose index plus one is logged by ReportConditions.
    const Condition conditions[] = {
        {bit[kBitLabelWaiting] && bit[kBitLabelTaken], kStrTakeLabel, false},
        {!bit[kBitPositioned2] && !bit[kBitPositioned], kStrNotPositioned, true},
        {!bit[kBitPaper], kStrNoPaper, true},
        {bit[kBitHeadOpen] != FALSE, kStrCloseHead, true},
    };
    for (int n = 0; n < 4; ++n) {
        const Condition& c = conditions[n];
        // Counted before the skip below, because a condition that does not hold must also be
        // visited to get its ended mark.
        CountCondition(core.m_nConditionCount[n], c.holds);
        if (!c.holds) continue;
        RefusePrinting(core);
        e.problem = e.problem || c.problem;
        e.printerMessage = true;
        e.Set(CZRScaleCore::kSlotPrinter, CoreString(c.text), 0);
    }
    // No text is set for this case; it shows through the printer indicator and, in self-service,
    // the no-service line. Copies stay as decided above.
    if (!core.m_bLabelLoaded) {
        core.m_bPrintAllowed = core.m_bSelfPrintAllowed = FALSE;
        e.problem = e.printerMessage = true;
    }
    return true;
}

// Only withdraws permissions, so it relies on EvaluateStatus having granted them first. On the
// basket screen the operator's print depends on the total alone, while the self-service print is
// still held to the current product.
void EvaluateSale(CZRScaleCore& core, const Evaluation& e) {
    const bool basketScreen = core.m_nMode == kModeBasket;
    if (IntField(core.m_Product, kFieldBlocked) != 0) {
        core.m_bSelfPrintAllowed = FALSE;
        if (!basketScreen && !e.administrator) core.m_bPrintAllowed = FALSE;
    }
    const int code = ProductCode(core);
    if (code == 0) core.m_bSelfPrintAllowed = FALSE;
    if (!basketScreen && code == 0 && !HasRight(core, kRightZeroCode)) core.m_bPrintAllowed = FALSE;
    // Outside the basket the cost is read back from the screen object, so the decision follows
    // what is displayed there.
    const double amount = basketScreen ? core.Basket().Total() : CoreObject(core, txtCost).Value();
    // Written as a negation so that a cost that is not a number is refused like zero.
    if (!(amount > 0)) {
        core.m_bSelfPrintAllowed = FALSE;
        if (!HasRight(core, kRightZeroCost)) core.m_bPrintAllowed = FALSE;
    }
    if (!basketScreen) {
        const std::string barcode = CoreObject(core, txtBarcode).Text();
        if (barcode.empty() || barcode == CoreString(kStrError)) core.m_bPrintAllowed = core.m_bSelfPrintAllowed = FALSE;
    }
}

void WithholdOutsideBasket(CZRScaleCore& core) {
    // A basket label is judged by the basket's total, so trouble with the present load does not
    // stop it.
    if (core.m_nMode != kModeBasket) core.m_bPrintAllowed = core.m_bSelfPrintAllowed = FALSE;
}

// Runs only while the module answers. Later bits overwrite the slot's text, so a measurement error
// is shown in preference to the power-on zero, and that in preference to an overload.
void EvaluateWeighingBits(CZRScaleCore& core, Evaluation& e) {
    const platform::BOOL* bit = core.m_bWeighingFlags;
    SetFolderPicture(core, picZeroIndicator, bit[kBitZero] ? "OOn.bmp" : "OOff.bmp");
    if (bit[kBitTare]) {
        SetFolderPicture(core, picTareIndicator, core.m_bAutoTare ? "TSOb.bmp" : "TSOn.bmp");
    } else {
        SetFolderPicture(core, picTareIndicator, "TSOff.bmp");
        // Without a tare in the module there is nothing left that could have been set
        // automatically, so the card's tare choice falls back to the first button in
        // ShowCardLooks.
        core.m_bAutoTare = FALSE;
    }
    if (bit[kBitOverload]) {
        core.m_bWeightOverflow = TRUE;
        e.Set(CZRScaleCore::kSlotWeighing, CoreString(kStrOverload), 0);
    }
    if (bit[kBitOverflow]) core.m_bWeightOverflow = TRUE;
    if (bit[kBitPowerOnZero]) {
        core.m_bSelfPrintAllowed = core.m_bDevicesReady = FALSE;
        if (core.m_nMode != kModeBasket) core.m_bPrintAllowed = FALSE;
        e.Set(CZRScaleCore::kSlotWeighing, CoreString(kStrPowerOnZero), kErrPowerOnZero);
    }
    if (bit[kBitMeasurement]) {
        e.Set(CZRScaleCore::kSlotWeighing, CoreString(kStrMeasurement), kErrMeasurement);
        // The caller tests this flag again right afterwards, so weight and tare are zeroed within
        // the same evaluation.
        core.m_bWeighingOK = FALSE;
    }
    // A moving load counts as use of the scale: it ends the slideshow and renews the activity
    // time.
    if (!bit[kBitSteady]) {
        core.SetSlideshow(FALSE);
        core.m_dwLastActivity = platform::GetTickCount();
        WithholdOutsideBasket(core);
    }
}

void EvaluateWeighing(CZRScaleCore& core, Evaluation& e) {
    if (!core.m_bWeighingOK) e.Set(CZRScaleCore::kSlotWeighing, CoreString(kStrNoWeighingState), kErrNoWeighingState);
    // Goods sold by the piece without a unit factor do not need the weight, so no weighing state
    // may refuse the label. The weight and tare objects also stay untouched, which keeps a typed
    // quantity in txtWeight for PieceCounting.
    if (e.pieceWithoutFactor) return;
    const platform::BOOL* bit = core.m_bWeighingFlags;
    if (core.m_bWeighingOK) EvaluateWeighingBits(core, e);
    if (!core.m_bWeighingOK) {
        core.m_bDevicesReady = FALSE;
        core.m_dWeight = core.m_dTare = 0;
        WithholdOutsideBasket(core);
    }
    if (core.m_nMode != kModeBasket) {
        // Without the right, bit 0 must be set. With it, a steady load of zero or more is enough.
        if (!HasRight(core, kRightBelowMinimum)) {
            if (!bit[kBitWeighingStable0]) core.m_bPrintAllowed = FALSE;
        } else if (!(bit[kBitSteady] && core.m_dWeight >= 0)) {
            core.m_bPrintAllowed = FALSE;
        }
    }
    if (core.m_bWeightOverflow) {
        core.m_dWeight = 0;
        WithholdOutsideBasket(core);
    } else {
        CoreObject(core, txtWeight).SetValue(core.m_dWeight);
    }
    CoreObject(core, txtTare).SetValue(core.m_dTare);
    CoreObject(core, txtCardTare).SetValue(core.m_dTare);
    // While an automatic tare is active, the hand tare shown on the card keeps its last value.
    if (!core.m_bAutoTare) CoreObject(core, txtCardTareValue1).SetValue(core.m_dTare);
}

// A device read's result: a failure the driver reports anew is kept for the log.
void NoteReadResult(CZRScaleCore& core, int device, int result) {
    if (result != DRV_OK && result != core.m_nLastReadResult[device]) core.m_nDriverError = result;
    core.m_nLastReadResult[device] = result;
}

// The driver's failure kept since the last evaluation: event 21 with code 5005.
void LogDriverError(CZRScaleCore& core) {
    if (core.m_nDriverError == 0) return;
    char text[48];
    std::snprintf(text, sizeof text, "DriverKV Error = %1d", core.m_nDriverError);
    core.Log(kEventDeviceError, 0, 0, 0, kErrDriver, text);
    core.m_nDriverError = 0;
}

// A plain message goes into its slot, but never over an error with a code that the general
// operations (import, export, configuration) left in the general slot; the line shows it
// either way.
void PutPlainMessage(CZRScaleCore& core, const std::string& text, int slot) {
    if (slot == CZRScaleCore::kSlotGeneral && core.m_nErrorCode[slot] != 0 && !core.m_sErrorText[slot].IsEmpty())
        core.SetStatusLine(text.c_str(), kRed, kYellow);
    else
        core.ClearError(text.c_str(), slot);
}

// The slot is emptied only while it still holds the message that has gone, and the line only
// while it shows that message.
void ClearGoneMessage(CZRScaleCore& core, const std::string& gone, int slot) {
    if (gone != core.m_sErrorText[slot].c_str()) return;
    core.m_nErrorCode[slot] = 0;
    core.m_sErrorText[slot].Assign("");
    // An error is shown with its code after the text to administrators.
    if (CoreObject(core, txtStatusLine).Text().starts_with(gone)) core.SetStatusLine(nullptr, 0, 0);
}

// The general slot's standing message (the full basket) comes back once a touch or key has
// emptied the line, without covering another message the line shows.
void ShowStandingMessage(CZRScaleCore& core, const std::string& text) {
    if (text.empty() || !CoreObject(core, txtStatusLine).Text().empty()) return;
    PutPlainMessage(core, text, CZRScaleCore::kSlotGeneral);
}

}  // namespace

namespace commodity {

void Evaluation::Set(int slot, const std::string& message, int errorCode) {
    text[slot] = message;
    code[slot] = errorCode;
}

// A message of the evaluation that has gone is cleared only where it still stands: an error
// another operation put into the slot or onto the line meanwhile stays.
void ShowSlots(CZRScaleCore& core, const Evaluation& e) {
    for (int slot = 0; slot < CZRScaleCore::kErrorSlots; ++slot) {
        std::string& last = core.m_sEvaluatedText[slot];
        if (e.text[slot] == last) {
            if (slot == CZRScaleCore::kSlotGeneral) ShowStandingMessage(core, last);
            continue;
        }
        if (e.code[slot] != 0)
            core.ShowError(e.text[slot].c_str(), e.code[slot], slot);
        else if (!e.text[slot].empty())
            PutPlainMessage(core, e.text[slot], slot);
        else
            ClearGoneMessage(core, last, slot);
        last = e.text[slot];
    }
}

}  // namespace commodity

void CZRScaleCore::PollDevices(int full) {
    if (!m_bStarted) return;
    bool printerPoll = false;
    if (full) {
        if (!m_bWeighingOK || !m_bPrinterOK) {
            m_nRearmCount = (m_nRearmCount + 1) % kRearmEvery;
            if (m_nRearmCount == 0) {
                printerPoll = true;
                m_bWeighingOK = m_bPrinterOK = TRUE;
            }
        }
        int every = m_Config.GetIntValue(kKeyPrinterPollEvery);
        if (every <= 0) every = 1;
        m_nPrinterPollCount = (m_nPrinterPollCount + 1) % every;
        if (m_nPrinterPollCount == 0) printerPoll = true;
    }
    if (!m_pDriver) {
        m_bWeighingOK = m_bPrinterOK = FALSE;
        return;
    }
    const int weighed = m_pDriver->GetWeight(&m_dWeight, &m_dTare, m_bWeighingFlags);
    NoteReadResult(*this, kReadWeighing, weighed);
    if (weighed != DRV_OK) {
        m_dWeight = m_dTare = 0;
        m_bWeighingOK = FALSE;
    } else {
        if (m_bWeighingFlags[kBitZero]) m_bZeroSeen = TRUE;
        if (m_bClearWhenEmptied && (!m_bWeighingFlags[kBitSteady] || m_bWeighingFlags[kBitZero]))
            ClearAfterEmptied(*this);
    }
    if (printerPoll) {
        const int status = m_pDriver->GetPrinterStatus(m_bPrinterFlags);
        NoteReadResult(*this, kReadPrinter, status);
        if (status != DRV_OK) m_bPrinterOK = FALSE;
    }
    if (m_bPrinterOK && full && printerPoll) CheckPrinterSettings();
}

void CZRScaleCore::EvaluateStatus() {
    if (!m_bStarted) return;
    Evaluation e;
    e.administrator = IsAdministrator(*this);
    m_bWeightOverflow = m_bPriceOverflow = m_bCostOverflow = m_bTareOverflow = FALSE;
    m_bDevicesReady = m_bPrinterOK && m_bWeighingOK && m_bDatabaseOK;

    const bool spaced = platform::GetTickCount() - m_dwLastPrint > kPrintSpacingMs;
    m_bPrintAllowed = m_bCopyAllowed = m_bFeedAllowed = m_bSelfPrintAllowed = m_bPrinterOK && spaced;
    if (EvaluatePrinter(*this, e)) {
        EvaluateSale(*this, e);
        if (!HasRight(*this, kRightCopies)) m_bCopyAllowed = FALSE;
    }
    e.pieceWithoutFactor = IsPiece(*this) && m_dUnitFactor <= 0;
    EvaluateWeighing(*this, e);
    if (m_dUnitFactor > 0) {
        const int quantity = PiecesOf(m_dWeight, m_dUnitFactor);
        CoreObject(*this, txtWeight).SetValue(quantity);
        CoreObject(*this, txtCardQuantity).SetValue(quantity);
    }
    ShowDeviceState(*this, e);
    LogDriverError(*this);
    ShowSlots(*this, e);
}
