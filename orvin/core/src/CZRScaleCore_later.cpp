// Entry points of the core's features that are built in their own files later: the screen
// builder, the modes and the settings application, hot keys, the commodity screen, object
// events and keys, printing, the import, the exports and the exchange timer, the loading
// protocol and the slideshow, and the stand-ins of the scenario and the settings dialogs.
// Each one does the least that keeps the program running: nothing is shown or deleted, and
// only the settings application does the steps that start-up relies on. The feature's code
// replaces it.
#include "core/CStartupStatus.h"
#include "core/CZRScaleCore.h"
#include "CZRScaleCore_later.h"

void CZRScaleCore::ShowHotKeyPage(int, int) {}

// The settings application, as far as start-up and the timers rely on it: the version keys,
// the copy of the settings and the paths derived from them, the timers, the error boxes by
// the operator's role and the event log attached to the settings and the operator.
void CZRScaleCore::ApplyConfiguration(platform::BOOL, int) {
    if (!m_bConfigChanged) return;
    m_bConfigChanged = FALSE;
    StoreVersions();
    m_Config.Save("ConfigCopy.txt");
    m_Config.ResolvePaths();
    SetTimers(TRUE);
    m_bSlideshowEnabled = m_Config.GetIntValue(700) != 0;
    int number = 0, role = 0;
    m_Operator.GetInt(&number, 0);
    m_Operator.GetInt(&role, 2);
    SetAdminMode(role == 0);
    g_StartupStatus.SetLine(CStartupStatus::kLineLog,
                            m_Log.Attach(&m_Config, static_cast<unsigned>(number), role) != 0);
}

void CZRScaleCore::ApplyOperatorRights() {}

void CZRScaleCore::SetMode(int mode) {
    m_nMode = mode;
    SetIdleTimer(FALSE);
}

// Import: nothing is due.
platform::BOOL CZRScaleCore::ImportData(platform::BOOL) { return TRUE; }
int CZRScaleCore::ReloadScenarioScreens(platform::BOOL) { return m_pScenario ? 1 : 0; }

// Commodity screen, object events, keys and printing.
void CZRScaleCore::OnClockTimer() {}
void CZRScaleCore::ResetCommodity() {}
platform::BOOL CZRScaleCore::OnObject(int, platform::BOOL) { return FALSE; }
void CZRScaleCore::OnKey(int, int) {}
platform::BOOL CZRScaleCore::PrintLabel() { return FALSE; }
void CZRScaleCore::Feed() {}
void CZRScaleCore::Tare() {}
void CZRScaleCore::Zero() {}

// Exports and the exchange timer.
void CZRScaleCore::ExchangeTimer() {}
platform::BOOL CZRScaleCore::ExportData() { return FALSE; }
platform::BOOL CZRScaleCore::ExportReport(platform::BOOL, int, platform::BOOL) { return FALSE; }

// Slideshow.
void CZRScaleCore::SlideshowTick() {}
void CZRScaleCore::SetSlideshow(platform::BOOL) {}

// Scenario: holds its settings, builds nothing.
CScenario::CScenario(std::uint16_t baseWindow, double scale, platform::BOOL useDatabase, CGOL* gol)
    : m_wBaseWindow(baseWindow), m_dScale(scale), m_bUseDatabase(useDatabase), m_pGol(gol) {}
CScenario::~CScenario() = default;
void CScenario::SetPictureFolder(const char* folder) { m_sPictureFolder = folder ? folder : ""; }
platform::BOOL CScenario::Load(const char*) { return TRUE; }
platform::BOOL CScenario::CreateAll() { return TRUE; }
void CScenario::RefreshButtons() {}
void CScenario::RefreshTexts() {}
void CScenario::RefreshPictures() {}
platform::BOOL CScenario::ShowScreen(int) { return TRUE; }

// Settings dialogs: closed at once with OK (the settings stay as they are).
CConfigDlg::CConfigDlg(CZRConfig* config) : m_pConfig(config) {}
int CConfigDlg::DoModal() { return platform::IDOK; }
CScenarioAssignDlg::CScenarioAssignDlg(CZRConfig* config) : m_pConfig(config) {}
int CScenarioAssignDlg::DoModal() { return platform::IDOK; }
