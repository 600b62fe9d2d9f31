// CGOL: instance registry, ids, lookups, deletion, redraw, Bind and the error path.
#include "gol/CGOL.h"

#include <algorithm>

#include <platform/text.h>

#include "gol/CGOLFont.h"
#include "gol/CGOLObject.h"
#include "gol/CGOLWindow.h"
#include "gol/GOLFileAccess.h"
#include "uikit/ReportErrorCode.h"
#include "uikit/ShowMouseCursor.h"

using namespace platform::literals;

namespace {
const char* GOLCaption() { return "Ошибка GOL"_cp1251.data(); }

// Plain pointers that own nothing: the constructor and destructor of CGOL set and clear them.
// Newest() prefers the second, so while two instances live, objects being constructed belong to
// that one.
CGOL* g_mainInstance = nullptr;
CGOL* g_secondInstance = nullptr;
}  // namespace

CGOL::CGOL() {
    if (g_mainInstance == nullptr)
        g_mainInstance = this;
    else
        g_secondInstance = this;
}

CGOL::~CGOL() {
    if (g_secondInstance != nullptr)
        g_secondInstance = nullptr;
    else
        g_mainInstance = nullptr;
    for (CGOLObject* o : m_objects) delete o;
    m_objects.clear();
    m_savedEnable.clear();
    m_lastID = 0;
}

CGOL* CGOL::Main() { return g_mainInstance; }
CGOL* CGOL::Second() { return g_secondInstance; }
CGOL* CGOL::Newest() { return g_secondInstance != nullptr ? g_secondInstance : g_mainInstance; }

// Until this has run with a window, GOLMessage has nowhere to post and reports 1001. A null folder
// leaves the picture folder as it was and allows no new one.
BOOL CGOL::Init(HWND owner, const char* pictureFolder) {
    m_hOwner = owner;
    ShowMouseCursor(m_bShowCursor);
    if (pictureFolder != nullptr) {
        m_pictureFolder.Assign(pictureFolder);
        GOLAllowFolder(m_pictureFolder);
    }
    return TRUE;
}

// Ids go up from the last one given; after 65535 they wrap and skip 0 and every id still
// in use, so a long-running scale that rebuilds screens never hands out a duplicate.
std::uint16_t CGOL::NextFreeID() {
    // With 65535 objects every id but 0 is taken, and the search below would never end.
    if (m_objects.size() >= 0xFFFF) return 0;
    std::uint16_t id = m_lastID;
    for (;;) {
        id = static_cast<std::uint16_t>(id + 1);
        if (id == 0) continue;
        bool used = std::any_of(m_objects.begin(), m_objects.end(),
                                [id](CGOLObject* o) { return o->GetID() == id; });
        if (!used) return id;
    }
}

// A non-zero result means that CGOL now owns the object and will delete it. On 0 nothing was
// stored, so the object stays with the caller.
std::uint16_t CGOL::AddObject(CGOLObject* object) {
    if (object == nullptr) {
        Error("CGOL::AddObject", 1002);
        return 0;
    }
    std::uint16_t id = NextFreeID();
    if (id == 0) {
        Error("CGOL::AddObject", 1002);
        return 0;
    }
    m_objects.push_back(object);
    m_lastID = id;
    object->AssignID(id);
    return id;
}

// Objects are added with rising ids, so the array is ordered by id until the ids wrap: a
// binary search finds the object at once, the walk of every object only after a wrap.
CGOLObject* CGOL::Lookup(std::uint16_t id) const {
    if (id == 0) return nullptr;
    auto it = std::lower_bound(m_objects.begin(), m_objects.end(), id,
                               [](const CGOLObject* o, std::uint16_t wanted) { return o->GetID() < wanted; });
    // After a wrap the search may stop at the wrong object, so the id is compared before the hit
    // is believed. An id that no object has also costs the full walk below.
    if (it != m_objects.end() && (*it)->GetID() == id) return *it;
    for (CGOLObject* o : m_objects)
        if (o->GetID() == id) return o;
    return nullptr;
}

