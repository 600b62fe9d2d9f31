// The recordset over SQLite: keyset semantics, moves, edits, the Jet text rules and the
// failures a caller can reach.
#include "platform/database.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/text.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// GoogleTest builds a new fixture object for each test, so every test starts with its own
// directory, its own file and an empty FieldsTable, and no row carries over from one test to the
// next.
class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/dbtestXXXXXX";
        dir_ = ::mkdtemp(tmpl);
        path_ = dir_ + "/Test.mdb";
        // The table is made before Open because Open throws kDbErrFileNotFound for a path with no
        // file, and CreateFieldsTable throws if the file is already there.
        Database::CreateFieldsTable(path_);
        db_.Open(path_);
    }
    void TearDown() override {
        db_.Close();
        fs::remove_all(dir_);
    }
    // Adds a row with s00 = key and s01 = name.
    void Add(const std::string& key, const std::string& name) {
        // The row goes in through a recordset of its own on the shared connection, so a test can
        // call this while its own recordset stays open. Columns after s01 are left unset and read
        // back as empty text.
        Recordset rs(db_);
        rs.Open("SELECT * FROM FieldsTable", {}, Recordset::kAppendOnly);
        rs.AddNew();
        rs.SetFieldValue("s00", key);
        rs.SetFieldValue(1, name);
        rs.Update();
    }
    // Returns s00 of every row in the order the query gives them, so the query has to yield a
    // column s00 and needs an ORDER BY wherever a test expects more than one key.
    std::vector<std::string> Keys(const std::string& sql, const std::vector<std::string>& params = {}) {
        Recordset rs(db_);
        rs.Open(sql, params);
        std::vector<std::string> keys;
        while (!rs.IsEOF()) {
            keys.push_back(rs.GetFieldValue("s00"));
            rs.MoveNext();
        }
        return keys;
    }
    std::string dir_, path_;
    Database db_;
};

TEST_F(DatabaseTest, NewTableHasFortyOneEmptyTextColumns) {
    Add("1", "");
    Recordset rs(db_);
    rs.Open("SELECT * FROM FieldsTable");
    ASSERT_EQ(rs.GetFieldCount(), 41);
    EXPECT_EQ(rs.GetFieldName(0), "s00");
    EXPECT_EQ(rs.GetFieldName(40), "s40");
    for (int i = 1; i < 41; ++i) EXPECT_EQ(rs.GetFieldValue(i), "") << i;
    EXPECT_EQ(rs.GetFieldValue("[s00]"), "1");
}

TEST_F(DatabaseTest, MovesAndEndsOverAKeyset) {
    for (const char* k : {"1", "2", "3"}) Add(k, "n");
    Recordset rs(db_);
    rs.Open("SELECT * FROM FieldsTable ORDER BY s00");
    EXPECT_EQ(rs.GetRecordCount(), 3);
    EXPECT_FALSE(rs.IsBOF());
    EXPECT_EQ(rs.GetFieldValue(0), "1");
    rs.MoveLast();
    EXPECT_EQ(rs.GetFieldValue(0), "3");
    // Past the last row is a position of its own: reading there or moving on throws, yet MovePrev
    // steps back onto row 3. The front works the same way, where the first MovePrev from row 1
    // reaches BOF quietly and only the second one throws.
    rs.MoveNext();
    EXPECT_TRUE(rs.IsEOF());
    EXPECT_THROW(rs.GetFieldValue(0), DatabaseException);
    EXPECT_THROW(rs.MoveNext(), DatabaseException);
    rs.MovePrev();
    EXPECT_EQ(rs.GetFieldValue(0), "3");
    rs.MoveFirst();
    rs.MovePrev();
    EXPECT_TRUE(rs.IsBOF());
    try {
        rs.MovePrev();
        FAIL() << "no exception";
    } catch (const DatabaseException& e) {
        EXPECT_EQ(e.Code(), kDbErrNoCurrentRecord);
    }
}

TEST_F(DatabaseTest, EmptyResultIsBothBofAndEof) {
    Recordset rs(db_);
    rs.Open("SELECT * FROM FieldsTable WHERE s00=?", {"7"});
    EXPECT_TRUE(rs.IsBOF());
    EXPECT_TRUE(rs.IsEOF());
    EXPECT_EQ(rs.GetRecordCount(), 0);
    EXPECT_THROW(rs.MoveFirst(), DatabaseException);
}

