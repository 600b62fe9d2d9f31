// The search screen: products found by code, barcode (the scale's own weight and piece
// barcodes by the code in them), hot-key number or PLU number, listed with their names; a
// chosen result becomes the current product.
#include <cstdlib>
#include <string>

#include <gol/CGOLList.h>
#include <gol/CGOLObject.h>
#include <storage/dbmodule.h>
#include <storage/decimal.h>

#include "CZRScaleCoreHotKeys.h"
#include "CZRScaleCoreSearch.h"
#include "CZRScaleCoreStatusObjects.h"
#include "CZRScaleCoreText.h"

using namespace hotkeys;

namespace {

// Turns the typed entry into a lookup and its hits into rows of three parallel lists. Search takes
// the kind from the mask m_nSearchKinds and the position in lstSearchKind, gets the hits from the
// database or the hot-key table, then hands row 0 to SelectSearchResult. That method reads the
// product code back from the hidden list, so the three lists have to be filled and moved row for
// row together. The kind numbers double as bit positions in the mask.
enum : int { kKindCode = 0, kKindBarcode = 1, kKindHotKey = 2, kKindPlu = 3, kKinds = 4 };

constexpr int kKeyPadBarcode = 302;
constexpr int kBarcodeLength = 13;
constexpr platform::UINT kStrCode = 25, kStrBarcode = 5, kStrPlu = 756, kStrNothingFound = 24;
constexpr platform::COLORREF kBlack = platform::RGB(0, 0, 0), kRed = platform::RGB(255, 0, 0);

// Leading "0" characters dropped, the last character kept.
std::string WithoutLeadingZeros(const std::string& text) {
    std::size_t first = 0;
    while (first + 1 < text.size() && text[first] == '0') ++first;
    return text.substr(first);
}

// Stops at the first character that is not a digit: "12a" gives 12, while "" and "a1" give 0.
unsigned long LeadingNumber(const std::string& text) {
    unsigned long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        value = value * 10 + static_cast<unsigned long>(c - '0');
        if (value > 0xFFFFFFFFul) return 0xFFFFFFFFul;
    }
    return value;
}

void SetHeading(CZRScaleCore& core, int kind) {
    // Hot-key searches share the code heading, because their rows show the product code in that
    // column.
    const platform::UINT id = kind == kKindBarcode ? kStrBarcode : kind == kKindPlu ? kStrPlu : kStrCode;
    CoreObject(core, txtSearchHeadCode).SetText(CoreString(id));
}

// A number read from a text, and whether the text is its plain form, which a list shows as
// it is when given the number: digits without a leading zero, short enough to be read exactly.
struct ReadNumber {
    int value = 0;
    bool plain = false;
    explicit ReadNumber(const char* text) {
        std::size_t n = 0;
        int digits = 0;
        for (; n < 9 && text[n] >= '0' && text[n] <= '9'; ++n) digits = digits * 10 + (text[n] - '0');
        plain = text[n] == '\0' && n >= 1 && (text[0] != '0' || n == 1);
        value = plain ? digits : ParseWholeNumber(text);
    }
};

// The three result lists, looked up once for the many rows of a search (null when missing).
constexpr int kResultLists[] = {lstSearchHidden, lstSearchCode, lstSearchName};
struct ResultLists {
    CGOLObject* hidden;
    CGOLObject* code;
    CGOLObject* name;

    bool hiddenWhole = false, codeWhole = false;  // the list shows whole numbers (no decimals)
    // A search by code gives both number lists the same rows: where both show whole numbers,
    // the shown list takes its rows from the hidden one once all are read.
    CGOLList* codesFrom = nullptr;

    ResultLists(const CZRScaleCore& core, int kind) {
        const std::array<CGOLObject*, 3> lists = ListObjects(core, kResultLists);
        hidden = lists[0];
        code = lists[1];
        name = lists[2];
        hiddenWhole = ShowsWholeNumbers(hidden);
        codeWhole = ShowsWholeNumbers(code);
        if (kind == kKindCode && hiddenWhole && codeWhole) codesFrom = dynamic_cast<CGOLList*>(hidden);
    }

    static bool ShowsWholeNumbers(CGOLObject* list) {
        const auto* shown = dynamic_cast<CGOLList*>(list);
        return shown != nullptr && shown->Decimals() == 0;
    }
    // A number row of `list`: the stored text itself where the list would show just that.
    static void AddNumber(CGOLObject* list, bool whole, const char* text, const ReadNumber& number) {
        if (whole && number.plain)
            list->SetText(text);
        else
            list->SetValue(number.value);
    }
    // One hit as the find reads it: its code, the kind's own column and its name; false for a
    // code of 0, which ends the list.
    bool AddHit(int kind, const char* codeText, const char* shownText, const char* productName) const {
        const ReadNumber productCode(codeText);
        if (productCode.value == 0) return false;
        if (hidden) AddNumber(hidden, hiddenWhole, codeText, productCode);
        if (code) {
            if (kind == kKindBarcode)
                code->SetText(shownText);
            else if (kind == kKindPlu)
                AddNumber(code, codeWhole, shownText, ReadNumber(shownText));
            else if (!codesFrom)
                AddNumber(code, codeWhole, codeText, productCode);
        }
        if (name) name->SetText(productName);
        return true;
    }

