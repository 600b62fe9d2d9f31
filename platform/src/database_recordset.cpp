// The dynaset: a keyset of row ids taken when the statement opens, the current row read when
// the cursor moves onto it, and AddNew/Edit/Update/Delete on the statement's one table.
#include "database_impl.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "platform/text.h"

namespace platform {
namespace {

// Keeps a cursor over the rows of a one-table select and writes changes back by row id. Open
// collects the row ids once into keys; the moves change pos and call Settle, which reads the row
// into current and drops ids whose rows are gone. AddNew and Edit fill pending, SetFieldValue
// changes it and Update writes it out; a move, a Delete or CancelUpdate discards it. Statements
// come from the Database's cache and are reset before a call returns, so no read stays open
// between calls.
enum class EditMode { None, Adding, Editing };

bool StartsWithNoCase(std::string_view text, std::string_view word) {
    if (text.size() < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(text[i])) != word[i]) return false;
    return true;
}

std::string_view TrimLeft(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    return s;
}

// The table after the first FROM of a single-table select ("FieldsTable", "[FieldsTable]").
std::string TableOfSelect(std::string_view sql) {
    // In "SELECT s00 FROM [FieldsTable]" the match comes at i = 11; rest then starts at the space
    // behind FROM, and the bracket sets close to ']', where the name ends. The white space tests
    // keep a column called fromage from matching.
    for (std::size_t i = 0; i + 4 <= sql.size(); ++i) {
        bool before = i == 0 || std::isspace(static_cast<unsigned char>(sql[i - 1]));
        if (!before || !StartsWithNoCase(sql.substr(i), "FROM")) continue;
        std::string_view rest = sql.substr(i + 4);
        if (rest.empty() || !std::isspace(static_cast<unsigned char>(rest.front()))) continue;
        rest = TrimLeft(rest);
        std::string name;
        char close = 0;
        if (!rest.empty() && (rest.front() == '[' || rest.front() == '"' || rest.front() == '`')) {
            close = rest.front() == '[' ? ']' : rest.front();
            rest.remove_prefix(1);
        }
        for (char c : rest) {
            if (close ? c == close : !(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) break;
            name += c;
        }
        return name;
    }
    return std::string();
}

std::string BareName(std::string_view name) {
    if (name.size() >= 2 && name.front() == '[' && name.back() == ']') name = name.substr(1, name.size() - 2);
    return std::string(name);
}

// Column names are ASCII: a plain fold of A-Z, without the locale's tolower per character.
bool EqualNoCase(std::string_view a, std::string_view b) {
    auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return fold(x) == fold(y); });
}

std::string Quoted(const std::string& name) { return "\"" + name + "\""; }

}  // namespace

struct Recordset::Impl {
    Database& database;
    bool open = false;
    bool appendOnly = false;
    int updatable = -1;                   // -1 not yet known (worked out at the first need)
    std::string table;
    std::vector<std::string> fields;      // result column names
    std::vector<std::int64_t> keys;       // the keyset: row ids in result order
    long pos = -1;                        // -1 BOF, keys.size() EOF
    bool currentDeleted = false;          // the row at pos was removed: pos is its successor
    bool currentLoaded = false;
    std::vector<std::string> current;     // values of the row at pos (cp1251)
    EditMode mode = EditMode::None;
    std::vector<std::string> pending;     // values being added or edited
    std::string loadSql;                  // SELECT of one row by its id
    std::string insertSql, updateSql;     // the statements of Update, made at their first use
    // The insert prepared, kept for a bulk load's row after row (good while the file stays open).
    sqlite3_stmt* insertStmt = nullptr;
    unsigned insertCloses = 0;
    // The UTF-8 texts of a statement's parameters, kept with their room from row to row.
    std::vector<std::string> converted;

    explicit Impl(Database& db) : database(db) {}
    Database::Impl& db() { return *database.impl(); }

