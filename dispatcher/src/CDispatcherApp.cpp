// The library's application object and its start at library load.
#include "dispatcher/CDispatcherApp.h"

CDispatcherApp::~CDispatcherApp() {
    if (!m_dispatcher.IsInitialised()) {
        m_dispatcher.Stop();
    }
}

bool CDispatcherApp::InitInstance() {
    // The library's resources are found by its module name; the instance handle is kept only.
    m_dispatcher.Create(nullptr);
    return true;
}

namespace {

// Constructed when the library is loaded, started right after (same file: in this order).
CDispatcherApp theApp;
const bool theAppStarted = theApp.InitInstance();

}  // namespace
