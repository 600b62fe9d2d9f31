// The database module: opening with its codes, numbering, imports and the name lookups.
#include "storage/dbmodule.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "platform/database.h"
#include "working_folder.h"

namespace {

// GoogleTest builds a new fixture object for every test, so no row passes from one test to the
// next. Tests that need a closed, missing or replaced file undo part of this setup themselves.
class DbModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_.MakeDatabases({"Resources.mdb", "Lumera.mdb", "Users.mdb", "Labels.mdb", "Help.mdb", "Sells.mdb",
                               "Reports.mdb", "LumeraAdd.mdb"});
        // A fatal failure here ends SetUp, and GoogleTest then skips the test body, so no test
        // runs on a module that is only partly open. TearDown still runs.
        ASSERT_EQ(DbOpenResources(kDbFileResources), 0);
        ASSERT_EQ(DbOpenProducts(kDbFileProducts), 0);
        ASSERT_EQ(DbOpenUsers(kDbFileUsers), 0);
        ASSERT_EQ(DbOpenLabels(kDbFileLabels), 0);
        ASSERT_EQ(DbOpenHelp(kDbFileHelp), 0);
        ASSERT_EQ(DbOpenSells(kDbFileSells), 0);
        ASSERT_EQ(DbOpenReports(kDbFileReports), 0);
        ASSERT_EQ(DbOpenProductAdd(kDbFileProductAdd), 0);
    }
    void TearDown() override {
        // LumeraAdd.mdb has its own close call. Both calls run before folder_ is destroyed,
        // because members outlive TearDown.
        DbCloseAll();
        DbCloseProductAdd();
    }
    // Field 0 carries the tag letter and the key together, as in "D 00042 "; the other fields are
    // set by column number. Columns that are not named stay as DbImportFields builds them.
    static DbImportFields Row(const std::string& tagged, std::initializer_list<std::pair<int, std::string>> rest) {
        DbImportFields f;
        f[0] = tagged;
        for (const auto& [i, v] : rest) f[i] = v;
        return f;
    }
    WorkingFolder folder_;
};

TEST_F(DbModuleTest, MissingFilesGetTheirCodes) {
    DbCloseAll();
    DbCloseProductAdd();
    // The files must be closed first, since Windows does not remove a file that is open. The
    // folder goes too, so every open below meets a missing path.
    std::filesystem::remove_all("Internal");
    struct Case {
        int (*open)(const char*);
        const char* path;
        // The codes are written as plain numbers, so changing the value of a constant makes this
        // test fail.
        int code;
    } cases[] = {
        {DbOpenResources, kDbFileResources, 2013}, {DbOpenProducts, kDbFileProducts, 2014},
        {DbOpenUsers, kDbFileUsers, 2015},         {DbOpenLabels, kDbFileLabels, 2016},
        {DbOpenHelp, kDbFileHelp, 2017},           {DbOpenSells, kDbFileSells, 2020},
        {DbOpenReports, kDbFileReports, 2022},     {DbOpenProductAdd, kDbFileProductAdd, 2026},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.open(c.path), c.code) << c.path;
        EXPECT_EQ(c.open(""), c.code);
        EXPECT_EQ(c.open(nullptr), c.code);
    }
    // With the module closed every function returns 0.
    CZRRecordProduct p;
    // This 0 means that the table could not be read. With an open table, a find of a missing key
    // returns 1 and an empty record, as CloseTablesLetsTheFilesBeReplaced shows.
    EXPECT_EQ(DbFindProduct(&p, 1), 0);
    EXPECT_EQ(DbCountProducts(), 0);
    EXPECT_EQ(DbSaveProduct(&p, 1), 0);
}

TEST_F(DbModuleTest, AFileThatIsNoDatabaseOpensButItsQueriesFail) {
    DbCloseAll();
    WorkingFolder::Put("Internal/Lumera.mdb", "not a database at all, only text that fills the file");
    // The spaces around the path and the backslash must still lead to the file put above; a path
    // that missed it would give 2014. So 0 says only that the file was found, and bad contents
    // show up at the first query.
    EXPECT_EQ(DbOpenProducts(" Internal\\Lumera.mdb "), 0);
    EXPECT_EQ(DbCountProducts(), 0);
    CZRRecordProduct p;
    EXPECT_EQ(DbFindProduct(&p, 1), 0);
}

