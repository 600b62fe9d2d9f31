// CServiceApp: the service program's application object; it runs the wizard as the main
// window and the program ends when the wizard closes.
#pragma once

#include <platform/types.h>

class CServiceApp {
public:
    // Runs the wizard modally; FALSE, as there is nothing left to run once it has closed.
    platform::BOOL InitInstance();
    // The wizard's end code (-1 when it could not be made, e.g. without the label control).
    int WizardResult() const { return m_wizardResult; }

private:
    int m_wizardResult = 0;
};
