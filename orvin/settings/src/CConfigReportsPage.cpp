#include "settings/CConfigReportsPage.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include <platform/text.h>
#include <platform/window.h>
#include <storage/config.h>
#include <storage/dbmodule.h>
#include <uikit/AskYesNo.h>
#include <uikit/ProgressDialog.h>
#include <uikit/ReportErrorCode.h>
#include <uikit/ShowMessage.h>

using namespace platform::literals;

namespace {

constexpr int kSalesKey = 608;

// The main window's command message and its kind that exports one report.
constexpr platform::UINT kScaleCommand = platform::WM_USER + 105;
// Has to match what the main window expects, since PostMessage carries just these numbers.
constexpr platform::WPARAM kCommandExportReport = 4;

// Columns of a report record.
enum : int { kFieldNumber = 0, kFieldFirstSale = 1, kFieldLastSale = 2, kFieldDate = 21, kFieldTime = 22, kFieldUser = 23 };

constexpr CConfigPage::TextField kTexts[] = {
    {1024, 602, 60}, {1022, 605, 60}, {1028, 603, 3}, {1029, 607, 3},
};

constexpr CConfigPage::CheckField kChecks[] = {
    {CConfigReportsPage::kSalesSwitch, kSalesKey}, {1015, 601}, {1016, 604}, {1017, 606},
};

// Controls of the report area, usable only while sales are recorded.
constexpr int kReportArea[] = {1015, 1016, 1022, 1024, 1028, CConfigReportsPage::kList};


// An empty field gives 0, which is why the details show zeros when no report is chosen.
unsigned long Number(const CZRRecord& record, int index) {
    return std::strtoul(record.Field(index).c_str(), nullptr, 10);
}

}  // namespace

CConfigReportsPage::CConfigReportsPage(CZRConfig* config)
    : CConfigPage(kTemplateId, config, "Отчетность  "_cp1251.data()) {}

platform::BOOL CConfigReportsPage::OnInitDialog() {
    ReadFields(kTexts, kChecks);
    FillReports();
    // At the opening the whole area, its buttons too, follows the sales switch; from the first
    // choice on, the buttons follow the list as well.
    const platform::BOOL sales = Config()->GetIntValue(kSalesKey) != 0 ? platform::TRUE : platform::FALSE;
    // Has to follow FillReports, which already set these states through EnableReportArea with
    // nothing chosen and so turned the delete and export buttons off.
    for (int id : kReportArea) EnableItem(id, sales);
    for (int id : {kDeleteAll, kDelete, kExport}) EnableItem(id, sales);
    return platform::TRUE;
}

void CConfigReportsPage::FillReports() {
    // The old index means nothing for the rows about to be read, and ShowReports would index
    // m_reports with it.
    m_nSelected = -1;
    m_bReadFailed = !ReadRows(DbCountReports(), DbStepReports, m_reports);
    ResetContent(kList);
    for (const CZRRecordReport& report : m_reports) AddString(kList, report.Field(kFieldNumber));
    // This entry has no row in m_reports. Choosing it finds no match in SelectByNumber, so the
    // choice is cleared again.
    if (m_bReadFailed) AddString(kList, "ОШИБКА!"_cp1251);
    unsigned long total = 0;
    DbGetLastSaleNumber(&total);
    SetDlgItemText(kTotalSales, std::to_string(total));
    ShowReports();
}

void CConfigReportsPage::ShowReports() {
    const CZRRecordReport none;
    // With nothing chosen, the empty record goes through the same lines and blanks the fields
    // without a separate branch.
    const CZRRecordReport& report = m_nSelected >= 0 ? m_reports[m_nSelected] : none;
    // The index into m_reports serves as the list position too, so both have to keep the same
    // order. An index of -1 clears the selection.
    SetCurSel(kList, m_nSelected);
    SetDlgItemText(kFirstSale, std::to_string(Number(report, kFieldFirstSale)));
    SetDlgItemText(kLastSale, std::to_string(Number(report, kFieldLastSale)));
    SetDlgItemText(kDate, report.Field(kFieldDate));
    SetDlgItemText(kTime, report.Field(kFieldTime));
    SetDlgItemText(kUser, report.Field(kFieldUser));
    EnableReportArea();
}

