// The toolkit's own pictures: the stand-in for a missing picture, the keypad's background
// and keys, the slider's tracks and thumbs and its arrow buttons (raised "U", pressed "D").
#include "Icons.h"
#include "PictureFolder.h"

namespace pictures {

namespace {

// Saves one key size as two files that differ only in the state given to Face; `up` and `down` are
// file names.
void Key(PictureFolder& folder, int w, int h, const char* up, const char* down) {
    for (State state : {State::Up, State::Down}) {
        // The canvas starts in kBar, the colour DrawToolkitPictures gives the keypad's background,
        // so a key blends into it.
        PictureCanvas c(w, h, kBar);
        Face(c, state, kBar);
        folder.Save(c, state == State::Up ? up : down);
    }
}

// The longer side sets the direction; a square would count as horizontal.
void Track(PictureFolder& folder, int w, int h, const char* name) {
    PictureCanvas c(w, h, kWindowFace);
    const bool vertical = h > w;
    // The groove is 10 wide, centred across the track and 6 short of both ends: 40 x 200 gives 15,
    // 6, 25, 194.
    const double l = vertical ? w / 2.0 - 5 : 6, t = vertical ? 6 : h / 2.0 - 5;
    const double r = vertical ? w / 2.0 + 5 : w - 6, b = vertical ? h - 6 : h / 2.0 + 5;
    c.RoundRect(l, t, r, b, 5, kBar);
    folder.Save(c, name);
}

}  // namespace

void DrawToolkitPictures(PictureFolder& folder) {
    PictureCanvas empty(16, 16, kWindowFace);
    folder.Save(empty, "GOLEmpty.bmp");

    PictureCanvas keyboard(256, 320, kWindowFace);
    keyboard.RoundRect(0, 0, 256, 320, 14, kBar);
    folder.Save(keyboard, "GOLKeyboard.bmp");

    Key(folder, 60, 60, "GOLKB6060U.bmp", "GOLKB6060D.bmp");
    Key(folder, 120, 60, "GOLKB12060U.bmp", "GOLKB12060D.bmp");
    Key(folder, 180, 60, "GOLKB18060U.bmp", "GOLKB18060D.bmp");

    Track(folder, 40, 200, "GOLSliderBackV.bmp");
    Track(folder, 200, 40, "GOLSliderBackH.bmp");
    for (const char* name : {"GOLSliderV.bmp", "GOLSliderH.bmp"}) {
        PictureCanvas thumb(40, 40, kWindowFace);
        Face(thumb, State::Up);
        Box grip{12, 12, 28, 26};
        // Three bars 2 high at a step of 5: tops 12, 17 and 22, the last ending at 24, inside the
        // grip box.
        for (int i = 0; i < 3; ++i) thumb.RoundRect(grip.left, grip.top + i * 5, grip.right, grip.top + i * 5 + 2, 1, kInk);
        folder.Save(thumb, name);
    }

    // In the names the direction comes before the state: "DU" is the down arrow released, "UD" the
    // up arrow pressed.
    const struct {
        const char* name;
        char direction;
        State state;
    } kArrows[] = {{"GOLButtonUU.bmp", 'U', State::Up}, {"GOLButtonUD.bmp", 'U', State::Down},
                   {"GOLButtonDU.bmp", 'D', State::Up}, {"GOLButtonDD.bmp", 'D', State::Down},
                   {"GOLButtonLU.bmp", 'L', State::Up}, {"GOLButtonLD.bmp", 'L', State::Down},
                   {"GOLButtonRU.bmp", 'R', State::Up}, {"GOLButtonRD.bmp", 'R', State::Down}};
    for (const auto& a : kArrows) {
        PictureCanvas c(40, 40, kWindowFace);
        // Face comes first: it returns the box the arrow is placed in, and the arrow is drawn over
        // it.
        Box box = Face(c, a.state);
        icons::Arrow(c, box, InkFor(a.state), a.direction);
        folder.Save(c, a.name);
    }
}

}  // namespace pictures
