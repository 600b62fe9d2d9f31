// Helpers of the hot-key, database-view and search files: record columns, the page count and
// the selection state of the main CGOL's objects by table index.
#include <gol/CGOL.h>
#include <gol/CGOLList.h>

#include "CZRScaleCoreHotKeys.h"

namespace hotkeys {

namespace {

// The object's id on the main CGOL, 0 when there is no CGOL or no object.
std::uint16_t IdOf(const CZRScaleCore& core, int index) {
    // The helpers below call CGOL::Main() without a check of their own; they may do so only
    // because an id other than 0 proves that it exists.
    return CGOL::Main() ? core.ObjectId(index) : 0;
}

}  // namespace

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    // Text of blanks alone has to leave here, as substr would throw with npos as its start. Tabs
    // and line ends are not trimmed.
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

int IntField(CZRRecord& record, int field) {
    // The preset 0 is what the caller gets when GetInt stores nothing.
    int value = 0;
    record.GetInt(&value, field);
    return value;
}

// Limited at both ends, so that for a page below this count 18 * page + tile stays a valid index
// into m_HotKeys. A negative setting counts as no pages.
int PagesInUse(const CZRScaleCore& core) {
    const int pages = core.m_Config.GetIntValue(kKeyPages);
    if (pages < 0) return 0;
    return pages > kMaxPages ? kMaxPages : pages;
}

int Status(const CZRScaleCore& core, int index) {
    const std::uint16_t id = IdOf(core, index);
    // A missing object reads the same as one whose status is 0; callers cannot tell the two apart.
    return id ? CGOL::Main()->GetStatus(id) : 0;
}

void SetStatus(const CZRScaleCore& core, int index, int status) {
    // Without the object the call does nothing and reports nothing, as in the other setters here.
    if (const std::uint16_t id = IdOf(core, index)) CGOL::Main()->SetStatus(id, status);
}

int Size(const CZRScaleCore& core, int index) {
    const std::uint16_t id = IdOf(core, index);
    return id ? CGOL::Main()->GetSize(id) : 0;
}

void SetSize(const CZRScaleCore& core, int index, int size) {
    if (const std::uint16_t id = IdOf(core, index)) CGOL::Main()->SetSize(id, size);
}

CGOLObject* ListObject(const CZRScaleCore& core, int index) {
    const std::uint16_t id = IdOf(core, index);
    return id ? CGOL::Main()->pObject(id) : nullptr;
}

int RowCount(const CZRScaleCore& core, int index) {
    const std::uint16_t id = IdOf(core, index);
    // The cast yields null for an object of another type as well as for a null pointer, so both
    // end up as 0 rows.
    auto* list = id ? dynamic_cast<CGOLList*>(CGOL::Main()->pObject(id)) : nullptr;
    return list ? list->RowCount() : 0;
}

void Show(const CZRScaleCore& core, int index, bool show) {
    if (const std::uint16_t id = IdOf(core, index)) CGOL::Main()->SetShow(id, show ? TRUE : FALSE);
}

void SetColour(const CZRScaleCore& core, int index, platform::COLORREF colour) {
    if (const std::uint16_t id = IdOf(core, index)) CGOL::Main()->SetColor(id, colour);
}

void SetFolderPicture(const CZRScaleCore& core, int index, const char* name) {
    if (const std::uint16_t id = IdOf(core, index)) CGOL::Main()->SetPicture(id, name, TRUE);
}

}  // namespace hotkeys
