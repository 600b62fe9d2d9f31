// CServiceApp: the wizard as the program's main window. Control hosting needs no switching
// on with this platform.
#include "CServiceApp.h"

#include "CServiceWizardDlg.h"

platform::BOOL CServiceApp::InitInstance() {
    CServiceWizardDlg wizard;
    m_wizardResult = wizard.DoModal(nullptr);
    return platform::FALSE;
}
