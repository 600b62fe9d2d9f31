// What the editor's dialogs do to show a scenario file: load it, make its GOL objects, fill
// them from the product database and show the first screen. A file that cannot be read
// leaves the dialog with no screens.
#pragma once

#include <string>

#include <platform/types.h>

class CGOL;
class CScenario;

// The dialog's own CGOL, set up on its window with the dialogs' picture folder; and its end,
// with every object it holds.
CGOL* NewDialogGol(platform::HWND dialog);
void DeleteDialogGol(CGOL*& gol);

void ShowScenarioInDialog(CScenario& scenario, const std::string& fileName);