    // One result: the code, the kind's own column (code, barcode or PLU) and the name.
    void AddRow(int kind, int productCode, const char* barcode, int plu, const char* productName) const {
        // The hidden list takes the product code for every kind, since the shown column may hold a
        // barcode or PLU from which the product could not be loaded.
        if (hidden) hidden->SetValue(productCode);
        if (code) {
            if (kind == kKindBarcode)
                code->SetText(barcode);
            else
                code->SetValue(kind == kKindPlu ? plu : productCode);
        }
        if (name) name->SetText(productName);
    }
    void AddRow(int kind, CZRRecord& row) const {
        AddRow(kind, Code(row), row.Field(kFieldBarcode).c_str(), IntField(row, kFieldPlu), row.Field(kFieldName).c_str());
    }
};

// The hits of a find put into the result lists as they are read; a hit of code 0 ends the
// list. `find` runs the find with the sink of the hits; a find that fails part way lists
// nothing, as one that fails at once.
template <class Find>
int AddHits(CZRScaleCore& core, int kind, Find find) {
    const ResultLists lists(core, kind);
    const int first = lists.codesFrom ? lists.codesFrom->RowCount() : 0;
    int added = 0;
    const long read = find([&](const char* code, const char* shown, const char* name) {
        if (!lists.AddHit(kind, code, shown, name)) return false;
        ++added;
        return true;
    });
    if (lists.codesFrom) static_cast<CGOLList*>(lists.code)->AppendRowsOf(*lists.codesFrom, first);
    if (read == 0 && added > 0) {
        for (int index : kResultLists) SetSize(core, index, 0);
        added = 0;
    }
    return added;
}

void ColourResults(CZRScaleCore& core, platform::COLORREF colour) {
    for (int index : {lstSearchCode, lstSearchName}) SetColour(core, index, colour);
}

}  // namespace

// The position counts only the kinds whose bit is set. With mask 10 (bits 1 and 3), position 0
// gives barcode, position 1 gives PLU, and position 2 falls back to code.
int CZRScaleCore::SearchKindIndex(int position) {
    int seen = 0;
    for (int kind = 0; kind < kKinds; ++kind) {
        if (!(m_nSearchKinds & (1 << kind))) continue;
        if (seen == position) return kind;
        ++seen;
    }
    return kKindCode;
}

void CZRScaleCore::ClearSearch() {
    for (int index : {lstSearchHidden, lstSearchCode, lstSearchName}) SetSize(*this, index, 0);
    // The heading is set again because Search may have switched it to the code heading for one of
    // the scale's own barcodes.
    SetHeading(*this, SearchKindIndex(Status(*this, lstSearchKind)));
}

void CZRScaleCore::Search() {
    int kind = SearchKindIndex(Status(*this, lstSearchKind));
    std::string entry = Trimmed(CoreObject(*this, txtSearchEntry).Text());
    if (kind != kKindBarcode) entry = WithoutLeadingZeros(entry);
    unsigned long value = LeadingNumber(entry);
    if (kind == kKindBarcode) {
        if (m_Config.GetIntValue(kKeyPadBarcode) != 0 && entry.size() < kBarcodeLength)
            entry.insert(0, kBarcodeLength - entry.size(), '0');
        std::string code;
        if (OwnBarcodeCode(m_Config, entry, &code)) {
            kind = kKindCode;
            SetHeading(*this, kind);
            value = LeadingNumber(code);
        }
    }
    CoreObject(*this, txtSearchEntry).SetText(entry);

    // The hits' shown columns, read in one pass.
    int found = 0;
    if (kind == kKindCode) {
        found = AddHits(*this, kind, [&](const auto& hit) { return DbEachByCode(value, 1, 0, hit); });
    } else if (kind == kKindBarcode) {
        found = AddHits(*this, kind, [&](const auto& hit) { return DbEachByBarcode(entry.c_str(), 1, 1, hit); });
    } else if (kind == kKindPlu) {
        if (value != 0) found = AddHits(*this, kind, [&](const auto& hit) { return DbEachByPlu(value, 1, 10, hit); });
    } else {
        CZRRecordProduct key;
        if (!m_bSelfService && value >= 1 && value <= kHotKeys) key = m_HotKeys[value - 1];
        if (Code(key) != 0) {
            ResultLists(*this, kind).AddRow(kind, key);
            found = 1;
        }
    }

    ColourResults(*this, kBlack);
    if (found == 0) {
        CoreObject(*this, lstSearchHidden).SetText("");
        CoreObject(*this, lstSearchCode).SetText("");
        CoreObject(*this, lstSearchName).SetText(CoreString(kStrNothingFound));
        ColourResults(*this, kRed);
    }
    for (int index : {lstSearchHidden, lstSearchCode, lstSearchName, sldSearch}) SetStatus(*this, index, 0);
    if (found > 1) SetSize(*this, sldSearch, found);
    Show(*this, sldSearch, found > 1);
    CoreObject(*this, txtSearchEntry).SetText("");
    if (found > 0) SelectSearchResult(0, TRUE, found == 1 ? TRUE : FALSE);
}

void CZRScaleCore::SelectSearchResult(int row, platform::BOOL load, platform::BOOL open) {
    for (int index : {lstSearchHidden, lstSearchCode, lstSearchName, sldSearch}) SetStatus(*this, index, row);
    if (!load) return;
    // Reads the hidden list at the row just set, so the selection above must come first.
    const int code = static_cast<int>(CoreObject(*this, lstSearchHidden).Value());
    CZRRecordProduct product;
    DbFindProduct(&product, static_cast<unsigned long>(code));
    m_bProductChosen = Code(product) != 0 ? TRUE : FALSE;
    ShowProduct(product, 1, 1);
    if (open && m_bSelfService) OnObject(ObjectId(btnModeCard), FALSE);
}
