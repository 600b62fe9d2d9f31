// Storing the rows of the data import and the loading protocol: the row tag is dropped,
// numbers lose their leading zeros, a group row carries its own code in its path.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "storage/decimal.h"
#include "storage/dbmodule.h"

namespace {

constexpr std::size_t kTagLength = 2;

// Columns whose text is a digit text with meaning in every character (never stripped):
// a product's barcode, an operator's password.
constexpr std::uint64_t kKeepNone = 0, kKeepBarcode = 1ull << 1, kKeepPassword = 1ull << 3;

// Columns that the programs read as whole numbers: a product's code, type, group path, PLU,
// shelf life, label format and resource keys; the key of every row; a resource's kind; an
// operator's role. A number there beyond the integer's range is refused with its row.
constexpr int kProductNumbers[] = {0, 3, 5, 6, 7, 8, 10, 11, 13, 25, 26, 27, 29, 30, 31};
constexpr int kKeyNumber[] = {0};
constexpr int kResourceNumbers[] = {0, 1};
constexpr int kUserNumbers[] = {0, 2};

bool NumbersFit(const DbImportFields& fields, std::span<const int> columns) {
    for (int column : columns) {
        std::string_view text = fields[column];
        if (column == 0) text = text.size() > kTagLength ? text.substr(kTagLength) : std::string_view();
        if (!FitsWholeNumber(text)) return false;
    }
    return true;
}

// The text read as a record's whole number (CZRRecord::GetInt).
int IntOf(const std::string& text) { return ParseWholeNumber(text); }

// A group's own code goes into the first unused level of its path, unless a level before
// it already holds the code.
void PutGroupIntoItsPath(CZRRecord& record) {
    int code = IntOf(record.Field(0));
    for (int column = 5; column <= 7; ++column) {
        int level = IntOf(record.Field(column));
        if (level == 0) {
            record.SetString(record.Field(0), column);
            return;
        }
        if (level == code) return;
    }
    record.SetString(record.Field(0), 8);
}

int StoreFields(CZRRecordset* rs, int add, const DbImportFields& fields, std::uint64_t keep) {
    if (!rs) return 0;
    CZRRecord& record = rs->ImportRow();
    std::string text;  // one buffer for the fields that change
    for (int i = 0; i < CZRRecord::kFieldCount; ++i) {
        const std::string& field = fields[i];
        if (i == 0) {
            text.assign(field.size() > kTagLength ? std::string_view(field).substr(kTagLength) : "");
            TrimSpaces(text);
        } else if (field.size() > 1 && field[0] == '0') {
            text.assign(field);
        } else {
            record.SetString(field, i);  // nothing to take away: stored as it stands
            continue;
        }
        // Leading zeros go only where the text is a number ("000" reads 0, "0.5" reads .5);
        // names and digit texts such as a barcode keep every character.
        if (!(keep & (1ull << i)) && IsDecimalText(text)) StripLeadingZeros(text);
        record.SetString(text, i);
    }
    if (IntOf(record.Field(3)) == 2) PutGroupIntoItsPath(record);
    return rs->Save(&record, add);
}

// The operator check: the number must not be the built-in administrator's (999) and the
// password must be a text of digits.
bool UserRowAcceptable(const DbImportFields& fields) {
    std::string number = fields[0].size() > kTagLength ? fields[0].substr(kTagLength) : std::string();
    TrimSpaces(number);
    if (IsDecimalText(number) && IntOf(number) == 999) return false;
    const std::string& password = fields[3];
    if (password.empty()) return false;
    for (char c : password)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

int DbImportResource(int add, DbImportFields& fields) {
    return NumbersFit(fields, kResourceNumbers) ? StoreFields(DbResources(), add, fields, kKeepNone) : 0;
}

int DbImportProduct(int add, DbImportFields& fields) {
    if (!NumbersFit(fields, kProductNumbers)) return kDbErrProductNotStored;
    return StoreFields(DbProducts(), add, fields, kKeepBarcode) ? 0 : kDbErrProductNotStored;
}

int DbImportLabel(int add, DbImportFields& fields) {
    if (!NumbersFit(fields, kKeyNumber)) return kDbErrLabelNotStored;
    return StoreFields(DbLabels(), add, fields, kKeepNone) ? 0 : kDbErrLabelNotStored;
}

int DbImportHelp(int add, DbImportFields& fields) {
    if (!NumbersFit(fields, kKeyNumber)) return kDbErrHelpNotStored;
    return StoreFields(DbHelp(), add, fields, kKeepNone) ? 0 : kDbErrHelpNotStored;
}

int DbImportUser(int add, DbImportFields& fields) {
    TrimSpaces(fields[1]);
    if (fields[1].empty()) return kDbErrUserNoName;
    if (add) {
        CZRRecordUser existing;
        if (DbUsers() && DbUsers()->FindByName(&existing, fields[1].c_str()) && existing.Field(1) == fields[1])
            return kDbErrUserExists;
    }
    if (!UserRowAcceptable(fields)) return kDbErrUserRejected;
    if (!NumbersFit(fields, kUserNumbers)) return kDbErrUserNotStored;
    return StoreFields(DbUsers(), add, fields, kKeepPassword) ? 0 : kDbErrUserNotStored;
}
