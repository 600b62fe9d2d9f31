// CScenarioWindow: a screen of the scenario, a GOL window on the dark grey background.
#include <gol/CGOL.h>

#include "selfservice/CScenarioElements.h"

std::uint16_t CScenarioWindow::Create(CGOL* gol) {
    CScenarioItem::Create(gol);
    if (gol != nullptr) golId = gol->NewWindow(parentGolId, x, y, width, height, "c_dgray.bmp");
    return golId;
}
