// The creation operations of CGOL: fill a descriptor, construct the kind's object, add it,
// run the kind's creation step; on failure the object is deleted again and 0 returned.
#include <string>

#include "gol/CGOL.h"
#include "gol/GOLArea.h"
#include "gol/CGOLButton.h"
#include "gol/CGOLFont.h"
#include "gol/CGOLKeyboard.h"
#include "gol/CGOLList.h"
#include "gol/CGOLPicture.h"
#include "gol/CGOLSlider.h"
#include "gol/CGOLText.h"
#include "gol/CGOLVideo.h"
#include "gol/CGOLViewer.h"
#include "gol/CGOLWindow.h"
#include "uikit/CreateFontSimple.h"

namespace {
// Works on its own copy of the descriptor and hands that back, so the result of NewGOLD can be
// passed straight in. The kind's own fields are set afterwards by the caller, before the object is
// constructed from it.
GOLD WithArea(GOLD d, int x, int y, int w, int h) {
    d.area = GOLArea(x, y, w, h);
    d.status = 0;
    return d;
}
}  // namespace

// Adds the object and runs its creation step.
template <class T, class Step>
static std::uint16_t AddAndCreate(CGOL& gol, T* object, Step step) {
    // An id of 0 means the object was not taken in, so it is still ours to delete. Once it has an
    // id, a failed step must go through DeleteObject instead, or the id would be left leading to
    // freed memory.
    std::uint16_t id = gol.AddObject(object);
    if (id == 0) {
        delete object;
        return 0;
    }
    // The step runs inside this call, which is why the lambdas passed in may capture local strings
    // of their callers by reference.
    if (!step(object)) {
        gol.DeleteObject(id);
        return 0;
    }
    return id;
}

std::uint16_t CGOL::NewWindow(std::uint16_t parent, int x, int y, int w, int h, const char* picture) {
    GOLD d = WithArea(NewGOLD(parent), x, y, w, h);
    // The path is held in a string of its own until CreateWindow has run, because the buffer
    // behind PicturePath may be filled again meanwhile.
    std::string path = PicturePath(picture);
    return AddAndCreate(*this, new CGOLWindow(d),
                        [&](CGOLWindow* o) { return o->CreateWindow(path.c_str(), FALSE); });
}

std::uint16_t CGOL::NewKeyboard(std::uint16_t parent, int x, int y, int sizeVariant, int subtype) {
    // The sizes are four keys wide and five high, and must agree with CGOLKeyboard::KeySize:
    // variant 1 has keys of 50, giving 200 by 250, variant 2 has keys of 64, giving 256 by 320,
    // and other values have keys of 60, giving 240 by 300.
    int w = sizeVariant == 1 ? 200 : sizeVariant == 2 ? 256 : 240;
    int h = sizeVariant == 1 ? 250 : sizeVariant == 2 ? 320 : 300;
    GOLD d = WithArea(NewGOLD(parent), x, y, w, h);
    // CreateKeyboard reads the key size from size and the first layer from subtype, so both are
    // set before construction.
    d.size = sizeVariant;
    d.subtype = subtype;
    // Each path is copied before the next is built: PicturePath reuses one buffer.
    std::string background = PicturePath("GOLKeyboard.bmp");
    std::string up = PicturePath("GOLKB6060U.bmp");
    std::string down = PicturePath("GOLKB6060D.bmp");
    return AddAndCreate(*this, new CGOLKeyboard(d), [&](CGOLKeyboard* o) {
        return o->CreateKeyboard(background.c_str(), up.c_str(), down.c_str());
    });
}

std::uint16_t CGOL::NewButton(std::uint16_t parent, int x, int y, int w, int h, const char* up,
                              const char* down, const char* disabledUp, const char* disabledDown,
                              int subtype) {
    GOLD d = WithArea(NewGOLD(parent), x, y, w, h);
    d.subtype = subtype;
    // The initialisers run from left to right, and each string has its copy before the next
    // PicturePath call overwrites the buffer.
    std::string p0 = PicturePath(up), p1 = PicturePath(down);
    std::string p2 = PicturePath(disabledUp), p3 = PicturePath(disabledDown);
    return AddAndCreate(*this, new CGOLButton(d), [&](CGOLButton* o) {
        return o->CreateButton(p0.c_str(), p1.c_str(), p2.c_str(), p3.c_str());
    });
}

std::uint16_t CGOL::NewList(std::uint16_t parent, int x, int y, int w, int h, std::uint16_t font,
                            int decimals, COLORREF color1, COLORREF color2, int subtype) {
    GOLD d = WithArea(NewGOLD(parent), x, y, w, h);
    d.color = color1;
    d.backColor = color2;
    d.subtype = subtype;
    // The order matters: CreateList passes these on to CreateSlider by position, and it makes a
    // slider just for subtype 1.
    static const char* const kNames[6] = {"GOLSliderBackV.bmp", "GOLSliderV.bmp", "GOLButtonUU.bmp",
                                          "GOLButtonUD.bmp",    "GOLButtonDU.bmp", "GOLButtonDD.bmp"};
    std::string paths[6];
    const char* pictures[6];
    for (int i = 0; i < 6; ++i) {
        paths[i] = PicturePath(kNames[i]);
        // These pointers lead into the strings of paths, so that array has to stay unchanged until
        // AddAndCreate returns.
        pictures[i] = paths[i].c_str();
    }
    // Font id 0 or an unknown id leaves a null font and height 0. CreateList refuses both, so the
    // list is then deleted and the caller gets 0.
    CGOLObject* f = font != 0 ? pObject(font) : nullptr;
    HFONT hFont = f != nullptr ? f->GetHFont() : nullptr;
    // A font object keeps its height in size, already clamped by the CGOLFont constructor, so this
    // may differ from the height asked of NewFont.
    int height = f != nullptr ? f->Descriptor().size : 0;
    return AddAndCreate(*this, new CGOLList(d), [&](CGOLList* o) {
        return o->CreateList(hFont, height, pictures, decimals);
    });
}

