// The core's GOL window timers: routing a tick to its feature, starting and stopping the
// clock tick, the exchange timer and the self-service idle time-out.
#include <climits>
#include <string>

#include <gol/CGOL.h>

#include "core/CZRScaleCore.h"
#include "CZRScaleCoreDialogs.h"

namespace {

constexpr int kMinutesToMs = 60000;
constexpr int kSecondsToMs = 1000;

// A timer interval from a setting: below 0 stops the timer, too long ones are cut to the
// longest interval an int holds (keys of minutes would overflow it).
int IntervalMs(long long ms) {
    if (ms < 0) return 0;
    if (ms > INT_MAX) return INT_MAX;
    return static_cast<int>(ms);
}

}  // namespace

void CZRScaleCore::OnGolTimer(platform::UINT windowId) {
    int index = FindObject(static_cast<std::uint16_t>(windowId & 0xFFFF));
    switch (index) {
    case wndCommodity: OnClockTimer(); break;
    case wndPassword: MaskPassword(); break;
    case wndSystem: ExchangeTimer(); break;
    case wndSlideshow: SlideshowTick(); break;
    case wndSelfService: OnIdleTimeout(); break;
    default: break;
    }
}

// The customer has left the self-service screen alone too long: back to the first screen.
void CZRScaleCore::OnIdleTimeout() {
    SetObjectTimer(wndSelfService, 0);
    ResetCommodity();
    SetMode(12);
    if (m_pScenario) m_pScenario->ShowScreen(0);
}

void CZRScaleCore::SetTimers(platform::BOOL on) {
    if (!on) {
        SetObjectTimer(wndCommodity, 0);
        SetObjectTimer(wndSystem, 0);
        return;
    }
    SetObjectTimer(wndCommodity, IntervalMs(m_Config.GetIntValue(15)));
    SetObjectTimer(wndSystem, IntervalMs(static_cast<long long>(m_Config.GetIntValue(11)) * kMinutesToMs));
    if (m_Config.GetIntValue(16) <= 0) m_Config.SetInt(16, 1);
}

void CZRScaleCore::SetIdleTimer(platform::BOOL start) {
    SetObjectTimer(wndSelfService, 0);
    int seconds = m_Config.GetIntValue(956);
    if (m_pScenario && start && m_Config.GetIntValue(955) != 0 && seconds >= 1 && seconds <= 9999)
        SetObjectTimer(wndSelfService, seconds * kSecondsToMs);
}

// The timer of a window of the table (nothing for a window not built).
void CZRScaleCore::SetObjectTimer(int index, int ms) {
    CGOL* gol = CGOL::Main();
    std::uint16_t id = ObjectId(index);
    if (gol && id != 0) gol->SetTimer(id, ms);
}

// The password mask: one "*" per character entered, at most 255.
void CZRScaleCore::MaskPassword() {
    CGOL* gol = CGOL::Main();
    if (!gol || ObjectId(txtPasswordEntry) == 0 || ObjectId(txtPasswordMask) == 0) return;
    int entered = gol->GetStatus(ObjectId(txtPasswordEntry));
    if (entered < 0) entered = 0;
    if (entered > 255) entered = 255;
    gol->SetText(ObjectId(txtPasswordMask), std::string(static_cast<std::size_t>(entered), '*').c_str());
}