// A file of earlier builds (columns COLLATE NOCASE) whose table cannot be rebuilt, here for a
// view that the rebuild cannot carry over: its open says so and the table is unavailable.
TEST_F(DbModuleTest, AnOldFileThatCannotBeRebuiltGetsItsOpenErrorAndALine) {
    DbCloseAll();
    std::filesystem::remove("Internal/Lumera.mdb");
    platform::Database::CreateFieldsTable("Internal/Lumera.mdb");
    {
        // The inner block ends this connection before the module opens the same file.
        platform::Database db;
        db.Open("Internal/Lumera.mdb");
        std::string columns;
        // Builds s00, s01 and so on: i = 0 adds "s" + "0" + "0", and i = 10 adds ", s" + "10"
        // without the extra zero.
        for (int i = 0; i < CZRRecord::kFieldCount; ++i)
            columns += (i ? ", s" : "s") + std::string(i < 10 ? "0" : "") + std::to_string(i) +
                       " TEXT(255) NOT NULL DEFAULT '' COLLATE NOCASE";
        // CreateFieldsTable has already made a table of this name in the current form, so it has
        // to go before the old form can take its place.
        db.Execute("DROP TABLE FieldsTable");
        db.Execute("CREATE TABLE FieldsTable (" + columns + ")");
        db.Execute("INSERT INTO FieldsTable (s00, s02) VALUES ('1', 'Milk')");
        db.Execute("CREATE VIEW Names AS SELECT s02 FROM FieldsTable");
    }
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(DbOpenProducts("Internal\\Lumera.mdb"), kDbErrCreateProducts);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("Lumera.mdb"), std::string::npos) << said;
    EXPECT_EQ(DbProducts(), nullptr);
    EXPECT_EQ(DbCountProducts(), 0);
    ::testing::internal::CaptureStderr();
    // If the first try had dropped the view or left a rebuilt table behind, this open would
    // succeed. Its output is captured only to keep it out of the test log.
    EXPECT_EQ(DbOpenProducts("Internal\\Lumera.mdb"), kDbErrCreateProducts) << "the file is left as it was";
    ::testing::internal::GetCapturedStderr();
}

TEST_F(DbModuleTest, SalesAreNumberedAfterTheLastOne) {
    CZRRecordSale sale;
    sale.SetString("4", 4);
    EXPECT_EQ(DbAddSale(&sale, 1), 1u);
    EXPECT_EQ(sale.Field(0), "00000001");
    // The record still holds "00000001" from the first call. The number comes from the table, not
    // from the record, so the same record is stored again as sale 2.
    EXPECT_EQ(DbAddSale(&sale, 1), 2u);
    unsigned long last = 0;
    EXPECT_EQ(DbGetLastSaleNumber(&last), 1);
    EXPECT_EQ(last, 2u);
    EXPECT_EQ(DbCountSells(), 2);
}

TEST_F(DbModuleTest, ReportsAreNumberedAndDeleteTheirSales) {
    // Sales 1 to 12 exist and the report ends at sale 10, so deleting the report must leave
    // exactly 11 and 12.
    for (int i = 0; i < 12; ++i) {
        CZRRecordSale sale;
        DbAddSale(&sale, 1);
    }
    CZRRecordReport report;
    report.SetString("00000001", 1);
    report.SetString("00000010", 2);
    EXPECT_EQ(DbAddReport(&report, 1), 1);
    // A report number is plain text without padding, unlike the eight digits of a sale number.
    EXPECT_EQ(report.Field(0), "1");
    unsigned long number = 0, lastSale = 0;
    EXPECT_EQ(DbGetReportNumbers(&number, &lastSale), 1);
    EXPECT_EQ(number, 1u);
    EXPECT_EQ(lastSale, 10u);
    EXPECT_EQ(DbDeleteReportsUpTo(&report), 1);
    EXPECT_EQ(DbCountSells(), 2);
    EXPECT_EQ(DbCountReports(), 0);
    CZRRecordSale s;
    ASSERT_EQ(DbStepSells(&s, 1), 1);
    // The report's last sale is included in the deletion: "00000010" is gone and "00000011" is now
    // the first row.
    EXPECT_EQ(s.Field(0), "00000011");
}

