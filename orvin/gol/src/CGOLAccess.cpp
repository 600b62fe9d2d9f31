// The getters and setters of the id API: find the object, forward to it; an id that no
// object has is reported with the operation's own code (after the lookup's 1037).
#include <string>

#include "gol/CGOL.h"
#include "gol/CGOLObject.h"
#include "gol/GOLArea.h"

// Turns an id into its object and passes the call on, so callers of the id API hold no object
// pointers. Find is the common entry: it returns the object or reports the miss under the caller's
// code and name. Getters then answer with a neutral value and setters do nothing, so an unknown id
// never stops the caller. What a value means is decided by the object's own override.
CGOLObject* CGOL::Find(std::uint16_t id, unsigned code, const char* text) {
    CGOLObject* o = pObject(id);
    if (o == nullptr) Error(text, code);
    return o;
}

BOOL CGOL::GetShow(std::uint16_t id) {
    CGOLObject* o = Find(id, 1013, "CGOL::GetShow");
    return o != nullptr ? o->GetShow() : FALSE;
}

// The 0 for an unknown id cannot be told from a real left edge of 0; only the error report shows
// the difference.
int CGOL::GetX(std::uint16_t id) {
    CGOLObject* o = Find(id, 1015, "CGOL::GetX");
    RECT r{};
    return o != nullptr ? o->GetArea(r).left : 0;
}

int CGOL::GetY(std::uint16_t id) {
    CGOLObject* o = Find(id, 1016, "CGOL::GetY");
    RECT r{};
    return o != nullptr ? o->GetArea(r).top : 0;
}

int CGOL::GetWidth(std::uint16_t id) {
    CGOLObject* o = Find(id, 1017, "CGOL::GetWidth");
    RECT r{};
    return o != nullptr ? o->GetArea(r).Width() : 0;
}

int CGOL::GetHeight(std::uint16_t id) {
    CGOLObject* o = Find(id, 1018, "CGOL::GetHeight");
    RECT r{};
    return o != nullptr ? o->GetArea(r).Height() : 0;
}

HFONT CGOL::GetHFont(std::uint16_t id) {
    CGOLObject* o = Find(id, 1020, "CGOL::GetHFont");
    return o != nullptr ? o->GetHFont() : nullptr;
}

double CGOL::GetValue(std::uint16_t id) {
    CGOLObject* o = Find(id, 1021, "CGOL::GetValue");
    return o != nullptr ? o->GetValue() : 0.0;
}

// Not always what SetStatus was given: a viewer takes a direction there but answers with its
// current page index.
int CGOL::GetStatus(std::uint16_t id) {
    CGOLObject* o = Find(id, 1022, "CGOL::GetStatus");
    return o != nullptr ? o->GetStatus() : 0;
}

// No copy is made here; the pointer is the one the object hands out.
const char* CGOL::GetText(std::uint16_t id) {
    CGOLObject* o = Find(id, 1023, "CGOL::GetText");
    return o != nullptr ? o->GetText() : nullptr;
}

int CGOL::GetSize(std::uint16_t id) {
    CGOLObject* o = Find(id, 1024, "CGOL::GetSize");
    return o != nullptr ? o->GetSize() : 0;
}

void CGOL::SetSubtype(std::uint16_t id, int subtype) {
    // The code equals the lookup's own 1037, so only the text tells the two reports apart.
    if (CGOLObject* o = Find(id, 1037, "CGOL::SetSubtype")) o->SetSubtype(subtype);
}

void CGOL::SetShow(std::uint16_t id, BOOL show) {
    if (CGOLObject* o = Find(id, 1025, "CGOL::SetShow")) o->SetShow(show);
}

void CGOL::SetEnable(std::uint16_t id, BOOL enable) {
    if (CGOLObject* o = Find(id, 1026, "CGOL::SetEnable")) o->SetEnable(enable);
}

void CGOL::SetTimer(std::uint16_t id, int ms) {
    if (CGOLObject* o = Find(id, 1027, "CGOL::SetTimer")) o->SetTimer(ms);
}

void CGOL::SetArea(std::uint16_t id, int x, int y, int w, int h) {
    // Takes a position and a size, each bounded before the object sees it: an x of 40000 becomes
    // 32767.
    if (CGOLObject* o = Find(id, 1028, "CGOL::SetArea")) o->SetArea(GOLArea(x, y, w, h));
}

void CGOL::SetColor(std::uint16_t id, COLORREF c) {
    if (CGOLObject* o = Find(id, 1029, "CGOL::SetColor")) o->SetColor(c);
}

void CGOL::SetBackColor(std::uint16_t id, COLORREF c) {
    if (CGOLObject* o = Find(id, 1030, "CGOL::SetColor")) o->SetBackColor(c);
}

// The name loses its leading and trailing blanks; with the folder flag the picture folder is
// put in front, even of an empty name.
void CGOL::SetPicture(std::uint16_t id, const char* name, BOOL useFolder) {
    CGOLObject* o = Find(id, 1031, "CGOL::SetPicture");
    if (o == nullptr) return;
    std::string n = name != nullptr ? name : "";
    std::size_t b = n.find_first_not_of(' ');
    // Only blanks are trimmed, not tabs. For "  ab.bmp " b is 2 and the last non-blank is 7, so 7
    // - 2 + 1 = 6 characters stay. The npos test is needed because substr would throw for an empty
    // or all-blank name.
    n = b == std::string::npos ? std::string() : n.substr(b, n.find_last_not_of(' ') - b + 1);
    GOLString trimmed(n.c_str());
    if (useFolder) {
        // Built in a local buffer, so a pointer got from PicturePath stays intact. The joined path
        // is cut at 256 characters: a folder of 250 leaves room for 6 of the name.
        GOLString path(m_pictureFolder);
        path.Append(trimmed);
        o->SetPicture(path);
    } else {
        o->SetPicture(trimmed);
    }
}

void CGOL::SetText(std::uint16_t id, const char* text) {
    // A viewer takes this as the name of the file to load, not as the text to show.
    if (CGOLObject* o = Find(id, 1032, "CGOL::SetText")) o->SetText(text);
}

void CGOL::SetStatus(std::uint16_t id, int status) {
    // For a text this is the number of decimals, for a video paused, playing or stopped, for a
    // viewer the page direction.
    if (CGOLObject* o = Find(id, 1033, "CGOL::SetStatus")) o->SetStatus(status);
}

void CGOL::SetSize(std::uint16_t id, int size) {
    if (CGOLObject* o = Find(id, 1034, "CGOL::SetSize")) o->SetSize(size);
}

void CGOL::SetRectangle(std::uint16_t id, const RECT& r) {
    // Takes edges, not a size: 10, 20, 110, 70 is the same area as SetArea with 10, 20, 100, 50.
    // It shares code 1034 with SetSize.
    if (CGOLObject* o = Find(id, 1034, "CGOL::SetRectangle")) o->SetArea(GOLBoundedRect(r));
}

BOOL CGOL::Draw(std::uint16_t id) {
    CGOLObject* o = Find(id, 1035, "CGOL::Draw");
    if (o == nullptr) return FALSE;
    o->Draw(TRUE);
    // TRUE says that the object exists, not that it has been painted.
    return TRUE;
}

void CGOL::SetValue(std::uint16_t id, double value) {
    // A text formats the number, a video takes it as volume within 0..100, and a viewer ignores
    // it.
    if (CGOLObject* o = Find(id, 1036, "CGOL::SetValue")) o->SetValue(value);
}
