// The database files on the disk: transactions, the durable journal, what the stock sqlite3
// tool may do with a file the program wrote, and the files of earlier builds (columns that
// said COLLATE NOCASE while the program ordered them by its own Cyrillic folding).
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/database.h"
#include "platform/text.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Exit code and output (both streams) of the stock sqlite3 tool run on a file.
struct ToolRun {
    int exitCode = -1;
    std::string output;
};

ToolRun StockSqlite(const std::string& file, const std::string& sql) {
    ToolRun run;
    std::string command = "sqlite3 -batch '" + file + "' \"" + sql + "\" 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
    int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

bool StockSqliteInstalled() { return std::system("sqlite3 -version >/dev/null 2>&1") == 0; }

class DatabaseFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/dbfileXXXXXX";
        dir_ = ::mkdtemp(tmpl);
        path_ = dir_ + "/Lumera.mdb";
    }
    void TearDown() override {
        db_.Close();
        fs::remove_all(dir_);
    }
    void Add(const std::string& key, const std::string& name) {
        db_.Execute("INSERT INTO FieldsTable (s00, s01) VALUES (?, ?)", {key, name});
    }
    std::vector<std::string> Keys(const std::string& sql, const std::vector<std::string>& params = {}) {
        Recordset rs(db_);
        rs.Open(sql, params);
        std::vector<std::string> keys;
        for (; !rs.IsEOF(); rs.MoveNext()) keys.push_back(rs.GetFieldValue("s00"));
        return keys;
    }
    std::string dir_, path_;
    Database db_;
};

TEST_F(DatabaseFileTest, CommittedWorkIsKeptAndRolledBackOrUnfinishedWorkIsNot) {
    Database::CreateFieldsTable(path_);
    db_.Open(path_);
    db_.BeginTransaction();
    EXPECT_TRUE(db_.InTransaction());
    Add("1", "kept");
    Add("2", "kept");
    db_.CommitTransaction();
    EXPECT_FALSE(db_.InTransaction());

    db_.BeginTransaction();
    Add("3", "dropped");
    db_.RollbackTransaction();
    db_.BeginTransaction();
    Add("4", "unfinished");
    db_.Close();  // closing drops the open transaction

    db_.Open(path_);
    EXPECT_EQ(Keys("SELECT * FROM FieldsTable ORDER BY s00"), (std::vector<std::string>{"1", "2"}));
    EXPECT_THROW(db_.CommitTransaction(), DatabaseException) << "no transaction to commit";
}

TEST_F(DatabaseFileTest, FilesKeepAWriteAheadLogFlushedAtEveryCommit) {
    Database::CreateFieldsTable(path_);
    db_.Open(path_);
    Recordset rs(db_);
    rs.Open("SELECT * FROM pragma_journal_mode");
    EXPECT_EQ(rs.GetFieldValue(0), "wal");
    rs.Open("SELECT * FROM pragma_synchronous");
    EXPECT_EQ(rs.GetFieldValue(0), "2") << "FULL";
}

// A transaction's larger page cache is given back after a commit and after a rollback, so
// readers between transactions keep the engine's own cache size.
TEST_F(DatabaseFileTest, TransactionsGiveTheirPageCacheBack) {
    Database::CreateFieldsTable(path_);
    db_.Open(path_);
    Recordset rs(db_);
    auto cacheSize = [&] {
        rs.Open("SELECT * FROM pragma_cache_size");
        return std::atol(rs.GetFieldValue(0).c_str());
    };
    const long own = cacheSize();
    for (bool commit : {true, false}) {
        db_.BeginTransaction();
        Add(commit ? "1" : "2", "row");
        EXPECT_LT(cacheSize(), own) << "more KiB (negative sizes are KiB)";
        if (commit)
            db_.CommitTransaction();
        else
            db_.RollbackTransaction();
        EXPECT_EQ(cacheSize(), own) << (commit ? "after the commit" : "after the rollback");
    }
}

// What the stock tool can do with a file the program wrote: read every row and dump it; what
// needs the order of the text columns it refuses with a clear message, never writing an index
// in an order of its own.
TEST_F(DatabaseFileTest, StockToolReadsEveryRowAndRefusesWhatNeedsTheCollation) {
    if (!StockSqliteInstalled()) GTEST_SKIP() << "the sqlite3 tool is not installed";
    Database::CreateFieldsTable(path_);
    db_.Open(path_);
    Add("1", std::string("Ёлка"_cp1251));
    Add("2", std::string("ёлка и ещё"_cp1251));
    Add("3", "Apple");
    db_.Close();

    ToolRun rows = StockSqlite(path_, "SELECT s00, s01 FROM FieldsTable");
    EXPECT_EQ(rows.exitCode, 0) << rows.output;
    EXPECT_EQ(rows.output, "1|Ёлка\n2|ёлка и ещё\n3|Apple\n");
    ToolRun dump = StockSqlite(path_, ".dump");
    EXPECT_EQ(dump.exitCode, 0);
    EXPECT_NE(dump.output.find("INSERT INTO FieldsTable VALUES('2','ёлка и ещё'"), std::string::npos);

    const char* refused[] = {
        "PRAGMA integrity_check",
        "SELECT s00 FROM FieldsTable WHERE s01='Apple'",
        "INSERT INTO FieldsTable (s00, s01) VALUES ('4', 'Ёж')",
        "UPDATE FieldsTable SET s01='Ёж' WHERE s00='1'",
        "DELETE FROM FieldsTable WHERE rowid=1",
    };
    for (const char* sql : refused) {
        ToolRun run = StockSqlite(path_, sql);
        EXPECT_NE(run.exitCode, 0) << sql;
        EXPECT_NE(run.output.find("no such collation sequence: CYRILLIC_NOCASE"), std::string::npos) << sql << run.output;
    }
    db_.Open(path_);
    Recordset check(db_);
    check.Open("SELECT * FROM pragma_integrity_check");
    EXPECT_EQ(check.GetFieldValue(0), "ok");
    EXPECT_EQ(Keys("SELECT * FROM FieldsTable ORDER BY s00"), (std::vector<std::string>{"1", "2", "3"}));
}