TEST_F(DbModuleTest, ProductImportStripsTheCodeButKeepsTheBarcode) {
    // The key loses its leading zeros and the space after it, giving "42". The barcode looks like
    // a number too, but its leading zero is part of it and must stay.
    DbImportFields f = Row("D 00042 ", {{1, "0460000000019"}, {2, "007 Agent"}, {3, "0"}, {4, "0.50"},
                                        {5, "000"}, {6, "0"}, {7, "0"}, {8, "0"}});
    ASSERT_EQ(DbImportProduct(1, f), 0);
    CZRRecordProduct p;
    ASSERT_EQ(DbFindProduct(&p, 42), 1);
    EXPECT_EQ(p.Field(0), "42");
    EXPECT_EQ(p.Field(1), "0460000000019");
    EXPECT_EQ(p.Field(2), "007 Agent");  // a name is not a number
    // Stripping takes every zero in front, even the one before the point: "0.50" becomes ".50". A
    // text of zeros only keeps one, so "000" becomes "0".
    EXPECT_EQ(p.Field(4), ".50");
    EXPECT_EQ(p.Field(5), "0");
    // After stripping, the key is 0, which is refused as a product code. For this import 0 is the
    // result of success, and anything else is an error code.
    DbImportFields zero = Row("D 0", {});
    EXPECT_EQ(DbImportProduct(1, zero), kDbErrProductNotStored);
}

// Whole-number columns take only numbers of the integer's range: a row with a larger one is
// refused whole, by its table's code.
TEST_F(DbModuleTest, ImportRowsWithNumbersBeyondTheIntegersRangeAreRefused) {
    // 2147483647 and -2147483648 are the last values that fit a 32-bit integer, and 2147483648 and
    // -2147483649 the first that do not. The key in field 0 is held to the same range as the other
    // whole-number columns.
    const struct {
        int (*import)(int, DbImportFields&);
        const char* tagged;
        int column;
        const char* number;
        int result;
    } cases[] = {
        {DbImportProduct, "D 5", 11, "4601234001021", kDbErrProductNotStored},
        {DbImportProduct, "D 5", 11, "2147483648", kDbErrProductNotStored},
        {DbImportProduct, "D 5", 11, "-2147483649", kDbErrProductNotStored},
        {DbImportProduct, "D 5", 13, "1e10", 0},  // a number ends at the "e": 1
        {DbImportProduct, "D 5", 30, "99999999999", kDbErrProductNotStored},
        {DbImportProduct, "D 4601234001021", 2, "Milk", kDbErrProductNotStored},
        {DbImportProduct, "D 5", 11, "2147483647", 0},
        {DbImportProduct, "D 5", 11, "-2147483648", 0},
        {DbImportLabel, "L 9999999999", 1, "Label", kDbErrLabelNotStored},
        {DbImportHelp, "S 9999999999", 1, "Help", kDbErrHelpNotStored},
        {DbImportUser, "U 5", 2, "9999999999", kDbErrUserNotStored},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tagged) + " s" + std::to_string(c.column) + " " + c.number);
        // The name and the password are there for the user row, which would otherwise be refused
        // for lacking them with a different code. The tested number is written afterwards and
        // replaces either one if it uses that column.
        DbImportFields f = Row(c.tagged, {{1, "Name"}, {3, "1234"}});
        f[c.column] = c.number;
        EXPECT_EQ(c.import(0, f), c.result);
        // Several cases use the same key, so the tables are emptied to keep a stored row from
        // affecting the next case.
        DbClearTables(true, true, true, true, true, false, false);
    }
    DbImportFields resource = Row("R 5", {{1, "4601234001021"}});
    // Here 0 is a refusal: DbImportResource returns 1 for a stored row, as ResourcesByKind shows,
    // while the other imports return 0 for success.
    EXPECT_EQ(DbImportResource(0, resource), 0);
}

TEST_F(DbModuleTest, ACodeOrPluOf0FindsNothingEvenBesideRowsWithoutAPlu) {
    // Both rows store "0" as their PLU, so a search of column 10 for "0" would match them, as an
    // exact text and as a prefix. The lookups must turn 0 away before it becomes a query.
    for (const char* code : {"5", "50"}) {
        CZRRecordProduct p;
        p.SetString(code, 0);
        p.SetString("0", 10);
        ASSERT_NE(DbSaveProduct(&p, 1), 0);
    }
    for (int prefix : {0, 1}) {
        SCOPED_TRACE(prefix);
        CZRProductListing listing;
        EXPECT_EQ(DbQueryByPlu(0, prefix), 0);
        EXPECT_EQ(DbListByPlu(0, prefix, &listing), 0);
        EXPECT_EQ(DbQueryByCode(0, prefix), 0);
        EXPECT_EQ(DbListByCode(0, prefix, &listing), 0);
    }
}

