// Internals shared by the database files of the platform layer: the connection with its
// statement cache, and the Jet-like collation and LIKE registered on every connection.
#pragma once

#include <sqlite3.h>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/database.h"

namespace platform {

struct Database::Impl {
    sqlite3* db = nullptr;
    std::string name;
    // Prepared statements by SQL text; every user resets a statement before it returns, so
    // a cached statement never keeps a cursor between calls.
    std::unordered_map<std::string, sqlite3_stmt*> statements;
    // Column names of each table, as PRAGMA table_info gives them.
    std::unordered_map<std::string, std::vector<std::string>> tableColumns;
    // The page cache's size outside transactions (PRAGMA cache_size), 0 until a transaction
    // has read it.
    int ownCacheSize = 0;
    // Counts the closes: a statement kept outside the cache is good while this is unchanged.
    unsigned closes = 0;

    sqlite3_stmt* Prepare(const std::string& sql);
    void Bind(sqlite3_stmt* stmt, const std::vector<std::string>& params);
    [[noreturn]] void Fail(int rc, const std::string& what) const;
    const std::vector<std::string>& TableColumns(const std::string& table);
    void CloseAll();
};

// Resets a cached statement on every way out of a scope.
class StatementReset {
public:
    explicit StatementReset(sqlite3_stmt* stmt) : stmt_(stmt) {}
    ~StatementReset() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    StatementReset(const StatementReset&) = delete;
    StatementReset& operator=(const StatementReset&) = delete;

private:
    sqlite3_stmt* stmt_;
};

// The collation of the program's text columns: Jet's comparison under a name of its own, so
// that a tool that does not know it refuses to use the indexes instead of misreading them.
constexpr const char* kTextCollation = "CYRILLIC_NOCASE";

// The statements that make the system's table under the given name, with its indexes.
std::string FieldsTableSchema(const std::string& table);

// A "FieldsTable" of an earlier build (columns declared COLLATE NOCASE) is rebuilt with the
// program's collation, in one transaction; any other file is left as it is.
void UpgradeOldCollation(sqlite3* db, const std::string& path);

// Text of a result column as cp1251; NULL reads as "".
std::string ColumnText(sqlite3_stmt* stmt, int column);

// Jet's ways on a connection: the cp1251-aware collation and LIKE with "*" and "?".
void RegisterJetFunctions(sqlite3* db);

// Jet LIKE: "*" any run, "?" one character, everything else literal, case folded.
bool JetLikeMatch(std::string_view patternUtf8, std::string_view textUtf8);

}  // namespace platform
