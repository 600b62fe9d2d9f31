// The modes of the user interface (which windows each shows), the search screen's kinds, the
// operator's rights and the printer settings of the system menu.
#include <algorithm>

#include <gol/CGOL.h>
#include <platform/clock.h>
#include <string>

#include <devices/CZRDriver.h>
#include <uikit/LimitDots.h>

#include "core/CZRScaleCore.h"
#include "CZRScaleCoreDeviceStateEval.h"
#include "CZRScaleCoreModes.h"
#include "CZRScaleCoreText.h"

namespace modes {

void Show(CZRScaleCore& core, int index, bool show) {
    CGOL* gol = CGOL::Main();
    if (gol && core.ObjectId(index) != 0) gol->SetShow(core.ObjectId(index), show ? TRUE : FALSE);
}

void ShowAll(CZRScaleCore& core, std::initializer_list<int> indexes, bool show) {
    for (int index : indexes) Show(core, index, show);
}

void SetStatus(CZRScaleCore& core, int index, int status) {
    CGOL* gol = CGOL::Main();
    if (gol && core.ObjectId(index) != 0) gol->SetStatus(core.ObjectId(index), status);
}

int GetStatus(CZRScaleCore& core, int index) {
    CGOL* gol = CGOL::Main();
    return gol && core.ObjectId(index) != 0 ? gol->GetStatus(core.ObjectId(index)) : 0;
}

void SetText(CZRScaleCore& core, int index, const char* text) {
    CGOL* gol = CGOL::Main();
    if (gol && core.ObjectId(index) != 0) gol->SetText(core.ObjectId(index), text);
}

// The result is usable at once to build a std::string: a missing object, a missing CGOL or a null
// text gives "". Login relies on this when it compares the typed password.
const char* GetText(CZRScaleCore& core, int index) {
    CGOL* gol = CGOL::Main();
    const char* text = gol && core.ObjectId(index) != 0 ? gol->GetText(core.ObjectId(index)) : nullptr;
    return text ? text : "";
}

void SetValue(CZRScaleCore& core, int index, double value) {
    CGOL* gol = CGOL::Main();
    if (gol && core.ObjectId(index) != 0) gol->SetValue(core.ObjectId(index), value);
}

// Works on a copy, because LimitDots takes a writable buffer. The pushed '\0' makes the terminator
// part of that buffer, and c_str() hands SetText the text up to the first terminator, so a
// shortened text needs no resize.
void LimitEntryDots(CZRScaleCore& core, int index, int dots) {
    std::string text = GetText(core, index);
    text.push_back('\0');
    LimitDots(text.data(), dots);
    SetText(core, index, text.c_str());
}

}  // namespace modes

namespace {

constexpr int kPasswordTimerMs = 100;
constexpr unsigned kEventLock = 9;
constexpr unsigned kEventBasketScreenIn = 32;
constexpr unsigned kEventBasketScreenOut = 33;

// A mode switch hides these before showing its own window. The password, help, control and
// self-service windows are not in the list, so each mode has to show or hide those itself.
constexpr int kModeWindows[] = {wndHotKeys, wndDbView, wndSearch, wndBasket, wndCard,
                                wndInfoSelf, wndSystem};

// The window of the modes that show one window with the control bar.
int ModeWindow(int mode) {
    switch (mode) {
    case 0: return wndHotKeys;
    case 1: return wndDbView;
    case 2: return wndSearch;
    case 3: return wndBasket;
    case 5: return wndSystem;
    // ShowModeWindow is entered with 0, 1, 2, 3, 5 and 10, so from there this branch is mode 10,
    // the help.
    default: return wndHelp;
    }
}

void HideModeWindows(CZRScaleCore& core) {
    for (int window : kModeWindows) modes::Show(core, window, false);
}

}  // namespace

