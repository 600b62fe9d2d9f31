// The clock tick of the sale screen: the tick mark, the date and time, the sale work of the
// mode (devices, evaluation, cost and barcode, customer window, auto-print, piece counting) and
// the three idle time-outs (product clearing, lock, slideshow).
#include <cstdio>

#include "core/CZRScaleCore.h"
#include "CZRScaleCoreDeviceState.h"
#include "CZRScaleCoreStatusObjects.h"

using namespace commodity;

namespace {

constexpr int kKeyLockMinutes = 3;
constexpr int kKeyProductClearing = 7;
constexpr int kKeyClearSeconds = 8;
constexpr int kKeySlideshowSeconds = 702;
constexpr int kClearWhenIdle = 2;

// What a mode's tick does.
struct TickWork {
    bool devices;    // poll, evaluate, cost and barcode
    bool sale;       // auto-print and piece counting
    bool lock;       // the lock time-out applies
};

TickWork WorkOf(int mode) {
    if ((mode >= 6 && mode <= 9) || mode == 11) return {false, false, false};
    if (mode == kModeHelp) return {false, false, true};
    return {true, true, true};
}

void ShowClock(CZRScaleCore& core) {
    const platform::LocalTime now = platform::GetLocalTime();
    char date[16], time[16];
    std::snprintf(date, sizeof date, "%02u.%02u.%02u", static_cast<unsigned>(now.day), static_cast<unsigned>(now.month),
                  static_cast<unsigned>(now.year % 100));
    std::snprintf(time, sizeof time, "%02u:%02u:%02u", static_cast<unsigned>(now.hour),
                  static_cast<unsigned>(now.minute), static_cast<unsigned>(now.second));
    core.m_sDate.Assign(date);
    core.m_sTime.Assign(time);
    core.m_LastTickTime = now;
    CoreObject(core, txtDate).SetText(date);
    CoreObject(core, txtBuyerDate).SetText(date);
    CoreObject(core, txtTime).SetText(time);
    CoreObject(core, txtBuyerTime).SetText(time);
}

// An up button is enabled while its viewer is scrolled past the first page.
void EnableScrollUp(CZRScaleCore& core, int button, int viewer) {
    CoreObject(core, button).SetEnable(GetStatus(core, viewer) > 0);
}

void ApplyIdleTimeouts(CZRScaleCore& core, bool lockApplies) {
    const std::uint32_t idle = platform::GetTickCount() - core.m_dwLastActivity;
    const CZRConfig& config = core.m_Config;

    const int clearSeconds = config.GetIntValue(kKeyClearSeconds);
    if (ProductCode(core) != 0 && config.GetIntValue(kKeyProductClearing) == kClearWhenIdle && clearSeconds > 0 &&
        idle > static_cast<std::uint32_t>(clearSeconds) * 1000u) {
        if (core.m_bSelfService) {
            PressPageGroup(core);
        } else {
            core.ResetCommodity();
        }
    }

    const int lockMinutes = config.GetIntValue(kKeyLockMinutes);
    if (lockApplies && !core.m_bSelfService && lockMinutes > 0 &&
        idle > static_cast<std::uint32_t>(lockMinutes) * 60000u)
        core.SetMode(kModeLocked);

    const int slideshowSeconds = config.GetIntValue(kKeySlideshowSeconds);
    if (core.m_bSlideshowEnabled && (core.m_bSelfService || core.m_bSecondMonitor) && slideshowSeconds > 0 &&
        idle > static_cast<std::uint32_t>(slideshowSeconds) * 1000u)
        core.SetSlideshow(TRUE);
}

}  // namespace

namespace commodity {
bool ReadsDevices(int mode) { return WorkOf(mode).devices; }
}  // namespace commodity

void CZRScaleCore::OnClockTimer() {
    m_nTickMark = 1 - m_nTickMark;
    CoreObject(*this, txtTick).SetText(m_nTickMark == 1 ? "<" : ">");
    ShowClock(*this);

    const TickWork work = WorkOf(m_nMode);
    if (m_nMode == kModeCard) EnableScrollUp(*this, btnCardDescriptionUp, vwrCardDescription);
    if (m_nMode == kModeHelp) EnableScrollUp(*this, btnHelpUp, vwrHelp);
    if (work.devices) {
        PollDevices(1);
        EvaluateStatus();
        UpdateCost();
        UpdateBarcode();
    }
    MirrorToBuyerWindow();
    if (work.sale) {
        AutoPrint();
        PieceCounting();
    }
    ApplyIdleTimeouts(*this, work.lock);
}