void CConfigReportsPage::EnableReportArea() {
    const bool sales = Config()->GetIntValue(kSalesKey) != 0;
    const bool selected = m_nSelected >= 0;
    for (int id : kReportArea) EnableItem(id, sales ? platform::TRUE : platform::FALSE);
    // Deleting everything needs just one report in the list, while the other two buttons need a
    // chosen one.
    EnableItem(kDeleteAll, sales && !m_reports.empty() ? platform::TRUE : platform::FALSE);
    EnableItem(kDelete, sales && selected ? platform::TRUE : platform::FALSE);
    EnableItem(kExport, sales && selected ? platform::TRUE : platform::FALSE);
}

void CConfigReportsPage::SelectByNumber() {
    // Storing the boxes first lets EnableReportArea see a sales switch that was changed since the
    // last Apply.
    Apply();
    const std::string entry = GetItemString(kList, GetCurSel(kList));
    m_nSelected = -1;
    // The row is found by its number text and not by list position, so the error entry cannot turn
    // into an index past the end.
    for (std::size_t i = 0; i < m_reports.size() && m_nSelected < 0; ++i)
        if (m_reports[i].Field(kFieldNumber) == entry) m_nSelected = static_cast<int>(i);
    ShowReports();
}

void CConfigReportsPage::DeleteAll() {
    if (!AskYesNo("Вы хотите УДАЛИТЬ ВСЕ ОТЧЕТЫ И ТРАНЗАКЦИИ без возможности восстановления?"_cp1251.data(), MessageCaption(), 0))
        return;
    if (const int failure = DbClearTables(false, false, false, false, false, true, true))
        ShowTableFailure("Ошибка удаления отчетов (код ошибки %d)!"_cp1251.data(), failure);
    FillReports();
}

// Every report from the first one in the list up to the chosen one goes, with its sales.
void CConfigReportsPage::DeleteUpToSelected() {
    Apply();
    if (m_nSelected < 0) return;
    CZRRecordReport selected = m_reports[m_nSelected];
    const CZRRecordReport& first = m_reports.front();
    char question[256];
    std::snprintf(question, sizeof question,
                  "Вы хотите УДАЛИТЬ ОТЧЕТЫ %1lu-%1lu (транзакции %1lu-%1lu) без возможности восстановления?"_cp1251.data(),
                  Number(first, kFieldNumber), Number(selected, kFieldNumber), Number(first, kFieldFirstSale),
                  Number(selected, kFieldLastSale));
    if (!AskYesNo(question, MessageCaption(), 0)) return;
    ShowProgressDialog(2, 0, "Подождите..."_cp1251.data());
    if (!DbDeleteReportsUpTo(&selected)) ShowMessage("Ошибка удаления отчета (код ошибки 5088)!"_cp1251.data(), MessageCaption(), 0);
    CloseProgressDialog();
    FillReports();
}

void CConfigReportsPage::ExportSelected() {
    if (m_nSelected < 0) return;
    const auto number = static_cast<platform::LPARAM>(Number(m_reports[m_nSelected], kFieldNumber));
    // Posting returns at once, and the main window handles the export later. The report's number
    // travels instead of a pointer, so nothing on this page has to outlive the call.
    platform::PostMessage(g_hMainWindow, kScaleCommand, kCommandExportReport, number);
}

platform::BOOL CConfigReportsPage::OnMessage(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam,
                                             platform::LRESULT* result) {
    if (IsEditChange(msg, wParam)) {
        Apply();
    } else if (IsSelectionChange(msg, wParam) && CommandId(wParam) == kList) {
        SelectByNumber();
    } else if (IsClick(msg, wParam) && CommandId(wParam) == kDeleteAll) {
        DeleteAll();
    } else if (IsClick(msg, wParam) && CommandId(wParam) == kDelete) {
        DeleteUpToSelected();
    } else if (IsClick(msg, wParam) && CommandId(wParam) == kExport) {
        ExportSelected();
    } else {
        // Only messages that no branch above took reach the base class; the handled ones return
        // TRUE below.
        return CConfigPage::OnMessage(msg, wParam, lParam, result);
    }
    return platform::TRUE;
}

void CConfigReportsPage::Apply() { WriteFields(kTexts, kChecks); }
