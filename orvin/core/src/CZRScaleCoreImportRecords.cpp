// The record lines of the import file: up to 41 fields separated by ";", each trimmed and cut
// to 255 characters, stored by the record letter through the database module when the
// letter's settings key is on. A resource's long text (field 21) is spread over eight columns.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include <platform/clock.h>
#include <platform/files.h>
#include <storage/dbmodule.h>
#include <uikit/WaitDialog.h>

#include "core/CZRScaleCore.h"
#include "CZRScaleCoreText.h"

namespace {

constexpr unsigned kEventImport = 24;
constexpr platform::UINT kStrLineFailed = 751;  // "Ошибка импорта: %s;%s;%s;%s;%s..."
constexpr std::size_t kFieldBuffer = 2040;      // a field of 2,039 characters ends the reading
constexpr std::size_t kColumnLength = 255;
constexpr std::size_t kLogTextLength = 259;
constexpr int kLongTextField = 21;
constexpr int kLongTextLastColumn = 14;
constexpr int kPasswordColumn = 3;
// The lines are stored in transactions of this many lines or this long, whichever comes
// first: one flush of each database file per transaction (each costs about as much as storing
// a few hundred lines), and little to do again after a power cut (the file, not yet marked, is
// imported anew).
constexpr int kLinesPerCommit = 20000;
constexpr platform::DWORD kMsPerCommit = 1000;
// The wait window shows the line count at most this often (a redraw a line would cost more
// than the line) and once more at the end.
constexpr platform::DWORD kMsPerCounterShown = 50;
// The clock is read once in this many lines (they take a fraction of a millisecond), not at
// every line.
constexpr int kLinesPerClockReading = 64;

// The import file after its header, read in large blocks and cut into fields in place: a
// file of many thousand lines costs one read call per block, not a call per byte. A field is
// read as the token reader reads it: bytes up to ";" or LF, CR dropped, at most
// kFieldBuffer - 1 characters (a full field ends the line and the reading), the text ending at
// a NUL byte, blanks at both ends dropped. The fields are cut to 255 characters as they are
// taken, except field 21 of a resource line (its whole text is spread over eight columns).
class FieldReader {
public:
    explicit FieldReader(platform::File& file) : file_(file), block_(std::make_unique<char[]>(kBlockSize)) {}

    // The fields of one line; false when the line also ends the reading (the end of the file or
    // a field that filled its buffer).
    bool ReadLine(DbImportFields& fields) {
        bool resource = false;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const bool longText = resource && i == static_cast<std::size_t>(kLongTextField);
            const int delimiter = ReadField(fields[i], longText ? kFieldBuffer : kColumnLength);
            if (i == 0) resource = fields[0].size() > 1 && fields[0][0] == '<' && fields[0][1] == 'R';
            if (delimiter == ';') continue;
            for (std::size_t rest = i + 1; rest < fields.size(); ++rest) fields[rest].clear();
            return delimiter == '\n';
        }
        return true;  // anything after the 41st ";" is read as a line of its own
    }

private:
    static constexpr std::size_t kBlockSize = 64 * 1024;

    // Bytes that end a field or need more than a copy: the delimiters, CR and NUL.
    static bool Special(char c) { return c == ';' || c == '\n' || c == '\r' || c == '\0'; }

    int ReadField(std::string& field, std::size_t limit) {
        // Most fields lie inside the block and hold no CR or NUL but the CR before a line's
        // LF: taken straight from the block.
        const char* p = pos_;
        while (p < end_ && !Special(*p)) ++p;
        const std::size_t characters = static_cast<std::size_t>(p - pos_);
        const char* after = nullptr;  // the byte after the delimiter
        if (p < end_ && (*p == ';' || *p == '\n'))
            after = p + 1;
        else if (end_ - p >= 2 && p[0] == '\r' && p[1] == '\n')
            after = p + 2;
        if (after && characters < kFieldBuffer - 1) {
            const char* text = pos_;
            pos_ = after;
            return Keep(field, text, characters, limit, after[-1]);
        }
        char buffer[kFieldBuffer];
        std::size_t length = 0;
        for (;;) {
            if (pos_ == end_ && !Fill()) return KeepUpToNul(field, buffer, length, limit, 0);
            const char c = *pos_++;
            if (c == ';' || c == '\n') return KeepUpToNul(field, buffer, length, limit, c);
            if (c == '\r') continue;
            buffer[length++] = c;
            if (length == kFieldBuffer - 1) return KeepUpToNul(field, buffer, length, limit, 0);
        }
    }

    static int KeepUpToNul(std::string& field, const char* text, std::size_t length, std::size_t limit,
                           int delimiter) {
        if (const void* nul = std::memchr(text, '\0', length)) length = static_cast<const char*>(nul) - text;
        return Keep(field, text, length, limit, delimiter);
    }