TEST_F(DatabaseTest, RowsAddedDuringIterationAreNotSeenAndDeletedOnesAreSkipped) {
    for (const char* k : {"1", "2", "3", "4"}) Add(k, "n");
    Recordset rs(db_);
    rs.Open("SELECT * FROM FieldsTable ORDER BY s00");
    // Both changes come after Open has fixed the set of rows. Key 5 sorts last and would be
    // reached if the query were live, while key 3 is in the set but gone by the time the cursor
    // gets there, so the walk gives 1, 2, 4 and the count ends at 3 instead of 4.
    Add("5", "late");
    db_.Execute("DELETE FROM FieldsTable WHERE s00=?", {"3"});
    std::vector<std::string> seen;
    for (; !rs.IsEOF(); rs.MoveNext()) seen.push_back(rs.GetFieldValue(0));
    EXPECT_EQ(seen, (std::vector<std::string>{"1", "2", "4"}));
    EXPECT_EQ(rs.GetRecordCount(), 3);
}

TEST_F(DatabaseTest, DeleteKeepsTheCursorBetweenNeighbours) {
    for (const char* k : {"1", "2", "3"}) Add(k, "n");
    Recordset rs(db_);
    rs.Open("SELECT * FROM FieldsTable ORDER BY s00");
    rs.MoveNext();
    // Deleting row 2 leaves the cursor on no row, between 1 and 3, so one MoveNext lands on 3
    // instead of skipping it. That is why the loop below can pair every Delete with a MoveNext and
    // still reach each remaining row.
    rs.Delete();
    EXPECT_THROW(rs.GetFieldValue(0), DatabaseException);
    EXPECT_EQ(rs.GetRecordCount(), 2);
    rs.MoveNext();
    EXPECT_EQ(rs.GetFieldValue(0), "3");
    // Deleting every row from the front empties the table.
    rs.MoveFirst();
    while (!rs.IsEOF()) {
        rs.Delete();
        rs.MoveNext();
    }
    EXPECT_TRUE(Keys("SELECT * FROM FieldsTable").empty());
}

TEST_F(DatabaseTest, EditUpdatesTheCurrentRowOnly) {
    Add("1", "a");
    Add("2", "b");
    Recordset rs(db_);
    rs.Open("SELECT * FROM FieldsTable WHERE s00=?", {"2"});
    rs.Edit();
    rs.SetFieldValue("s01", "changed");
    EXPECT_EQ(rs.GetFieldValue(1), "changed");
    rs.Update();
    EXPECT_EQ(rs.GetFieldValue(1), "changed");
    EXPECT_EQ(Keys("SELECT * FROM FieldsTable WHERE s01=?", {"changed"}), (std::vector<std::string>{"2"}));
    EXPECT_EQ(Keys("SELECT * FROM FieldsTable WHERE s01=?", {"a"}), (std::vector<std::string>{"1"}));
}

TEST_F(DatabaseTest, WritesOutsideAnEditAreRefused) {
    Add("1", "a");
    Recordset rs(db_);
    rs.Open("SELECT * FROM FieldsTable");
    // The order of the cases matters: the first two need that no edit is open, and the last one
    // opens an edit and then throws from SetFieldValue, which leaves that edit open for
    // CancelUpdate to drop. Valid indexes run from 0 to 40, so 41 and -1 are the nearest ones
    // outside.
    struct Case {
        const char* what;
        std::function<void()> call;
        int code;
    } cases[] = {
        {"set without edit", [&] { rs.SetFieldValue(1, "x"); }, kDbErrNotEditing},
        {"update without edit", [&] { rs.Update(); }, kDbErrNotEditing},
        {"field 41", [&] { rs.GetFieldValue(41); }, kDbErrItemNotFound},
        {"field -1", [&] { rs.GetFieldValue(-1); }, kDbErrItemNotFound},
        {"unknown name", [&] { rs.GetFieldValue("s41"); }, kDbErrItemNotFound},
        {"256 characters", [&] { rs.Edit(); rs.SetFieldValue(1, std::string(256, 'x')); }, kDbErrFieldTooSmall},
    };
    for (const Case& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << c.what << ": no exception";
        } catch (const DatabaseException& e) {
            EXPECT_EQ(e.Code(), c.code) << c.what;
        }
    }
    rs.CancelUpdate();
    rs.Edit();
    rs.SetFieldValue(1, std::string(255, 'x'));  // the limit itself fits
    rs.Update();
    EXPECT_EQ(rs.GetFieldValue(1).size(), 255u);
}

