// The screen builder's helper: one GOL creation per call, the id stored under its index.
#include <gol/CGOL.h>

#include "CZRScaleCoreScreens.h"
#include "CZRScaleCoreText.h"

namespace screens {

namespace {
// Font passes this style for each font it makes, so its caller chooses only the face and the
// height.
constexpr int kFontStyleBold = 2;
constexpr int kKeypadSize = 2;
constexpr int kKeypadSubtype = 2;
constexpr int kButtonToggle = 1;
constexpr int kListWithScrollBar = 1;
constexpr int kVideoLoop = 1;

// The cast drops the fraction, and x, y, w and h are each cut on their own, so areas that touch
// can part by a pixel. At a scale of 0.5, x 1 with w 3 becomes x 0 with w 1 and ends at 1, while a
// neighbour at 4 moves to 2.
int ScaledValue(int value, double scale) { return static_cast<int>(value * scale); }
}  // namespace

std::string Str(platform::UINT id) { return CoreString(id); }

ScreenBuilder::ScreenBuilder(CZRScaleCore& core, CGOL& gol, bool secondMonitor)
    : m_core(core), m_gol(gol), m_bSecondMonitor(secondMonitor) {}

// The creation methods don't call this, so a caller with an object for the second monitor must
// scale the area before passing it on.
Area ScreenBuilder::Scaled(Area area) const {
    if (!m_bSecondMonitor) return area;
    return {ScaledValue(area.x, kSecondMonitorScale), ScaledValue(area.y, kSecondMonitorScale),
            ScaledValue(area.w, kSecondMonitorScale), ScaledValue(area.h, kSecondMonitorScale)};
}

// Text, List and Viewer look a font up by its index, so a font has to be stored before the first
// object that uses it.
void ScreenBuilder::Font(int index, const char* face, int height) {
    Store(index, m_gol.NewFont(face, height, kFontStyleBold));
}

// The parent is 0 here, not Parent(), so a window is never nested in the one being filled.
void ScreenBuilder::Window(int index, Area a, const char* picture) {
    Store(index, m_gol.NewWindow(0, a.x, a.y, a.w, a.h, picture));
}

void ScreenBuilder::Button(int index, Area a, const ButtonPictures& p, bool toggle) {
    Store(index, m_gol.NewButton(Parent(), a.x, a.y, a.w, a.h, p.up, p.down, p.disabledUp, p.disabledDown,
                                 toggle ? kButtonToggle : 0));
}

void ScreenBuilder::Picture(int index, Area a, const char* picture) {
    Store(index, m_gol.NewPicture(Parent(), a.x, a.y, a.w, a.h, picture));
}

// The font argument is an index like the others; Id turns it into the GOL id.
void ScreenBuilder::Text(int index, Area a, int font, const std::string& text, Colours c, TextLook look) {
    Store(index, m_gol.NewText(Parent(), a.x, a.y, a.w, a.h, Id(font), text.c_str(), 0, look.decimals, c.text,
                               c.back, look.alignH, look.alignV));
}

void ScreenBuilder::List(int index, Area a, int font, Colours c, bool scrollBar) {
    Store(index,
          m_gol.NewList(Parent(), a.x, a.y, a.w, a.h, Id(font), 0, c.text, c.back, scrollBar ? kListWithScrollBar : 0));
}

void ScreenBuilder::Slider(int index, Area a, int maximum) {
    Store(index, m_gol.NewSlider(Parent(), a.x, a.y, a.w, a.h, maximum));
}

void ScreenBuilder::Viewer(int index, Area a, int font, Colours c, int alignH, int subtype) {
    Store(index, m_gol.NewViewer(Parent(), a.x, a.y, a.w, a.h, Id(font), c.text, c.back, alignH, subtype));
}

void ScreenBuilder::Video(int index, Area a, bool loop) {
    Store(index, m_gol.NewVideo(Parent(), a.x, a.y, a.w, a.h, loop ? kVideoLoop : 0));
}

void ScreenBuilder::Keypad(int index, int x, int y) {
    Store(index, m_gol.NewKeyboard(Parent(), x, y, kKeypadSize, kKeypadSubtype));
}

// Both ids are looked up at once, so both objects must already exist. That is why the window
// builders bind last.
void ScreenBuilder::Bind(int index, int boundIndex) { m_gol.Bind(Id(index), Id(boundIndex)); }

void ScreenBuilder::Hide(int index) { m_gol.SetShow(Id(index), FALSE); }

// A list's text setter appends a row.
void ScreenBuilder::AddRow(int listIndex, const std::string& text) { m_gol.SetText(Id(listIndex), text.c_str()); }

void ScreenBuilder::Subtype(int index, int subtype) { m_gol.SetSubtype(Id(index), subtype); }

// Unlike its neighbours this goes through the core and hands over the index itself, not a GOL id.
void ScreenBuilder::EnabledLook(int index, bool enabled) { m_core.SetEnabledLook(index, enabled ? TRUE : FALSE); }

}  // namespace screens
