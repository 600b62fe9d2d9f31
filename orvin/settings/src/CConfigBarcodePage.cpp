/*
 * Moves the barcode settings between the store and the controls, and keeps the controls consistent
 * with each other. Opening the page fills the lists, reads the keys and then fits the format lists
 * to the barcode type. Later a change of type refits those lists, and the two radio buttons show
 * or hide all the weight barcode controls. Any edit of a text writes the whole page through Apply,
 * while a new selection or click alone waits for the next Apply.
 */
#include "settings/CConfigBarcodePage.h"

#include <string>
#include <utility>

#include <storage/config.h>

#include <platform/text.h>

using namespace platform::literals;

namespace {

constexpr int kFillTo13 = 1029;
constexpr int kCodeCheckDigit = 1030;
constexpr int kWeighedPrefix = 1022;
constexpr int kPiecePrefix = 1023;
constexpr int kBasketPrefix = 1025;
// The labels of the barcode settings, shown and hidden with them.
constexpr int kLabels[] = {1040, 1041, 1042, 1043, 1044, 1045, 1046};

// Keys of the settings store, a separate numbering from the control ids above.
constexpr int kFromDatabaseKey = 39;
constexpr int kTypeKey = 301;
constexpr int kFillTo13Key = 302;
constexpr int kWeighedPrefixKey = 303;
constexpr int kPiecePrefixKey = 304;
constexpr int kWeighedFormatKey = 305;
constexpr int kPieceFormatKey = 306;
constexpr int kDigitsKey = 307;
constexpr int kCodeCheckDigitKey = 308;
constexpr int kBasketPrefixKey = 309;

constexpr std::size_t kLongestPrefix = 2;
// Position of EAN13 in the type list, which is also the value stored for it.
constexpr int kEan13 = 0;
constexpr int kBaseFormats = 4;  // the fifth entry exists only for types other than EAN13
constexpr int kMostDigits = 8;

}  // namespace

CConfigBarcodePage::CConfigBarcodePage(CZRConfig* config)
    : CConfigPage(kTemplateId, config, "Штрих-код"_cp1251.data()) {}

platform::BOOL CConfigBarcodePage::OnInitDialog() {
    // The store keeps list positions, not texts, so changing the order of entries here would
    // change the meaning of settings already saved.
    FillList(kType, {"EAN13"_cp1251, "CODE39"_cp1251, "CODE128"_cp1251, "Interleaved 2 of 5"_cp1251});
    FillList(kWeighedFormat, {"Код-Вес"_cp1251, "Код-Стоимость"_cp1251, "Вес-Код"_cp1251, "Стоимость-Код"_cp1251});
    FillList(kPieceFormat,
             {"Код-Количество"_cp1251, "Код-Стоимость"_cp1251, "Количество-Код"_cp1251, "Стоимость-Код"_cp1251});
    ReadCheck(kFillTo13, kFillTo13Key);
    ReadCheck(kCodeCheckDigit, kCodeCheckDigitKey);
    ReadText(kWeighedPrefix, kWeighedPrefixKey);
    ReadText(kPiecePrefix, kPiecePrefixKey);
    ReadText(kBasketPrefix, kBasketPrefixKey);
    ReadText(kDigits, kDigitsKey);
    ReadSelection(kType, kTypeKey);
    // Needs the type selected above, and must run before the formats are selected: a stored format
    // of 4 can be chosen only once the fifth entry exists.
    AdjustFormatLists();
    // A stored position the list does not have falls back to the first entry, for example format 4
    // with type EAN13.
    for (auto [list, key] : {std::pair{kWeighedFormat, kWeighedFormatKey}, std::pair{kPieceFormat, kPieceFormatKey}})
        if (SetCurSel(list, Config()->GetIntValue(key)) == platform::CB_ERR) SetCurSel(list, 0);
    CheckRadioButton(kFromDatabase, kWeightBarcode,
                     Config()->GetIntValue(kFromDatabaseKey) != 0 ? kFromDatabase : kWeightBarcode);
    ShowBarcodeSettings();
    return platform::TRUE;
}