    // The text trimmed and cut to `limit` characters.
    static int Keep(std::string& field, const char* text, std::size_t length, std::size_t limit, int delimiter) {
        std::size_t start = 0;
        while (start < length && text[start] == ' ') ++start;
        while (length > start && text[length - 1] == ' ') --length;
        field.assign(text + start, std::min(length - start, limit));
        return delimiter;
    }

    // The next block; false at the end of the file (or when it cannot be read further).
    bool Fill() {
        const long long n = file_.Read(block_.get(), kBlockSize);
        if (n <= 0) return false;
        pos_ = block_.get();
        end_ = pos_ + n;
        return true;
    }

    platform::File& file_;
    std::unique_ptr<char[]> block_;
    const char* pos_ = nullptr;
    const char* end_ = nullptr;
};

// Field 21 of a resource line in pieces of 255 characters: s21, then s20 down to s14, each
// piece taken only when the text reaches it; s14 takes all the rest.
void SpreadLongText(DbImportFields& fields) {
    const std::string text = fields[kLongTextField];
    for (int column = kLongTextField; column >= kLongTextLastColumn; --column) {
        std::size_t start = static_cast<std::size_t>(kLongTextField - column) * kColumnLength;
        if (column != kLongTextField && text.size() < start) break;
        fields[column] = column == kLongTextLastColumn ? text.substr(start) : text.substr(start, kColumnLength);
    }
}

// The settings key that lets a letter in, or 0 for a letter that is passed over.
int KeyOfLetter(char letter) {
    switch (letter) {
        case 'D': return 817;
        case 'L': return 818;
        case 'R': return 819;
        case 'S': return 815;
        case 'U': return 816;
        default: return 0;
    }
}

// Stores the line by its letter; 0 or the error code of the database module.
int StoreLine(char letter, int add, DbImportFields& fields) {
    switch (letter) {
        case 'D':
            for (int i = 5; i <= 8; ++i)
                if (fields[i].empty()) fields[i].push_back('0');
            return DbImportProduct(add, fields);
        case 'L': return DbImportLabel(add, fields);
        case 'R': return DbImportResource(add, fields) ? 0 : kDbErrResourceNotStored;
        case 'S': return DbImportHelp(add, fields);
        default: return DbImportUser(add, fields);
    }
}

// The log text of a failed line: the pattern's "%s" filled in turn with columns 0 to 4. An
// operator's password never goes into the log: its column is shown as stars.
std::string FailedLineText(const DbImportFields& fields, char letter) {
    const std::string pattern = CoreString(kStrLineFailed);
    std::string text;
    int column = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (column < 5 && pattern.compare(i, 2, "%s") == 0) {
            text += letter == 'U' && column == kPasswordColumn && !fields[column].empty() ? "***" : fields[column];
            ++column;
            ++i;
        } else {
            text += pattern[i];
        }
    }
    if (text.size() > kLogTextLength) text.resize(kLogTextLength);
    return text;
}

}  // namespace

platform::BOOL CZRScaleCore::ImportRecords(platform::File& file, platform::BOOL tablesCleared, bool* commitFailed) {
    bool allStored = true, lost = false;
    int lines = 0, uncommitted = 0, read = 0;
    platform::DWORD now = platform::GetTickCount(), workStart = now, shown = now;
    auto count = [&] {
        ++lines;
        if (now - shown < kMsPerCounterShown) return;
        SetWaitCounter(lines);
        shown = now = platform::GetTickCount();
    };
    auto commit = [&] {
        if (!DbCommitWork()) {
            allStored = false;
            lost = true;
        }
        uncommitted = 0;
        workStart = now = platform::GetTickCount();
    };
    DbImportFields fields;
    FieldReader reader(file);
    DbBeginWork();
    for (bool more = true; more;) {
        if (++read % kLinesPerClockReading == 0) now = platform::GetTickCount();
        if (uncommitted >= kLinesPerCommit || now - workStart >= kMsPerCommit) {
            commit();
            DbBeginWork();
        }
        more = reader.ReadLine(fields);
        const std::string& tag = fields[0];
        if (tag.empty() || tag[0] != '<') {
            if (more || !tag.empty()) count();
            continue;
        }
        const char letter = tag.size() > 1 ? tag[1] : '\0';
        const int key = KeyOfLetter(letter);
        if (key == 0) continue;
        if (letter == 'R') SpreadLongText(fields);
        if (m_Config.GetIntValue(key) != 0) {
            if (letter != 'U') m_bConfigChanged = TRUE;
            ++uncommitted;
            int error = StoreLine(letter, tablesCleared ? 1 : 0, fields);
            if (error != 0) {
                allStored = false;
                Log(kEventImport, 0, 0, 0, static_cast<unsigned long>(error), FailedLineText(fields, letter).c_str());
            }
        }
        count();
    }
    commit();
    SetWaitCounter(lines);
    if (commitFailed) *commitFailed = lost;
    return allStored ? TRUE : FALSE;
}
