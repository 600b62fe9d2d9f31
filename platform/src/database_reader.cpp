// The forward-only reader: one statement of its own, stepped once through its rows; texts
// that are plain ASCII are handed out as SQLite holds them, others converted to cp1251.
#include "database_impl.h"

#include <cstring>

#include "platform/text.h"

namespace platform {

struct RowReader::Impl {
    Database::Impl& db;
    sqlite3_stmt* stmt = nullptr;
    std::string converted;  // the last text that needed converting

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
}

RowReader::~RowReader() = default;

bool RowReader::Next() {
    int rc = sqlite3_step(impl_->stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) impl_->db.Fail(rc, "cannot read the rows");
    return false;
}

int RowReader::GetFieldCount() const { return sqlite3_column_count(impl_->stmt); }

std::string_view RowReader::GetFieldText(int index) {
    if (index < 0 || index >= GetFieldCount())
        throw DatabaseException(kDbErrItemNotFound, "no field " + std::to_string(index));
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(impl_->stmt, index));
    if (!text) return std::string_view();
    std::string_view utf8(text, static_cast<std::size_t>(sqlite3_column_bytes(impl_->stmt, index)));
    std::size_t first = 0;
    while (first < utf8.size() && static_cast<unsigned char>(utf8[first]) < 0x80) ++first;
    if (first == utf8.size()) return utf8;  // plain ASCII, as the engine holds it
    // Written in place: the cp1251 text is never longer than its UTF-8.
    std::string& out = impl_->converted;
    out.resize(utf8.size());
    char* to = out.data();
    std::memcpy(to, utf8.data(), first);
    to += first;
    for (std::size_t i = first; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            *to++ = static_cast<char>(c);
            continue;
        }
        // The Russian letters А to я (U+0410 to U+044F) directly; anything else the long way.
        const auto next = i + 1 < utf8.size() ? static_cast<unsigned char>(utf8[i + 1]) : 0;
        const unsigned cp = ((c & 0x1Fu) << 6) | (next & 0x3Fu);
        if ((c == 0xD0 || c == 0xD1) && (next & 0xC0) == 0x80 && cp >= 0x410 && cp <= 0x44F) {
            *to++ = static_cast<char>(0xC0 + (cp - 0x410));
            ++i;
            continue;
        }
        out = Utf8ToCp1251(utf8);
        return out;
    }
    out.resize(static_cast<std::size_t>(to - out.data()));
    return out;
}

}  // namespace platform
