// The version texts of the program and the devices (settings keys 18 to 24), and the check
// that the printer runs with the brightness, paper type and print lock of the settings.
#include <devices/CZRDriver.h>
#include <uikit/GetProgramVersion.h>
#include <uikit/LoadResString.h>

#include "core/CZRScaleCore.h"
#include "CZRScaleCoreText.h"

namespace {

constexpr int kErrBrightness = 5023;
constexpr int kErrPaperType = 5019;
constexpr int kErrPrintLock = 5018;
constexpr platform::UINT kStrBrightness = 719;  // "Ошибка установки яркости печати!"
constexpr platform::UINT kStrPaperType = 724;   // "Ошибка установки типа бумаги для печати!"
constexpr platform::UINT kStrPrintLock = 725;   // "Ошибка установки блокировки печати!"

}  // namespace

void CZRScaleCore::StoreVersions() {
    m_Config.ResetVersionKeys();
    char version[kResStringSize];
    GetProgramVersion(version, sizeof version);
    m_Config.SetString(18, version);
    if (!m_pDriver) return;
    std::string driver, device;
    m_pDriver->GetScaleVersions(&driver, &device);
    m_Config.SetString(19, driver);
    m_Config.SetString(21, device);
    std::string printerDriver, configFile, library, printerDevice;
    m_pDriver->GetPrinterVersions(&printerDriver, &configFile, &library, &printerDevice);
    m_Config.SetString(20, printerDriver);
    m_Config.SetString(22, configFile);
    m_Config.SetString(23, library);
    m_Config.SetString(24, printerDevice);
}

// Each mismatch goes into the printer's error slot. The brightness is compared only when the
// printer could tell it: a printer that is not there has no brightness to be wrong.
void CZRScaleCore::CheckPrinterSettings() {
    if (!m_pDriver) return;
    int brightness = 0;
    if (m_pDriver->GetPrinterSettings(&brightness, nullptr) == 0 && brightness != BrightnessLevel() + 1)
        ShowError(CoreString(kStrBrightness).c_str(), kErrBrightness, kSlotPrinter);
    if ((m_Config.GetIntValue(208) != 0) != (m_bPrinterFlags[kPrinterFlagPaperType] != 0))
        ShowError(CoreString(kStrPaperType).c_str(), kErrPaperType, kSlotPrinter);
    if ((m_Config.GetIntValue(209) != 0) != (m_bPrinterFlags[kPrinterFlagPrintLock] != 0))
        ShowError(CoreString(kStrPrintLock).c_str(), kErrPrintLock, kSlotPrinter);
}
