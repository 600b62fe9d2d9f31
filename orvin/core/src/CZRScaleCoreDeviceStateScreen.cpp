// The second half of the device-state evaluation: what the screens show of it. Indicators,
// the print, zero and tare buttons, the product card's editable looks, the system screen, the
// customer window's marks, the basket-mode button, the self-service line with its reports and
// automatic zero, and the control bar's buttons.
#include "CZRScaleCoreBasket.h"
#include "CZRScaleCoreDeviceState.h"
#include "CZRScaleCoreDeviceStateEval.h"
#include "CZRScaleCoreStatusObjects.h"
#include "CZRScaleCoreText.h"

namespace commodity {

namespace {

// Translates the core's device flags, the chosen product, the operator's rights and the settings
// into pictures, captions, colours, enabled looks and visibility. ShowDeviceState runs the steps
// in a fixed order; they share the core's fields and the Evaluation, which only the basket step
// writes to. The self-service part does more than display: it sets the readiness flags, logs
// printer conditions, clears their counts and can start a zero, which evaluates the state again
// from inside this pass. Several steps may write the self-service line, and the last one written
// decides, so their order is their priority.
constexpr int kKeyBasketAllowed = 13;
constexpr int kKeyAutoZero = 28;
constexpr int kKeySelfZero = 31;
constexpr int kKeySelfTare = 32;
constexpr int kKeyBasketPrints = 33;
constexpr int kKeySelfPrint = 40;
constexpr int kKeySelfFeed = 41;
constexpr int kKeyHotKeyEdit = 401;
constexpr int kBasketFull = 9;
constexpr double kAutoZeroLimitKg = 0.006;
// A condition's count also carries its state: above this value the condition has ended, and the
// remainder is its number of evaluations. 1000025 reads as ended after 25.
constexpr int kConditionEnded = 1000000;
constexpr unsigned kEventCondition = 34;
constexpr unsigned long kConditionLasting = 9201, kConditionOver = 9202;

constexpr platform::UINT kStrBasketPrint = 179, kStrToBasketPrint = 186, kStrToBasket = 187, kStrPrint = 177;
constexpr platform::UINT kStrBasketFull = 101;
constexpr platform::UINT kStrNoService = 162, kStrClearPlatform = 166, kStrPutGoods = 168, kStrChooseGoods = 165;
constexpr platform::UINT kStrTakeLabel = 79, kStrStickLabel = 172, kStrSelfService = 171;
constexpr platform::UINT kStrHome = 170, kStrShowPictures = 157, kStrShowNames = 156;

// Red is the lowest byte and blue the highest, so yellow (red and green) is 0x00FFFF. A value
// copied from the usual RRGGBB notation would swap red and blue.
constexpr platform::COLORREF kBlack = 0, kWhite = 0xFFFFFF, kGrey = 0x808080, kYellow = 0x00FFFF,
                             kBlue = 0xFF0000, kRed = 0x0000FF, kMagenta = 0xFF00FF;

bool Key(const CZRScaleCore& core, int key) { return core.m_Config.GetIntValue(key) != 0; }

void ShowIndicators(CZRScaleCore& core, const Evaluation& e) {
    struct Indicator {
        int index;
        const char* picture;
        bool fault;
    };
    const char* printer = !core.m_bPrinterOK ? "EPR.bmp" : e.printerMessage ? "EPP.bmp" : "EPRN.bmp";
    const Indicator indicators[] = {
        {picWeighingError, core.m_bWeighingOK ? "EWMN.bmp" : "EWM.bmp", !core.m_bWeighingOK},
        {picDatabaseError, core.m_bDatabaseOK ? "EDBN.bmp" : "EDB.bmp", !core.m_bDatabaseOK},
        {picPrinterError, printer, !core.m_bPrinterOK || e.printerMessage},
    };
    for (const Indicator& i : indicators) {
        SetFolderPicture(core, i.index, i.picture);
        CoreObject(core, i.index).SetEnable(i.fault);
    }
    // Piece goods counted by weight still need the scale, so only pieceWithoutFactor hides these
    // marks, while the tare and quantity fields below switch on IsPiece alone.
    const bool scaleMatters = !e.pieceWithoutFactor;
    for (int index : {picZeroIndicator, picTareIndicator, picAutoPrintIndicator, txtTareCaption, txtBuyerTareCaption})
        CoreObject(core, index).Show(scaleMatters);
    const bool piece = IsPiece(core);
    CoreObject(core, txtCardTare).Show(!piece);
    CoreObject(core, txtCardQuantity).Show(piece);
    CoreObject(core, picCardUnitWeight).Show(piece);
}

void ShowPrintButtons(CZRScaleCore& core) {
    // The branches below can only narrow this value, so in self-service the print button stays
    // disabled whatever the basket or the print permission says.
    bool enabled = !core.m_bSelfService;
    const int items = core.Basket().Count();
    platform::UINT caption = kStrPrint;
    if (core.m_nMode == kModeBasket) {
        caption = kStrBasketPrint;
        enabled = enabled && items >= 1 && items <= kBasketFull && core.m_bPrintAllowed;
    } else if (core.m_bBasketMode) {
        // Adding needs a free place, so 8 items pass and 9 do not, while the basket screen above
        // still prints 9. Code and cost are read back from the screen objects, which must be
        // current before this runs.
        enabled = enabled && items < kBasketFull && CoreObject(core, txtCode).Value() > 0 &&
                  CoreObject(core, txtCost).Value() > 0;
        if (Key(core, kKeyBasketPrints)) {
            caption = kStrToBasketPrint;
            enabled = enabled && core.m_bPrintAllowed;
        } else {
            caption = kStrToBasket;
        }
    } else {
        enabled = enabled && core.m_bPrintAllowed;
    }
    CoreObject text(core, txtPrintCaption);
    text.SetText(CoreString(caption));
    text.SetColours(enabled ? kBlack : kGrey, enabled ? kBlack : kGrey);
    CoreObject(core, btnPrint).SetEnable(enabled);
    CoreObject(core, btnPrintCopy).SetEnable(core.m_bCopyAllowed);
    CoreObject(core, btnFeed).SetEnable(core.m_bFeedAllowed);
}

void ShowZeroAndTare(CZRScaleCore& core) {
    const platform::BOOL* bit = core.m_bWeighingFlags;
    const bool zero = core.m_bWeighingOK && bit[kBitSteady] && !IsPiece(core) && !(core.m_dUnitFactor > 0);
    CoreObject(core, btnZero).SetEnable(zero);
    // Tare needs all that zeroing needs, and also no tare in force, a load above 0 kg, and either
    // no product (code 0) or the right to set a tare.
    const bool tare = zero && !bit[kBitTare] && core.m_dWeight > 0 &&
                      (ProductCode(core) == 0 || HasRight(core, kRightSetTare));
    CoreObject(core, btnTare).SetEnable(tare);
}

void ShowCardLooks(CZRScaleCore& core, const Evaluation& e) {
    const bool admin = e.administrator;
    const bool ok = core.m_bWeighingOK;
    CZRRecordProduct& product = core.m_Product;
    core.SetEnabledLook(txtCardHotKey, admin || (Key(core, kKeyHotKeyEdit) && core.m_bProductChosen));
    core.SetEnabledLook(txtCardType, admin || HasRight(core, kRightType));
    core.SetEnabledLook(txtCardPrice,
                        admin || HasRight(core, kRightPrice) || IntField(product, kFieldPriceEditable) != 0);
    core.SetEnabledLook(txtCardTareName1, ok && (admin || HasRight(core, kRightTareEdit)));
    core.SetEnabledLook(txtCardTare, ok && (admin || HasRight(core, kRightTareEdit) ||
                                            NumberField(product, kFieldPresetTare) > 0));
    // The hand tare is read from the screen object, not from the product record, so the field has
    // to be filled before this evaluation. A value of 0 leaves both the field and its button
    // disabled.
    const bool handTare = CoreObject(core, txtCardTareValue1).Value() > 0;
    CoreObject(core, txtCardTareValue1).SetEnable(ok && HasRight(core, kRightTareEdit) && handTare);
    CoreObject(core, btnCardTare1).SetEnable(ok && HasRight(core, kRightSetTare) && handTare);
    // Without automatic tare the first button gets status 1 and the other three 0. With it only
    // the first is reset, so a status given to a preset button elsewhere survives the evaluation.
    if (!core.m_bAutoTare) {
        for (int index : {btnCardTare2, btnCardTare3, btnCardTare4}) SetStatus(core, index, 0);
        SetStatus(core, btnCardTare1, 1);
    } else {
        SetStatus(core, btnCardTare1, 0);
    }
    core.SetEnabledLook(txtCardQuantity, admin || HasRight(core, kRightQuantity));
    CoreObject(core, picCardUnitWeight).SetEnable(admin);
}

void ShowSystemAndBuyer(CZRScaleCore& core) {
    const bool printer = core.m_bPrinterOK;
    core.SetEnabledLook(txtSysPrintLockValue, printer);
    core.SetEnabledLook(txtSysPrintKindValue, printer);
    CoreObject(core, sldBrightness).SetEnable(printer);
    CoreObject(core, sldOffset).SetEnable(printer);
    for (int index : {sldOffset, txtSysOffset, txtSysOffsetValue}) CoreObject(core, index).Show(FALSE);

    // The customer window is stricter than the operator's indicators: it hides its marks for piece
    // goods of either kind, even those counted by weight.
    const bool weighed = !IsPiece(core);
    CoreObject(core, picBuyerZero).Show(weighed && core.m_bWeighingFlags[kBitZero]);
    CoreObject(core, picBuyerTare).Show(weighed && core.m_bWeighingFlags[kBitTare]);
    CoreObject(core, picBuyerThird).Show(weighed && core.m_bAutoPrintOn);
}

void ShowBasketMode(CZRScaleCore& core, Evaluation& e) {
    // Self-service forces basket mode off before anything below reads the flag; leaving
    // self-service does not bring it back here.
    if (core.m_bSelfService) core.m_bBasketMode = FALSE;
    const bool allowed = !core.m_bSelfService && Key(core, kKeyBasketAllowed);
    CoreObject(core, btnBasketMode).Show(allowed && core.m_nMode != kModeBasket);
    CoreObject(core, txtBasketModeCaption).Show(allowed && core.m_nMode != kModeBasket);
    SetStatus(core, btnBasketMode, core.m_bBasketMode ? 1 : 0);
    const platform::COLORREF caption = core.m_bBasketMode ? kYellow : kBlack;
    CoreObject(core, txtBasketModeCaption).SetColours(caption, caption);
    CoreObject(core, btnModeBasket).Show(allowed && core.m_bBasketMode);
    // This is the pass's only write into the Evaluation, so ShowSlots has to come after
    // ShowDeviceState to find the full-basket text.
    if (core.m_bBasketMode && core.Basket().Count() >= kBasketFull)
        e.Set(CZRScaleCore::kSlotGeneral, CoreString(kStrBasketFull), 0);
}

void Line(CZRScaleCore& core, platform::UINT text, platform::COLORREF colour1, platform::COLORREF colour2) {
    core.SetSelfServiceLine(CoreString(text).c_str(), colour1, colour2);
}

// The prompt of the customer when nothing is wrong.
void GuideCustomer(CZRScaleCore& core) {
    // The tests follow the order in which the customer acts: clear the platform until a zero was
    // seen, put goods on while the scale stands at zero, then choose them. In another order the
    // customer could be asked to choose before anything lies on the pan.
    if (!core.m_bZeroSeen)
        Line(core, kStrClearPlatform, kWhite, kBlue);
    else if (core.m_bWeighingFlags[kBitZero])
        Line(core, kStrPutGoods, kWhite, kBlue);
    else if (!core.m_bProductChosen)
        Line(core, kStrChooseGoods, kWhite, kBlue);
    else  // goods on the pan and chosen: no hint left standing from before
        core.SetSelfServiceLine(nullptr, kWhite, kBlack);
}

// Reports of the printer's conditions: one while a condition lasts (its 1st, 1001st ...
// evaluation), one when it has ended.
void ReportConditions(CZRScaleCore& core, bool lasting) {
    for (int n = 0; n < 4; ++n) {
        const int count = core.m_nConditionCount[n];
        // Counts 1, 1001 and 2001 pass the first test, so a lasting condition is logged once per
        // thousand evaluations; 0 passes neither test. The ended report would repeat on each call
        // if the caller did not clear the counts.
        const bool report = lasting ? count % 1000 == 1 : count > kConditionEnded;
        if (report)
            core.Log(kEventCondition, static_cast<unsigned long>(n + 1), static_cast<unsigned long>(count % kConditionEnded),
                     0, lasting ? kConditionLasting : kConditionOver, "");
    }
}

// A steady load of a few grams off zero, seen key 28 times in a row, is zeroed. The zero
// evaluates the state again; while it runs the count is marked -1, so that a zero the module
// refuses does not start another one from inside itself without end.
void AutoZero(CZRScaleCore& core) {
    constexpr int kZeroRunning = -1;
    const int needed = core.m_Config.GetIntValue(kKeyAutoZero);
    if (needed == 0 || core.m_nAutoZeroCount == kZeroRunning) return;
    const platform::BOOL* bit = core.m_bWeighingFlags;
    if (!bit[kBitZero] && core.m_dWeight <= kAutoZeroLimitKg && bit[kBitSteady]) {
        // With key 28 at 5, the fifth matching evaluation in a row zeroes the scale. One that is
        // unsteady, at zero or above 6 g starts the count again from 0.
        if (++core.m_nAutoZeroCount >= needed) {
            core.m_nAutoZeroCount = kZeroRunning;
            core.Zero();
            core.m_nAutoZeroCount = 0;
        }
    } else {
        core.m_nAutoZeroCount = 0;
    }
}

void ShowSelfServiceReady(CZRScaleCore& core, const Evaluation& e) {
    const bool takeLabel = core.m_bPrinterFlags[kBitLabelWaiting] && core.m_bPrinterFlags[kBitLabelTaken];
    if (core.m_nMode == 0 || core.m_nMode == 12) {
        core.m_bSelfPrintAllowed = FALSE;
        core.m_bSelfServiceReady = core.m_bDevicesReady = TRUE;
        if (e.problem) {
            ReportConditions(core, true);
            Line(core, kStrNoService, kBlack, kYellow);
        } else {
            // Ended conditions must be reported before the counts are cleared below, or their
            // number of evaluations would be lost.
            ReportConditions(core, false);
            GuideCustomer(core);
            for (int& count : core.m_nConditionCount) count = 0;
        }
        AutoZero(core);
    } else if (core.m_nMode == kModeCard) {
        if (e.problem) {
            Line(core, kStrNoService, kBlack, kYellow);
        } else {
            GuideCustomer(core);
            for (int& count : core.m_nConditionCount) count = 0;
        }
        if (takeLabel) {
            Line(core, kStrTakeLabel, kWhite, kMagenta);
            core.ShowSelfServicePrompt(CoreString(kStrStickLabel).c_str());
        } else {
            core.ShowSelfServicePrompt(nullptr);
        }
    } else {
        Line(core, kStrSelfService, kWhite, kBlack);
    }
}

void ShowSelfService(CZRScaleCore& core, const Evaluation& e) {
    if (!core.m_bSelfService) {
        core.ShowSelfServicePrompt(nullptr);
        return;
    }
    if (core.m_bWeighingOK && core.m_bPrinterOK && core.m_bDatabaseOK) {
        ShowSelfServiceReady(core, e);
    } else {
        core.m_bSelfPrintAllowed = core.m_bSelfServiceReady = core.m_bDevicesReady = FALSE;
        core.m_nAutoZeroCount = 0;
    }
    // Runs after the mode's own line and replaces it, so a label waiting to be taken is announced
    // in every mode unless there is a problem.
    if (!e.problem && core.m_bPrinterFlags[kBitLabelWaiting] && core.m_bPrinterFlags[kBitLabelTaken])
        Line(core, kStrTakeLabel, kWhite, kMagenta);
    // Written last, so unready devices override every line above, the label request included.
    if (!core.m_bDevicesReady) Line(core, kStrNoService, kWhite, kRed);
}

// Decides visibility only; the enabled state comes from ShowZeroAndTare and ShowPrintButtons, so a
// visible button can still be disabled. In self-service the tare, zero, print and feed buttons
// each need their own key.
void ShowControlBar(CZRScaleCore& core) {
    const bool self = core.m_bSelfService;
    CoreObject(core, btnTare).Show(!self || Key(core, kKeySelfTare));
    CoreObject(core, btnZero).Show(!self || Key(core, kKeySelfZero));
    CoreObject(core, btnSelfBack).Show(self);
    CoreObject(core, txtSelfBackCaption).Show(self);
    CoreObject(core, btnSelfPrint).Show(self && Key(core, kKeySelfPrint));
    CoreObject(core, txtSelfPrintCaption).Show(self && Key(core, kKeySelfPrint));
    CoreObject(core, btnFeed).Show(!self || Key(core, kKeySelfFeed));
    ShowNamesModeCaption(core);
}

}  // namespace

void ShowNamesModeCaption(CZRScaleCore& core) {
    const platform::UINT caption = core.m_nMode == kModeCard ? kStrHome
                                   : core.m_nNavigation[CZRScaleCore::kNavNamesMode] ? kStrShowPictures
                                                                                     : kStrShowNames;
    CoreObject(core, txtNamesModeCaption).SetText(CoreString(caption));
}

void ShowDeviceState(CZRScaleCore& core, Evaluation& e) {
    ShowIndicators(core, e);
    ShowPrintButtons(core);
    ShowZeroAndTare(core);
    ShowCardLooks(core, e);
    ShowSystemAndBuyer(core);
    ShowBasketMode(core, e);
    ShowSelfService(core, e);
    ShowControlBar(core);
}

}  // namespace commodity
