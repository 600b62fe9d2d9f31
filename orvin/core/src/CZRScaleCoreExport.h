// Pieces the data export and the report export share.
#pragma once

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
