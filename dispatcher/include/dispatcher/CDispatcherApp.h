// CDispatcherApp: the library's application object, one static instance per loaded library,
// holding the dispatcher. Its start (at library load) creates the dispatcher's window and
// publishes the dispatcher when the host has made the platform's application already;
// otherwise the host's first call of an export makes the application and the window. When
// the window cannot be made, the library stays loaded and every export answers 19.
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

    // At library load: creates the dispatcher's window when the platform's application
    // exists, else leaves it to the first call.
    bool InitInstance();

    // The dispatcher the exports serve (null when there is none). The first call of a host
    // that loaded the library without the platform's application makes the application and
    // the window; as that host runs no message loop of the platform, every call then first
    // dispatches the messages and timers waiting for the dispatcher.
    static CDispatcher* ForHostCall();

    CDispatcher m_dispatcher;

private:
    void Start();

    bool m_started = false;      // the window was made, or tried, or another dispatcher served
    bool m_ownsLoop = false;     // the library made the application and moves its messages
};
