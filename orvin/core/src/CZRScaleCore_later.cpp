// Stand-ins of the scenario and of the settings dialogs, built in their own folders later.
// They do the least that keeps the program running: nothing is shown or changed. The
// features' code replaces them.
#include "core/CZRScaleCore.h"
#include "CZRScaleCore_later.h"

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
