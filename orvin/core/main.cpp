// Orvin, the scale program: the application object runs the main window until the program
// ends.
#include <platform/app.h>

#include "core/CLumeraApp.h"

int main(int argc, char** argv) {
    platform::InitApplication(argc, argv);
    int exitCode = 0;
    {
        CLumeraApp app;
        if (!app.InitInstance()) exitCode = 1;
    }
    platform::ExitApplication();
    return exitCode;
}