TEST_F(DbModuleTest, GroupRowsCarryTheirOwnCodeInTheirPath) {
    // A group's own code, 7, goes into the first free level: 3,0,0,0 becomes 3,7,0,0. If the path
    // already ends in 7, it is not added again. With no free level, the last one gives way, so
    // 1,2,3,4 becomes 1,2,3,7. The group listing depends on this, as it finds subgroups by a
    // nonzero value in the level below the path.
    struct Case {
        const char* path[4];
        const char* stored[4];
    } cases[] = {
        {{"3", "0", "0", "0"}, {"3", "7", "0", "0"}},
        {{"3", "7", "0", "0"}, {"3", "7", "0", "0"}},
        {{"0", "0", "0", "0"}, {"7", "0", "0", "0"}},
        {{"1", "2", "3", "4"}, {"1", "2", "3", "7"}},
    };
    for (const Case& c : cases) {
        // Type "2" in column 3 marks the row as a group; columns 5 to 8 are the four levels of its
        // path.
        DbImportFields f = Row("D 7", {{2, "Group"}, {3, "2"}, {5, c.path[0]}, {6, c.path[1]}, {7, c.path[2]},
                                       {8, c.path[3]}});
        ASSERT_EQ(DbImportProduct(0, f), 0);
        CZRRecordProduct p;
        DbFindProduct(&p, 7);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(p.Field(5 + i), c.stored[i]) << c.path[0] << c.path[1] << i;
    }
    EXPECT_EQ(DbCountProducts(), 1);  // updated in place each time
}

TEST_F(DbModuleTest, UserImportChecks) {
    // The cases run in this order on one table and build on each other: the second is refused
    // because the first stored Anna, and the third passes because a row may keep its own name.
    struct Case {
        const char* what;
        DbImportFields row;
        int add;
        int code;
    } cases[] = {
        {"stored", Row("U 1", {{1, " Anna "}, {2, "1"}, {3, "0123"}}), 1, 0},
        {"same name in add mode", Row("U 2", {{1, "Anna"}, {3, "5"}}), 1, kDbErrUserExists},
        {"same name when updating", Row("U 1", {{1, "Anna"}, {3, "0123"}}), 0, 0},
        {"blank name", Row("U 3", {{1, "   "}, {3, "5"}}), 1, kDbErrUserNoName},
        {"number of the built-in administrator", Row("U 999", {{1, "Boss"}, {3, "5"}}), 1, kDbErrUserRejected},
        {"password with a letter", Row("U 4", {{1, "Bob"}, {3, "12a"}}), 1, kDbErrUserRejected},
        {"empty password", Row("U 4", {{1, "Bob"}, {3, ""}}), 1, kDbErrUserRejected},
        {"password 999 is a password", Row("U 5", {{1, "Eve"}, {3, "999"}}), 1, 0},
    };
    for (Case& c : cases) EXPECT_EQ(DbImportUser(c.add, c.row), c.code) << c.what;
    // Only the first and the last case add a row; the refused ones must leave nothing behind.
    EXPECT_EQ(DbCountUsers(), 2);
    CZRRecordUser u;
    // An array and not a literal, because the lookup trims the name in place. It matches the
    // stored "Anna" without regard to case.
    char name[] = "  anna ";
    ASSERT_EQ(DbFindUserByName(&u, name), 1);
    EXPECT_STREQ(name, "anna");
    EXPECT_EQ(u.Field(0), "1");
    EXPECT_EQ(u.Field(3), "0123");  // the password keeps its leading zero
    char blanks[] = "   ";
    // The 1 means that the lookup ran, not that it found a user. Callers must look at field 0,
    // which is emptied here although u still held Anna's row.
    EXPECT_EQ(DbFindUserByName(&u, blanks), 1);
    EXPECT_EQ(u.Field(0), "");
}

