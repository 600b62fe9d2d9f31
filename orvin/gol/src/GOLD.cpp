// GOLD: copying keeps one owned text per descriptor.
#include "gol/GOLD.h"

#include <cstring>

// Gives each descriptor its own heap copy of the text, made on copying and freed by the
// destructor. The copy constructor goes through the assignment, so a new field has to be added to
// one list. The window handle is copied as a plain value, so both descriptors then name the same
// window.
GOLD::GOLD(const GOLD& other) { *this = other; }

GOLD& GOLD::operator=(const GOLD& other) {
    // Without this check the text would be set to null below and then copied from itself, which
    // loses it.
    if (this == &other) return *this;
    char* mine = text;
    text = nullptr;
    id = other.id;
    kind = other.kind;
    subtype = other.subtype;
    hWnd = other.hWnd;
    parent = other.parent;
    link = other.link;
    backLink = other.backLink;
    hidden = other.hidden;
    disabled = other.disabled;
    area = other.area;
    std::memcpy(picture, other.picture, sizeof picture);
    timer = other.timer;
    color = other.color;
    backColor = other.backColor;
    size = other.size;
    status = other.status;
    value = other.value;
    border = other.border;
    option = other.option;
    delete[] mine;
    SetTextCopy(other.text);
    return *this;
}

GOLD::~GOLD() { delete[] text; }

// The copy is made before the old text is freed, so t may point into the current text. Null leaves
// no text.
void GOLD::SetTextCopy(const char* t) {
    char* copy = nullptr;
    if (t != nullptr) {
        std::size_t n = std::strlen(t);
        copy = new char[n + 1];
        std::memcpy(copy, t, n + 1);
    }
    delete[] text;
    text = copy;
}

void GOLD::SetPictureCopy(const char* name) {
    // The buffer is cleared first, so name must not point into it. Longer names are cut at
    // kPictureMax.
    std::memset(picture, 0, sizeof picture);
    if (name == nullptr) return;
    std::size_t n = strnlen(name, kPictureMax);
    std::memcpy(picture, name, n);
}