    long Size() const { return static_cast<long>(keys.size()); }
    bool OnRow() const { return open && pos >= 0 && pos < Size() && !currentDeleted; }

    void RequireOpen() const {
        if (!open) throw DatabaseException(kDbErrNotOpen, "recordset not open");
    }
    void RequireRow() const {
        RequireOpen();
        if (currentDeleted) throw DatabaseException(kDbErrRecordDeleted, "the current record is deleted");
        if (!OnRow()) throw DatabaseException(kDbErrNoCurrentRecord, "no current record");
    }
    int CheckIndex(int index) const {
        RequireOpen();
        if (index < 0 || index >= static_cast<int>(fields.size()))
            throw DatabaseException(kDbErrItemNotFound, "no field " + std::to_string(index));
        return index;
    }

    // True when every result column is a column of the table (worked out once per open).
    bool Updatable() {
        // The int carries three states: -1 until the first need, then 0 or 1 until Close sets it
        // back. A renamed column, as in s01 AS x, matches no column of the table and makes the
        // whole recordset read-only.
        if (updatable < 0) {
            const std::vector<std::string>& columns = db().TableColumns(table);
            updatable = !columns.empty() && std::all_of(fields.begin(), fields.end(), [&](const std::string& f) {
                return std::any_of(columns.begin(), columns.end(),
                                   [&](const std::string& c) { return EqualNoCase(c, f); });
            });
        }
        return updatable > 0;
    }

    // Reads the row at pos; false when it has been deleted meanwhile.
    bool LoadRow() {
        // The text depends on table and fields alone, so it is built once per open and Prepare
        // finds the same statement for each row. For the fields s00 and s10 it reads SELECT "s00",
        // "s10" FROM "FieldsTable" WHERE _rowid_=?.
        if (loadSql.empty()) {
            loadSql = "SELECT ";
            for (std::size_t i = 0; i < fields.size(); ++i) loadSql += (i ? ", " : "") + Quoted(fields[i]);
            loadSql += " FROM " + Quoted(table) + " WHERE _rowid_=?";
        }
        sqlite3_stmt* stmt = db().Prepare(loadSql);
        StatementReset reset(stmt);
        sqlite3_bind_int64(stmt, 1, keys[pos]);
        int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE) return false;
        if (rc != SQLITE_ROW) db().Fail(rc, "cannot read a row of " + table);
        current.resize(fields.size());
        for (std::size_t i = 0; i < fields.size(); ++i) current[i] = ColumnText(stmt, static_cast<int>(i));
        return true;
    }

    // Settles the cursor on the first row at or beyond pos (in the direction step) that
    // still exists; rows deleted since the open leave the keyset.
    void Settle(int step) {
        currentDeleted = false;
        currentLoaded = false;
        while (pos >= 0 && pos < Size()) {
            if (LoadRow()) {
                currentLoaded = true;
                return;
            }
            // With keys 10, 20, 30 and pos 1, losing 20 leaves 10, 30. pos 1 is then already 30,
            // the next row, so only a backward move has to step, to 10 at pos 0.
            keys.erase(keys.begin() + pos);
            if (step < 0) --pos;
        }
    }

    void CheckLength(const std::string& value) const {
        // cp1251 uses one byte per character, so size() counts characters here; after the change
        // to UTF-8 a Cyrillic letter takes two.
        if (value.size() > static_cast<std::size_t>(kMaxTextLength))
            throw DatabaseException(kDbErrFieldTooSmall, "the field is too small for a text of " +
                                                             std::to_string(value.size()) + " characters");
    }

    sqlite3_stmt* InsertStatement() {
        if (!insertStmt || insertCloses != db().closes) {
            insertStmt = db().Prepare(insertSql);
            insertCloses = db().closes;
        }
        return insertStmt;
    }

    void Run(const std::string& sql, std::span<const std::string> params, std::int64_t rowid) {
        Run(db().Prepare(sql), params, rowid);
    }

    // The row's insert, made at its first use.
    void Insert(std::span<const std::string> values) {
        if (insertSql.empty()) {
            insertSql = "INSERT INTO " + Quoted(table) + " (";
            std::string marks;
            for (std::size_t i = 0; i < fields.size(); ++i) {
                insertSql += (i ? ", " : "") + Quoted(fields[i]);
                marks += i ? ", ?" : "?";
            }
            insertSql += ") VALUES (" + marks + ")";
        }
        Run(InsertStatement(), values, 0);
    }

    void Run(sqlite3_stmt* stmt, std::span<const std::string> params, std::int64_t rowid) {
        // The texts stay alive until the statement is reset, so SQLite need not copy them;
        // plain ASCII is the same in both encodings and is bound as it is. The converted
        // texts have their places before the first is bound, so none of them moves.
        if (converted.size() < params.size()) converted.resize(params.size());
        StatementReset reset(stmt);
        int n = 1;
        std::size_t used = 0;
        for (const std::string& param : params) {
            const bool ascii = std::all_of(param.begin(), param.end(), [](char c) { return (c & 0x80) == 0; });
            const std::string* text = &param;
            if (!ascii) {
                Cp1251ToUtf8(param, converted[used]);
                text = &converted[used++];
            }
            sqlite3_bind_text(stmt, n++, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
        }
        if (rowid) sqlite3_bind_int64(stmt, n, rowid);
        int rc = sqlite3_step(stmt);
        if (rc != SQLITE_DONE) db().Fail(rc, "cannot write to " + table);
    }
};

