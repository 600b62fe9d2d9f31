// Stand-ins of the settings dialogs, built in their own folder later.
// They do the least that keeps the program running: nothing is shown or changed. The
// features' code replaces them.
#include "core/CZRScaleCore.h"
#include "CZRScaleCore_later.h"

// Settings dialogs: closed at once with OK (the settings stay as they are).
CScenarioAssignDlg::CScenarioAssignDlg(CZRConfig* config) : m_pConfig(config) {}
int CScenarioAssignDlg::DoModal() { return platform::IDOK; }
