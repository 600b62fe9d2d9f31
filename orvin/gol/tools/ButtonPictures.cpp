// The button faces of the screens: each set drawn raised (its "U" picture), pressed ("D") and,
// where the screens name one, disabled. Buttons that carry a caption get a plain face.
#include <algorithm>
#include <functional>

#include "Icons.h"
#include "PictureFolder.h"

namespace pictures {

namespace {

using Symbol = std::function<void(PictureCanvas&, const Box&, COLORREF ink)>;

struct ButtonSet {
    const char* up;
    const char* down;      // nullptr: the screens pair the raised face with another set's
    const char* disabled;  // nullptr: the set has no disabled picture of its own
    int width, height;
    Symbol symbol;         // empty: a plain face for a caption
    COLORREF ground = kWindowFace;
    bool darkWhenDown = false;  // a caption turned yellow while the button stays down
};

// The pressed face of a button that stays down under a yellow caption (the basket mode's
// switch shares its pictures with the print key): dark, so that the caption reads on it.
void Darken(PictureCanvas& c) {
    const double w = c.Width(), h = c.Height();
    const double edge = std::max(2.0, std::min(w, h) / 24), press = std::max(2.0, h / 24);
    const double radius = std::min(w, h) / 7 - edge;
    c.RoundRectGradient(edge + press, edge + press, w - edge, h - edge, radius, RGB(60, 76, 108), kBar);
}

Symbol Text(const char* utf8, double size = 0.7) {
    return [utf8, size](PictureCanvas& c, const Box& b, COLORREF ink) { icons::Label(c, b, ink, utf8, size); };
}
Symbol Arrow(char direction) {
    return [direction](PictureCanvas& c, const Box& b, COLORREF ink) { icons::Arrow(c, b, ink, direction); };
}
Symbol Plain(void (*draw)(PictureCanvas&, const Box&, COLORREF)) { return draw; }
// The symbol in a fixed colour whatever the state, unless the button is disabled.
Symbol Coloured(Symbol symbol, COLORREF colour) {
    return [symbol, colour](PictureCanvas& c, const Box& b, COLORREF ink) {
        symbol(c, b, ink == kDisabledInk ? ink : colour);
    };
}
// A zero or tare key: the letter between two arrows pointing at it.
Symbol Between(const char* utf8) {
    return [utf8](PictureCanvas& c, const Box& b, COLORREF ink) {
        const double s = b.Side() * 0.22;
        c.Polygon({{b.left, b.CentreY() - s}, {b.left + s, b.CentreY()}, {b.left, b.CentreY() + s}}, ink);
        c.Polygon({{b.right, b.CentreY() - s}, {b.right - s, b.CentreY()}, {b.right, b.CentreY() + s}}, ink);
        icons::Label(c, {b.left + s, b.top, b.right - s, b.bottom}, ink, utf8, 0.8);
    };
}
// The basket with a red badge: a minus (remove one) or a cross (empty it).
Symbol CartWith(bool cross) {
    return [cross](PictureCanvas& c, const Box& b, COLORREF ink) {
        icons::Cart(c, {b.left, b.top, b.right - b.Width() * 0.15, b.bottom}, ink);
        const COLORREF badge = ink == kDisabledInk ? ink : kStop;
        const double r = b.Side() * 0.24, x = b.right - r * 0.6, y = b.top + r * 0.6;
        c.Circle(x, y, r, badge);
        if (cross)
            icons::Cross(c, {x - r * 0.55, y - r * 0.55, x + r * 0.55, y + r * 0.55}, RGB(255, 255, 255));
        else
            c.RoundRect(x - r * 0.6, y - r * 0.15, x + r * 0.6, y + r * 0.15, 1, RGB(255, 255, 255));
    };
}
// A check box: empty when raised, ticked when pressed.
Symbol CheckBox() {
    return [](PictureCanvas& c, const Box& b, COLORREF ink) {
        const double s = b.Side() * 0.9, l = b.CentreX() - s / 2, t = b.CentreY() - s / 2;
        c.RoundRect(l, t, l + s, t + s, s / 8, ink);
        c.RoundRect(l + s / 8, t + s / 8, l + s * 7 / 8, t + s * 7 / 8, s / 16, RGB(255, 255, 255));
    };
}

void Draw(PictureFolder& folder, const ButtonSet& set, State state, const char* name) {
    PictureCanvas c(set.width, set.height, set.ground);
    Box box = Face(c, state, set.ground);
    if (state == State::Down && set.darkWhenDown) Darken(c);
    if (set.symbol) set.symbol(c, box, InkFor(state));
    folder.Save(c, name);
}

void DrawCheckBoxes(PictureFolder& folder) {
    const ButtonSet set{"BSEU.bmp", "BSED.bmp", "BSEN.bmp", 64, 64, CheckBox()};
    Draw(folder, set, State::Up, set.up);
    Draw(folder, set, State::Disabled, set.disabled);
    PictureCanvas c(64, 64, kWindowFace);
    Box box = Face(c, State::Down);
    set.symbol(c, box, kInk);
    icons::Check(c, {box.left + 4, box.top + 4, box.right - 4, box.bottom - 4}, kGo);
    folder.Save(c, set.down);
}

}  // namespace

void DrawButtonPictures(PictureFolder& folder) {
    const ButtonSet kSets[] = {
        // The control bar's mode buttons and keys.
        {"BSU.bmp", "BSD.bmp", nullptr, 72, 80,
         [](PictureCanvas& c, const Box& b, COLORREF ink) {
             icons::Gear(c, b, ink, ink == kInk ? RGB(235, 239, 245) : kAmber);
         },
         kBar},
        {"BHotKeysU.bmp", "BHotKeysD.bmp", nullptr, 72, 80, Plain(icons::Grid), kBar},
        {"BNavigationU.bmp", "BNavigationD.bmp", nullptr, 72, 80, Plain(icons::Rows), kBar},
        {"BManualU.bmp", "BManualD.bmp", nullptr, 72, 80, Plain(icons::Magnifier), kBar},
        {"BCQU.bmp", "BCQD.bmp", nullptr, 72, 80, Text("i", 0.95), kBar},
        {"BChartU.bmp", "BChartD.bmp", nullptr, 72, 80, Plain(icons::Cart), kBar},
        {"BTSU.bmp", "BTSD.bmp", "BTSN.bmp", 64, 64, Between("T"), kBar},
        {"BZSU.bmp", "BZSD.bmp", "BZSN.bmp", 64, 64, Between("0"), kBar},
        {"BP1U.bmp", "BP1D.bmp", "BP1N.bmp", 128, 64, {}, kBar, true},
        {"BP2U.bmp", "BP2D.bmp", "BP2N.bmp", 64, 64, Plain(icons::Feed), kBar},
        {"BP3U.bmp", "BP3D.bmp", "BP3N.bmp", 64, 64, Plain(icons::Copy), kBar},
        {"B22464U.bmp", "B22464D.bmp", nullptr, 224, 64, {}, kBar},
        // The commodity window.
        {"BRedCU.bmp", "BRedCD.bmp", nullptr, 64, 64, Coloured(Plain(icons::Cross), kStop)},
        {"B16864U.bmp", "B16864D.bmp", nullptr, 216, 64, {}},
        {"B18464U.bmp", "B18464D.bmp", nullptr, 184, 64, {}},
        {"BSLU.bmp", "BSLD.bmp", nullptr, 64, 64, Arrow('L')},
        {"BSRU.bmp", "BSRD.bmp", nullptr, 64, 64, Arrow('R')},
        // The system window.
        {"BEXU.bmp", "BEXD.bmp", nullptr, 64, 64, Coloured(Plain(icons::Power), kStop)},
        {"BBLU.bmp", "BBLD.bmp", nullptr, 64, 64, Plain(icons::Padlock)},
        {"BUSU.bmp", "BUSD.bmp", nullptr, 64, 64, Plain(icons::Person)},
        {"BSelfU.bmp", "BSelfD.bmp", nullptr, 64, 64, Plain(icons::Cart)},
        {"BQSU.bmp", "BQSD.bmp", nullptr, 64, 64, Text("?", 0.95)},
        {"BINU.bmp", "BIND.bmp", nullptr, 64, 64,
         [](PictureCanvas& c, const Box& b, COLORREF ink) { icons::Tray(c, b, ink, true); }},
        {"BOUTU.bmp", "BOUTD.bmp", nullptr, 64, 64,
         [](PictureCanvas& c, const Box& b, COLORREF ink) { icons::Tray(c, b, ink, false); }},
        {"BOUTDU.bmp", "BOUTDD.bmp", nullptr, 64, 64, Plain(icons::Database)},
        {"BCOU.bmp", "BCOD.bmp", nullptr, 64, 64,
         [](PictureCanvas& c, const Box& b, COLORREF ink) {
             icons::Gear(c, b, ink, ink == kInk ? RGB(235, 239, 245) : kAmber);
         }},
        // Keypads: the clear key sits beside the keypad's enter key on every screen that has
        // it, light or dark, so it is drawn on the keypad keys' ground as that key is.
        {"BCLU.bmp", "BCLD.bmp", nullptr, 64, 64, Coloured(Text("C", 0.9), kStop), kBar},
        // The database view, the hot keys, the basket and the help.
        {"BALU.bmp", "BALD.bmp", nullptr, 80, 64, Plain(icons::House)},
        {"B24464U.bmp", "B24464D.bmp", nullptr, 224, 64, {}},
        {"BLU.bmp", "BLD.bmp", nullptr, 64, 64, Plain(icons::LevelUp)},
        {"BUHU.bmp", "BUHD.bmp", nullptr, 64, 64, Arrow('U')},
        {"BDHU.bmp", "BDHD.bmp", nullptr, 64, 64, Arrow('D')},
        {"BSSU.bmp", nullptr, nullptr, 64, 64, Coloured(Plain(icons::Check), kGo)},
        {"BCPTU.bmp", "BCPTD.bmp", nullptr, 64, 64, Text("Аа", 0.7)},
        {"BGM5U.bmp", "BGM5D.bmp", nullptr, 64, 64, Text("–5")},
        {"BGM1U.bmp", "BGM1D.bmp", nullptr, 64, 64, Text("–1")},
        {"BGP1U.bmp", "BGP1D.bmp", nullptr, 64, 64, Text("+1")},
        {"BGP5U.bmp", "BGP5D.bmp", nullptr, 64, 64, Text("+5")},
        {"BDChartU.bmp", "BDChartD.bmp", nullptr, 64, 64, CartWith(false)},
        {"BCChartU.bmp", "BCChartD.bmp", nullptr, 64, 64, CartWith(true)},
        {"BEBU.bmp", "BEBD.bmp", nullptr, 64, 64, Plain(icons::Cross)},
        {"BSHU.bmp", "BSHD.bmp", nullptr, 160, 32, Plain(icons::Pencil)},
    };
    for (const ButtonSet& set : kSets) {
        Draw(folder, set, State::Up, set.up);
        if (set.down != nullptr) Draw(folder, set, State::Down, set.down);
        if (set.disabled != nullptr) Draw(folder, set, State::Disabled, set.disabled);
    }
    DrawCheckBoxes(folder);
    // The plain disabled faces that several sets share.
    for (const char* name : {"BN.bmp", "BHN.bmp", "BDN.bmp", "BLN.bmp", "BSN.bmp"}) {
        PictureCanvas c(64, 64, kWindowFace);
        Face(c, State::Disabled);
        folder.Save(c, name);
    }
}

}  // namespace pictures
