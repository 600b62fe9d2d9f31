// The pictures of the hot-key tiles and the self-service screens: product tiles, the plain
// grey faces of scenario buttons and windows, the styled scenario buttons (next, previous,
// back to the menu, tab), the "stick the label" prompt and the previews of the scenario
// layouts and cell styles.
#include "Icons.h"
#include "PictureFolder.h"

namespace pictures {

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kFaint = RGB(200, 210, 226);
constexpr COLORREF kScreenGrey = RGB(168, 174, 184);  // the face of c_dgray.bmp

void Tiles(PictureFolder& folder) {
    PictureCanvas product(128, 128, kWindowFace);
    product.RoundRect(2, 2, 126, 126, 12, kInk);
    product.RoundRectGradient(5, 5, 123, 123, 10, kWhite, RGB(226, 234, 246));
    icons::Cart(product, {84, 92, 118, 120}, kFaint);
    folder.Save(product, "NOC.bmp");

    PictureCanvas none(128, 128, kWindowFace);
    icons::Scale(none, {24, 24, 104, 104}, kFaint);
    folder.Save(none, "NOP.bmp");

    PictureCanvas empty(128, 128, kWindowFace);
    empty.RoundRect(2, 2, 126, 126, 12, kWindowEdge);
    empty.RoundRect(5, 5, 123, 123, 10, RGB(212, 218, 228));
    folder.Save(empty, "EmptyHotKey.bmp");
}

// A plain grey face with a darker edge: scenario windows and the buttons on them.
void Grey(PictureFolder& folder, const char* name, COLORREF face, COLORREF edge) {
    PictureCanvas c(128, 128, edge);
    c.RoundRect(1, 1, 127, 127, 0, face);
    folder.Save(c, name);
}

// Released and pressed faces of a styled scenario button. The scenario's own names are
// taken as they stand: the first of each pair is the released face.
void Styled(PictureFolder& folder, const char* released, const char* pressed, void (*symbol)(PictureCanvas&, const Box&, COLORREF)) {
    for (State state : {State::Up, State::Down}) {
        // Their rounded corners show the scenario screen's own grey (c_dgray.bmp).
        PictureCanvas c(128, 96, kScreenGrey);
        Box box = Face(c, state, kScreenGrey);
        if (symbol != nullptr) symbol(c, box, kInk);
        folder.Save(c, state == State::Up ? released : pressed);
    }
}

void StickLabel(PictureFolder& folder) {
    PictureCanvas c(480, 240, kWindowFace);
    c.RoundRect(0, 0, 480, 240, 24, kAmber);
    c.RoundRect(8, 8, 472, 232, 18, kPanel);
    icons::Arrow(c, {20, 84, 92, 156}, kAmber, 'D');
    icons::Arrow(c, {388, 84, 460, 156}, kAmber, 'D');
    folder.Save(c, "PM.bmp");
}

// A preview of 288 x 368: the screen's frame with its cells, `rows` x `columns`, a title band
// when `title` is set and a column of group buttons on the left when `groups` is set.
void Layout(PictureFolder& folder, const char* name, int rows, int columns, bool title, bool groups) {
    PictureCanvas c(288, 368, kWhite);
    c.RoundRect(8, 8, 280, 360, 10, kInk);
    c.RoundRect(12, 12, 276, 356, 8, RGB(236, 240, 246));
    int top = 20, left = 20;
    if (title) {
        c.RoundRect(20, 20, 268, 56, 6, kPanel);
        top = 64;
    }
    if (groups) {
        for (int i = 0; i < 4; ++i) c.RoundRect(20, top + i * 70, 76, top + i * 70 + 62, 6, kAmber);
        left = 84;
    }
    const int w = (268 - left) / columns, h = (348 - top) / rows;
    for (int r = 0; r < rows; ++r)
        for (int col = 0; col < columns; ++col) {
            int x = left + col * w, y = top + r * h;
            c.RoundRect(x + 2, y + 2, x + w - 2, y + h - 2, 6, kInk);
            c.RoundRect(x + 4, y + 4, x + w - 4, y + h - 4, 5, kWhite);
        }
    folder.Save(c, name);
}

// A preview of a product cell: the name over the picture, or above it.
void CellStyle(PictureFolder& folder, const char* name, bool above) {
    PictureCanvas c(288, 368, kWhite);
    c.RoundRect(24, 40, 264, 328, 16, kInk);
    c.RoundRect(30, 46, 258, 322, 12, kWhite);
    const Box picture = above ? Box{54, 150, 234, 310} : Box{54, 70, 234, 300};
    icons::Cart(c, picture, kFaint);
    c.Text(above ? "Яблоки" : "Яблоки", 30, above ? 60 : 150, 258, above ? 140 : 230, 40, kInk);
    folder.Save(c, name);
}

}  // namespace

void DrawSelfServicePictures(PictureFolder& folder) {
    Tiles(folder);
    Grey(folder, "c_lgray.bmp", RGB(222, 226, 232), RGB(150, 156, 166));
    Grey(folder, "c_dgray.bmp", kScreenGrey, RGB(110, 116, 128));
    Grey(folder, "c_blue.bmp", RGB(120, 170, 240), RGB(40, 80, 160));
    Styled(folder, "SRD.bmp", "SRU.bmp", [](PictureCanvas& c, const Box& b, COLORREF ink) { icons::Arrow(c, b, ink, 'R'); });
    Styled(folder, "SLD.bmp", "SLU.bmp", [](PictureCanvas& c, const Box& b, COLORREF ink) { icons::Arrow(c, b, ink, 'L'); });
    Styled(folder, "SBD.bmp", "SBU.bmp", icons::House);
    Styled(folder, "SEBD.bmp", "SEBU.bmp", nullptr);
    StickLabel(folder);
    Layout(folder, "SCM11.bmp", 3, 3, false, false);
    Layout(folder, "SCM12.bmp", 3, 3, true, false);
    Layout(folder, "SCM13.bmp", 4, 2, true, true);
    CellStyle(folder, "SCM21.bmp", false);
    CellStyle(folder, "SCM22.bmp", true);
}

}  // namespace pictures
