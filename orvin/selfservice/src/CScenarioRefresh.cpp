// CScenario's filling from the product database: product buttons shown only for products
// that can be sold, texts of a product's PLU or name, literal texts and numbers, pictures of
// their own file, of a state or of the product.
#include <platform/files.h>
#include <platform/paths.h>
#include <storage/dbmodule.h>
#include <storage/record.h>


#include "selfservice/CScenario.h"

using platform::FALSE;
using platform::TRUE;

namespace {

// Product columns.
constexpr int kColumnCode = 0;
constexpr int kColumnName = 2;
constexpr int kColumnType = 3;
constexpr int kColumnPlu = 10;
constexpr int kColumnPicture = 30;
constexpr int kTypeWeighed = 0;
constexpr int kTypePiece = 1;

enum RefreshStyle : int { kStylePlu = 1, kStyleLiteral = 2, kStyleNumber = 3, kStyleProduct = 4 };
constexpr int kPictureStyleOwnFile = 2;
constexpr int kPictureStyleState = 3;

int IntField(CZRRecord& record, int column) {
    int v = 0;
    record.GetInt(&v, column);
    return v;
}

// The product of a code, when the database has a row for it.
bool FindProduct(int code, CZRRecordProduct& product) {
    if (code <= 0) return false;
    return DbFindProduct(&product, static_cast<unsigned long>(code)) != 0 && IntField(product, kColumnCode) != 0;
}

}  // namespace

void CScenario::Refresh(std::uint16_t golId) {
    if (golId == 0) return;
    if (CScenarioItem* item = FindByGolId(golId)) RefreshItem(*item);
}

void CScenario::RefreshItem(CScenarioItem& item) {
    switch (item.kind) {
        case kScenarioButton: RefreshButton(static_cast<CScenarioButton&>(item)); break;
        case kScenarioText: RefreshText(static_cast<CScenarioText&>(item)); break;
        case kScenarioPicture: RefreshPicture(static_cast<CScenarioPicture&>(item)); break;
        default: break;
    }
}

void CScenario::RefreshButtons() {
    if (scale > 1 || !useDatabase) return;
    for (CScenarioButton* b : buttons) RefreshButton(*b);
}

void CScenario::RefreshTexts() {
    for (CScenarioText* t : texts) RefreshText(*t);
}

void CScenario::RefreshPictures() {
    for (CScenarioPicture* p : pictures) RefreshPicture(*p);
}

// A product button, its duplicates and what lies on it are shown only for a weighed or piece
// product (groups and missing products are hidden), always in an editor.
void CScenario::RefreshButton(CScenarioButton& button) {
    if (button.action != kActionProduct || !useDatabase) return;
    CZRRecordProduct product;
    bool sellable = false;
    if (FindProduct(button.param, product)) {
        int type = IntField(product, kColumnType);
        sellable = type == kTypeWeighed || type == kTypePiece;
    }
    const platform::BOOL show = sellable || editorMode ? TRUE : FALSE;
    const int buttonId = button.id;
    for (const std::unique_ptr<CScenarioItem>& item : elements)
        if (item->parentId == buttonId || item->id == buttonId) item->SetShow(show);
}

void CScenario::RefreshText(CScenarioText& text) {
    CZRRecordProduct product;
    switch (text.style) {
        case kStylePlu:
            if (FindProduct(text.value, product)) text.SetValue(IntField(product, kColumnPlu));
            break;
        case kStyleLiteral: text.SetText(std::string(text.text)); break;
        case kStyleNumber:
        case kScenarioTextCode: text.SetValue(text.value); break;
        case kStyleProduct:
            if (FindProduct(text.value, product)) text.SetText(product.Field(kColumnName));
            break;
        default: break;
    }
}

bool CScenario::ProductPicturePath(int code, std::string& out) const {
    out.clear();
    CZRRecordProduct product;
    if (!FindProduct(code, product)) return false;
    std::string file;
    DbGetPictureFile(&file, static_cast<unsigned long>(IntField(product, kColumnPicture)));
    TrimSpaces(file);
    if (file.empty()) return true;
    // The picture name comes from the back office: it stays below the picture folder.
    if (!platform::ConfineName("", file)) return true;
    out = pictureFolder + file;
    return true;
}

void CScenario::RefreshPicture(CScenarioPicture& picture) {
    switch (picture.style) {
        case kPictureStyleOwnFile: picture.SetPicture(std::string(picture.text)); break;
        case kPictureStyleState: picture.SetState(picture.value); break;
        case kStyleProduct: {
            if (!useDatabase) break;
            std::string file;
            if (!ProductPicturePath(picture.value, file)) break;
            platform::File probe;
            std::string trimmed = file;
            TrimSpaces(trimmed);
            if (!trimmed.empty() && probe.Open(trimmed, platform::OpenMode::Read)) {
                picture.SetPicture(file);
                picture.SetShow(TRUE);
            } else {
                picture.SetShow(FALSE);
            }
            break;
        }
        default: break;
    }
}
