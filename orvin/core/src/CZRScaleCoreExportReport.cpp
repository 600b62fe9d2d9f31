// Sales reports for the back office: a range of sale records written into the report file of
// the shared folder, on request or when the back office leaves the report flag file; a new
// report continues the numbering of the Reports table and is recorded there. Also the
// housekeeping that drops old event-log entries and old reports with their sales.
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <iterator>
#include <string>

#include <common/textfile.h>
#include <platform/files.h>
#include <storage/dbmodule.h>
#include <storage/eventlog.h>
#include <uikit/AskYesNo.h>
#include <uikit/ShowMessage.h>

#include "core/CZRScaleCore.h"
#include "CZRScaleCoreExport.h"
#include "CZRScaleCoreText.h"

namespace {

// Writes a range of sales to the report file and later removes reports that have grown too old.
// ExportReport first settles whether there is anything to report and whether the file may be
// overwritten, then writes a header and makes one pass over the sales table. For a new report it
// adds a row to the reports table last; the next new report starts after the sales recorded there,
// so a failure before that point leaves them to be reported again. FilterLog walks the same table
// from its start to find what to delete.
constexpr unsigned kEventReportExport = 26;
constexpr int kReportFileId = 9996;
// The largest signed 32-bit number, used as an open upper end: sales made after the first check
// still enter a new report.
constexpr unsigned long kLastPossibleSale = 2147483647;

enum : int {
    kKeyReportHousekeeping = 601,
    kKeyReportFile = 602,
    kKeyReportAge = 603,
    kKeyAskBeforeOverwrite = 604,
    kKeyReportFlagFile = 605,
};

constexpr platform::UINT kStrNotTakenPlain = 32;  // "Отчет еще не обработан!"
constexpr platform::UINT kStrWritten = 72;        // "Отчет записан!"
constexpr platform::UINT kStrNoNewSales = 81;     // "Нет новых продаж. Отчет не записан!"
constexpr platform::UINT kStrNotTaken = 607;      // "Файл отчета еще НЕ ОБРАБОТАН! Переписать?"
constexpr platform::UINT kStrOpenFailed = 747;    // "Ошибка экспорта отчета!"
constexpr platform::UINT kStrWriteFailed = 748;   // "Запись файла отчета!"
constexpr platform::UINT kStrReadFailed = 749;    // "Чтения таблицы отчетов!"

enum : int {
    kErrOpenFailed = 5083,
    kErrHeaderFailed = 5084,
    kErrReportNotFound = 5085,
    kErrReportsNotRead = 5086,
    kErrReportRowFailed = 5087,
    kErrSaleLineFailed = 5089,
    kErrNumbersNotRead = 5090,
};

// Columns of a sale row.
enum : int { kSaleDate = 1, kSaleOperator = 3, kSaleProduct = 4, kSaleTime = 21, kSaleLabel = 22,
             kSaleWeight = 23, kSalePrice = 24, kSaleCost = 25 };
// Columns of a report row.
enum : int { kReportFirstSale = 1, kReportLastSale = 2, kReportDate = 21, kReportTime = 22, kReportOperator = 23 };

constexpr platform::COLORREF kWhite = 0xFFFFFF;
constexpr platform::COLORREF kGreen = 0x008000;

// The formats pad with zeros to a fixed width: "%08.2f" turns 12.5 into 00012.50, and "%07.3f"
// turns 1.25 into 001.250.
std::string Formatted(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string Unsigned(const char* format, unsigned long value) {
    char text[32];
    std::snprintf(text, sizeof text, format, static_cast<unsigned>(value));
    return text;
}

double Number(CZRRecord& record, int column) {
    double value = 0;
    record.GetDouble(&value, column);
    return value;
}

// A sale as its report line of 12 fields.
std::string SaleLine(CZRRecord& sale, unsigned long number) {
    // The constant 99 and the two empty texts hold their places, since a reader finds each field
    // by its position.
    const std::string fields[] = {
        Unsigned("%1u", number), sale.Field(kSaleDate), sale.Field(kSaleTime), "99", "",
        sale.Field(kSaleLabel), sale.Field(kSaleOperator), sale.Field(kSaleProduct), "",
        Formatted("%08.2f", Number(sale, kSalePrice)), Formatted("%07.3f", Number(sale, kSaleWeight)),
        Formatted("%08.2f", Number(sale, kSaleCost))};
    std::string line = fields[0];
    for (std::size_t i = 1; i < std::size(fields); ++i) line += ';' + fields[i];
    return line;
}

// The sale numbers of a report: its number and the range from..to of its sales.
struct ReportRange {
    // Both ends belong to the range.
    unsigned long number = 0, from = 0, to = 0;
};

}  // namespace

platform::BOOL CZRScaleCore::ExportReport(platform::BOOL interactive, int reportNumber, platform::BOOL flagged) {
    const std::string caption = CoreString(kCaptionConfiguration);
    auto fail = [&](platform::UINT text, int code) {
        ShowError(CoreString(text).c_str(), code, kSlotGeneral);
        return FALSE;
    };
    if (flagged) {
        std::string flag = ExchangePath(kKeyReportFlagFile, kErrOpenFailed);
        if (flag.empty() || !platform::FileExists(flag)) return TRUE;
        platform::RemoveFile(flag);
    }
    const bool newReport = reportNumber <= 0;
    unsigned long lastReport = 0, lastReported = 0, lastSale = 0;
    if (newReport) {
        if (!DbGetReportNumbers(&lastReport, &lastReported) || !DbGetLastSaleNumber(&lastSale))
            return fail(kStrReadFailed, kErrNumbersNotRead);
        if (lastSale <= lastReported) {
            if (interactive)
                ShowMessage(CoreString(kStrNoNewSales).c_str(), caption.c_str(), 0);
            else
                ClearError(CoreString(kStrNoNewSales).c_str(), kSlotGeneral);
            return TRUE;
        }
    }
    Log(kEventReportExport, 0, 0, 0, 0, " ");

    CZRTextFile file;
    const std::string path = ExchangePath(kKeyReportFile, kErrOpenFailed);
    if (path.empty() || !file.Open(kReportFileId, path.c_str(), 0, 0)) return fail(kStrOpenFailed, kErrOpenFailed);
    if (m_Config.GetIntValue(kKeyAskBeforeOverwrite) != 0 && FirstLineNotTaken(file)) {
        if (interactive) {
            if (!AskYesNo(CoreString(kStrNotTaken).c_str(), caption.c_str(), 0)) return TRUE;
        } else {
            ClearError(CoreString(kStrNotTakenPlain).c_str(), kSlotGeneral);
            return TRUE;
        }
    }
    file.Close();
    // The report is written into its part file and replaces the report file only once it is
    // on the disk whole: a report that fails part-way leaves the report file as it was.
    CZRTextFile part;
    if (!part.Open(kReportFileId, ExportPartPath(path).c_str(), 0, 0)) return fail(kStrOpenFailed, kErrOpenFailed);
    const ExportPartDrop dropUnlessReplaced{part};
    // A file that cannot be emptied would keep an earlier report's lines after the new ones.
    if (!part.Truncate()) return fail(kStrWriteFailed, kErrHeaderFailed);

    ReportRange range;
    if (newReport) {
        if (!DbGetReportNumbers(&lastReport, &lastReported)) return fail(kStrReadFailed, kErrReportsNotRead);
        range = {lastReport + 1, lastReported + 1, kLastPossibleSale};
    } else {
        CZRRecordReport report;
        if (!DbFindReport(&report, static_cast<unsigned long>(reportNumber)) || report.Field(0).empty())
            return fail(kStrReadFailed, kErrReportNotFound);
        int from = 0, to = 0;
        report.GetInt(&from, kReportFirstSale);
        report.GetInt(&to, kReportLastSale);
        range = {static_cast<unsigned long>(reportNumber), static_cast<unsigned long>(from),
                 static_cast<unsigned long>(to)};
    }

    std::string scale;
    m_Config.GetString(1, scale);
    if (!part.WriteLine("#") || !part.WriteLine(scale.c_str()) ||
        !part.WriteLine(Unsigned("%1u", range.number).c_str()) || !part.WriteLine(""))
        return fail(kStrWriteFailed, kErrHeaderFailed);

    unsigned long lastWritten = 0;
    CZRRecordSale sale;
    const long rows = DbCountSells();
    for (long i = 0; i < rows; ++i) {
        if (!DbStepSells(&sale, i == 0 ? 1 : 0)) break;
        const int number = RecordNumber(sale);
        if (number == 0) break;
        const auto n = static_cast<unsigned long>(number);
        if (n < range.from || n > range.to) continue;
        if (!part.WriteLine(SaleLine(sale, n).c_str())) return fail(kStrWriteFailed, kErrSaleLineFailed);
        lastWritten = n;
    }
    // The report reaches the disk, in the report file's place, before its row marks its sales
    // as reported.
    if (!ReplaceByExportPart(part, path)) return fail(kStrWriteFailed, kErrSaleLineFailed);

    if (newReport && lastWritten != 0) {
        CZRRecordReport report;
        report.SetString(m_sDate.c_str(), kReportDate);
        report.SetString(m_sTime.c_str(), kReportTime);
        report.SetString(m_Operator.Field(0), kReportOperator);
        report.SetString(Unsigned("%08u", range.from), kReportFirstSale);
        report.SetString(Unsigned("%08u", lastWritten), kReportLastSale);
        if (!DbAddReport(&report, 1)) return fail(kStrWriteFailed, kErrReportRowFailed);
    }
    if (interactive)
        ShowMessage(CoreString(kStrWritten).c_str(), caption.c_str(), 0);
    else
        SetStatusLine(CoreString(kStrWritten).c_str(), kWhite, kGreen);
    return TRUE;
}

// The result tells only how the event log fared. Reports are dropped only when key 601 is set and
// key 603 holds a positive number of days.
platform::BOOL CZRScaleCore::FilterLog() {
    platform::BOOL result = m_Log.DropOld() ? TRUE : FALSE;
    const int days = m_Config.GetIntValue(kKeyReportAge);
    if (m_Config.GetIntValue(kKeyReportHousekeeping) == 0 || days <= 0) return result;
    const std::time_t cutoff = LogCutoffDate(days);
    CZRRecordReport report, last;
    bool passed = false;
    const long rows = DbCountReports();
    for (long i = 0; i < rows; ++i) {
        if (!DbStepReports(&report, i == 0 ? 1 : 0) || RecordNumber(report) == 0) break;
        // Stops at the first report dated on or after the cutoff, which relies on the table
        // running from old to new. A report dated exactly at the cutoff is kept.
        if (ParseLogDate(report.Field(kReportDate).c_str()) >= cutoff) break;
        last = report;
        passed = true;
    }
    // Without this test an empty record would be passed when no report is old enough.
    if (passed) DbDeleteReportsUpTo(&last);
    return result;
}