Recordset::Recordset(Database& db) : impl_(std::make_unique<Impl>(db)) {}
Recordset::~Recordset() = default;

void Recordset::Open(const std::string& sql, const std::vector<std::string>& params, int options) {
    Close();
    Impl& r = *impl_;
    std::string_view body = TrimLeft(sql);
    if (!StartsWithNoCase(body, "SELECT") || body.size() < 7 || !std::isspace(static_cast<unsigned char>(body[6])))
        throw DatabaseException(kDbErrNotUpdatable, "not a select statement: " + sql);
    r.table = TableOfSelect(body);
    if (r.table.empty()) throw DatabaseException(kDbErrNotUpdatable, "no table in: " + sql);
    // The row id is read in front of the statement's own columns: that is the keyset.
    std::string keyed = "SELECT _rowid_, " + std::string(body.substr(7));
    // For "SELECT s00 FROM FieldsTable" the keyed text is "SELECT _rowid_, s00 FROM FieldsTable".
    // The select list must follow SELECT directly: with a DISTINCT there the text does not compile
    // and Prepare throws.
    sqlite3_stmt* stmt = r.db().Prepare(keyed);
    StatementReset reset(stmt);
    r.db().Bind(stmt, params);
    int columns = sqlite3_column_count(stmt);
    for (int i = 1; i < columns; ++i) r.fields.emplace_back(sqlite3_column_name(stmt, i));

    r.appendOnly = (options & kAppendOnly) != 0;
    // Append-only reads no rows: keys stays empty, so IsBOF and IsEOF are both true, and a long
    // table costs nothing to open.
    if (!r.appendOnly) {
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            if (r.keys.empty()) {  // the first row becomes the current row at once
                r.current.resize(r.fields.size());
                for (std::size_t i = 0; i < r.fields.size(); ++i)
                    r.current[i] = ColumnText(stmt, static_cast<int>(i + 1));
            }
            r.keys.push_back(sqlite3_column_int64(stmt, 0));
        }
        if (rc != SQLITE_DONE) r.db().Fail(rc, "cannot run \"" + sql + "\"");
    }
    // Set last, so that an error above leaves the recordset closed; the Close at the next Open
    // clears what was filled in by then.
    r.open = true;
    r.pos = r.keys.empty() ? -1 : 0;
    r.currentLoaded = !r.keys.empty();
}

