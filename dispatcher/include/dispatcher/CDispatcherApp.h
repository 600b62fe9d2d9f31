// CDispatcherApp: the library's application object, one static instance per loaded library,
// holding the dispatcher. Its start (at library load) creates the dispatcher's window and
// publishes the dispatcher; the library stays loaded when that fails, and every export then
// answers 19.
#pragma once

#include "dispatcher/CDispatcher.h"

class CDispatcherApp {
public:
    CDispatcherApp() = default;
    // Stops a dispatcher that is not initialised (never initialised, or stopped: only its
    // window is left to destroy). An initialised dispatcher is the host's to stop first.
    ~CDispatcherApp();
    CDispatcherApp(const CDispatcherApp&) = delete;
    CDispatcherApp& operator=(const CDispatcherApp&) = delete;

    // Creates the dispatcher's window; the library loads whether or not that succeeded.
    bool InitInstance();

    CDispatcher m_dispatcher;
};
