/*
 * Gives a dialog its own GOL manager and brings a scenario from its file to its first screen. The
 * caller owns the manager and ends it with DeleteDialogGol, which also nulls the caller's pointer.
 */
#include "selfservice/CScenarioDlgScreens.h"

#include <gol/gol.h>

#include "selfservice/CScenario.h"

namespace {
const char* const kDialogPictures = "Internal\\Resources1\\";
}  // namespace

CGOL* NewDialogGol(platform::HWND dialog) {
    CGOL* gol = new CGOL();
    gol->Init(dialog, kDialogPictures);
    return gol;
}

void DeleteDialogGol(CGOL*& gol) {
    if (gol == nullptr) return;
    gol->DeleteAll();
    delete gol;
    gol = nullptr;
}

void ShowScenarioInDialog(CScenario& scenario, const std::string& fileName) {
    scenario.Load(fileName.c_str());
    scenario.CreateAll();
    scenario.RefreshButtons();
    scenario.RefreshTexts();
    scenario.RefreshPictures();
    scenario.ShowFirstScreen();
}
