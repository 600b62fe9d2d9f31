// Files of earlier builds: their "FieldsTable" declared its columns COLLATE NOCASE while the
// program replaced SQLite's ASCII-only NOCASE by its own Cyrillic-aware folding, so the stock
// sqlite3 tool found their indexes out of order and damaged them when it wrote. Such a table
// is rebuilt once, when the program opens the file: a new table with the program's own
// collation, every row copied with its row id, the old table dropped and the new one renamed,
// the indexes made anew, all in one transaction (a failure leaves the file as it was). Only
// the table of the system's shape (s00 to s40) is touched.
#include "database_impl.h"

#include <cstdio>
#include <string_view>

namespace platform {
namespace {

std::string UpperAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// The rows of a one-column query as texts.
std::vector<std::string> Texts(sqlite3* db, const char* sql) {
    std::vector<std::string> out;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) return out;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        out.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
    sqlite3_finalize(stmt);
    return out;
}

std::string ColumnName(int i) {
    char name[8];
    std::snprintf(name, sizeof name, "s%02d", i);
    return name;
}

// The table has the system's 41 columns, in order, and says COLLATE NOCASE.
bool HasOldCollation(sqlite3* db) {
    std::vector<std::string> sql = Texts(db, "SELECT sql FROM sqlite_master WHERE type='table' AND name='FieldsTable'");
    if (sql.size() != 1 || UpperAscii(sql[0]).find("COLLATE NOCASE") == std::string::npos) return false;
    std::vector<std::string> columns = Texts(db, "SELECT name FROM pragma_table_info('FieldsTable')");
    if (columns.size() != 41) return false;
    for (int i = 0; i < 41; ++i)
        if (columns[i] != ColumnName(i)) return false;
    return true;
}

std::string RebuildStatements(sqlite3* db) {
    std::string names, values;
    for (int i = 0; i < 41; ++i) {
        if (i != 0) {
            names += ", ";
            values += ", ";
        }
        names += ColumnName(i);
        values.append("ifnull(").append(ColumnName(i)).append(", '')");
    }
    // Indexes that an outside tool added to the table are made again as they were declared.
    std::vector<std::string> otherIndexes =
        Texts(db, "SELECT sql FROM sqlite_master WHERE type='index' AND tbl_name='FieldsTable' AND sql IS NOT NULL "
                  "AND name NOT IN ('FieldsTable_s00', 'FieldsTable_s01', 'FieldsTable_s10')");
    std::string sql = "DROP TABLE IF EXISTS FieldsTable_rebuilt;";
    std::string schema = FieldsTableSchema("FieldsTable_rebuilt");
    sql += schema.substr(0, schema.find(';') + 1);
    sql += "INSERT INTO FieldsTable_rebuilt (rowid, " + names + ") SELECT rowid, " + values + " FROM FieldsTable;";
    sql += "DROP TABLE FieldsTable;";
    sql += "ALTER TABLE FieldsTable_rebuilt RENAME TO FieldsTable;";
    std::string indexes = FieldsTableSchema("FieldsTable");
    sql += indexes.substr(indexes.find(';') + 1);
    for (const std::string& index : otherIndexes) sql += index + ";";
    return sql;
}

long long RowCount(sqlite3* db, const char* table) {
    std::vector<std::string> n = Texts(db, (std::string("SELECT count(*) FROM ") + table).c_str());
    return n.empty() ? -1 : std::stoll(n[0]);
}

}  // namespace

void UpgradeOldCollation(sqlite3* db, const std::string& path) {
    if (!HasOldCollation(db)) return;
    auto fail = [&](const std::string& what) {
        std::string text = "cannot rebuild the table of " + path + " with its collation: " + what;
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw DatabaseException(kDbErrNotRebuilt, text);
    };
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) fail(sqlite3_errmsg(db));
    // The row count is read by a plain scan: the old indexes are not trusted.
    const long long before = RowCount(db, "(SELECT rowid FROM FieldsTable NOT INDEXED)");
    if (sqlite3_exec(db, RebuildStatements(db).c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) fail(sqlite3_errmsg(db));
    if (RowCount(db, "FieldsTable") != before) fail("the rows copied are not the rows there were");
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) fail(sqlite3_errmsg(db));
}

}  // namespace platform
