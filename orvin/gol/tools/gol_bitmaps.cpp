// Draws the GOL toolkit's own bitmaps: the empty picture, the keypad background and keys,
// the slider tracks and thumbs and the arrow buttons (up, down, left, right; each raised
// "U" and pressed "D"). Usage: gol_bitmaps <folder>
#include <cstdio>
#include <string>

#include <platform/paint.h>

using platform::CBitmap;
using platform::COLORREF;
using platform::RGB;

namespace {

constexpr COLORREF kFace = RGB(200, 204, 210);
constexpr COLORREF kFacePressed = RGB(150, 158, 170);
constexpr COLORREF kLight = RGB(250, 250, 252);
constexpr COLORREF kShadow = RGB(90, 96, 108);
constexpr COLORREF kArrow = RGB(30, 40, 60);

void FillRect(CBitmap& b, int l, int t, int r, int btm, COLORREF c) {
    for (int y = t; y < btm; ++y)
        for (int x = l; x < r; ++x) b.SetPixel(x, y, c);
}

// A face with a bevel of `edge` pixels: light top-left and dark bottom-right when raised,
// the other way round when pressed.
void Bevel(CBitmap& b, COLORREF face, bool pressed, int edge) {
    int w = b.Width(), h = b.Height();
    FillRect(b, 0, 0, w, h, face);
    COLORREF tl = pressed ? kShadow : kLight, br = pressed ? kLight : kShadow;
    for (int i = 0; i < edge; ++i) {
        FillRect(b, i, i, w - i, i + 1, tl);
        FillRect(b, i, i, i + 1, h - i, tl);
        FillRect(b, i, h - i - 1, w - i, h - i, br);
        FillRect(b, w - i - 1, i, w - i, h - i, br);
    }
}

// A filled triangle pointing up, down, left or right, centred in the bitmap.
void Arrow(CBitmap& b, char dir, bool pressed) {
    int w = b.Width(), h = b.Height();
    int s = (w < h ? w : h) / 2;
    int cx = w / 2 + (pressed ? 1 : 0), cy = h / 2 + (pressed ? 1 : 0);
    for (int i = 0; i < s / 2 + 1; ++i) {
        int half = i;
        int pos = i - s / 4;
        for (int j = -half; j <= half; ++j) {
            switch (dir) {
            case 'U': b.SetPixel(cx + j, cy + pos, kArrow); break;
            case 'D': b.SetPixel(cx + j, cy - pos, kArrow); break;
            case 'L': b.SetPixel(cx + pos, cy + j, kArrow); break;
            case 'R': b.SetPixel(cx - pos, cy + j, kArrow); break;
            }
        }
    }
}

bool Save(const CBitmap& b, const std::string& folder, const char* name) {
    std::string path = folder + "/" + name;
    if (b.SaveBmp(path)) return true;
    std::fprintf(stderr, "gol_bitmaps: cannot write %s\n", path.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gol_bitmaps <folder>\n");
        return 2;
    }
    std::string folder = argv[1];
    bool ok = true;

    CBitmap empty(16, 16, RGB(192, 192, 192));
    ok &= Save(empty, folder, "GOLEmpty.bmp");

    CBitmap keyboard(256, 320, RGB(60, 66, 80));
    ok &= Save(keyboard, folder, "GOLKeyboard.bmp");

    for (bool pressed : {false, true}) {
        CBitmap key(60, 60);
        Bevel(key, pressed ? kFacePressed : kFace, pressed, 3);
        ok &= Save(key, folder, pressed ? "GOLKB6060D.bmp" : "GOLKB6060U.bmp");
    }

    CBitmap trackV(40, 200, RGB(120, 126, 138));
    FillRect(trackV, 18, 0, 22, 200, RGB(70, 76, 88));
    ok &= Save(trackV, folder, "GOLSliderBackV.bmp");
    CBitmap trackH(200, 40, RGB(120, 126, 138));
    FillRect(trackH, 0, 18, 200, 22, RGB(70, 76, 88));
    ok &= Save(trackH, folder, "GOLSliderBackH.bmp");

    CBitmap thumb(40, 40);
    Bevel(thumb, RGB(230, 232, 236), false, 3);
    ok &= Save(thumb, folder, "GOLSliderV.bmp");
    ok &= Save(thumb, folder, "GOLSliderH.bmp");

    const struct {
        const char* name;
        char dir;
        bool pressed;
    } kArrows[] = {{"GOLButtonUU.bmp", 'U', false}, {"GOLButtonUD.bmp", 'U', true},
                   {"GOLButtonDU.bmp", 'D', false}, {"GOLButtonDD.bmp", 'D', true},
                   {"GOLButtonLU.bmp", 'L', false}, {"GOLButtonLD.bmp", 'L', true},
                   {"GOLButtonRU.bmp", 'R', false}, {"GOLButtonRD.bmp", 'R', true}};
    for (const auto& a : kArrows) {
        CBitmap b(40, 40);
        Bevel(b, a.pressed ? kFacePressed : kFace, a.pressed, 3);
        Arrow(b, a.dir, a.pressed);
        ok &= Save(b, folder, a.name);
    }
    return ok ? 0 : 1;
}
