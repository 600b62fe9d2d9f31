// The forward-only reader: one statement of its own, stepped once through its rows; texts
// that are plain ASCII are handed out as SQLite holds them, others converted to cp1251.
#include "database_impl.h"

#include <cstring>
#include <string>
#include <vector>

#include "platform/text.h"

namespace platform {

struct RowReader::Impl {
    Database::Impl& db;
    sqlite3_stmt* stmt = nullptr;
    int columns = 0;
    std::vector<std::string> converted;  // per column, its last text that needed converting

    explicit Impl(Database::Impl& d) : db(d) {}
    ~Impl() { sqlite3_finalize(stmt); }
};

RowReader::RowReader(Database& db, const std::string& sql, const std::vector<std::string>& params)
    : impl_(std::make_unique<Impl>(*db.impl())) {
    Database::Impl& d = impl_->db;
    if (!d.db) throw DatabaseException(kDbErrNotOpen, "database not open");
    // A statement of its own: a cached one could be in use by a reader of the same text.
    int rc = sqlite3_prepare_v2(d.db, sql.c_str(), static_cast<int>(sql.size()), &impl_->stmt, nullptr);
    if (rc != SQLITE_OK) d.Fail(rc, "cannot prepare \"" + sql + "\"");
    d.Bind(impl_->stmt, params);
    impl_->columns = sqlite3_column_count(impl_->stmt);
    impl_->converted.resize(static_cast<std::size_t>(impl_->columns));
}

RowReader::~RowReader() = default;

bool RowReader::Next() {
    int rc = sqlite3_step(impl_->stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) impl_->db.Fail(rc, "cannot read the rows");
    return false;
}

int RowReader::GetFieldCount() const { return impl_->columns; }

namespace {

// The cp1251 form of a UTF-8 text of ASCII and the Russian letters А to я (U+0410 to U+044F)
// written to `to`, a run of letters at a time; false when the text holds anything else.
// `text` is followed by a NUL, so the byte after a lead byte can always be read.
bool ConvertRussian(const unsigned char* text, std::size_t size, char* to, std::size_t* written) {
    char* const start = to;
    std::size_t i = 0;
    while (i < size) {
        unsigned c = text[i];
        if (c < 0x80) {
            *to++ = static_cast<char>(c);
            ++i;
            continue;
        }
        do {
            const unsigned next = text[i + 1];
            const unsigned cp = ((c & 0x1Fu) << 6) | (next & 0x3Fu);
            if ((c & 0xFEu) != 0xD0u || (next & 0xC0u) != 0x80u || cp - 0x410u >= 0x40u) return false;
            *to++ = static_cast<char>(0xC0u + (cp - 0x410u));
            i += 2;
            c = text[i];
        } while (c >= 0x80 && i < size);
    }
    *written = static_cast<std::size_t>(to - start);
    return true;
}

}  // namespace

std::string_view RowReader::GetFieldText(int index) {
    if (index < 0 || index >= impl_->columns)
        throw DatabaseException(kDbErrItemNotFound, "no field " + std::to_string(index));
    const auto* text = sqlite3_column_text(impl_->stmt, index);
    if (!text) return std::string_view("", 0);
    const auto size = static_cast<std::size_t>(sqlite3_column_bytes(impl_->stmt, index));
    std::size_t first = 0;
    while (first < size && text[first] < 0x80) ++first;
    const std::string_view utf8(reinterpret_cast<const char*>(text), size);
    if (first == size) return utf8;  // plain ASCII, as the engine holds it
    // Written in place: the cp1251 text is never longer than its UTF-8.
    std::string& out = impl_->converted[static_cast<std::size_t>(index)];
    out.resize(size);
    std::memcpy(out.data(), text, first);
    std::size_t written = 0;
    if (!ConvertRussian(text + first, size - first, out.data() + first, &written)) {
        out = Utf8ToCp1251(utf8);
        return out;
    }
    out.resize(first + written);
    return out;
}

}  // namespace platform
