// The data export for the back office: the settings and the operator, product, label and
// help tables written into the data export file of the shared folder, one row a line in the
// form of the import file's record lines; and the exchange timer's tick.
#include <string>

#include <common/textfile.h>
#include <platform/files.h>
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

// The whole export into `file`: the header, the settings when asked for and the tables whose
// keys are on. Each part that cannot be written shows its own text and code; true when all
// of it was written.
bool WriteDataExport(CZRScaleCore& core, CZRTextFile& file) {
    CZRConfig& config = core.m_Config;
    auto fail = [&core](platform::UINT text, int code) {
        core.ShowError(CoreString(text).c_str(), code, CZRScaleCore::kSlotGeneral);
    };
    // A file that cannot be emptied would keep an earlier export's lines after the new ones.
    const bool emptied = file.Truncate() != 0;
    core.Log(kEventDataExport, 0, 0, 0, 0, " ");
    std::string scale;
    config.GetString(1, scale);
    if (!emptied || !file.WriteLine("#") || !file.WriteLine(scale.c_str()) || !file.WriteLine("")) {
        fail(kStrHeaderFailed, kErrHeaderFailed);
        return false;
    }
    // A settings dump that fails is reported and the tables are written all the same.
    bool settingsWritten = true;
    if (config.GetIntValue(kKeyExportSettings) != 0 && !config.Dump(&file)) {
        fail(kStrSettingsFailed, kErrSettingsFailed);
        settingsWritten = false;
    }
    // After a row fails no further row is written; each later table still gets its empty line.
    bool rowsWritten = true;
    for (const ExportedTable& table : kTables) {
        if (config.GetIntValue(table.key) == 0) continue;
        if (!file.WriteLine("") && rowsWritten) {
            fail(table.failedText, table.failedCode);
            rowsWritten = false;
        }
        const long rows = rowsWritten ? table.count() : 0;
        CZRRecord record;
        for (long i = 0; i < rows; ++i) {
            if (!table.step(&record, i == 0 ? 1 : 0)) continue;
            if (RecordNumber(record) == 0) break;
            if (!file.WriteLine(ExportRowLine(table.letter, record).c_str())) {
                fail(table.failedText, table.failedCode);
                rowsWritten = false;
                break;
            }
        }
    }
    return settingsWritten && rowsWritten;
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

std::string ExportPartPath(const std::string& path) { return path + ".part"; }

// The part stays open until it is renamed, so that an ExportPartDrop deletes it on a failure.
bool ReplaceByExportPart(CZRTextFile& part, const std::string& path) {
    if (!part.Sync() || !platform::MoveReplace(part.GetName(), path)) return false;
    part.Close();
    return true;
}

ExportPartDrop::~ExportPartDrop() {
    if (!part.IsOpen()) return;
    const std::string name = part.GetName();
    part.Close();
    platform::RemoveFile(name);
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
    file.Close();
    // The export is written into a file of its own beside the export file, which it replaces
    // only once it is on the disk whole: an export that fails part-way leaves the export file
    // as it was, never the part of an export beginning with "#" like a whole one.
    CZRTextFile part;
    const std::string partPath = ExportPartPath(path);
    if (!part.Open(kDataExportFileId, partPath.c_str(), 0, 0)) {
        ShowError(CoreString(kStrOpenFailed).c_str(), kErrOpenFailed, kSlotGeneral);
        return FALSE;
    }
    const ExportPartDrop dropUnlessReplaced{part};
    if (!WriteDataExport(*this, part)) return FALSE;
    if (!ReplaceByExportPart(part, path)) {
        ShowError(CoreString(kStrHeaderFailed).c_str(), kErrHeaderFailed, kSlotGeneral);
        return FALSE;
    }
    ShowMessage(CoreString(kStrExportWritten).c_str(), CoreString(kCaptionConfiguration).c_str(), 0);
    return TRUE;
}

void CZRScaleCore::ExchangeTimer() {
    if (!ExchangeMode(m_nMode)) return;
    ImportData(TRUE);
    ApplyConfiguration(TRUE, 0);
    ExportReport(FALSE, 0, TRUE);
}
