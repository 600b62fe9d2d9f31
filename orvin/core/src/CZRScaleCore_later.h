// The self-service scenario, and stand-ins for the classes of the settings dialogs with the
// operations the core calls on them. The stand-ins show nothing and change nothing: they are
// the entry points that the scenario editor and the settings dialog fill; their code replaces
// them with its own classes.
#pragma once

#include <cstdint>
#include <string>

#include <platform/types.h>
#include <selfservice/CScenario.h>

class CGOL;
class CZRConfig;

// The settings dialog on the core's settings store.
#include <settings/CConfigDlg.h>

// The scenario's button-assignment editor on the core's settings store.
#include <selfservice/CScenarioAssignDlg.h>
