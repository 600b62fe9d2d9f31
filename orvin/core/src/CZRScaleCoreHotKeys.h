// Small helpers shared by the hot-key, database-view and search files of the core: integer
// columns of a record, the hot-key settings and selected rows of the main CGOL's objects.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include <storage/record.h>

class CGOLObject;

#include "core/CZRScaleCore.h"

namespace hotkeys {

constexpr int kKeysPerPage = 18;
constexpr int kMaxPages = CZRScaleCore::kHotKeys / kKeysPerPage;
constexpr int kKeyFirstHotKey = 2001;  // 2001 + k: the product code on hot key k
constexpr int kKeyPages = 402;

constexpr int kFieldCode = 0;
constexpr int kFieldBarcode = 1;
constexpr int kFieldName = 2;
constexpr int kFieldType = 3;
constexpr int kFieldPlu = 10;
constexpr int kFieldPicture = 30;

// The text without blanks at either end.
std::string Trimmed(const std::string& text);
// The column read as an integer (0 when it does not read as a number).
int IntField(CZRRecord& record, int field);
// The product code of a record.
inline int Code(CZRRecord& record) { return IntField(record, kFieldCode); }
// Hot-key pages in use: key 402, at most the 20 pages the keys fill (0 when none).
int PagesInUse(const CZRScaleCore& core);

// Selected row and size of an object of the core's table (0 when it is missing).
int Status(const CZRScaleCore& core, int index);
void SetStatus(const CZRScaleCore& core, int index, int status);
int Size(const CZRScaleCore& core, int index);
void SetSize(const CZRScaleCore& core, int index, int size);
// The object of a table index on the main CGOL (null when missing), for the many rows a list
// is filled with.
CGOLObject* ListObject(const CZRScaleCore& core, int index);
template <std::size_t N>
std::array<CGOLObject*, N> ListObjects(const CZRScaleCore& core, const int (&indexes)[N]) {
    std::array<CGOLObject*, N> objects{};
    for (std::size_t i = 0; i < N; ++i) objects[i] = ListObject(core, indexes[i]);
    return objects;
}
// Rows of a list (0 when it is missing or no list).
int RowCount(const CZRScaleCore& core, int index);
void Show(const CZRScaleCore& core, int index, bool show);
void SetColour(const CZRScaleCore& core, int index, platform::COLORREF colour);
void SetFolderPicture(const CZRScaleCore& core, int index, const char* name);

}  // namespace hotkeys
