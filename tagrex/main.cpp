// Tagrex, the printer service program: the application object runs the wizard until the
// technician leaves it.
#include <platform/app.h>

#include "CServiceApp.h"

int main(int argc, char** argv) {
    platform::InitApplication(argc, argv);
    int exitCode = 0;
    {
        CServiceApp app;
        app.InitInstance();
        if (app.WizardResult() < 0) exitCode = 1;
    }
    platform::ExitApplication();
    return exitCode;
}