// Unlike Lookup, a miss is reported here, id 0 included.
CGOLObject* CGOL::pObject(std::uint16_t id) {
    if (CGOLObject* o = Lookup(id)) return o;
    Error("CGOL::pObject", 1037);
    return nullptr;
}

// Null without an error means that the object exists but has no window of its own.
HWND CGOL::hWnd(std::uint16_t id) {
    if (id == 0) return m_hOwner;
    if (CGOLObject* o = Lookup(id)) return o->Descriptor().hWnd;
    Error("CGOL::hWnd", 1006);
    return nullptr;
}

GOLD CGOL::NewGOLD(std::uint16_t parent) {
    GOLD d;
    d.parent = parent;
    if (parent != 0) {
        CGOLObject* p = pObject(parent);
        // The descriptor is returned with this parent even after the error. An unknown parent
        // gives two reports, 1037 from pObject and then 1007.
        if (p == nullptr || p->Descriptor().hWnd == nullptr) Error("CGOL::NewGOLD", 1007);
    }
    return d;
}

// The result points into one buffer of this CGOL, and the next call overwrites it. Folder and name
// are joined with nothing between them, so the folder must end with its separator.
const char* CGOL::PicturePath(const char* name) {
    m_pathBuffer.Assign(m_pictureFolder);
    m_pathBuffer.Append(name);
    return m_pathBuffer;
}

int CGOL::GetFontHeight(HFONT font) {
    if (font == nullptr) return 0;
    for (CGOLObject* o : m_objects)
        if (o->GetKind() == GOL_FONT && o->GetHFont() == font) return o->Descriptor().size;
    for (int i = 0; i < 4; ++i)
        if (KeypadFont(i) == font) return KeypadFontHeight(i);
    return 0;
}

BOOL CGOL::DeleteObject(std::uint16_t id) {
    if (id == 0) {
        Error("CGOL::DeleteObject", 1003);
        return FALSE;
    }
    auto it = std::find_if(m_objects.begin(), m_objects.end(),
                           [id](CGOLObject* o) { return o->GetID() == id; });
    // An id that is already gone counts as deleted.
    if (it == m_objects.end()) return TRUE;
    BOOL result = TRUE;
    if ((*it)->Descriptor().hWnd != nullptr) {
        // Each nested call erases from m_objects, which invalidates the iterators of the loop, so
        // the walk starts afresh after every deleted child until none is left.
        for (bool again = true; again;) {
            again = false;
            for (CGOLObject* o : m_objects) {
                // The second test keeps a window that names itself as parent from recursing
                // without end.
                if (o->GetParent() == id && o->GetID() != id) {
                    result = DeleteObject(o->GetID()) && result;
                    again = true;
                    break;
                }
            }
        }
        // The erased children have shifted the array, so the window's position is looked up anew.
        it = std::find_if(m_objects.begin(), m_objects.end(),
                          [id](CGOLObject* o) { return o->GetID() == id; });
    }
    CGOLObject* victim = *it;
    // Out of the array first, so that DropLinksTo visits only the remaining objects; it still
    // reads the victim's descriptor and therefore has to run before the delete.
    m_objects.erase(it);
    DropLinksTo(victim);
    delete victim;
    if (!result) Error("CGOL::DeleteObject", 1004);
    return result;
}

