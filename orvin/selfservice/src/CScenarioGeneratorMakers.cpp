// The element makers of a scenario: each fills one element and appends it to the element list
// and to the list of its kind.
#include <memory>

#include "selfservice/CScenario.h"

namespace {
// Fills the fields that the placed elements share. AddWindow passes no style or value and relies
// on both defaulting to 0.
void Place(CScenarioItem& item, int id, int parent, int x, int y, int width, int height, int action, int param,
           int style = 0, int value = 0) {
    item.id = id;
    item.parentId = parent;
    item.x = x;
    item.y = y;
    item.width = width;
    item.height = height;
    item.action = action;
    item.param = param;
    item.style = style;
    item.value = value;
}
}  // namespace

void CScenario::AddWindow(int id, int parent, int x, int y, int width, int height, int action, int param) {
    auto window = std::make_unique<CScenarioWindow>();
    Place(*window, id, parent, x, y, width, height, action, param);
    // Add takes over ownership and leaves the local pointer empty, so every field has to be set
    // before this call.
    Add(std::move(window));
}

// With the product action, param is the product code that RefreshButton looks up to decide whether
// the button is shown.
void CScenario::AddButton(int id, int parent, int x, int y, int width, int height, int action, int param,
                          int style, int value) {
    auto button = std::make_unique<CScenarioButton>();
    Place(*button, id, parent, x, y, width, height, action, param, style, value);
    Add(std::move(button));
}

void CScenario::AddText(int id, int parent, int x, int y, int width, int height, int action, int param,
                        int style, int value, const std::string& text, int fontId, platform::COLORREF color,
                        platform::COLORREF backColor, int hAlign, int vAlign, int transparent) {
    auto item = std::make_unique<CScenarioText>();
    Place(*item, id, parent, x, y, width, height, action, param, style, value);
    item->text = text;
    item->fontId = fontId;
    item->color = color;
    // A transparent text draws no background: it carries its own colour there.
    item->backColor = transparent != 0 ? color : backColor;
    item->hAlign = hAlign;
    item->vAlign = vAlign;
    item->transparent = transparent;
    // Takes the GOL id of the first element in the list as it stands at this moment, whatever
    // fontId says. The element whose id is wanted must therefore be in front before the text is
    // added; with an empty list the text gets 0.
    item->golFont = elements.empty() ? 0 : elements.front()->golId;
    Add(std::move(item));
}

// A font has no place on the screen, so Place is not used. The face name is kept in text and the
// size in height, fields that other elements use for their content and area.
void CScenario::AddFont(int id, const char* face, int size, int weight) {
    auto font = std::make_unique<CScenarioFont>();
    font->id = id;
    // A std::string cannot be assigned from a null pointer, so a missing face becomes an empty
    // name.
    font->text = face != nullptr ? face : "";
    font->height = size;
    font->weight = weight;
    Add(std::move(font));
}

// No file name is taken here. SetPicture supplies it later, directly or through SetState.
void CScenario::AddPicture(int id, int parent, int x, int y, int width, int height, int action, int param,
                           int style, int value, int stretch, int reserved1) {
    auto picture = std::make_unique<CScenarioPicture>();
    Place(*picture, id, parent, x, y, width, height, action, param, style, value);
    picture->stretch = stretch;
    picture->reserved1 = reserved1;
    picture->reserved2 = 0;
    Add(std::move(picture));
}
