/*
 * Handles the print settings: label texts, date and time formats, the automatic print weight and
 * the command of the label editor. Opening the page fills the controls from the configuration, and
 * Apply stores them again. The weight is kept in kilograms but shown in grams, so both directions
 * convert. m_editorCommand follows its edit, which lets the start button run a command that has
 * not been stored yet.
 */
#include "settings/CConfigPrintPage.h"

#include <cstdio>

#include <storage/config.h>
#include <storage/decimal.h>
#include <uikit/ShowMessage.h>

#include <platform/process.h>
#include <platform/text.h>

using namespace platform::literals;

namespace {

constexpr CConfigPage::TextField kTexts[] = {
    {1024, 201, 60}, {1025, 202, 60}, {1029, 216, 3}, {1026, 214, 60}, {1014, 205, 1}, {1019, 207, 1},
};
constexpr std::size_t kLongestGrams = 5;

constexpr CConfigPage::CheckField kChecks[] = {{1034, 33}, {1035, 34}, {1036, 35}};

constexpr int kDateFormat = 1013;
constexpr int kTimeFormat = 1018;
constexpr int kDateFormatKey = 204;
constexpr int kTimeFormatKey = 206;
constexpr int kAutoPrintKey = 203;  // kilograms
constexpr double kGramsPerKilogram = 1000.0;

// Returns the row that gives the length limit for an edit. Null means the id is not in the table,
// and OnMessage then tries the grams edit, which is kept out of the table because its value needs
// converting.
const CConfigPage::TextField* FieldOf(int id) {
    for (const CConfigPage::TextField& f : kTexts)
        if (f.id == id) return &f;
    return nullptr;
}

}  // namespace

CConfigPrintPage::CConfigPrintPage(CZRConfig* config) : CConfigPage(kTemplateId, config, "Печать  "_cp1251.data()) {}

platform::BOOL CConfigPrintPage::OnInitDialog() {
    ReadFields(kTexts, kChecks);
    FillList(kDateFormat, {"ДД/ММ/ГГ"_cp1251, "ДД/ММ/ГГГГ"_cp1251, "ММ/ДД/ГГ"_cp1251, "ММ/ДД/ГГГГ"_cp1251,
                           "ГГ/ДД/ММ"_cp1251, "ГГГГ/ДД/ММ"_cp1251});
    FillList(kTimeFormat, {"24 часа"_cp1251, "12 часов"_cp1251});
    ReadSelection(kDateFormat, kDateFormatKey);
    ReadSelection(kTimeFormat, kTimeFormatKey);
    double kilograms = 0.0;
    Config()->GetDouble(kAutoPrintKey, &kilograms);
    char grams[64];
    // A stored 0.25 is shown as "250". The format keeps six significant digits, so 1234.567 grams
    // would read "1234.57".
    std::snprintf(grams, sizeof grams, "%1g", kilograms * kGramsPerKilogram);
    SetDlgItemText(kAutoPrintGrams, grams);
    // Read back from the edit rather than from the key, so the button starts exactly what the page
    // shows.
    m_editorCommand = GetDlgItemText(kEditorCommand);
    return platform::TRUE;
}

// The edits cut their texts as they change; the keys are written only when the dialog ends.
platform::BOOL CConfigPrintPage::OnMessage(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam,
                                           platform::LRESULT* result) {
    int id = CommandId(wParam);
    if (IsEditChange(msg, wParam)) {
        if (const TextField* f = FieldOf(id)) {
            std::string text = TakeText(id, f->maximum);
            if (id == kEditorCommand) m_editorCommand = text;
        } else if (id == kAutoPrintGrams) {
            TakeText(id, kLongestGrams);
        }
        // Edit changes end here whether or not the edit has a limit, so the base class does not
        // see them.
        return platform::TRUE;
    }
    if (IsClick(msg, wParam) && id == kStartEditor) {
        StartLabelEditor();
        return platform::TRUE;
    }
    return CConfigPage::OnMessage(msg, wParam, lParam, result);
}

void CConfigPrintPage::Apply() {
    WriteFields(kTexts, kChecks);
    // WriteFields may have shortened the text in the edit, so the copy is taken after it.
    m_editorCommand = GetDlgItemText(kEditorCommand);
    // Hidden lists: the index read is written back (a list without a selection keeps its key).
    for (auto [list, key] : {std::pair{kDateFormat, kDateFormatKey}, std::pair{kTimeFormat, kTimeFormatKey}})
        if (GetCurSel(list) >= 0) Config()->SetInt(key, GetCurSel(list));
    double grams = ParseDecimal(TakeText(kAutoPrintGrams, kLongestGrams));
    // Reverses the conversion made at opening: 250 typed is stored as 0.25.
    Config()->SetDouble(kAutoPrintKey, grams / kGramsPerKilogram);
}

void CConfigPrintPage::StartLabelEditor() {
    if (!platform::StartProgram(m_editorCommand)) ShowMessage("Редактор этикеток не загружен!"_cp1251.data(), "", 0);
}
