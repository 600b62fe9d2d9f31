// Pieces the data export and the report export share.
#pragma once

#include <string>

#include <platform/types.h>

class CZRTextFile;
class CZRRecord;

// The caption of the exports' questions and messages: "Конфигурация".
constexpr platform::UINT kCaptionConfiguration = 15;

// Whether the first line of the file (read from its start) begins with "#": the back office
// has not taken the file yet.
bool FirstLineNotTaken(CZRTextFile& file);
// The row's s00 read as an integer.
int RecordNumber(CZRRecord& record);

// An export is written into its part file beside the export file (the export file's name with
// ".part"), which takes the export file's place only once the export was written whole.
std::string ExportPartPath(const std::string& path);
// Brings the part file to the disk, renames it over the export file `path` and closes it;
// false, with the export file as it was and the part still open, when either fails.
bool ReplaceByExportPart(CZRTextFile& part, const std::string& path);
// Closes and deletes the part file of an export that ends before the part replaced the
// export file (while the part is still open).
struct ExportPartDrop {
    CZRTextFile& part;
    ~ExportPartDrop();
};
