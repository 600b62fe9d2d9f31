// Record frames of the loading protocol: products (several records a frame), a resource (a
// tare name, a text file or a picture) and a label format. Each record is decoded into the
// table's record, the files that resources and label formats name are moved from "Upload\"
// to their places, and the record is stored through the database module. A record that runs
// past its frame is answered 52, a record whose save fails with the table's "not stored" code
// of the database module; failed moves are not reported.
#include <algorithm>
#include <string>

#include <platform/files.h>
#include <storage/dbmodule.h>
#include <uikit/DeleteFolderTree.h>

#include "CZRScaleCoreLoadPaths.h"
#include "CZRScaleCoreLoadWire.h"
#include "core/CZRScaleCore.h"

namespace {

constexpr int kHeaderSize = 4;       // products: class, command, u16 length
constexpr int kRecordStart = 2;      // resource and label: right after class and command
constexpr int kCodeBytes = 4;        // a reply entry repeats the record's first four bytes
constexpr int kGroupType = 2;
enum : int { kResourceText = 2, kResourcePicture = 3 };
constexpr std::size_t kColumnLength = 255;
constexpr std::size_t kPieceSize = kColumnLength;
constexpr int kPieces = 6;           // columns s21 down to s16
constexpr int kFirstPieceColumn = 21;
constexpr std::size_t kCompanionSuffix = 3;  // "lpr" of a template, "dat" of its folder
constexpr std::string_view kTempPrefix = "\\temp\\";

// Product columns.
enum : int {
    kColCode = 0, kColBarcode = 1, kColName = 2, kColType = 3, kColPrice = 4, kColGroup1 = 5,
    kColShelfLife = 11, kColDate = 12, kColLabel = 13, kColCertificate = 21, kColTare = 22,
    kColDisplay1 = 29, kColPicture = 30, kColDisplay2 = 31,
};

// A group's own code joins its group path at the first free level, unless a level already
// holds it.
void PutCodeIntoGroupPath(CZRRecord& record) {
    int code = 0;
    record.GetInt(&code, kColCode);
    for (int column = kColGroup1; column < kColGroup1 + 4; ++column) {
        int level = 0;
        record.GetInt(&level, column);
        if (level == code) return;
        if (level == 0 || column == kColGroup1 + 3) {
            record.SetInt(code, column);
            return;
        }
    }
}

// A byte written with at least two digits ("%.2d").
char* TwoDigits(char* out, std::uint8_t value) {
    if (value >= 100) *out++ = static_cast<char>('0' + value / 100);
    *out++ = static_cast<char>('0' + value / 10 % 10);
    *out++ = static_cast<char>('0' + value % 10);
    return out;
}

// The sale-by date: "dd.mm.yy", or "0" for the year 99 (no date).
std::string DateText(const std::uint8_t date[3]) {
    if (date[2] % 100 == 99) return "0";
    char text[16];
    char* end = TwoDigits(text, date[0]);
    *end++ = '.';
    end = TwoDigits(end, date[1]);
    *end++ = '.';
    end = TwoDigits(end, date[2]);
    return std::string(text, end);
}

// The extension of a received file name from its last "." on; the whole name without one.
std::string_view Extension(std::string_view fileName) {
    std::size_t dot = fileName.rfind('.');
    return dot == std::string_view::npos ? fileName : fileName.substr(dot);
}

// The received name is a file below "Upload\" that the rule accepts.
bool AcceptedFile(const CZRConfig& config, const std::string& text, UploadPath* path) {
    return text.starts_with(kTempPrefix) && AcceptUploadPath(config, text, path) && !path->folder;
}

}  // namespace

void CZRScaleCore::AddChangedPicture(int number) {
    if (std::find(m_ChangedPictures.begin(), m_ChangedPictures.end(), number) == m_ChangedPictures.end())
        m_ChangedPictures.push_back(number);
}

int CZRScaleCore::LoadProductsFrame(int size, std::vector<std::uint8_t>* added) {
    CZRRecordProduct record;
    int position = kHeaderSize;
    for (;;) {
        record.Clear();
        record.SetKind(kRecordProduct);
        const std::uint8_t* start = m_LoadBuffer.data() + position;
        const int parsed = ParseProductRecord(&record, start, &position, size - position);
        if (parsed == kLoadRecordTruncated) return kLoadRecordTruncated;
        int type = 0, picture = 0;
        record.GetInt(&type, kColType);
        if (type == kGroupType) PutCodeIntoGroupPath(record);
        record.GetInt(&picture, kColPicture);
        if (picture != 0) AddChangedPicture(picture);
        const int stored = DbSaveProduct(&record, m_byClearFlags & 0x01) ? int{kLoadDone} : int{kDbErrProductNotStored};
        if (parsed == kLoadLastRecord) return stored;
        added->insert(added->end(), start, start + kCodeBytes);
        loadwire::PutU16(*added, static_cast<std::uint16_t>(stored));
    }
}

