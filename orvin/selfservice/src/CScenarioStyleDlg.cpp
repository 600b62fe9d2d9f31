/*
 * Lets the user pick the cell style, three colours, the number shown on a button, two picture
 * options and the name of the scenario file. Opening fills the lists, proposes an unused file name
 * and builds the picture choice on a GOL manager of its own. A touched picture changes the cell
 * style in the wizard data at once; the rest is written by Continue, and only when a name is
 * given. The data's fileName field has two roles: it brings in the folder to search and takes out
 * the chosen name.
 */
#include "selfservice/CScenarioStyleDlg.h"

#include <algorithm>
#include <cstring>

#include <gol/gol.h>
#include <platform/files.h>
#include <platform/text.h>
#include <uikit/ShowMessage.h>

#include "selfservice/CScenarioDlgScreens.h"
#include "selfservice/CScenarioGenerator.h"

using namespace platform::literals;

namespace {

struct NamedColor {
    int red, green, blue;
    std::string_view name;
};
// An entry's position here is also its position in the three colour lists, so reordering the table
// changes both the starting selections and what Color returns.
const NamedColor kColorTable[CScenarioStyleDlg::kColors] = {
    {255, 255, 255, "Белый"_cp1251},        {255, 255, 0, "Желтый"_cp1251},
    {0, 255, 0, "Зеленый"_cp1251},          {0, 255, 255, "Голубой"_cp1251},
    {0, 0, 255, "Синий"_cp1251},            {255, 0, 255, "Малиновый"_cp1251},
    {255, 0, 0, "Красный"_cp1251},          {192, 192, 192, "Светлый серый"_cp1251},
    {128, 128, 128, "Темный серый"_cp1251}, {128, 128, 0, "Темный желтый"_cp1251},
    {0, 128, 0, "Темный зеленый"_cp1251},   {0, 128, 128, "Темный голубой"_cp1251},
    {0, 0, 128, "Темный синий"_cp1251},     {128, 0, 128, "Темный малиновый"_cp1251},
    {128, 0, 0, "Темный красный"_cp1251},   {0, 0, 0, "Черный"_cp1251},
};
// Positions in kColorTable, used as the starting selections of the three lists.
constexpr int kBlack = 15;
constexpr int kMagenta = 5;
constexpr int kWhite = 0;
constexpr int kLongestName = 25;
constexpr int kLastFreeNumber = 999;

}  // namespace

CScenarioStyleDlg::CScenarioStyleDlg(CScenarioWizardData* data) : platform::Dialog(kTemplate), m_pData(data) {}

CScenarioStyleDlg::~CScenarioStyleDlg() { DeleteChoice(); }

// The index is kept inside the table, so a list without a selection, at -1, gives entry 0, white.
platform::COLORREF CScenarioStyleDlg::Color(int index) {
    const NamedColor& c = kColorTable[std::clamp(index, 0, kColors - 1)];
    return platform::RGB(c.red, c.green, c.blue);
}

// Tries 1.ssc, 2.ssc and so on, and takes the first number whose file does not open for reading:
// with 1.ssc and 2.ssc present it returns "3". If all 999 open, the loop ends at 1000, which is
// returned untried. The number is joined directly to the folder, so the folder must end with its
// separator.
std::string CScenarioStyleDlg::FreeFileName(const std::string& folder) {
    int number = 1;
    for (; number <= kLastFreeNumber; ++number) {
        platform::File file;
        if (!file.Open(folder + std::to_string(number) + ".ssc", platform::OpenMode::Read)) break;
    }
    return std::to_string(number);
}

// Each entry is drawn in the colour it names. Clearing the list first keeps positions equal to
// table indexes.
void CScenarioStyleDlg::FillColors(int id, int selected) {
    ResetContent(id);
    for (int i = 0; i < kColors; ++i) {
        AddString(id, kColorTable[i].name);
        SetItemColor(id, i, Color(i));
    }
    SetCurSel(id, selected);
}

void CScenarioStyleDlg::Open() {
    FillColors(kNameColor, kBlack);
    FillColors(kNumberColor, kMagenta);
    FillColors(kButtonColor, kWhite);
    ResetContent(kNumberField);
    for (std::string_view entry :
         {"ничего"_cp1251, "порядковый номер кнопки"_cp1251, "код товара"_cp1251, "ПЛУ товара"_cp1251})
        AddString(kNumberField, entry);
    SetCurSel(kNumberField, 1);
    SetLimitText(kFileName, kLongestName);
    // At this point fileName still holds the folder; Continue later overwrites it with the name
    // alone.
    SetDlgItemText(kFileName, FreeFileName(m_pData->fileName));
    m_pGol = NewDialogGol(GetSafeHwnd());
    m_Choice.Create(m_pGol, {"SCM21.bmp", "SCM22.bmp"});
    // Agrees with the first picture, which Create has just shown as pressed.
    m_pData->cellStyle = 1;
}

void CScenarioStyleDlg::Continue() {
    const std::string name = GetDlgItemText(kFileName);
    // This check comes before anything is deleted or stored, so after the message the page is
    // still complete and the user can go on.
    if (name.empty()) {
        ShowMessage("Введите имя файла!"_cp1251.data(), "", 0);
        SetItemFocus(kFileName);
        return;
    }
    // Removes only the GOL objects. The dialog's own controls can still be read below, until
    // EndDialog.
    DeleteChoice();
    m_pData->nameColor = Color(GetCurSel(kNameColor));
    m_pData->numberColor = Color(GetCurSel(kNumberColor));
    m_pData->buttonColor = Color(GetCurSel(kButtonColor));
    // No selection counts as 0, the entry that shows nothing on the button.
    m_pData->numberField = std::max(0, GetCurSel(kNumberField));
    m_pData->squareOnly = IsDlgButtonChecked(kSquareOnly) == platform::BST_CHECKED ? 1 : 0;
    m_pData->keepProportions = IsDlgButtonChecked(kKeepProportions) == platform::BST_CHECKED ? 1 : 0;
    std::memset(m_pData->fileName, 0, sizeof m_pData->fileName);
    // The copy stops one byte short of the array and the array was zeroed, so a name too long for
    // it is cut but still terminated.
    std::strncpy(m_pData->fileName, name.c_str(), sizeof m_pData->fileName - 1);
    EndDialog(1);
}

// The choice deletes its window through the GOL manager, so this order must be kept.
void CScenarioStyleDlg::DeleteChoice() {
    m_Choice.Destroy();
    DeleteDialogGol(m_pGol);
}

platform::BOOL CScenarioStyleDlg::OnMessage(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam,
                                            platform::LRESULT* result) {
    if (msg == platform::WM_INITDIALOG) {
        Open();
        return platform::TRUE;
    }
    if (msg == WM_GOL_EVENT) {
        // A touch outside the choice gives 0 and leaves the style as it was.
        if (int choice = m_Choice.Touch(static_cast<std::uint16_t>(wParam))) m_pData->cellStyle = choice;
        return platform::TRUE;
    }
    if (msg != platform::WM_COMMAND) return platform::Dialog::OnMessage(msg, wParam, lParam, result);
    const int id = platform::LOWORD(wParam);
    const int code = platform::HIWORD(wParam);
    // Cancel stores nothing, though a cell style touched earlier stays in the data; the destructor
    // then removes the GOL objects.
    if (id == kContinue && code == platform::BN_CLICKED) Continue();
    else if (id == kCancel && code == platform::BN_CLICKED) EndDialog(0);
    return platform::TRUE;  // Enter and Esc do nothing here
}