std::uint16_t CGOL::NewFont(const char* face, int height, int style) {
    // A font has no parent and no place on the screen, so the descriptor skips WithArea.
    GOLD d = NewGOLD(0);
    d.subtype = style;
    d.size = height;
    return AddAndCreate(*this, new CGOLFont(d, height, face), [](CGOLFont* o) { return o->Create(); });
}

std::uint16_t CGOL::NewPicture(std::uint16_t parent, int x, int y, int w, int h, const char* picture) {
    GOLD d = WithArea(NewGOLD(parent), x, y, w, h);
    d.SetPictureCopy(PicturePath(picture));
    return AddAndCreate(*this, new CGOLPicture(d), [](CGOLPicture* o) { return o->Create(); });
}

std::uint16_t CGOL::NewSlider(std::uint16_t parent, int x, int y, int w, int h, int maximum) {
    GOLD d = WithArea(NewGOLD(parent), x, y, w, h);
    d.size = maximum;
    // The shape decides the direction: 200 by 40 gives subtype 1 and the horizontal pictures, 40
    // by 200 gives 0 and the vertical ones. A square counts as vertical.
    d.subtype = w > h ? 1 : 0;
    static const char* const kH[6] = {"GOLSliderBackH.bmp", "GOLSliderH.bmp", "GOLButtonLU.bmp",
                                      "GOLButtonLD.bmp",    "GOLButtonRU.bmp", "GOLButtonRD.bmp"};
    static const char* const kV[6] = {"GOLSliderBackV.bmp", "GOLSliderV.bmp", "GOLButtonUU.bmp",
                                      "GOLButtonUD.bmp",    "GOLButtonDU.bmp", "GOLButtonDD.bmp"};
    const char* const* names = d.subtype == 1 ? kH : kV;
    std::string p[6];
    for (int i = 0; i < 6; ++i) p[i] = PicturePath(names[i]);
    return AddAndCreate(*this, new CGOLSlider(d), [&](CGOLSlider* o) {
        return o->CreateSlider(p[0].c_str(), p[1].c_str(), p[2].c_str(), p[3].c_str(), p[4].c_str(),
                               p[5].c_str());
    });
}

std::uint16_t CGOL::NewText(std::uint16_t parent, int x, int y, int w, int h, std::uint16_t font,
                            const char* text, int subtype, int decimals, COLORREF color1,
                            COLORREF color2, int alignH, int alignV) {
    GOLD d = WithArea(NewGOLD(parent), x, y, w, h);
    d.color = color1;
    d.backColor = color2;
    d.subtype = subtype;
    d.size = 0;
    CGOLObject* f = font != 0 ? pObject(font) : nullptr;
    HFONT hFont = f != nullptr ? f->GetHFont() : nullptr;
    return AddAndCreate(*this, new CGOLText(d), [&](CGOLText* o) {
        // Without a font CreateText is not called at all; the step fails and the new object is
        // deleted again.
        return hFont != nullptr && o->CreateText(hFont, text, decimals, alignH, alignV);
    });
}

std::uint16_t CGOL::NewViewer(std::uint16_t parent, int x, int y, int w, int h, std::uint16_t font,
                              COLORREF color1, COLORREF color2, int alignH, int subtype) {
    GOLD d = WithArea(NewGOLD(parent), x, y, w, h);
    d.color = color1;
    d.backColor = color2;
    d.subtype = subtype;
    CGOLObject* f = font != 0 ? pObject(font) : nullptr;
    // Unlike NewText, a missing font does not stop the creation here: the null is passed on and
    // CreateViewer decides.
    HFONT hFont = f != nullptr ? f->GetHFont() : nullptr;
    return AddAndCreate(*this, new CGOLViewer(d),
                        [&](CGOLViewer* o) { return o->CreateViewer(hFont, alignH); });
}

std::uint16_t CGOL::NewVideo(std::uint16_t parent, int x, int y, int w, int h, int subtype) {
    // A video must have a parent, so this is refused before a descriptor is made or an id used.
    if (parent == 0) return 0;
    GOLD d = WithArea(NewGOLD(parent), x, y, w, h);
    d.subtype = subtype;
    return AddAndCreate(*this, new CGOLVideo(d), [](CGOLVideo* o) { return o->Create(); });
}

// Returns one of four shared fonts, made at the first request for its index, or null for an index
// outside 0 to 3. Callers must not delete the result, since later calls hand out the same pointer.
HFONT CGOL::KeypadFont(int index) {
    static const platform::CFont* fonts[4] = {};
    static const struct {
        const char* face;
        int height, weight;
        BYTE charSet;
    } kFonts[4] = {{"Arial Cyr", 32, 700, 204},
                   {"MS Sans Serif", 16, 700, 204},
                   {"Wingdings", 32, 400, 2},
                   {"Arial Cyr", 20, 700, 204}};
    if (index < 0 || index > 3) return nullptr;
    if (fonts[index] == nullptr) {
        const auto& f = kFonts[index];
        // Made once and kept for the whole process, as every instance shares them.
        fonts[index] = new platform::CFont(CreateFontSimple(f.height, f.weight, FALSE, f.charSet, f.face));
    }
    return fonts[index];
}

int CGOL::KeypadFontHeight(int index) {
    // These repeat the heights of kFonts in KeypadFont, index by index, and must be changed
    // together with them. A bad index gives 0.
    static const int kHeights[4] = {32, 16, 32, 20};
    return index >= 0 && index < 4 ? kHeights[index] : 0;
}
