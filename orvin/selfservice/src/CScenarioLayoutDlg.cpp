/*
 * Lets the user pick a layout picture, the numbers of screens, columns and rows, and a product
 * search mode, and stores them in the wizard data it was given. Opening fills the boxes and builds
 * the picture choice on a GOL manager of its own. A touched picture changes the layout in the data
 * at once, while the numbers and the search mode are copied only on Continue. Cancel therefore
 * leaves those four as they were, but not the layout.
 */
#include "selfservice/CScenarioLayoutDlg.h"

#include <algorithm>
#include <string>

#include <gol/gol.h>
#include <platform/text.h>

#include "selfservice/CScenarioDlgScreens.h"
#include "selfservice/CScenarioGenerator.h"

using namespace platform::literals;

namespace {

// A combo box of numbers, its first and last entry and the range a typed number is kept in.
struct NumberBox {
    int id;
    int lastEntry;
    int start;
    int minimum;
    int maximum;
};
// The lists and the accepted ranges differ: screens offers 1 to 30 but takes a typed 99, while
// columns and rows offer 1, which Clamp raises to 2.
constexpr NumberBox kNumberBoxes[] = {
    {CScenarioLayoutDlg::kScreens, 30, 1, 1, 99},
    {CScenarioLayoutDlg::kColumns, 12, 9, 2, 12},
    {CScenarioLayoutDlg::kRows, 8, 5, 2, 8},
};

// Gives null for a control that is not a number box, so Clamp can be called with the id of
// whichever combo box lost the focus.
const NumberBox* Box(int id) {
    for (const NumberBox& box : kNumberBoxes)
        if (box.id == id) return &box;
    return nullptr;
}

}  // namespace

CScenarioLayoutDlg::CScenarioLayoutDlg(CScenarioWizardData* data) : platform::Dialog(kTemplate), m_pData(data) {}

CScenarioLayoutDlg::~CScenarioLayoutDlg() { DeleteChoice(); }

// The choice deletes its window through the GOL manager, so it has to go before the manager does.
void CScenarioLayoutDlg::DeleteChoice() {
    m_Choice.Destroy();
    DeleteDialogGol(m_pGol);
}

void CScenarioLayoutDlg::Open() {
    for (const NumberBox& box : kNumberBoxes) {
        ResetContent(box.id);
        for (int n = 1; n <= box.lastEntry; ++n) AddString(box.id, std::to_string(n));
        // List positions count from 0 and the entries from 1: the starting 9 columns are at
        // position 8.
        SetCurSel(box.id, box.start - 1);
    }
    ResetContent(kSearch);
    for (std::string_view entry : {"не использовать"_cp1251, "по коду товара"_cp1251, "по штрих-коду"_cp1251, "по ПЛУ"_cp1251})
        AddString(kSearch, entry);
    SetCurSel(kSearch, 0);
    m_pGol = NewDialogGol(GetSafeHwnd());
    m_Choice.Create(m_pGol, {"SCM11.bmp", "SCM12.bmp", "SCM13.bmp"});
    // Agrees with the first picture, which Create has just shown as pressed.
    m_pData->layout = 1;
}

// Brings a typed number into its range and normal spelling: 20 columns become 12, and "05" rows
// become "5" although the value was already in range. The text is left alone when it needs no
// change.
void CScenarioLayoutDlg::Clamp(int id) {
    const NumberBox* box = Box(id);
    if (box == nullptr) return;
    const int typed = GetDlgItemInt(id);
    const int kept = std::clamp(typed, box->minimum, box->maximum);
    if (kept != typed || GetDlgItemText(id) != std::to_string(kept)) SetDlgItemText(id, std::to_string(kept));
}

void CScenarioLayoutDlg::Finish(int code) {
    if (code == 1) {
        // The boxes are clamped again here, so the numbers read below are in range even if a box
        // has not reported losing the focus.
        for (int id : {kScreens, kColumns, kRows}) Clamp(id);
        m_pData->screens = GetDlgItemInt(kScreens);
        m_pData->columns = GetDlgItemInt(kColumns);
        m_pData->rows = GetDlgItemInt(kRows);
        // A negative position, meaning no selection, is stored as 0, the entry for no search.
        m_pData->search = std::max(0, GetCurSel(kSearch));
    }
    DeleteChoice();
    EndDialog(code);
}

platform::BOOL CScenarioLayoutDlg::OnMessage(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam,
                                             platform::LRESULT* result) {
    if (msg == platform::WM_INITDIALOG) {
        Open();
        return platform::TRUE;
    }
    if (msg == WM_GOL_EVENT) {
        // Touch returns 0 for anything outside the choice, and the earlier layout then stays.
        if (int choice = m_Choice.Touch(static_cast<std::uint16_t>(wParam))) m_pData->layout = choice;
        return platform::TRUE;
    }
    if (msg != platform::WM_COMMAND) return platform::Dialog::OnMessage(msg, wParam, lParam, result);
    const int id = platform::LOWORD(wParam);
    const int code = platform::HIWORD(wParam);
    if (code == platform::CBN_KILLFOCUS) Clamp(id);
    else if (id == kContinue && code == platform::BN_CLICKED) Finish(1);
    else if (id == kCancel && code == platform::BN_CLICKED) Finish(0);
    return platform::TRUE;  // Enter and Esc do nothing here
}
