// The library's application object and its start at library load or at the first call.
#include "dispatcher/CDispatcherApp.h"

#include "platform/app.h"

namespace {

// Constructed when the library is loaded, started right after (same file: in this order).
CDispatcherApp theApp;
const bool theAppStarted = theApp.InitInstance();

}  // namespace

CDispatcherApp::~CDispatcherApp() {
    if (!m_dispatcher.IsInitialised()) {
        m_dispatcher.Stop();
    }
}

bool CDispatcherApp::InitInstance() {
    if (platform::IsApplicationInitialised()) Start();
    return true;
}

void CDispatcherApp::Start() {
    // The library's resources are found by its module name; the instance handle is kept only.
    m_started = true;
    m_dispatcher.Create(nullptr);
}

CDispatcher* CDispatcherApp::ForHostCall() {
    if (!theApp.m_started) {
        if (CDispatcher::Published() != nullptr) {
            theApp.m_started = true;   // a dispatcher of the host's own serves
        } else {
            theApp.m_ownsLoop = platform::EnsureApplication();
            theApp.Start();
        }
    }
    if (theApp.m_ownsLoop) platform::PumpWaitingMessages();
    return CDispatcher::Published();
}