// A file as earlier builds made it: the columns say COLLATE NOCASE and the indexes are in the
// order of the program's Cyrillic folding, which then stood under that name.
void MakeOldFile(const std::string& path, const std::vector<std::pair<std::string, std::string>>& rows) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    auto folded = [](void*, int na, const void* a, int nb, const void* b) {
        std::string x = Cp1251ToLower(Utf8ToCp1251(std::string(static_cast<const char*>(a), na)));
        std::string y = Cp1251ToLower(Utf8ToCp1251(std::string(static_cast<const char*>(b), nb)));
        return x.compare(y) < 0 ? -1 : x == y ? 0 : 1;
    };
    sqlite3_create_collation(db, "NOCASE", SQLITE_UTF8, nullptr, folded);
    std::string sql = "CREATE TABLE FieldsTable (";
    for (int i = 0; i <= 40; ++i) {
        char column[64];
        std::snprintf(column, sizeof column, "%ss%02d TEXT(255) NOT NULL DEFAULT '' COLLATE NOCASE", i ? ", " : "", i);
        sql += column;
    }
    sql += ");CREATE INDEX FieldsTable_s00 ON FieldsTable(s00);CREATE INDEX FieldsTable_s01 ON FieldsTable(s01);"
           "CREATE INDEX FieldsTable_s10 ON FieldsTable(s10);";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    for (const auto& [key, name] : rows) {
        std::string insert = "INSERT INTO FieldsTable (s00, s01) VALUES ('" + key + "', '" + Cp1251ToUtf8(name) + "')";
        ASSERT_EQ(sqlite3_exec(db, insert.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    }
    sqlite3_close(db);
}

TEST_F(DatabaseFileTest, FileOfAnEarlierBuildOpensWithItsRowsAndBecomesSafeForStockTools) {
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"1", std::string("Яблоко"_cp1251)}, {"2", std::string("банан"_cp1251)}, {"3", "Zebra"},
        {"4", std::string("ёж"_cp1251)},     {"5", "apple"}};
    MakeOldFile(path_, rows);
    db_.Open(path_);
    // Every row, with its row id, found without regard to case through the new index.
    EXPECT_EQ(Keys("SELECT * FROM FieldsTable WHERE s01=?", {std::string("ЯБЛОКО"_cp1251)}),
              (std::vector<std::string>{"1"}));
    EXPECT_EQ(Keys("SELECT * FROM FieldsTable WHERE s01=?", {std::string("Ёж"_cp1251)}), (std::vector<std::string>{"4"}));
    EXPECT_EQ(Keys("SELECT * FROM FieldsTable WHERE _rowid_=3"), (std::vector<std::string>{"3"}));
    // The program's order: case folded, then by character (ё comes after я).
    EXPECT_EQ(Keys("SELECT * FROM FieldsTable ORDER BY s01"), (std::vector<std::string>{"5", "3", "2", "1", "4"}));
    Recordset check(db_);
    check.Open("SELECT * FROM pragma_integrity_check");
    EXPECT_EQ(check.GetFieldValue(0), "ok");
    db_.Close();

    if (!StockSqliteInstalled()) return;
    ToolRun schema = StockSqlite(path_, ".schema FieldsTable");
    EXPECT_EQ(schema.output.find("COLLATE NOCASE"), std::string::npos) << schema.output;
    EXPECT_NE(schema.output.find("CREATE INDEX FieldsTable_s01"), std::string::npos) << schema.output;
    ToolRun stock = StockSqlite(path_, "PRAGMA integrity_check");
    EXPECT_NE(stock.output.find("no such collation sequence"), std::string::npos) << stock.output;
}

TEST_F(DatabaseFileTest, OnlyTheSystemsTableShapeIsRebuilt) {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw,
                           "CREATE TABLE FieldsTable (s00 TEXT COLLATE NOCASE, name TEXT COLLATE NOCASE);"
                           "INSERT INTO FieldsTable VALUES ('1', 'x');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
    db_.Open(path_);
    Recordset rs(db_);
    rs.Open("SELECT sql FROM sqlite_master WHERE name='FieldsTable'");
    EXPECT_NE(rs.GetFieldValue(0).find("COLLATE NOCASE"), std::string::npos) << "left as it was";
    EXPECT_EQ(Keys("SELECT * FROM FieldsTable"), (std::vector<std::string>{"1"}));
}

}  // namespace