void Recordset::Close() {
    Impl& r = *impl_;
    r.open = r.appendOnly = false;
    r.updatable = -1;
    r.loadSql.clear();
    r.insertSql.clear();
    r.insertStmt = nullptr;
    r.updateSql.clear();
    r.table.clear();
    r.fields.clear();
    r.keys.clear();
    r.current.clear();
    r.pending.clear();
    r.pos = -1;
    r.currentDeleted = r.currentLoaded = false;
    r.mode = EditMode::None;
}

bool Recordset::IsOpen() const { return impl_->open; }
// A deleted current row is neither end: the cursor is still between its neighbours.
bool Recordset::IsBOF() const {
    impl_->RequireOpen();
    return !impl_->currentDeleted && (impl_->keys.empty() || impl_->pos < 0);
}
bool Recordset::IsEOF() const {
    impl_->RequireOpen();
    // With three keys, deleting the last leaves pos 2 and Size() 2, which looks like EOF; the flag
    // holds that off until the next move.
    return !impl_->currentDeleted && (impl_->keys.empty() || impl_->pos >= impl_->Size());
}
long Recordset::GetRecordCount() const {
    impl_->RequireOpen();
    // Rows deleted elsewhere count until the cursor meets them, and rows added through Update do
    // not join the keyset.
    return impl_->Size();
}
bool Recordset::CanAppend() const { return impl_->open && impl_->Updatable(); }
bool Recordset::CanUpdate() const { return impl_->open && impl_->Updatable() && !impl_->appendOnly; }

void Recordset::MoveFirst() {
    Impl& r = *impl_;
    r.RequireOpen();
    if (r.keys.empty()) throw DatabaseException(kDbErrNoCurrentRecord, "no current record");
    // Comes after the checks, so a refused move keeps a pending edit, while an accepted one drops
    // it unwritten.
    CancelUpdate();
    r.pos = 0;
    r.Settle(+1);
}

void Recordset::MoveNext() {
    Impl& r = *impl_;
    r.RequireOpen();
    if (IsEOF()) throw DatabaseException(kDbErrNoCurrentRecord, "no current record");
    CancelUpdate();
    // After a Delete, pos already stands on the next row, and a further step would skip it. From
    // BOF the step goes from -1 to 0.
    if (!r.currentDeleted) ++r.pos;
    r.Settle(+1);
}

void Recordset::MovePrev() {
    Impl& r = *impl_;
    r.RequireOpen();
    // EOF is allowed here: pos equals Size() then, and the step below lands on the last row.
    if (IsBOF()) throw DatabaseException(kDbErrNoCurrentRecord, "no current record");
    CancelUpdate();
    --r.pos;  // after a Delete, pos is the deleted row's successor: pos - 1 is its predecessor
    r.Settle(-1);
}

void Recordset::MoveLast() {
    Impl& r = *impl_;
    r.RequireOpen();
    if (r.keys.empty()) throw DatabaseException(kDbErrNoCurrentRecord, "no current record");
    CancelUpdate();
    r.pos = r.Size() - 1;
    r.Settle(-1);
}

int Recordset::GetFieldCount() const {
    impl_->RequireOpen();
    return static_cast<int>(impl_->fields.size());
}

std::string Recordset::GetFieldName(int index) const { return impl_->fields[impl_->CheckIndex(index)]; }

int Recordset::GetFieldIndex(const std::string& name) const {
    impl_->RequireOpen();
    std::string bare = BareName(name);
    for (std::size_t i = 0; i < impl_->fields.size(); ++i)
        if (EqualNoCase(impl_->fields[i], bare)) return static_cast<int>(i);
    throw DatabaseException(kDbErrItemNotFound, "no field " + name);
}

