// The application object: single copy, then the main window's modal loop.
#include "core/CLumeraApp.h"

#include <memory>

#include <uikit/ShowMessage.h>

#include "core/CLumeraDlg.h"

// Control hosting and the dialog controls' look need no switching on here. The task bar
// of an outside shell, which the program shows again at its end when there is one, does not
// exist on this platform.
platform::BOOL CLumeraApp::InitInstance() {
    if (!m_InstanceLock.Acquire(kInstanceName)) {
        ShowMessage("APP COPY!", "Lumera", 0);
        return platform::FALSE;
    }
    auto mainWindow = std::make_unique<CLumeraDlg>();
    mainWindow->DoModal(nullptr);
    mainWindow.reset();
    return platform::TRUE;
}
