// Database files on SQLite: open an existing file (checked to be a database), run
// statements with bound parameters, and create a new file with the system's one table.
#include "database_impl.h"

#include <sys/stat.h>

#include <cstdio>

#include "platform/text.h"

namespace platform {
namespace {

// Keeps one SQLite connection per Database and runs statements on it, turning failures into
// DatabaseException. Open checks the file, registers the Jet rules, proves that it is a database,
// sets durability and upgrades an old collation; a failure on the way leaves the object closed.
// Execute takes a statement from Prepare's cache, has Bind convert the cp1251 parameters to UTF-8,
// and resets the statement on the way out. CreateFieldsTable works on a short-lived connection of
// its own and leaves the open one alone.
bool FileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Write-ahead log with a flush at every commit: a committed transaction survives a power
// cut. (A rollback journal with FULL does not flush the folder after deleting the journal,
// which is its commit, so the last commit before a power cut could come back undone.) Where
// the file system has no write-ahead log, the rollback journal with EXTRA, which flushes the
// folder too, keeps the same promise.
void SetDurability(sqlite3* db) {
    sqlite3_stmt* stmt = nullptr;
    std::string mode;
    if (sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        mode = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    sqlite3_exec(db, mode == "wal" ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=EXTRA", nullptr, nullptr,
                 nullptr);
}

}  // namespace

std::string FieldsTableSchema(const std::string& table) {
    std::string sql = "CREATE TABLE " + table + " (";
    for (int i = 0; i <= 40; ++i) {
        char name[8];
        std::snprintf(name, sizeof name, "s%02d", i);
        sql += i ? ", " : "";
        sql += name;
        sql += " TEXT(255) NOT NULL DEFAULT '' COLLATE ";
        sql += kTextCollation;
    }
    // The indexes take over the columns' collation, so the connection that runs this text must
    // have been through RegisterJetFunctions first.
    sql += ");"
           "CREATE INDEX FieldsTable_s00 ON " + table + "(s00);"
           "CREATE INDEX FieldsTable_s01 ON " + table + "(s01);"
           "CREATE INDEX FieldsTable_s10 ON " + table + "(s10);";
    return sql;
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    // Asked for before the byte count, so that sqlite3_column_bytes measures the UTF-8 form made
    // here.
    const unsigned char* text = sqlite3_column_text(stmt, column);
    if (!text) return std::string();
    return Utf8ToCp1251(std::string_view(reinterpret_cast<const char*>(text),
                                         static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))));
}

void Database::Impl::Fail(int rc, const std::string& what) const {
    std::string text = what;
    if (db) {
        text += ": ";
        text += sqlite3_errmsg(db);
    }
    if (!name.empty()) text += " (" + name + ")";
    // An extended result code keeps its basic code in the low byte: 266 & 0xFF is 10, the plain
    // I/O error. Codes other than SQLITE_NOTADB go out whole.
    throw DatabaseException((rc & 0xFF) == SQLITE_NOTADB ? kDbErrNotDatabase : rc, text);
}

// The cache owns the statement: callers reset it and CloseAll finalizes it. Two users of one SQL
// text share one statement, so their use must not overlap. Only the first statement in the text is
// compiled.
sqlite3_stmt* Database::Impl::Prepare(const std::string& sql) {
    if (!db) throw DatabaseException(kDbErrNotOpen, "database not open");
    auto it = statements.find(sql);
    if (it != statements.end()) return it->second;
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v3(db, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                &stmt, nullptr);
    if (rc != SQLITE_OK) Fail(rc, "cannot prepare \"" + sql + "\"");
    statements.emplace(sql, stmt);
    return stmt;
}

void Database::Impl::Bind(sqlite3_stmt* stmt, const std::vector<std::string>& params) {
    // Checked first because SQLite would take a missing parameter as NULL without an error.
    if (sqlite3_bind_parameter_count(stmt) != static_cast<int>(params.size()))
        throw DatabaseException(SQLITE_RANGE, "statement takes " +
                                                  std::to_string(sqlite3_bind_parameter_count(stmt)) +
                                                  " parameters, given " + std::to_string(params.size()));
    for (std::size_t i = 0; i < params.size(); ++i) {
        std::string utf8 = Cp1251ToUtf8(params[i]);
        // Parameters count from 1. SQLite must copy the text, as utf8 ends with this turn of the
        // loop.
        int rc = sqlite3_bind_text(stmt, static_cast<int>(i + 1), utf8.data(), static_cast<int>(utf8.size()),
                                   SQLITE_TRANSIENT);
        if (rc != SQLITE_OK) Fail(rc, "cannot bind parameter");
    }
}

