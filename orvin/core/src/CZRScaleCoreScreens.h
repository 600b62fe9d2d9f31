// The screen builder's helper: creates GOL objects into the core's object table, one call per
// object, so that each window's file lists its objects in creation order as plain lines.
// Every creation stores the new id (0 when the GOL layer refused it) under the object's
// index; the calls after a window's objects (bind, hide, rows, subtype) take indexes too.
#pragma once

#include <cstdint>
#include <string>

#include <platform/types.h>

#include "core/CZRScaleCore.h"

class CGOL;

namespace screens {

// Colours of the screens (Windows colour values 0x00BBGGRR).
constexpr platform::COLORREF kBlack = 0x000000;
constexpr platform::COLORREF kWhite = 0xFFFFFF;
constexpr platform::COLORREF kGrey = 0x808080;
constexpr platform::COLORREF kLightGrey = 0xC0C0C0;
constexpr platform::COLORREF kRed = 0x0000FF;
constexpr platform::COLORREF kCyan = 0xFFFF00;

// Position and size relative to the parent window (windows: relative to the screen).
struct Area {
    int x, y, w, h;
};

// Text colour and background colour; when both are equal no background is drawn.
struct Colours {
    platform::COLORREF text, back;
};

// The optional properties of a text object.
struct TextLook {
    int decimals = 0;
    int alignH = 0;
    int alignV = 0;
};

// The colour pairs most objects use.
constexpr Colours kOnPicture{kWhite, kWhite};        // white text on the window picture
constexpr Colours kCaption{kBlack, kBlack};          // black text on the window picture
constexpr Colours kGreyOnPicture{kLightGrey, kLightGrey};
constexpr Colours kWhiteOnBlack{kWhite, kBlack};
constexpr Colours kBlackOnWhite{kBlack, kWhite};
constexpr Colours kEntry{kBlack, kCyan};             // an entry field of a keypad

// Alignment codes of the GOL texts: horizontal 0 centred, 1 left, 2 right.
constexpr TextLook kLeft{.alignH = 1};
constexpr TextLook kRight{.alignH = 2};

// Captions are made without an area: binding them to their button gives them its area.
constexpr Area kBoundCaption{0, 0, 0, 0};

// The four pictures of a button: up, down, disabled-up, disabled-down.
struct ButtonPictures {
    const char* up;
    const char* down;
    const char* disabledUp;
    const char* disabledDown;
};

class ScreenBuilder {
public:
    // Scale of the customer window and the slideshow on a second monitor (800 / 1024).
    static constexpr double kSecondMonitorScale = 0.78125;

    ScreenBuilder(CZRScaleCore& core, CGOL& gol, bool secondMonitor);

    bool SecondMonitor() const { return m_bSecondMonitor; }
    // A 1024 x 768 area in the customer window's geometry: on a second monitor every value
    // multiplied by the scale and cut to an integer.
    Area Scaled(Area area) const;
    // The font of the main screen, or the smaller one on a second monitor.
    int FontFor(int mainFont, int secondMonitorFont) const { return m_bSecondMonitor ? secondMonitorFont : mainFont; }

    // The window whose objects the next creations make.
    void InWindow(int windowIndex) { m_nParent = windowIndex; }

    void Font(int index, const char* face, int height);
    void Window(int index, Area area, const char* picture);
    void Button(int index, Area area, const ButtonPictures& pictures, bool toggle = false);
    void Picture(int index, Area area, const char* picture);
    void Text(int index, Area area, int font, const std::string& text, Colours colours, TextLook look = {});
    void List(int index, Area area, int font, Colours colours, bool scrollBar = false);
    void Slider(int index, Area area, int maximum);
    void Viewer(int index, Area area, int font, Colours colours, int alignH, int subtype);
    void Video(int index, Area area, bool loop);
    // The numeric keypad of size variant 2, subtype 2, at x, y.
    void Keypad(int index, int x, int y);

    void Bind(int index, int boundIndex);
    void Hide(int index);
    void AddRow(int listIndex, const std::string& text);
    void Subtype(int index, int subtype);
    void EnabledLook(int index, bool enabled);

private:
    std::uint16_t Id(int index) const { return m_core.m_Objects[static_cast<std::size_t>(index)]; }
    void Store(int index, std::uint16_t id) { m_core.m_Objects[static_cast<std::size_t>(index)] = id; }
    // The screen (0) until a window is named.
    std::uint16_t Parent() const { return m_nParent < 0 ? 0 : Id(m_nParent); }

    CZRScaleCore& m_core;
    CGOL& m_gol;
    bool m_bSecondMonitor;
    int m_nParent = -1;
};

// String N of the program's string table.
std::string Str(platform::UINT id);

// The objects of each window, in creation order, with what follows them.
void BuildCommodityWindow(ScreenBuilder& b);
void BuildDbViewWindow(ScreenBuilder& b);
void BuildBuyerWindow(ScreenBuilder& b);
void BuildPasswordWindow(ScreenBuilder& b);
void BuildHelpWindow(ScreenBuilder& b);
void BuildStatusBar(ScreenBuilder& b);
void BuildControlBar(ScreenBuilder& b);
void BuildHotKeysWindow(ScreenBuilder& b);
void BuildSearchWindow(ScreenBuilder& b);
void BuildBasketWindow(ScreenBuilder& b);
void BuildInfoSelfWindow(ScreenBuilder& b);
void BuildCardWindow(ScreenBuilder& b);
void BuildCardPanels(ScreenBuilder& b);
void BuildSystemWindow(ScreenBuilder& b);
void BuildSlideshowWindow(ScreenBuilder& b);

}  // namespace screens