// Ids are given again once free, so a link to a deleted object is dropped on both sides:
// the keypad of a deleted text must not type into a later object of the same id.
void CGOL::DropLinksTo(CGOLObject* victim) {
    const GOLD& d = victim->Descriptor();
    // Links are signed 16-bit, ids unsigned: id 40000 is stored as -25536, so both sides are cast
    // before they are compared.
    const auto id = static_cast<std::int16_t>(d.id);
    for (CGOLObject* o : m_objects) {
        GOLD& other = o->Descriptor();
        // The partner's field is cleared only while it still names the victim; a partner linked
        // elsewhere since then keeps its new link.
        if (d.link != 0 && other.id == static_cast<std::uint16_t>(d.link) && other.backLink == id)
            other.backLink = 0;
        if (d.backLink != 0 && other.id == static_cast<std::uint16_t>(d.backLink) && other.link == id) {
            other.link = 0;
            o->Draw(FALSE);  // a text loses the caret of the deleted keypad
        }
    }
}

void CGOL::DeleteAll() {
    std::vector<CGOLObject*> all;
    // The array is emptied before the first delete, so a lookup made during the deletions finds no
    // half-destroyed object.
    all.swap(m_objects);
    for (CGOLObject* o : all) delete o;
    m_savedEnable.clear();
    m_lastID = 0;
}

void CGOL::RedrawAll() {
    for (CGOLObject* o : m_objects) {
        HWND own = o->Descriptor().hWnd;
        if (own == nullptr) continue;
        o->Draw(TRUE);
        GOLUpdateWindow(own);
    }
}

CGOLObject* CGOL::WindowObject(HWND wnd) {
    // A null handle has to stop here, since every object without its own window would match it.
    if (wnd == nullptr || wnd == m_hOwner) return nullptr;
    for (CGOLObject* o : m_objects)
        if (o->Descriptor().hWnd == wnd) return o;
    return nullptr;
}

void CGOL::MarkWindowDirty(HWND wnd, BOOL background) {
    if (!background) return;
    CGOLObject* w = WindowObject(wnd);
    if (w == nullptr) return;
    if (pObject(w->GetID()) == nullptr) return;
    // The cast relies on each object with an hWnd being a CGOLWindow.
    static_cast<CGOLWindow*>(w)->SetBackgroundDirty();
}

// The order matters: b takes over the area of a, or is linked to it. Bind(button, text) lays the
// text over the button and Bind(keyboard, text) links the text to the keypad, while Bind(text,
// keyboard) gives FALSE. No pair of kinds meets both rules.
BOOL CGOL::Bind(std::uint16_t a, std::uint16_t b) {
    if (a == 0 || b == 0 || a == b) return FALSE;
    CGOLObject* oa = pObject(a);
    CGOLObject* ob = pObject(b);
    if (oa == nullptr || ob == nullptr) return FALSE;
    auto in = [](int kind, std::initializer_list<int> kinds) {
        return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
    };
    int ka = oa->GetKind(), kb = ob->GetKind();
    BOOL result = FALSE;
    if (in(kb, {GOL_RECTANGLE, GOL_PICTURE, GOL_TEXT, GOL_VIEWER}) &&
        in(ka, {GOL_RECTANGLE, GOL_PICTURE, GOL_SLIDER, GOL_BUTTON, GOL_TEXT, GOL_LIST, GOL_VIEWER})) {
        RECT r;
        ob->SetArea(oa->GetArea(r));
        result = TRUE;
    }
    if ((in(kb, {GOL_SLIDER, GOL_LIST}) && in(ka, {GOL_SLIDER, GOL_LIST})) ||
        (kb == GOL_TEXT && ka == GOL_KEYBOARD))
        return ob->Link(a);
    return result;
}

LRESULT CGOL::GOLMessage(UINT msg, WPARAM w, LPARAM l) {
    // TRUE says only that the message was queued, not that the owner has handled it.
    BOOL posted = m_hOwner != nullptr && GOLPost(m_hOwner, msg, w, l);
    if (!posted) Error("CGOL::GOLMessage", 1001);
    return posted;
}

void CGOL::Error(const char* text, unsigned code) {
    m_bInputSuspended = TRUE;
    ReportErrorCode(text, code, GOLCaption(), m_bShowErrorBoxes);
    m_bInputSuspended = FALSE;
}
