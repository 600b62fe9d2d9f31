// The application object: single copy, then the main window's modal loop.
#include "core/CLumeraApp.h"

#include <memory>

#include <platform/window.h>
#include <uikit/ShowMessage.h>

#include "core/CLumeraDlg.h"

namespace {

// The window of the outside shell's task bar, when that shell runs: hidden while Orvin runs
// full screen and shown again at its end. No window of this system has that class, so on
// this platform there is none to show.
platform::HWND FindTaskBarWindow() { return nullptr; }

}  // namespace

CLumeraDlg* CLumeraApp::NewMainWindow() { return new CLumeraDlg(); }

platform::BOOL CLumeraApp::InitInstance() {
    platform::HWND taskBar = FindTaskBarWindow();
    if (!m_InstanceLock.Acquire(kInstanceName)) {
        ShowMessage("APP COPY!", "Lumera", 0);
        return platform::FALSE;
    }
    std::unique_ptr<CLumeraDlg> mainWindow(NewMainWindow());
    mainWindow->DoModal(nullptr);
    if (taskBar != nullptr) platform::ShowWindow(taskBar, platform::SW_SHOW);
    mainWindow.reset();
    return platform::TRUE;
}