void CZRScaleCore::SetMode(int mode) {
    if (m_bStarted) modes::Show(*this, txtPasswordFooter, false);
    SetSlideshow(FALSE);
    m_dwLastActivity = platform::GetTickCount();
    SetIdleTimer(FALSE);
    // Hot keys and the database view are not offered in self-service: back to the scenario.
    if (m_bSelfService && (mode == 0 || mode == 1)) {
        SetTare(0);
        mode = 12;
    }
    if (mode != m_nMode) EnterMode(mode);
    // The caption that follows the mode is on the screen with the mode's own screen, not
    // only after the next clock tick's evaluation.
    if (m_bStarted) commodity::ShowNamesModeCaption(*this);
    modes::SetText(*this, txtSearchEntry, "");
    modes::SetStatus(*this, btnModeHotKeys, m_nMode == 0);
    modes::SetStatus(*this, btnModeDbView, m_nMode == 1);
    modes::SetStatus(*this, btnModeSearch, m_nMode == 2);
    modes::SetStatus(*this, btnModeSystem, m_nMode == 5);
    modes::SetStatus(*this, btnModeCard, m_nMode == 4);
    modes::SetStatus(*this, btnModeBasket, m_nMode == 3);
}

void CZRScaleCore::EnterMode(int mode) {
    // Has to read m_nMode before it is overwritten below, since it still names the screen being
    // left.
    if (m_nMode == 3) Log(kEventBasketScreenOut, 0, 0, 0, 0, " ");
    if (mode == 3) Log(kEventBasketScreenIn, 0, 0, 0, 0, " ");
    // Set before any window is built: an automatic login inside ShowPasswordScreen reads m_nMode
    // in LoginAccepted and leaves the password screen only if it finds 6 to 9 there.
    m_nMode = mode;
    modes::ShowAll(*this, {wndCardTare, wndCardEdit, wndCardDescription, wndCardType, wndSelfServiceBar}, false);
    // The password timer is cleared for every mode; ShowPasswordScreen gives it a period again as
    // its last step.
    SetObjectTimer(wndPassword, 0);
    switch (mode) {
    case 0: case 1: case 2: case 3: case 5: case 10: ShowModeWindow(mode); break;
    case 4: ShowCardPanel(4); break;
    case 6: case 7: case 8: case 9: ShowPasswordScreen(mode); break;
    case 11: RunSettingsDialog(); break;
    case 12:
        HideModeWindows(*this);
        modes::ShowAll(*this, {wndPassword, wndHelp, wndControl}, false);
        modes::Show(*this, wndSelfService, true);
        m_nAutoZeroCount = 0;
        break;
    default: break;
    }
}

void CZRScaleCore::ShowModeWindow(int mode) {
    if (mode == 0) m_nAutoZeroCount = 0;
    if (mode == 2) FillSearchKinds();
    if (mode == 1 && m_bDbViewDue) {
        FillDbView(1, 0);
        SelectDbRow(0, 0);
    }
    HideModeWindows(*this);
    modes::ShowAll(*this, {wndPassword, wndHelp, wndSelfService}, false);
    modes::Show(*this, ModeWindow(mode), true);
    modes::Show(*this, wndControl, true);
    if (mode == 2 && m_bSelfService) modes::Show(*this, wndSelfServiceBar, true);
    if (mode == 10) FillHelpTopics();
}

void CZRScaleCore::ShowPasswordScreen(int mode) {
    if (mode == 8) Log(kEventLock, 0, 0, 0, 0, " ");
    // Matches CancelLogin: modes 7 and 9 have a screen to go back to, while cancelling in 6 or 8
    // ends the program, hence the other caption.
    const bool canCancel = mode == 7 || mode == 9;
    modes::SetText(*this, txtPasswordCancelCaption, CoreString(canCancel ? 35 : 75).c_str());
    modes::Show(*this, wndPassword, true);
    HideModeWindows(*this);
    modes::ShowAll(*this, {wndHelp, wndControl, wndSelfService}, false);
    // Product and basket are cleared before the operator list is filled, because filling it can
    // log in and move to another mode; a later step would then act on that mode's screen.
    ResetCommodity();
    ClearBasket();
    FillOperatorList();
    // An automatic login while the list was filled has left the password screen already.
    if (m_nMode == mode) SetObjectTimer(wndPassword, kPasswordTimerMs);
}