TEST_F(DbModuleTest, LabelAndHelpNamesAreFoundWithoutRegardToCase) {
    CZRRecordLabel label;
    label.SetString("3", 0);
    label.SetString("Price 58x60", 1);
    ASSERT_EQ(DbSaveLabel(&label, 1), 1);
    DbImportFields help = Row("S 4", {{1, "How to Weigh"}, {21, "Help\\Weigh.txt"}});
    ASSERT_EQ(DbImportHelp(1, help), 0);
    struct Case {
        int (*find)(CZRRecord*, char*);
        const char* name;
        // The whole name must match, so "price" does not find "Price 58x60". The apostrophe in the
        // last case is plain text: the lookup still runs and finds nothing.
        const char* key;
    } cases[] = {{DbFindLabelByName, " PRICE 58X60 ", "3"}, {DbFindLabelByName, "price", ""},
                 {DbFindHelpByName, "how to weigh", "4"},   {DbFindHelpByName, "How to Weigh'", ""}};
    for (const Case& c : cases) {
        char name[64];
        std::strcpy(name, c.name);
        CZRRecord found;
        EXPECT_EQ(c.find(&found, name), 1) << c.name;
        EXPECT_EQ(found.Field(0), c.key) << c.name;
    }
}

TEST_F(DbModuleTest, ResourcesByKind) {
    DbImportFields tare = Row("R 1", {{1, "1"}, {21, "Box"}});
    DbImportFields text = Row("R 2", {{1, "2"}, {21, "Texts\\About.txt"}});
    // The text of a resource is joined from column 21 down to column 16, so a long path may be
    // split: "Pictures\\" in 21 comes before "Milk.bmp" in 20.
    DbImportFields picture = Row("R 3", {{1, "3"}, {21, "Pictures\\"}, {20, "Milk.bmp"}});
    ASSERT_EQ(DbImportResource(1, tare), 1);
    ASSERT_EQ(DbImportResource(1, text), 1);
    ASSERT_EQ(DbImportResource(1, picture), 1);
    std::string s;
    EXPECT_EQ(DbGetTareName(&s, 1), 1);
    EXPECT_EQ(s, "Box");
    // A resource of the wrong kind makes the tare lookup return 0, while the picture lookup below
    // returns 1 with an empty text. Callers of the two must test different things.
    EXPECT_EQ(DbGetTareName(&s, 2), 0);
    EXPECT_EQ(DbGetTextFile(&s, 2), 1);
    EXPECT_EQ(s, "Texts\\About.txt");
    EXPECT_EQ(DbGetPictureFile(&s, 3), 1);
    EXPECT_EQ(s, "Pictures\\Milk.bmp");
    EXPECT_EQ(DbGetPictureFile(&s, 1), 1);
    EXPECT_EQ(s, "");
}

TEST_F(DbModuleTest, LearnedPieceWeightIsUpdatedNotDuplicated) {
    for (const char* mg : {"1500", "1520"}) {
        CZRRecordProductAdd add;
        add.SetString("42", 0);
        add.SetString(mg, 1);
        // Both saves pass 0. The first stores a new row although there is none to update, and the
        // second overwrites it.
        ASSERT_EQ(DbSaveProductAdd(&add, 0), 1);
    }
    CZRRecordProductAdd back;
    ASSERT_EQ(DbFindProductAdd(&back, 42), 1);
    EXPECT_EQ(back.Field(1), "1520");
}

TEST_F(DbModuleTest, CountsSeeRowsSavedSinceTheLastCount) {
    CZRRecordProduct p;
    p.SetString("1", 0);
    DbSaveProduct(&p, 1);
    EXPECT_EQ(DbCountProducts(), 1);
    p.SetString("2", 0);
    DbSaveProduct(&p, 1);
    // A count kept from before the second save would still be 1 here.
    EXPECT_EQ(DbCountProducts(), 2);
    // A row changed between the count and the first step is read as it is now.
    p.SetString("1", 0);
    p.SetString("Renamed", 2);
    ASSERT_EQ(DbSaveProduct(&p, 0), 1);
    CZRRecordProduct first;
    ASSERT_EQ(DbStepProducts(&first, 1), 1);
    EXPECT_EQ(first.Field(2), "Renamed");
}

TEST_F(DbModuleTest, CloseTablesLetsTheFilesBeReplaced) {
    CZRRecordProduct p;
    p.SetString("1", 0);
    DbSaveProduct(&p, 1);
    EXPECT_EQ(DbCountProducts(), 1);
    EXPECT_EQ(DbCloseTables(), 1);
    // This works on Windows only if the module has let go of the file. Elsewhere a connection left
    // open would go on reading the removed file, and the count below would still be 1.
    std::filesystem::remove("Internal/Lumera.mdb");
    platform::Database::CreateFieldsTable("Internal/Lumera.mdb");
    // After DbCloseTables the next call opens the file at the same path again, unlike after
    // DbCloseAll, where every function returns 0.
    EXPECT_EQ(DbCountProducts(), 0);
    EXPECT_EQ(DbFindProduct(&p, 1), 1);
    EXPECT_EQ(p.Field(0), "");
}

