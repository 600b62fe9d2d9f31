// CScenarioButton: a GOL button. Buttons of style 2 take the picture pair of their value
// (arrows, back, menu, selected tab); every other button is plain grey.
#include <gol/CGOL.h>

#include "selfservice/CScenarioElements.h"

namespace {

struct ButtonPictures {
    const char* released;
    const char* pressed;
};

// Style-2 pairs by value: next screen, previous screen, back to the menu, menu/tab/home/search,
// the selected tab or search cell.
const ButtonPictures kStyledPictures[] = {
    {"SRD.bmp", "SRU.bmp"},   {"SLD.bmp", "SLU.bmp"},   {"SBD.bmp", "SBU.bmp"},
    {"SEBD.bmp", "SEBU.bmp"}, {"SEBU.bmp", "SEBU.bmp"},
};
const ButtonPictures kPlainPictures = {"c_lgray.bmp", "c_dgray.bmp"};
constexpr int kStylePictured = 2;

}  // namespace

void CScenarioButton::Pictures(const char*& released, const char*& pressed) const {
    ButtonPictures chosen = kPlainPictures;
    constexpr int count = static_cast<int>(sizeof kStyledPictures / sizeof kStyledPictures[0]);
    if (style == kStylePictured && value >= 0 && value < count) chosen = kStyledPictures[value];
    released = chosen.released;
    pressed = chosen.pressed;
}

std::uint16_t CScenarioButton::Create(CGOL* gol) {
    CScenarioItem::Create(gol);
    if (gol == nullptr) return golId;
    const char* released = nullptr;
    const char* pressed = nullptr;
    Pictures(released, pressed);
    golId = gol->NewButton(parentGolId, x, y, width, height, released, pressed, nullptr, nullptr, 0);
    return golId;
}
