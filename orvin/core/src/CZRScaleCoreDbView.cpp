// The database view: the product groups walked as a tree, one level at a time in five sorted
// columns; a group row is entered, a product row chosen, the path cut back by its buttons.
#include <string>

#include <gol/CGOL.h>
#include <gol/CGOLObject.h>
#include <storage/dbmodule.h>
#include <uikit/ProgressDialog.h>

#include "CZRScaleCoreHotKeys.h"
#include "CZRScaleCoreStatusObjects.h"
#include "CZRScaleCoreText.h"

using namespace hotkeys;

namespace {

constexpr int kLevels = 4;
constexpr int kFieldGroup1 = 5;  // 5 to 8: the group path of a product or group
constexpr int kTypePiece = 1, kTypeGroup = 2;
constexpr int kProgressFrom = 100;  // rows from which the fill shows its progress
constexpr platform::UINT kStrWait = 113, kStrBlank = 17, kStrPiece = 18, kStrGroup = 19;

constexpr int kColumns[] = {lstDbCode, lstDbPlu, lstDbType, lstDbBarcode, lstDbName};

// The column of each sort order pair (1-2, 3-4, ... 9-10).
constexpr int kSortMarks[] = {picDbSortCode, picDbSortType, picDbSortBarcode, picDbSortName, picDbSortPlu};

int Depth(const CZRScaleCore& core) {
    int depth = 0;
    for (int level = 0; level < kLevels; ++level) depth += core.m_nNavigation[CZRScaleCore::kNavGroupPath + level] != 0;
    return depth;
}

void SetSortMarks(const CZRScaleCore& core) {
    const int order = core.m_nDbSortOrder;
    for (int column = 0; column < 5; ++column) {
        const bool sorted = order == 2 * column + 1 || order == 2 * column + 2;
        const char* mark = !sorted ? "BBN.bmp" : order % 2 ? "BBU.bmp" : "BBD.bmp";
        SetFolderPicture(core, kSortMarks[column], mark);
    }
}

// One row of a fill into the five column lists (in the order of kColumns, null when missing).
void AddRow(const std::array<CGOLObject*, 5>& lists, const CZRProductListing& rows, long row,
            const std::string (&typeTexts)[3]) {
    const int type = rows.Number(row, CZRProductListing::kType);
    const char* const typeText = typeTexts[type == kTypePiece ? 1 : type == kTypeGroup ? 2 : 0].c_str();
    if (lists[0]) lists[0]->SetValue(rows.Number(row, CZRProductListing::kCode));
    if (lists[1]) lists[1]->SetValue(rows.Number(row, CZRProductListing::kPlu));
    if (lists[2]) lists[2]->SetText(typeText);
    if (lists[3]) lists[3]->SetText(rows.Text(row, CZRProductListing::kBarcode));
    if (lists[4]) lists[4]->SetText(rows.Text(row, CZRProductListing::kName));
}

// Refills the view and selects the row remembered for the depth reached.
void RefillRemembered(CZRScaleCore& core) {
    core.FillDbView(1, 0);
    core.SelectDbRow(core.m_nNavigation[CZRScaleCore::kNavDbViewRow + Depth(core)], 0);
}

}  // namespace