// The reference stays valid until CloseAll empties the map, even as other tables are added. A
// table that does not exist gives an empty list, which is cached too.
const std::vector<std::string>& Database::Impl::TableColumns(const std::string& table) {
    auto it = tableColumns.find(table);
    if (it != tableColumns.end()) return it->second;
    std::vector<std::string> columns;
    sqlite3_stmt* stmt = Prepare("SELECT name FROM pragma_table_info(?)");
    StatementReset reset(stmt);
    sqlite3_bind_text(stmt, 1, table.c_str(), -1, SQLITE_TRANSIENT);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        columns.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    if (rc != SQLITE_DONE) Fail(rc, "cannot read the columns of " + table);
    return tableColumns.emplace(table, std::move(columns)).first->second;
}

void Database::Impl::CloseAll() {
    for (auto& [sql, stmt] : statements) sqlite3_finalize(stmt);
    statements.clear();
    tableColumns.clear();
    ++closes;
    if (db) sqlite3_close_v2(db);
    db = nullptr;
    name.clear();
}

// SQLite keeps no memory statistics for us: counting them takes a global lock at every
// allocation. Set once, before the library's first use.
Database::Database() : impl_(std::make_unique<Impl>()) {
    static const int configured = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    (void)configured;
}
Database::~Database() { impl_->CloseAll(); }

void Database::Open(const std::string& path) {
    Close();
    if (!FileExists(path)) throw DatabaseException(kDbErrFileNotFound, "database file not found: " + path);
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    // Kept even when rc is an error: SQLite usually hands back a connection then too, and CloseAll
    // has to free it.
    impl_->db = db;
    impl_->name = path;
    if (rc != SQLITE_OK) {
        DatabaseException error(rc, std::string("cannot open ") + path + ": " + sqlite3_errstr(rc));
        impl_->CloseAll();
        throw error;
    }
    sqlite3_busy_timeout(db, 2000);
    RegisterJetFunctions(db);
    // Reading the schema is what tells a database from any other file.
    rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        int code = (rc & 0xFF) == SQLITE_NOTADB ? kDbErrNotDatabase : rc;
        DatabaseException error(code, std::string("cannot read ") + path + ": " + sqlite3_errmsg(db));
        impl_->CloseAll();
        throw error;
    }
    // Comes after the schema check because switching to the write-ahead log writes to the file,
    // and before the upgrade so that its transaction is covered too.
    SetDurability(db);
    try {
        UpgradeOldCollation(db, path);
    } catch (...) {
        impl_->CloseAll();
        throw;
    }
}

void Database::Close() { impl_->CloseAll(); }
bool Database::IsOpen() const { return impl_->db != nullptr; }
const std::string& Database::GetName() const { return impl_->name; }

void Database::Execute(const std::string& sql, const std::vector<std::string>& params) {
    sqlite3_stmt* stmt = impl_->Prepare(sql);
    StatementReset reset(stmt);
    impl_->Bind(stmt, params);
    int rc;
    // Result rows are dropped, but stepping must go on to SQLITE_DONE for the statement to finish
    // its work.
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) impl_->Fail(rc, "cannot run \"" + sql + "\"");
}

void Database::EmptyTable(const std::string& table, bool overwrite) {
    // An empty table is left as it is: emptying it again would write its pages all the same
    // and cost its file a flush at the commit.
    {
        sqlite3_stmt* any = impl_->Prepare("SELECT 1 FROM " + table + " LIMIT 1");
        StatementReset reset(any);
        const int rc = sqlite3_step(any);
        if (rc == SQLITE_DONE) return;
        if (rc != SQLITE_ROW) impl_->Fail(rc, "cannot read " + table);
    }
    sqlite3_stmt* query = impl_->Prepare("PRAGMA secure_delete");
    int before = 0;
    {
        StatementReset reset(query);
        if (sqlite3_step(query) == SQLITE_ROW) before = sqlite3_column_int(query, 0);
    }
    auto setOverwrite = [this](int value) {
        const std::string pragma = "PRAGMA secure_delete=" + std::to_string(value);
        sqlite3_exec(impl_->db, pragma.c_str(), nullptr, nullptr, nullptr);
    };
    setOverwrite(overwrite ? 1 : 0);
    try {
        Execute("DELETE FROM " + table);
    } catch (...) {
        setOverwrite(before);
        throw;
    }
    setOverwrite(before);
}

void Database::CreateFieldsTable(const std::string& path) {
    if (FileExists(path)) throw DatabaseException(SQLITE_CANTOPEN, "file exists: " + path);
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        RegisterJetFunctions(db);
        rc = sqlite3_exec(db, FieldsTableSchema("FieldsTable").c_str(), nullptr, nullptr, nullptr);
    }
    std::string error = rc == SQLITE_OK ? std::string() : std::string(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    sqlite3_close_v2(db);
    // The statements share no transaction, so a failure can leave a table without its indexes;
    // removing the file lets a later call start afresh.
    if (rc != SQLITE_OK) {
        ::remove(path.c_str());
        throw DatabaseException(rc, "cannot create " + path + ": " + error);
    }
}

}  // namespace platform