TEST_F(DatabaseTest, CyrillicTextRoundTripsAndComparesWithoutCase) {
    const std::string upper(Cp1251ToUpper("иванов пётр"_cp1251));
    Add("1", std::string("Иванов Пётр"_cp1251));
    Add("2", std::string("Zebra"));
    Add("3", std::string("apple"));
    // The parameter is all capitals and the stored name is not, so a match needs case folding of
    // Cyrillic, which SQLite's built-in NOCASE does for ASCII letters only.
    EXPECT_EQ(Keys("SELECT * FROM FieldsTable WHERE s01=?", {upper}), (std::vector<std::string>{"1"}));
    Recordset rs(db_);
    rs.Open("SELECT * FROM FieldsTable WHERE s00='1'");
    EXPECT_EQ(rs.GetFieldValue(1), std::string("Иванов Пётр"_cp1251));
    // ORDER BY ignores case: apple before Zebra.
    EXPECT_EQ(Keys("SELECT * FROM FieldsTable ORDER BY s01"), (std::vector<std::string>{"3", "2", "1"}));
}

// Texts that begin with the same bytes and part inside a Cyrillic letter's two bytes (у, я)
// or at its first byte (я, Я) sort by their letters, case aside, shorter before longer.
TEST_F(DatabaseTest, OrderIgnoresCaseWhereTextsPartInsideALetter) {
    Add("1", std::string("мёд"_cp1251));
    Add("2", std::string("МЯТА"_cp1251));
    Add("3", std::string("Мясо"_cp1251));
    Add("4", std::string("Мука"_cp1251));
    Add("5", std::string("Мяс"_cp1251));
    Add("6", std::string("мука Ж"_cp1251));
    // The result reads Мука, мука Ж, Мяс, Мясо, МЯТА, мёд: у before я, a shorter text before the
    // one that continues it, с before т, and ё after я, which puts мёд last.
    EXPECT_EQ(Keys("SELECT * FROM FieldsTable ORDER BY s01"),
              (std::vector<std::string>{"4", "6", "5", "3", "2", "1"}));
    EXPECT_EQ(Keys("SELECT * FROM FieldsTable WHERE s01=?", {std::string("мясо"_cp1251)}),
              (std::vector<std::string>{"3"}));
}

// The forward reader hands out cp1251 texts ending in a NUL; a column's text lasts while the
// other columns of the row are read.
TEST_F(DatabaseTest, RowReaderReadsEveryTextAsStoredAndKeepsEachColumnsText) {
    const std::string texts[] = {
        "12345",
        std::string("Сыр"_cp1251),
        std::string("Сыр 01234-120000"_cp1251),
        std::string("1 кг Яя Аа"_cp1251),
        std::string("Ёлка ёж"_cp1251),        // letters outside А to я
        std::string("№ 5 «Чай» €"_cp1251),   // signs of the upper half of the code page
        "",
    };
    for (const std::string& text : texts) Add(text, text + "|" + text);
    RowReader rows(db_, "SELECT s00, s01 FROM FieldsTable ORDER BY rowid");
    ASSERT_EQ(rows.GetFieldCount(), 2);
    for (const std::string& text : texts) {
        ASSERT_TRUE(rows.Next()) << text;
        // Both views are taken before either is checked, and the name always differs from the key,
        // so a buffer shared between columns would show up as a wrong key.
        const std::string_view key = rows.GetFieldText(0);
        const std::string_view name = rows.GetFieldText(1);
        EXPECT_EQ(key, text);
        // This reads one byte past the view, which a string_view alone does not allow; it rests on
        // the NUL that the reader puts after each text.
        EXPECT_EQ(key.data()[key.size()], '\0') << text;
        EXPECT_EQ(name, text + "|" + text);
        EXPECT_EQ(name.data()[name.size()], '\0') << text;
    }
    EXPECT_FALSE(rows.Next());
    EXPECT_THROW(rows.GetFieldText(2), DatabaseException);
}

