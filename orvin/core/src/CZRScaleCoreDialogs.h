// The self-service scenario and the dialogs the core opens on its settings store: the
// settings dialog and the scenario's button-assignment editor.
#pragma once

#include <selfservice/CScenario.h>
#include <selfservice/CScenarioAssignDlg.h>
#include <settings/CConfigDlg.h>
