// The data export for the back office: the settings and the operator, product, label and
// help tables written into the data export file of the shared folder, one row a line in the
// form of the import file's record lines; and the exchange timer's tick.
#include <string>

#include <common/textfile.h>
#include <storage/dbmodule.h>
#include <uikit/AskYesNo.h>
#include <uikit/ShowMessage.h>

#include "core/CZRScaleCore.h"
#include "CZRScaleCoreExport.h"
#include "CZRScaleCoreText.h"

namespace {

constexpr unsigned kEventDataExport = 25;
constexpr int kDataExportFileId = 9997;
constexpr int kKeyDataExportFile = 802;
constexpr int kKeyExportSettings = 804;
constexpr platform::UINT kStrExportNotTaken = 604;  // "Файл экспорта еще НЕ ОБРАБОТАН! Переписать?"
constexpr platform::UINT kStrExportWritten = 605;   // "Файл экспорта записан!"
constexpr platform::UINT kStrHeaderFailed = 740;    // "Запись файла экспорта!"
constexpr platform::UINT kStrSettingsFailed = 741;  // "Ошибка экспорта конфигурации!"
constexpr platform::UINT kStrOpenFailed = 746;      // "Ошибка экспорта данных!"
constexpr int kErrHeaderFailed = 5076;
constexpr int kErrSettingsFailed = 5077;
constexpr int kErrOpenFailed = 5082;

// The exported tables in their order.
struct ExportedTable {
    char letter;
    int key;
    long (*count)();
    int (*step)(CZRRecord*, int);
    platform::UINT failedText;  // "Ошибка экспорта пользователей!" and so on
    int failedCode;
};
constexpr ExportedTable kTables[] = {
    {'U', 806, DbCountUsers, DbStepUsers, 742, 5078},
    {'D', 807, DbCountProducts, DbStepProducts, 743, 5079},
    {'L', 808, DbCountLabels, DbStepLabels, 744, 5080},
    {'S', 805, DbCountHelp, DbStepHelp, 745, 5081},
};

// Modes in which the exchange timer works: 0, 1, 2, 4, 5, 10 and 12.
bool ExchangeMode(int mode) {
    switch (mode) {
        case 0: case 1: case 2: case 4: case 5: case 10: case 12: return true;
        default: return false;
    }
}

// A table row as a record line: "<", the letter, a blank, then s00 to s40 joined by ";".
std::string ExportRowLine(char letter, const CZRRecord& record) {
    std::string line = "<";
    line += letter;
    line += ' ';
    for (int i = 0; i < CZRRecord::kFieldCount; ++i) {
        if (i > 0) line += ';';
        line += record.Field(i);
    }
    return line;
}

}  // namespace

bool FirstLineNotTaken(CZRTextFile& file) {
    std::string first;
    file.ReadTokenUntil(first, 1, "\n");
    return first == "#";
}

int RecordNumber(CZRRecord& record) {
    int number = 0;
    record.GetInt(&number, 0);
    return number;
}

platform::BOOL CZRScaleCore::ExportData() {
    CZRTextFile file;
    const std::string path = ExchangePath(kKeyDataExportFile, kErrOpenFailed);
    if (path.empty() || !file.Open(kDataExportFileId, path.c_str(), 0, 0)) {
        ShowError(CoreString(kStrOpenFailed).c_str(), kErrOpenFailed, kSlotGeneral);
        return FALSE;
    }
    if (FirstLineNotTaken(file) &&
        !AskYesNo(CoreString(kStrExportNotTaken).c_str(), CoreString(kCaptionConfiguration).c_str(), 0)) {
        file.Close();
        return TRUE;
    }
    // A file that cannot be emptied would keep the old export's lines after the new ones.
    const bool emptied = file.Truncate() != 0;
    Log(kEventDataExport, 0, 0, 0, 0, " ");
    std::string scale;
    m_Config.GetString(1, scale);
    if (!emptied || !file.WriteLine("#") || !file.WriteLine(scale.c_str()) || !file.WriteLine("")) {
        ShowError(CoreString(kStrHeaderFailed).c_str(), kErrHeaderFailed, kSlotGeneral);
        return FALSE;
    }
    // A settings dump that fails is reported and the tables are written all the same.
    bool settingsWritten = true;
    if (m_Config.GetIntValue(kKeyExportSettings) != 0 && !m_Config.Dump(&file)) {
        ShowError(CoreString(kStrSettingsFailed).c_str(), kErrSettingsFailed, kSlotGeneral);
        settingsWritten = false;
    }
    // After a row fails no further row is written; each later table still gets its empty line.
    bool rowsWritten = true;
    for (const ExportedTable& table : kTables) {
        if (m_Config.GetIntValue(table.key) == 0) continue;
        if (!file.WriteLine("") && rowsWritten) {
            ShowError(CoreString(table.failedText).c_str(), table.failedCode, kSlotGeneral);
            rowsWritten = false;
        }
        const long rows = rowsWritten ? table.count() : 0;
        CZRRecord record;
        for (long i = 0; i < rows; ++i) {
            if (!table.step(&record, i == 0 ? 1 : 0)) continue;
            if (RecordNumber(record) == 0) break;
            if (!file.WriteLine(ExportRowLine(table.letter, record).c_str())) {
                ShowError(CoreString(table.failedText).c_str(), table.failedCode, kSlotGeneral);
                rowsWritten = false;
                break;
            }
        }
    }
    // The export is announced only once it is on the disk whole; a failure stays on the
    // status line with its code instead.
    if (settingsWritten && rowsWritten && !file.Sync()) {
        ShowError(CoreString(kStrHeaderFailed).c_str(), kErrHeaderFailed, kSlotGeneral);
        rowsWritten = false;
    }
    const bool written = settingsWritten && rowsWritten;
    if (written) ShowMessage(CoreString(kStrExportWritten).c_str(), CoreString(kCaptionConfiguration).c_str(), 0);
    file.Close();
    return written ? TRUE : FALSE;
}

void CZRScaleCore::ExchangeTimer() {
    if (!ExchangeMode(m_nMode)) return;
    ImportData(TRUE);
    ApplyConfiguration(TRUE, 0);
    ExportReport(FALSE, 0, TRUE);
}
