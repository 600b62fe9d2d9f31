// The application object of the platform layer: one per process, created once from main()
// or from a test main, owning the GUI thread's event loop and our message queue.
#pragma once

#include "platform/types.h"

namespace platform {

// Creates the application (Qt GUI) once; later calls do nothing. Must be called on the
// thread that becomes the GUI thread, before any window is created. argv is copied.
void InitApplication(int argc, char** argv);

// True once InitApplication has run.
bool IsApplicationInitialised();

// True when the process's application can draw (windows, fonts, text layout): the one of
// InitApplication or a host's own GUI application. False with no application or with a host's
// application without GUI, where nothing that draws may be used.
bool HasGuiApplication();

// For a library whose host may have made no application of the platform: creates it on the
// calling thread when there is none (when no display is named in the environment and no
// platform is chosen, the offscreen one, so that a host without a screen is not ended by
// the toolkit). True when this call made the application: it then lives for the rest of the
// process, and as such a host runs no message loop of the platform, a library that needs
// its posted messages and timers dispatches them itself (PumpWaitingMessages).
bool EnsureApplication();

// True on the GUI thread (the thread that called InitApplication).
bool IsGuiThread();

// Runs the main message loop until WM_QUIT is taken from the queue; returns the exit code
// given to PostQuitMessage.
int RunMessageLoop();

// Posts WM_QUIT (callable from any thread). Every running loop ends: modal loops return -1,
// the main loop returns the code.
void PostQuitMessage(int exitCode);

// Dispatches everything already waiting (posted messages, timers, input, paint requests,
// toolkit events) without waiting for more, as a busy caller does to keep its window alive.
void PumpWaitingMessages();

// Destroys every window that still exists and the application. For the end of main() or
// of a test program; afterwards InitApplication may be called again.
void ExitApplication();

}  // namespace platform