void CZRScaleCore::FillSearchKinds() {
    constexpr int kAllKinds = 0xF;
    // With -1 all four bits are set, so every kind is listed. It replaces the mask outside
    // self-service and also when none of the low four bits is set: 16 & 15 is 0, so 16 becomes -1
    // too. This happens before the screen check, so the mask is settled even with no list built.
    if (!m_bSelfService || (m_nSearchKinds & kAllKinds) == 0) m_nSearchKinds = -1;
    CGOL* gol = CGOL::Main();
    const std::uint16_t list = ObjectId(lstSearchKind);
    if (!gol || list == 0) return;
    gol->SetSize(list, 0);
    static constexpr platform::UINT kNames[] = {25, 5, 43, 756};
    // Bits that are not set leave no gap, so a row number is not a bit number: mask 5 lists the
    // names 25 and 43, and the second row stands for bit 2.
    for (int bit = 0; bit < 4; ++bit)
        if (m_nSearchKinds & (1 << bit)) gol->SetText(list, CoreString(kNames[bit]).c_str());
}

void CZRScaleCore::ApplyOperatorRights() {
    int role = 0;
    m_Operator.GetInt(&role, 2);
    const bool administrator = role == 0;
    modes::ShowAll(*this, {txtSysExportData, txtSysSettings, btnExportData, btnSettings}, administrator);
    char field[CZRRecord::kMaxGetLength + 1] = "";
    m_Operator.GetString(field, 0);
    modes::SetText(*this, txtOperatorNumber, field);
    // Emptied so that a name that cannot be read shows as blank, not as the operator number left
    // in the buffer.
    field[0] = '\0';
    m_Operator.GetString(field, 1);
    modes::SetText(*this, txtOperatorName, field);
    if (administrator) {
        // An administrator gets these flags in m_Operator only, so code that tests a single right
        // needs no extra role check. Fields 32 and 33 are left alone: they choose the automatic
        // login and the start in self-service, and are not rights.
        for (int flag = 23; flag <= 31; ++flag) m_Operator.SetString("1", flag);
        m_Operator.SetString("1", 34);
    }
    EvaluateStatus();
}

// The arguments are switches, not values: a nonzero one applies that setting, and the value itself
// is read from the configuration.
void CZRScaleCore::ApplyPrinterSettings(int brightness, int offset, int paper, int lock) {
    (void)offset;  // the driver has no offset setting: the slider only stores its key
    // Without a working printer the texts and the slider of the system menu stay as they were,
    // too.
    if (!m_bPrinterOK) return;
    if (brightness) {
        // One level has three scales: the slider takes 0 to 14, the text shows -7 to 7 and the
        // driver gets 1 to 15. A setting of 10 gives slider 10, text 3 and driver 11.
        const int level = BrightnessLevel();
        modes::SetStatus(*this, sldBrightness, level);
        modes::SetValue(*this, txtSysBrightnessValue, level - 7);
        if (m_pDriver) m_pDriver->SetBrightness(level + 1);
    }
    if (paper) {
        const bool tape = m_Config.GetIntValue(208) != 0;
        modes::SetText(*this, txtSysPrintKindValue, CoreString(tape ? 71 : 62).c_str());
        if (m_pDriver) m_pDriver->SetPaper(tape ? 1 : 0);
    }
    if (lock) {
        // The text only tells 1 from everything else, while the driver receives the setting
        // unchanged.
        const int sensor = m_Config.GetIntValue(209);
        modes::SetText(*this, txtSysPrintLockValue, CoreString(sensor == 1 ? 29 : 28).c_str());
        if (m_pDriver) m_pDriver->SetSensor(sensor);
    }
}

// Keeps the three scales of ApplyPrinterSettings in range whatever the settings hold: -3 becomes 0
// and 40 becomes 14.
int CZRScaleCore::BrightnessLevel() const { return std::clamp(m_Config.GetIntValue(211), 0, 14); }