int CZRScaleCore::ParseProductRecord(CZRRecord* record, const std::uint8_t* start, int* position, int remaining) {
    loadwire::LoadReader in(start, remaining);
    std::int32_t code = 0, group[4] = {}, shelfLife = 0, display1 = 0, pictureKey = 0, display2 = 0;
    std::uint8_t type = 0, date[3] = {};
    std::uint16_t label = 0;
    std::uint32_t extension = 0;
    double price = 0, tare = 0;
    std::string barcode, name, certificate;
    const bool complete = in.ReadI32(&code) && in.ReadText(&barcode) && in.ReadText(&name) && in.ReadU8(&type) &&
                          in.ReadF64(&price) && in.ReadI32(&group[0]) && in.ReadI32(&group[1]) &&
                          in.ReadI32(&group[2]) && in.ReadI32(&group[3]) && in.ReadI32(&shelfLife) &&
                          in.ReadU8(&date[0]) && in.ReadU8(&date[1]) && in.ReadU8(&date[2]) && in.ReadU16(&label) &&
                          in.ReadText(&certificate) && in.ReadF64(&tare) && in.ReadI32(&display1) &&
                          in.ReadI32(&pictureKey) && in.ReadI32(&display2) && in.ReadU32(&extension) &&
                          extension <= static_cast<std::uint64_t>(in.Remaining());
    if (!complete) return kLoadRecordTruncated;
    std::int32_t labelFormat = label;
    if (extension >= 4) {
        in.ReadI32(&labelFormat);
        extension -= 4;
    }
    in.Skip(extension);
    // A column holds 255 characters: a longer text is cut there, as the import cuts its fields.
    for (std::string* text : {&barcode, &name, &certificate})
        if (text->size() > kColumnLength) text->resize(kColumnLength);

    record->SetInt(code, kColCode);
    record->SetString(barcode, kColBarcode);
    record->SetString(name, kColName);
    record->SetInt(type, kColType);
    record->SetDouble(price, kColPrice);
    for (int level = 0; level < 4; ++level) record->SetInt(group[level], kColGroup1 + level);
    record->SetInt(shelfLife, kColShelfLife);
    record->SetString(DateText(date), kColDate);
    record->SetInt(labelFormat, kColLabel);
    record->SetString(certificate, kColCertificate);
    record->SetDouble(tare, kColTare);
    record->SetInt(display1, kColDisplay1);
    record->SetInt(pictureKey, kColPicture);
    record->SetInt(display2, kColDisplay2);
    *position += static_cast<int>(in.Position());
    return in.AtEnd() ? kLoadLastRecord : kLoadDone;
}

int CZRScaleCore::LoadResourceFrame(int size) {
    CZRRecordResource record;
    int position = kRecordStart;
    const int parsed = ParseResourceRecord(&record, m_LoadBuffer.data() + position, &position, size - position);
    if (parsed != kLoadDone) return parsed;
    int number = 0, kind = 0;
    record.GetInt(&number, 0);
    record.GetInt(&kind, 1);
    if (number != 0 && kind == kResourcePicture) AddChangedPicture(number);
    return DbSaveResource(&record, (m_byClearFlags >> 1) & 0x01) ? int{kLoadDone} : int{kDbErrResourceNotStored};
}

int CZRScaleCore::ParseResourceRecord(CZRRecord* record, const std::uint8_t* start, int* position, int remaining) {
    loadwire::LoadReader in(start, remaining);
    std::int32_t number = 0;
    std::uint8_t kind = 0;
    std::string text;
    if (!(in.ReadI32(&number) && in.ReadU8(&kind) && in.ReadText(&text))) return kLoadRecordTruncated;
    record->SetInt(number, 0);
    record->SetInt(kind, 1);

    UploadPath path;
    if (AcceptedFile(m_Config, text, &path)) {
        std::string place = "Upload\\";
        if (kind == kResourceText) place += "Texts\\";
        if (kind == kResourcePicture) place += "Pictures\\";
        place += std::to_string(number);
        place += Extension(LastNamePart(path.rest));
        platform::MoveReplace(path.full, m_Config.GetSharedFolder() + place);
        text = place;
    }
    if (text.size() > kPieceSize * kPieces) text.resize(kPieceSize * kPieces);
    for (int piece = 0; piece < kPieces && piece * kPieceSize < text.size(); ++piece)
        record->SetString(text.substr(piece * kPieceSize, kPieceSize), kFirstPieceColumn - piece);
    *position += static_cast<int>(in.Position());
    return kLoadDone;
}

int CZRScaleCore::LoadLabelFrame(int size) {
    CZRRecordLabel record;
    int position = kRecordStart;
    const int parsed = ParseLabelRecord(&record, m_LoadBuffer.data() + position, &position, size - position);
    if (parsed != kLoadDone) return parsed;
    return DbSaveLabel(&record, (m_byClearFlags >> 2) & 0x01) ? int{kLoadDone} : int{kDbErrLabelNotStored};
}

int CZRScaleCore::ParseLabelRecord(CZRRecord* record, const std::uint8_t* start, int* position, int remaining) {
    loadwire::LoadReader in(start, remaining);
    std::int32_t number = 0;
    std::string name, file;
    if (!(in.ReadI32(&number) && in.ReadText(&name) && in.ReadText(&file))) return kLoadRecordTruncated;
    record->SetInt(number, 0);
    record->SetString(name, 1);
    record->SetString("", 2);

    UploadPath path;
    if (AcceptedFile(m_Config, file, &path)) {
        const std::string fileName(LastNamePart(path.rest));
        const std::string place = "Upload\\Labels\\" + std::to_string(number) + "\\";
        const std::string folder = m_Config.GetSharedFolder() + place;
        platform::CreateFolder(folder);
        const std::string target = folder + fileName;
        platform::MoveReplace(path.full, target);
        // The template's companion folder (".lpr" -> ".dat") follows it; only a name long
        // enough to carry the suffix has one, so the companion always lies beside the file.
        if (fileName.size() > kCompanionSuffix) {
            auto companion = [](std::string p) { return p.replace(p.size() - kCompanionSuffix, kCompanionSuffix, "dat"); };
            DeleteFolderTree(companion(target).c_str());
            platform::MoveReplace(companion(path.full), companion(target));
        }
        file = place + fileName;
    }
    record->SetString(file, 21);
    *position += static_cast<int>(in.Position());
    return kLoadDone;
}