// Emptying a table removes every row either way; a table of secrets leaves none of its texts
// in the file's freed pages, whatever the engine's own default.
TEST_F(DatabaseTest, EmptyTableRemovesEveryRowAndWritesSecretsOver) {
    const std::string secret = "secret-pass-7731";
    for (int i = 0; i < 200; ++i) Add(std::to_string(i), secret + std::to_string(i));
    db_.Execute("PRAGMA secure_delete=0");  // an engine built not to write freed pages over
    db_.EmptyTable("FieldsTable", true);
    EXPECT_TRUE(Keys("SELECT * FROM FieldsTable").empty());
    db_.Close();  // the write-ahead log goes into the file
    std::ifstream file(path_, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.find(secret), std::string::npos);
    db_.Open(path_);
    Add("1", "plain");
    db_.EmptyTable("FieldsTable");
    EXPECT_TRUE(Keys("SELECT * FROM FieldsTable").empty());
    // A table already empty is not written again: its file's log stays as it was.
    const auto logged = fs::file_size(path_ + "-wal");
    db_.BeginTransaction();
    db_.EmptyTable("FieldsTable");
    db_.CommitTransaction();
    EXPECT_EQ(fs::file_size(path_ + "-wal"), logged);
}

TEST_F(DatabaseTest, LikeTakesStarAndQuestionMarkAndNothingElse) {
    Add("1", "120");
    Add("2", "12%");
    Add("3", "1_0");
    Add("4", "abc");
    Add("5", std::string("Молоко"_cp1251));
    // Against 120, 12% and 1_0, the pattern 12* takes the first two, 12% and 1_0 each take only
    // the text spelled that way, and 1?0 takes 120 and 1_0. The empty pattern finds none of the
    // five rows.
    struct Case {
        std::string pattern;
        std::vector<std::string> keys;
    } cases[] = {
        {"12*", {"1", "2"}},
        {"12%", {"2"}},
        {"1_0", {"3"}},
        {"1?0", {"1", "3"}},
        {"*c", {"4"}},
        {"ABC", {"4"}},
        {"*", {"1", "2", "3", "4", "5"}},
        {std::string("мол*"_cp1251), {"5"}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Keys("SELECT * FROM FieldsTable WHERE s01 LIKE ? ORDER BY s00", {c.pattern}), c.keys) << c.pattern;
}

TEST_F(DatabaseTest, ParametersAreNeverSql) {
    Add("1", "O'Brien");
    Add("2", "x");
    EXPECT_EQ(Keys("SELECT * FROM FieldsTable WHERE s01=?", {"O'Brien"}), (std::vector<std::string>{"1"}));
    // Pasted into the statement, this text would close the quote and make the condition true for
    // both rows; bound as a value it is compared as plain text and finds nothing.
    EXPECT_TRUE(Keys("SELECT * FROM FieldsTable WHERE s01=?", {"x' OR '1'='1"}).empty());
    EXPECT_THROW(Keys("SELECT * FROM FieldsTable WHERE s01=?", {}), DatabaseException);
}

TEST_F(DatabaseTest, NullReadsAsEmptyText) {
    db_.Execute("CREATE TABLE Loose (a TEXT, b TEXT)");
    db_.Execute("INSERT INTO Loose (a, b) VALUES ('k', NULL)");
    Recordset rs(db_);
    rs.Open("SELECT * FROM Loose");
    EXPECT_EQ(rs.GetFieldValue("b"), "");
}

TEST_F(DatabaseTest, OpenReportsMissingFilesAndFilesThatAreNoDatabase) {
    Database other;
    try {
        other.Open(dir_ + "/Missing.mdb");
        FAIL();
    } catch (const DatabaseException& e) {
        EXPECT_EQ(e.Code(), kDbErrFileNotFound);
    }
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before Open reads it.
    std::ofstream(dir_ + "/Junk.mdb") << "this is not a database, only some text in a file of its own";
    try {
        other.Open(dir_ + "/Junk.mdb");
        FAIL();
    } catch (const DatabaseException& e) {
        EXPECT_EQ(e.Code(), kDbErrNotDatabase);
    }
    EXPECT_FALSE(other.IsOpen());
    EXPECT_THROW(Database::CreateFieldsTable(path_), DatabaseException);  // never over a file
}

TEST_F(DatabaseTest, StatementsThatAreNoSingleTableSelectAreRefused) {
    Recordset rs(db_);
    EXPECT_THROW(rs.Open("DELETE FROM FieldsTable"), DatabaseException);
    EXPECT_THROW(rs.Open("SELECT * FROM NoSuchTable"), DatabaseException);
    // The same recordset can be opened after two refused statements. A count(*) row stands for no
    // row of the table, so it can be read but offers nothing to append to.
    rs.Open("SELECT count(*) AS n FROM FieldsTable");
    EXPECT_FALSE(rs.CanAppend());
    EXPECT_THROW(rs.AddNew(), DatabaseException);
}

}  // namespace