std::string Recordset::GetFieldValue(int index) const {
    const Impl& r = *impl_;
    r.CheckIndex(index);
    // Looked at before RequireRow because a row being added needs no current row, and an edit must
    // read back its own changes.
    if (r.mode != EditMode::None) return r.pending[index];
    r.RequireRow();
    return r.current[index];
}

std::string Recordset::GetFieldValue(const std::string& name) const { return GetFieldValue(GetFieldIndex(name)); }

void Recordset::SetFieldValue(int index, const std::string& value) {
    Impl& r = *impl_;
    r.CheckIndex(index);
    if (r.mode == EditMode::None) throw DatabaseException(kDbErrNotEditing, "Update without AddNew or Edit");
    r.CheckLength(value);
    r.pending[index] = value;
}

void Recordset::SetFieldValue(const std::string& name, const std::string& value) {
    SetFieldValue(GetFieldIndex(name), value);
}

void Recordset::AddNew() {
    Impl& r = *impl_;
    r.RequireOpen();
    if (!r.Updatable()) throw DatabaseException(kDbErrNotUpdatable, "the recordset cannot be appended to");
    // The texts of the row before are emptied, not freed: a bulk load reuses their room.
    r.pending.resize(r.fields.size());
    for (std::string& value : r.pending) value.clear();
    r.mode = EditMode::Adding;
}

void Recordset::Edit() {
    Impl& r = *impl_;
    r.RequireRow();
    if (!CanUpdate()) throw DatabaseException(kDbErrNotUpdatable, "the recordset cannot be updated");
    r.pending = r.current;
    r.mode = EditMode::Editing;
}

void Recordset::Update() {
    Impl& r = *impl_;
    r.RequireOpen();
    if (r.mode == EditMode::None) throw DatabaseException(kDbErrNotEditing, "Update without AddNew or Edit");
    if (r.mode == EditMode::Adding) {
        r.Insert(r.pending);
    } else {
        if (!r.OnRow()) throw DatabaseException(kDbErrNoCurrentRecord, "no current record");
        if (r.updateSql.empty()) {
            std::string& sql = r.updateSql;
            sql = "UPDATE " + Quoted(r.table) + " SET ";
            for (std::size_t i = 0; i < r.fields.size(); ++i) sql += (i ? ", " : "") + Quoted(r.fields[i]) + "=?";
            sql += " WHERE _rowid_=?";
        }
        r.Run(r.updateSql, r.pending, r.keys[r.pos]);
        if (sqlite3_changes(r.db().db) == 0)
            throw DatabaseException(kDbErrRecordDeleted, "the record has been deleted meanwhile");
        r.current = r.pending;
    }
    r.mode = EditMode::None;  // the pending texts are no longer read; the next AddNew empties them
}

void Recordset::AppendRow(std::span<const std::string> values) {
    Impl& r = *impl_;
    r.RequireOpen();
    if (!r.Updatable()) throw DatabaseException(kDbErrNotUpdatable, "the recordset cannot be appended to");
    if (values.size() != r.fields.size())
        throw DatabaseException(kDbErrItemNotFound, "a row of " + std::to_string(values.size()) + " fields for " +
                                                        std::to_string(r.fields.size()));
    for (const std::string& value : values) r.CheckLength(value);
    r.Insert(values);
}

void Recordset::CancelUpdate() {
    impl_->mode = EditMode::None;
    impl_->pending.clear();
}

void Recordset::Delete() {
    Impl& r = *impl_;
    r.RequireRow();
    if (!CanUpdate()) throw DatabaseException(kDbErrNotUpdatable, "the recordset cannot be updated");
    CancelUpdate();
    r.Run("DELETE FROM " + Quoted(r.table) + " WHERE _rowid_=?", {}, r.keys[r.pos]);
    // pos now names the successor, or equals Size() when the last row went; currentDeleted tells
    // the moves and RequireRow about it.
    r.keys.erase(r.keys.begin() + r.pos);
    r.currentDeleted = true;
    r.currentLoaded = false;
}

}  // namespace platform
