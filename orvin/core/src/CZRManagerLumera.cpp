// Orvin's manager: start-up (Create), shut-down and the error codes posted to the main window.
#include "core/CZRManagerLumera.h"

#include <storage/dbmodule.h>
#include <uikit/LoadResString.h>
#include <uikit/RefreshMainWindow.h>
#include <uikit/ReportErrorCode.h>
#include <uikit/ShowMessage.h>

#include "core/CStartupStatus.h"

namespace {

constexpr const char* kCreatePlace = "CZRManagerLumera::Create";
// Error codes of the start-up.
constexpr unsigned kWeighingConnectFailed = 4003;
constexpr unsigned kPrinterConnectFailed = 4002;
constexpr unsigned kKeyboardConnectFailed = 4004;
// Strings of the initialisation box: 14 "ОШИБКА!", 100 "Инициализация".
constexpr platform::UINT kInitFailedText = 14;
constexpr platform::UINT kInitFailedTitle = 100;
// Settings key 17: switch the computer off when the program ends on a power-off request.
constexpr int kPowerOffKey = 17;
// Placement of the initialisation box: low on the screen.
constexpr int kPlacementLow = 1;

}  // namespace

CZRManagerLumera::CZRManagerLumera() = default;

// The core goes first (it is the last member), then the base part: sound stopped, power off
// when decided, text files, devices, the main CGOL.
CZRManagerLumera::~CZRManagerLumera() = default;

platform::BOOL CZRManagerLumera::Create() {
    if (g_hMainWindow == nullptr) {
        m_bCreateFailed = platform::TRUE;
        Shutdown(platform::TRUE);
        return platform::FALSE;
    }
    RefreshMainWindow("Title.bmp");
    m_bShowErrorBoxes = platform::FALSE;
    m_Core.SetDriver(&m_Driver);
    m_Core.SetAdminMode(platform::FALSE);
    g_StartupStatus.Show();

    platform::BOOL weighingFailed = platform::FALSE;
    platform::BOOL printerFailed = platform::FALSE;
    if (m_Driver.Connect(g_hMainWindow, 0, DRIVER_SCALE) != 0) {
        ReportError(kCreatePlace, kWeighingConnectFailed);
        weighingFailed = platform::TRUE;
    }
    g_StartupStatus.SetLine(CStartupStatus::kLineWeighing, !weighingFailed);
    if (m_Driver.Connect(g_hMainWindow, 0, DRIVER_PRINTER) != 0) {
        ReportError(kCreatePlace, kPrinterConnectFailed);
        printerFailed = platform::TRUE;
    }
    if (m_Driver.Connect(g_hMainWindow, 0, DRIVER_KEYBOARD) != 0) {
        ReportError(kCreatePlace, kKeyboardConnectFailed);
        printerFailed = platform::TRUE;
    }
    g_StartupStatus.SetLine(CStartupStatus::kLinePrinter, !printerFailed);

    if (!m_Core.Init(weighingFailed, printerFailed))
        ShowMessage(LoadResString(nullptr, kInitFailedText, kResStringSize),
                    LoadResString(nullptr, kInitFailedTitle, kResStringSize), kPlacementLow);
    g_StartupStatus.ShowWindow(platform::FALSE);
    return platform::TRUE;
}

void CZRManagerLumera::Shutdown(platform::BOOL powerOffRequest) {
    DbCloseAll();
    const platform::BOOL powerOff = powerOffRequest != 0 && m_Core.m_Config.GetIntValue(kPowerOffKey) != 0;
    m_bShutDown = platform::TRUE;
    m_DeferredSocketCloses.clear();
    CZRManager::Shutdown(powerOff);
}

void CZRManagerLumera::ShowErrorCode(unsigned code) { m_Core.LogExternalError(code); }

void CZRManagerLumera::SaveAtSessionEnd() {
    if (m_Core.m_bStarted) m_Core.m_Config.Save("Config.txt");
}
