// The operator's device requests beside printing: a copy of the last label, a paper feed, the
// tare and the zero of the weighing module, and the self-service prompt to stick the label on.
#include <devices/CZRDriver.h>

#include "core/CZRScaleCore.h"
#include "CZRScaleCoreStatusObjects.h"
#include "CZRScaleCoreText.h"

namespace {

constexpr unsigned kEventCopy = 11;
constexpr unsigned kEventFeed = 12;
constexpr unsigned kEventZero = 13;
constexpr unsigned kEventTare = 22;

constexpr int kErrTare = 5005;
constexpr int kErrZero = 5020;
constexpr int kErrTareAfterZero = 5009;
constexpr platform::UINT kStrTareNotSet = 709;    // "Тара не установлена!"
constexpr platform::UINT kStrZeroNotSet = 710;    // "Ноль не установлен!"
constexpr platform::UINT kStrClearPlatform = 76;  // "Ноль не установлен! Освободите платформу!"

constexpr int kWeighingBitTare = 3;
constexpr int kRightSetTare = 25;
constexpr int kProductCodeField = 0;

// A driver call's result, or a failure when there is no driver.
template <typename Call>
int DriverResult(CZRDriver* driver, Call call) {
    return driver ? call(*driver) : DRV_NO_LABEL;
}

}  // namespace

// A printer condition (42 to 50) shows its text with its code; a failure of the driver's own
// (no label control, nothing sent) shows the general error text with the driver's code, so
// that it is not taken for success. 0 when the printer did the job.
int CZRScaleCore::ShowPrinterResult(int result) {
    GOLString text;
    const int condition = PrinterStatusText(result, &text);
    if (condition != 0)
        ShowError(text, condition, kSlotPrinter);
    else if (result != DRV_OK)
        ShowError(nullptr, result, kSlotPrinter);
    return condition != 0 ? condition : result;
}

void CZRScaleCore::PrintCopy() {
    if (!m_bCopyAllowed) return;
    if (ShowPrinterResult(DriverResult(m_pDriver, [](CZRDriver& d) { return d.PrintCopy(); })) == DRV_OK)
        Log(kEventCopy, 0, 0, 0, 0, " ");
}

void CZRScaleCore::Feed() {
    if (!m_bFeedAllowed) return;
    Log(kEventFeed, 0, 0, 0, 0, " ");
    ShowPrinterResult(DriverResult(m_pDriver, [](CZRDriver& d) { return d.Feed(); }));
}

void CZRScaleCore::Tare() {
    if (DriverResult(m_pDriver, [](CZRDriver& d) { return d.Tare(); }) != DRV_OK)
        ShowError(CoreString(kStrTareNotSet).c_str(), kErrTare, kSlotWeighing);
    else
        Log(kEventTare, 0, 0, 0, 0, " ");
    PollDevices(0);
    m_bAutoTare = FALSE;
    EvaluateStatus();
}

void CZRScaleCore::Zero() {
    if (!m_bWeighingOK) return;
    Log(kEventZero, 0, 0, 0, 0, " ");
    const int result = DriverResult(m_pDriver, [](CZRDriver& d) { return d.Zero(); });
    PollDevices(0);
    EvaluateStatus();
    if (result != DRV_OK) {
        if (m_dWeight == 0)
            ShowError(CoreString(kStrZeroNotSet).c_str(), kErrZero, kSlotWeighing);
        else
            ClearError(CoreString(kStrClearPlatform).c_str(), kSlotWeighing);
    }
    int code = 0;
    m_Product.GetInt(&code, kProductCodeField);
    if (m_bWeighingFlags[kWeighingBitTare] && (code == 0 || m_Operator.Field(kRightSetTare) == "1")) {
        if (!SetTare(0)) ShowError(CoreString(kStrTareNotSet).c_str(), kErrTareAfterZero, kSlotWeighing);
        PollDevices(0);
        m_bAutoTare = FALSE;
        EvaluateStatus();
    }
}

void CZRScaleCore::ShowSelfServicePrompt(const char* text) {
    if (text) CoreObject(*this, txtStickLabel).SetText(text);
    CoreObject(*this, picStickLabel).Show(text != nullptr);
    CoreObject(*this, txtStickLabel).Show(text != nullptr);
}
