// CLumeraApp: Orvin's application object. InitInstance is the program's entry: it lets only
// one copy run (the lock "LUMERA_APPLICATION", which the system frees when the process dies,
// however it dies), runs the main window modally and ends when that window's loop ends.
#pragma once

#include <platform/process.h>
#include <platform/types.h>

class CLumeraApp {
public:
    static constexpr const char* kInstanceName = "LUMERA_APPLICATION";

    CLumeraApp() = default;
    CLumeraApp(const CLumeraApp&) = delete;
    CLumeraApp& operator=(const CLumeraApp&) = delete;

    // FALSE when another copy runs ("APP COPY!" under "Lumera" was shown); TRUE once the
    // main window has run and been destroyed.
    platform::BOOL InitInstance();

private:
    platform::InstanceLock m_InstanceLock;
};
