// Leaving the program, and the settings dialog whose exit button leaves it too.
#include <platform/clock.h>

#include "core/CZRScaleCore.h"
#include "core/MainWindowMessages.h"
#include "CZRScaleCoreDialogs.h"

namespace {

constexpr const char* kConfigFile = "Config.txt";
constexpr unsigned kEventSettingsOpened = 5;
constexpr unsigned kEventSettingsClosed = 6;
constexpr unsigned kEventExit = 99;
constexpr int kModeSystem = 5;

}  // namespace

// Saves the settings, drops the scenario and asks the manager to shut down; the manager's
// shut-down runs when the posted request is taken.
void CZRScaleCore::Exit(int powerOffRequest) {
    m_Config.Save(kConfigFile);
    DeleteScenario();
    PostToMainWindow(WM_SCALE_STOP, static_cast<platform::WPARAM>(powerOffRequest), 0);
    Log(kEventExit, 0, 0, 0, 0, " ");
}

void CZRScaleCore::RunSettingsDialog() {
    Log(kEventSettingsOpened, 0, 0, 0, 0, " ");
    CConfigDlg dialog(&m_Config);
    ResetCommodity();
    FinishSettingsDialog(dialog.DoModal());
}

// IDOK applies the settings and returns to the system screen; any other result (the dialog's
// exit button) ends the program without switching the computer off.
void CZRScaleCore::FinishSettingsDialog(int result) {
    if (result == platform::IDOK) {
        m_bConfigChanged = TRUE;
        ApplyConfiguration(TRUE, 0);
        ApplyOperatorRights();
        SetMode(kModeSystem);
        SetStatusLine(nullptr, 0, 0);
    } else {
        Exit(0);
    }
    Log(kEventSettingsClosed, 0, 0, 0, 0, " ");
    SetSlideshow(FALSE);
    m_dwLastActivity = platform::GetTickCount();
}
