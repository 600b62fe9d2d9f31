// Entering and leaving self-service: the customer screens of the scenario file on the
// self-service base window, and the button-assignment editor that changes them.
#include <gol/CGOL.h>
#include <platform/files.h>
#include <storage/dbmodule.h>
#include <uikit/ProgressDialog.h>
#include <uikit/ShowMessage.h>

#include "core/CZRScaleCore.h"
#include "CZRScaleCoreText.h"
#include "CZRScaleCoreDialogs.h"

namespace {

constexpr unsigned kEventSelfServiceOn = 28;
constexpr unsigned kEventSelfServiceOff = 29;
constexpr platform::UINT kStrNoScenario = 759;  // "Файл сценария недоступен! Настройте режим самообслуживания."
constexpr platform::UINT kStrWait = 113;        // "Подождите..."
constexpr int kModePassword = 9;
constexpr int kModeSelfService = 12;
constexpr platform::WORD kProgressSteps = 9;

// Whether the scenario file (blanks around its name removed) can be opened for reading.
bool ScenarioReadable(std::string name) {
    TrimSpaces(name);
    if (name.empty()) return false;
    platform::File file;
    return file.Open(name, platform::OpenMode::Read);
}

}  // namespace

int CZRScaleCore::SetSelfService(platform::BOOL on) {
    Log(on ? kEventSelfServiceOn : kEventSelfServiceOff, 0, 0, 0, 0, " ");
    if (m_Config.GetIntValue(27) == 0) return 0;
    const std::string& scenarioFile = m_Config.GetScenarioFile();
    if (on && !ScenarioReadable(scenarioFile)) {
        ShowMessage(CoreString(kStrNoScenario).c_str(), "", 0);
        return 0;
    }
    m_bSelfService = on;
    m_bConfigChanged = TRUE;
    if (!on) {
        SetMode(kModePassword);
        DeleteScenario();
        return 1;
    }
    ShowProgressDialog(kProgressSteps, 0, CoreString(kStrWait).c_str());
    ApplyConfiguration(FALSE, 0);
    ProgressStep();
    SetMode(kModeSelfService);
    ProgressStep();
    // A scenario still held (entering twice) is replaced, so its screens do not stay behind.
    DeleteScenario();
    m_pScenario = new CScenario(ObjectId(wndSelfService), 1.0, TRUE, CGOL::Main());
    std::string pictureFolder;
    m_Config.MakeSharedPath(pictureFolder);
    m_pScenario->SetPictureFolder(pictureFolder.c_str());
    ProgressStep();
    m_pScenario->Load(scenarioFile.c_str());
    ProgressStep();
    m_pScenario->CreateAll();
    ProgressStep();
    m_pScenario->RefreshButtons();
    ProgressStep();
    m_pScenario->RefreshTexts();
    ProgressStep();
    m_pScenario->RefreshPictures();
    ProgressStep();
    CloseProgressDialog();
    ReloadScenarioScreens(TRUE);
    return 1;
}

void CZRScaleCore::RunScenarioDialog() {
    DeleteScenario();
    CScenarioAssignDlg dialog(&m_Config);
    dialog.DoModal();
    SetSelfService(TRUE);
    if (CGOL* gol = CGOL::Main()) gol->RedrawAll();
}