// EAN13 has room for the four formats only; the other types add the one with five digits.
void CConfigBarcodePage::AdjustFormatLists() {
    bool fifth = GetCurSel(kType) > kEan13;
    for (auto [list, entry] : {std::pair{kWeighedFormat, "Код-00-Вес(5)"_cp1251},
                               std::pair{kPieceFormat, "Код-00-Количество(5)"_cp1251}}) {
        // The count is checked so that repeated calls, such as a change from CODE39 to CODE128, do
        // not add the entry twice.
        if (fifth && GetCount(list) == kBaseFormats) {
            AddString(list, entry);
        } else if (!fifth && GetCount(list) > kBaseFormats) {
            // Noted before the entry is deleted, since afterwards the list can no longer tell that
            // it was chosen. Any of the first four formats stays selected.
            bool wasFifth = GetCurSel(list) >= kBaseFormats;
            while (GetCount(list) > kBaseFormats) DeleteString(list, kBaseFormats);
            if (wasFifth) SetCurSel(list, 0);
        }
    }
}

void CConfigBarcodePage::ShowBarcodeSettings() {
    platform::BOOL show = IsDlgButtonChecked(kWeightBarcode) == platform::BST_CHECKED ? platform::TRUE : platform::FALSE;
    for (int id : {kType, kFillTo13, kCodeCheckDigit, kWeighedPrefix, kPiecePrefix, kBasketPrefix, kWeighedFormat,
                   kPieceFormat, kDigits})
        ShowItem(id, show);
    for (int id : kLabels) ShowItem(id, show);
}

platform::BOOL CConfigBarcodePage::OnMessage(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam,
                                             platform::LRESULT* result) {
    int id = CommandId(wParam);
    // Runs for every edit on the page, so the check boxes, lists and radio choice are written
    // along with the text.
    if (IsEditChange(msg, wParam)) {
        Apply();
        return platform::TRUE;
    }
    if (IsSelectionChange(msg, wParam) && id == kType) {
        AdjustFormatLists();
        return platform::TRUE;
    }
    if (IsClick(msg, wParam) && (id == kFromDatabase || id == kWeightBarcode)) {
        ShowBarcodeSettings();
        return platform::TRUE;
    }
    return CConfigPage::OnMessage(msg, wParam, lParam, result);
}

// The weight barcode settings are written even while they are hidden, so switching to the database
// barcode does not lose them.
void CConfigBarcodePage::Apply() {
    WriteCheck(kFillTo13, kFillTo13Key);
    WriteCheck(kCodeCheckDigit, kCodeCheckDigitKey);
    WriteText(kWeighedPrefix, kWeighedPrefixKey, kLongestPrefix);
    WriteText(kPiecePrefix, kPiecePrefixKey, kLongestPrefix);
    WriteText(kBasketPrefix, kBasketPrefixKey, kLongestPrefix);
    const char* caption = "Конфигурация. Штрих-код"_cp1251.data();
    WriteSelection(kType, kTypeKey, caption);
    Config()->SetInt(kFromDatabaseKey, IsDlgButtonChecked(kFromDatabase) == platform::BST_CHECKED ? 1 : 0);
    WriteSelection(kWeighedFormat, kWeighedFormatKey, caption);
    WriteSelection(kPieceFormat, kPieceFormatKey, caption);
    WriteDigits();
}

// 1 to 8 digits of the product code are written; anything else (0, 9, nothing) writes 8.
void CConfigBarcodePage::WriteDigits() {
    // Only one character is taken, so "12" is cut to "1" and writes 1. An empty field gives -1 and
    // so falls under the default of 8.
    int digits = LeadingNumber(TakeText(kDigits, 1));
    Config()->SetInt(kDigitsKey, digits >= 1 && digits <= kMostDigits ? digits : kMostDigits);
}