// Rows stored by another connection to the file, as a reader after a restart sees them.
long RowsSeenFromOutside(const char* file) {
    platform::Database db;
    db.Open(file);
    platform::Recordset rs(db);
    rs.Open("SELECT count(*) AS n FROM FieldsTable");
    return std::atol(rs.GetFieldValue(0).c_str());
}

TEST_F(DbModuleTest, WorkIsStoredInEveryFileAtItsCommitOnly) {
    DbBeginWork();
    CZRRecordProduct p;
    for (const char* code : {"1", "2"}) {
        p.SetString(code, 0);
        ASSERT_EQ(DbSaveProduct(&p, 1), 1);
    }
    CZRRecordLabel l;
    l.SetString("7", 0);
    // The label goes to a different database file than the products, so the single commit below
    // has to cover both.
    ASSERT_EQ(DbSaveLabel(&l, 0), 1);
    EXPECT_EQ(DbCountProducts(), 2) << "the module reads its own work";
    // The outside connection sees committed rows only. The module's count of 2 against 0 here
    // shows that the rows are written but still pending.
    EXPECT_EQ(RowsSeenFromOutside("Internal/Lumera.mdb"), 0);
    EXPECT_EQ(RowsSeenFromOutside("Internal/Labels.mdb"), 0);
    EXPECT_EQ(DbCommitWork(), 1);
    EXPECT_EQ(RowsSeenFromOutside("Internal/Lumera.mdb"), 2);
    EXPECT_EQ(RowsSeenFromOutside("Internal/Labels.mdb"), 1);
    EXPECT_EQ(DbCommitWork(), 1) << "no work, nothing to fail";

    // Outside work, every save is stored at once.
    p.SetString("3", 0);
    ASSERT_EQ(DbSaveProduct(&p, 1), 1);
    EXPECT_EQ(RowsSeenFromOutside("Internal/Lumera.mdb"), 3);
}

TEST_F(DbModuleTest, WorkWhoseFileClosedBeforeItsCommitIsLostAndSaidSo) {
    DbBeginWork();
    CZRRecordProduct p;
    p.SetString("5", 0);
    ASSERT_EQ(DbSaveProduct(&p, 1), 1);
    DbCloseTables();
    // Closing the tables threw the pending row away, and the commit has to report that. It returns
    // 1 when there was no work at all, so the module must remember that some was lost.
    EXPECT_EQ(DbCommitWork(), 0);
    EXPECT_EQ(DbFindProduct(&p, 5), 1);
    EXPECT_EQ(p.Field(0), "");
}

TEST_F(DbModuleTest, ClearTablesEmptiesOnlyTheChosenOnes) {
    CZRRecordProduct p;
    p.SetString("1", 0);
    DbSaveProduct(&p, 1);
    CZRRecordLabel l;
    l.SetString("1", 0);
    DbSaveLabel(&l, 1);
    // The second flag selects the products; the label row shows that the other tables are left
    // alone.
    DbClearTables(false, true, false, false, false, false, false);
    EXPECT_EQ(DbCountProducts(), 0);
    EXPECT_EQ(DbCountLabels(), 1);
}

TEST(DbText, TrimAndStripLeadingZeros) {
    struct Case {
        const char* in;
        const char* trimmed;
        // Stripping looks at zeros only, so "  a b  " keeps its spaces, and at least one digit
        // remains of a text of zeros. Trimming leaves inner spaces alone.
        const char* stripped;
    } cases[] = {{"  a b  ", "a b", "  a b  "}, {"000", "000", "0"}, {"0.5", "0.5", ".5"},
                 {"", "", ""},                 {"0", "0", "0"},     {"007", "007", "7"}};
    for (const Case& c : cases) {
        // Both functions change the text in place, so each gets its own copy.
        char a[32], b[32];
        std::strcpy(a, c.in);
        std::strcpy(b, c.in);
        TrimSpaces(a);
        StripLeadingZeros(b);
        EXPECT_STREQ(a, c.trimmed);
        EXPECT_STREQ(b, c.stripped);
    }
    // A null pointer is accepted; the check is simply that the call returns.
    TrimSpaces(static_cast<char*>(nullptr));
}

}  // namespace