void CZRScaleCore::FillDbView(int withProgress, int placement) {
    m_bDbViewDue = FALSE;
    for (int index : kColumns) SetSize(*this, index, 0);
    SetSortMarks(*this);

    unsigned long path[kLevels];
    for (int level = 0; level < kLevels; ++level)
        path[level] = static_cast<unsigned long>(m_nNavigation[kNavGroupPath + level]);
    // The level's shown columns, read in one pass.
    CZRProductListing listing;
    const long rows = DbListGroup(path, m_nDbSortOrder, &listing);
    const bool progress = withProgress && rows >= kProgressFrom;
    if (progress)
        ShowProgressDialog(static_cast<platform::WORD>(rows > 0xFFFF ? 0xFFFF : rows), placement, CoreString(kStrWait).c_str());

    // The lists are looked up once for the many rows of a fill.
    const std::array<CGOLObject*, 5> lists = ListObjects(*this, kColumns);
    const std::string typeTexts[3] = {CoreString(kStrBlank), CoreString(kStrPiece), CoreString(kStrGroup)};
    int added = 0;
    for (long i = 0; i < rows; ++i) {
        if (listing.Number(i, CZRProductListing::kCode) == 0) break;
        AddRow(lists, listing, i, typeTexts);
        ++added;
        if (progress) ProgressStep();
    }
    if (added > 1) SetSize(*this, sldDbView, added - 1);
    Show(*this, sldDbView, added > 1);

    DbLoadProductKeys();
    DbLoadResourceKeys();
    for (int level = 0; level < kLevels; ++level)
        SetGroupName(txtDbPath1 + level, static_cast<unsigned long>(m_nNavigation[kNavGroupPath + level]));
    if (progress) CloseProgressDialog();
}

// The view nobody sees (before a login, after a load) is filled at its next showing: a level
// of many thousand products is read then, not at every settings application (the fill reads
// the key lists with it).
void CZRScaleCore::FillDbViewWhenShown(int withProgress, int placement) {
    CGOL* gol = CGOL::Main();
    if (m_nMode == 1 && gol != nullptr && ObjectId(wndDbView) != 0 && gol->GetShow(ObjectId(wndDbView))) {
        FillDbView(withProgress, placement);
        return;
    }
    for (int index : kColumns) SetSize(*this, index, 0);
    Show(*this, sldDbView, false);
    m_bDbViewDue = TRUE;
}

void CZRScaleCore::SelectDbRow(int row, int open) {
    for (int index : kColumns) SetStatus(*this, index, row);
    SetStatus(*this, sldDbView, row);
    m_nNavigation[kNavDbViewRow + Depth(*this)] = row;
    CoreObject(*this, btnDbLevelUp).SetEnable(Depth(*this) > 0 ? TRUE : FALSE);
    CoreObject(*this, btnDbRowUp).SetEnable(row != 0 ? TRUE : FALSE);
    // The last row is that of the level shown: a hidden slider keeps the size of an earlier
    // level and cannot tell it.
    CoreObject(*this, btnDbRowDown).SetEnable(row < RowCount(*this, lstDbName) - 1 ? TRUE : FALSE);
    if (open) OpenDbRow();
}

void CZRScaleCore::DbRowUp() {
    const int row = Status(*this, lstDbName);
    if (row > 0) SelectDbRow(row - 1, 0);
}

void CZRScaleCore::DbRowDown() { SelectDbRow(Status(*this, lstDbName) + 1, 0); }

void CZRScaleCore::OpenDbRow() {
    CZRRecordProduct product;
    const int code = static_cast<int>(CoreObject(*this, lstDbCode).Value());
    DbFindProduct(&product, static_cast<unsigned long>(code));
    if (IntField(product, kFieldType) != kTypeGroup) {
        m_bProductChosen = Code(product) != 0 ? TRUE : FALSE;
        ShowProduct(product, 1, 0);
        return;
    }
    for (int level = 0; level < kLevels; ++level)
        m_nNavigation[kNavGroupPath + level] = IntField(product, kFieldGroup1 + level);
    FillDbView(1, 0);
    SelectDbRow(0, 0);
}

void CZRScaleCore::GoToDbLevel(int level) {
    if (level < 0 || level >= kLevels) return;
    if (level > 0 && m_nNavigation[kNavGroupPath + level - 1] == 0) return;
    for (int cut = level; cut < kLevels; ++cut) m_nNavigation[kNavGroupPath + cut] = 0;
    RefillRemembered(*this);
}

void CZRScaleCore::DbLevelUp() {
    for (int level = kLevels - 1; level >= 0; --level) {
        if (m_nNavigation[kNavGroupPath + level] == 0) continue;
        m_nNavigation[kNavGroupPath + level] = 0;
        RefillRemembered(*this);
        return;
    }
}
