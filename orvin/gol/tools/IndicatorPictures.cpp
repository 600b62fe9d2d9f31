// The indicators and marks: zero, tare and auto-print lamps and the three fault lamps on the
// weight panel, the marks of a product changed on the card and of its further tares, the
// unit-weight lamp of the product card, the sort marks of the database view's heads and the
// hot-key mark.
#include <functional>

#include "Icons.h"
#include "PictureFolder.h"

namespace pictures {

namespace {

constexpr COLORREF kDim = RGB(48, 68, 104);  // an unlit lamp on the dark panel

using Symbol = std::function<void(PictureCanvas&, const Box&, COLORREF)>;

// A round lamp on the dark panel: lit in `lamp` with the symbol in `ink`, or unlit (a dim
// ring with a dim symbol).
void Lamp(PictureFolder& folder, const char* name, bool lit, COLORREF lamp, COLORREF ink, const Symbol& symbol) {
    PictureCanvas c(40, 40, kPanel);
    if (lit)
        c.Circle(20, 20, 18.5, lamp);
    else
        c.Ring(20, 20, 17.5, 2, kDim);
    symbol(c, {9, 9, 31, 31}, lit ? ink : kDim);
    folder.Save(c, name);
}

Symbol Letters(const char* utf8) {
    return [utf8](PictureCanvas& c, const Box& b, COLORREF ink) { icons::Label(c, b, ink, utf8, 0.9); };
}

void Lamps(PictureFolder& folder) {
    const COLORREF dark = RGB(0, 40, 10);
    Lamp(folder, "OOn.bmp", true, kLit, dark, Letters("0"));
    Lamp(folder, "OOff.bmp", false, kLit, dark, Letters("0"));
    Lamp(folder, "TSOn.bmp", true, kLit, dark, Letters("T"));
    Lamp(folder, "TSOb.bmp", true, kAmber, dark, Letters("AT"));
    Lamp(folder, "TSOff.bmp", false, kLit, dark, Letters("T"));
    Lamp(folder, "AUTOOn.bmp", true, kLit, dark, Letters("A"));
    Lamp(folder, "AUTOOff.bmp", false, kLit, dark, Letters("A"));
    const COLORREF white = RGB(255, 255, 255);
    Lamp(folder, "EWM.bmp", true, kStop, white, icons::Scale);
    Lamp(folder, "EWMN.bmp", false, kStop, white, icons::Scale);
    Lamp(folder, "EDB.bmp", true, kStop, white, icons::Database);
    Lamp(folder, "EDBN.bmp", false, kStop, white, icons::Database);
    Lamp(folder, "EPR.bmp", true, kStop, white, icons::Printer);
    Lamp(folder, "EPP.bmp", true, kAmber, kInk, icons::Printer);
    Lamp(folder, "EPRN.bmp", false, kStop, white, icons::Printer);
}

// A mark of 48 x 32 beside the product name: a dark badge with its word, or nothing.
void Badge(PictureFolder& folder, const char* name, const char* utf8) {
    PictureCanvas c(48, 32, kWindowFace);
    if (utf8 != nullptr) {
        c.RoundRect(1, 2, 47, 30, 6, kPanel);
        c.Text(utf8, 1, 2, 47, 30, 18, RGB(255, 255, 255), true);
    }
    folder.Save(c, name);
}

// The mark of a sale whose product was changed on the product card (a price typed, the type
// switched), whatever its type: the card's pencil on the dark badge.
void ChangedOnCardMark(PictureFolder& folder) {
    PictureCanvas c(48, 32, kWindowFace);
    c.RoundRect(1, 2, 47, 30, 6, kPanel);
    icons::Pencil(c, {14, 6, 34, 26}, RGB(255, 255, 255));
    folder.Save(c, "PCC.bmp");
}

void UnitWeightLamps(PictureFolder& folder) {
    const struct {
        const char* name;
        COLORREF colour;
        bool known;
    } kLamps[] = {{"IBQ1.bmp", kGo, true}, {"IBQ2.bmp", kAmber, false}, {"IBQ3.bmp", kDisabledInk, false}};
    for (const auto& l : kLamps) {
        PictureCanvas c(32, 32, kWindowFace);
        c.Circle(16, 16, 14, l.colour);
        if (l.known)
            icons::Check(c, {8, 8, 24, 24}, RGB(255, 255, 255));
        else
            c.Circle(16, 16, 5, RGB(255, 255, 255));
        folder.Save(c, l.name);
    }
}

void SortMarks(PictureFolder& folder) {
    const struct {
        const char* name;
        char direction;
    } kMarks[] = {{"BBN.bmp", 0}, {"BBU.bmp", 'U'}, {"BBD.bmp", 'D'}};
    for (const auto& m : kMarks) {
        PictureCanvas c(40, 40, kPanel);
        if (m.direction != 0) icons::Arrow(c, {8, 8, 32, 32}, kAmber, m.direction);
        folder.Save(c, m.name);
    }
}

}  // namespace

void DrawIndicatorPictures(PictureFolder& folder) {
    Lamps(folder);
    ChangedOnCardMark(folder);
    Badge(folder, "PCCN.bmp", nullptr);
    Badge(folder, "PSC.bmp", "ТАРА");
    Badge(folder, "PSCN.bmp", nullptr);
    UnitWeightLamps(folder);
    SortMarks(folder);
    // The mark of the current product's hot key: 24 x 24 inside the bottom right corner of a
    // 128 x 128 tile, 6 pixels in (the light face there, as the tiles' pictures draw it), a
    // green badge with a white tick.
    constexpr double kTile = 128, kMark = 24, kAt = kTile - 6 - kMark;
    PictureCanvas mark(24, 24, kWindowFace);
    mark.RoundRectGradient(3 - kAt, 3 - kAt, 125 - kAt, 125 - kAt, 9, RGB(255, 255, 255), RGB(232, 238, 246));
    mark.Circle(12, 12, 11.5, kGo);
    icons::Check(mark, {5, 5, 19, 19}, RGB(255, 255, 255));
    folder.Save(mark, "PCHK.bmp");
}

}  // namespace pictures
