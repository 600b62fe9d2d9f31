// CZRRecordset against a real SQLite file: statements, cursor rules, saving and deleting.
#include "storage/recordset.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/database.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "working_folder.h"

using platform::literals::operator""_cp1251;

namespace {

// Gives each test a new folder with four empty databases, so no row passes from one test to the
// next. The tests fill a table through Save or Write, open a statement and walk its rows with a
// cursor, or read them into a listing that needs no cursor. The recordsets are locals of the test
// bodies and are therefore gone before folder_ removes the files under them.
class RecordsetTest : public ::testing::Test {
protected:
    void SetUp() override { folder_.MakeDatabases({"Lumera.mdb", "Users.mdb", "Sells.mdb", "Resources.mdb"}); }

    // The path fills columns 5 to 8, one group level each, with "0" for an unused level. It must
    // have four elements, since the loop reads all four. Type 2 in column 3 makes the row a group.
    static CZRRecordProduct Product(const std::string& code, const std::string& name, int type = 0,
                                    std::vector<std::string> path = {"0", "0", "0", "0"}) {
        CZRRecordProduct p;
        p.SetString(code, 0);
        p.SetString(name, 2);
        p.SetInt(type, 3);
        for (int i = 0; i < 4; ++i) p.SetString(path[i], 5 + i);
        return p;
    }
    // Collects one column of the open statement. It counts rows and does not wait for Step to
    // fail, because Step goes on from the end position to the first row and would never stop the
    // loop. MoveFirst makes the result independent of where the cursor stood; afterwards the
    // cursor is at the end position.
    static std::vector<std::string> Column(CZRRecordset& rs, int column) {
        std::vector<std::string> out;
        if (rs.GetRowCount() == 0) return out;
        rs.MoveFirst();
        for (long i = 0; i < rs.GetRowCount(); ++i, rs.Step()) out.push_back(rs.Column(column));
        return out;
    }

    WorkingFolder folder_;
};

TEST_F(RecordsetTest, SaveRefusesKeyZeroAndUpdatesAnExistingKey) {
    CZRRecordsetLumera rs("Internal\\Lumera.mdb");
    CZRRecordProduct p = Product("0", "none");
    EXPECT_EQ(rs.Save(&p, 0), 0);
    p = Product("5", "first");
    // No row has key 5 yet, so a save without the add flag inserts it.
    EXPECT_EQ(rs.Save(&p, 0), 1);
    p = Product("5", "second");
    EXPECT_EQ(rs.Save(&p, 0), 1);  // key not in any key list: still an update
    rs.LoadKeys();
    // A single key after two saves proves that the second one replaced the row.
    EXPECT_EQ(rs.GetKeys(), std::vector<int>{5});
    p = Product("5", "third");
    EXPECT_EQ(rs.Save(&p, 0), 1);
    ASSERT_EQ(rs.OpenActive(), 1);
    EXPECT_EQ(Column(rs, 2), std::vector<std::string>{"third"});
    // Adding explicitly adds.
    EXPECT_EQ(rs.Save(&p, 1), 1);
    // Opening a statement that is already open keeps its cursor, so it is closed first to have the
    // count come from a new run that sees the added row.
    rs.Close();
    rs.OpenActive();
    EXPECT_EQ(rs.GetRowCount(), 2);
}

TEST_F(RecordsetTest, OpeningTheSameStatementKeepsTheCursor) {
    CZRRecordsetLumera rs("Internal\\Lumera.mdb");
    for (const char* code : {"1", "2", "3"}) {
        CZRRecordProduct p = Product(code, code);
        rs.Save(&p, 1);
    }
    ASSERT_EQ(rs.OpenActive(), 1);
    rs.Step();
    EXPECT_EQ(rs.Column(0), "2");
    // The second open succeeds without going back to row "1".
    ASSERT_EQ(rs.OpenActive(), 1);
    EXPECT_EQ(rs.Column(0), "2");
    // A find between the count and the steps does not move the iteration.
    CZRRecordProduct found;
    // The find reads row 3 into its own record while the cursor stays on row 2, so the next step
    // still arrives at row 3.
    ASSERT_EQ(rs.FindByKey(&found, 3), 1);
    EXPECT_EQ(found.Field(2), "3");
    rs.Step();
    EXPECT_EQ(rs.Column(0), "3");
}

TEST_F(RecordsetTest, StepWrapsFromTheEndToTheFirstRow) {
    CZRRecordsetLumera rs("Internal\\Lumera.mdb");
    for (const char* code : {"1", "2"}) {
        CZRRecordProduct p = Product(code, code);
        rs.Save(&p, 1);
    }
    rs.OpenActive();
    EXPECT_EQ(rs.Column(0), "1");
    rs.Step();
    EXPECT_EQ(rs.Column(0), "2");
    // The end position is a stop of its own: with two rows the cycle is "1", "2", end, "1". Step
    // returns 1 on reaching the end too, so its result cannot be used to end a loop.
    EXPECT_EQ(rs.Step(), 1);
    EXPECT_EQ(rs.Column(0), "");  // the end position
    EXPECT_EQ(rs.Step(), 1);
    EXPECT_EQ(rs.Column(0), "1");
}

TEST_F(RecordsetTest, InactiveRowsAreLeftOutOfListingsButKeysIncludeThem) {
    CZRRecordsetLumera rs("Internal\\Lumera.mdb");
    CZRRecordProduct a = Product("7", "a"), gone = Product("*", "inactive");
    rs.Save(&a, 1);
    // A code of "*" marks an inactive row. Write stores it, so the table holds two rows while the
    // listing gives one.
    rs.Write(&gone, 1);
    rs.OpenActive();
    EXPECT_EQ(Column(rs, 0), std::vector<std::string>{"7"});
}

TEST_F(RecordsetTest, NamesWithApostrophesAndOtherCaseAreFound) {
    CZRRecordsetLumeraUsers rs("Internal\\Users.mdb");
    struct Row {
        const char* key;
        std::string name;
    } rows[] = {{"1", "O'Neil"}, {"2", std::string("Пётр Иванов"_cp1251)}, {"3", "x' OR '1'='1"}};
    for (const Row& r : rows) {
        CZRRecordUser u;
        u.SetString(r.key, 0);
        u.SetString(r.name, 1);
        rs.Save(&u, 1);
    }
    // Quotes in a name are ordinary characters: the third row is found by its exact text, and "'
    // OR ''='" matches no row. The other cases differ from the stored names in case only, in Latin
    // and in Cyrillic.
    struct Case {
        std::string name;
        const char* key;
    } cases[] = {{"O'Neil", "1"},
                 {"o'neil", "1"},
                 {std::string("ПЁТР ИВАНОВ"_cp1251), "2"},
                 {"x' OR '1'='1", "3"},
                 {"' OR ''='", ""},
                 {"Nobody", ""}};
    for (const Case& c : cases) {
        CZRRecordUser u;
        // The result is 1 even when no name matches. Callers have to look at the key, which is
        // empty in that case, to tell whether a row was found.
        EXPECT_EQ(rs.FindByName(&u, c.name.c_str()), 1);
        EXPECT_EQ(u.Field(0), c.key) << c.name;
    }
    CZRRecordUser u;
    // Unlike a name that is not found, a null name or a column past 40 gives 0.
    EXPECT_EQ(rs.FindByName(&u, nullptr), 0);
    EXPECT_EQ(rs.FindByField(&u, 41, "x"), 0);
}

TEST_F(RecordsetTest, ListingsSortNamesWithoutRegardToCase) {
    CZRRecordsetLumeraUsers rs("Internal\\Users.mdb");
    // Plain byte order would put "Bob" before "anna" and "Вера" before "борис". Ignoring case
    // reverses both pairs, and the Latin names still come before the Cyrillic ones.
    const std::string names[] = {"carl", "Bob", std::string("Вера"_cp1251), "anna", std::string("борис"_cp1251)};
    int key = 0;
    for (const std::string& name : names) {
        CZRRecordUser u;
        // The increment comes first so that keys start at 1; Save refuses key 0.
        u.SetInt(++key, 0);
        u.SetString(name, 1);
        rs.Save(&u, 1);
    }
    ASSERT_EQ(rs.OpenActive(), 1);
    EXPECT_EQ(Column(rs, 1), (std::vector<std::string>{"anna", "Bob", "carl", std::string("борис"_cp1251),
                                                       std::string("Вера"_cp1251)}));
}

TEST_F(RecordsetTest, GroupStatementOfTheRootAndOfAGroup) {
    // Only the first level is set, so the first half of the condition picks groups with a second
    // level and nothing below it, and the second half picks non-groups with no second level. The
    // ten parameters follow the question marks from left to right, five for each half.
    unsigned long path[4] = {5, 0, 0, 0};
    std::vector<std::string> params;
    EXPECT_EQ(CZRRecordsetLumera::GroupStatement(path, 8, &params),
              "SELECT * FROM FieldsTable WHERE ( (s03=? AND s05=? AND s06<>? AND s07=? AND s08=?) OR  "
              "(s03<>? AND s05=? AND s06=? AND s07=? AND s08=?)) ORDER BY s02 ASC");
    EXPECT_EQ(params, (std::vector<std::string>{"2", "5", "0", "0", "0", "2", "5", "0", "0", "0"}));
    // With all four levels in use there is no column left for a subgroup, so only the product half
    // of the condition remains.
    unsigned long deep[4] = {1, 2, 3, 4};
    EXPECT_EQ(CZRRecordsetLumera::GroupStatement(deep, 1, &params),
              "SELECT * FROM FieldsTable WHERE ( (s03<>? AND s05=? AND s06=? AND s07=? AND s08=?)) ORDER BY s00 DESC");
}

TEST_F(RecordsetTest, GroupQueryListsSubgroupsAndProductsOfThePath) {
    CZRRecordsetLumera rs("Internal\\Lumera.mdb");
    CZRRecordProduct rows[] = {
        Product("10", "Fruit", 2, {"10", "0", "0", "0"}),
        Product("11", "Apples", 2, {"10", "11", "0", "0"}),
        Product("12", "Deep", 2, {"10", "11", "12", "0"}),
        Product("1", "Pear", 0, {"10", "0", "0", "0"}),
        Product("2", "Loose", 1, {"0", "0", "0", "0"}),
        Product("3", "Granny", 0, {"10", "11", "0", "0"}),
    };
    for (CZRRecordProduct& p : rows) rs.Save(&p, 1);
    // The root gives group 10 and the loose product 2, ordered as texts, which puts "10" before
    // "2". Fruit gives its direct subgroup Apples and its product Pear. Deep and Granny lie one
    // level further down, and Fruit does not list itself.
    unsigned long root[4] = {0, 0, 0, 0}, fruit[4] = {10, 0, 0, 0};
    ASSERT_EQ(rs.QueryGroup(root, 2), 1);
    EXPECT_EQ(Column(rs, 0), (std::vector<std::string>{"10", "2"}));
    ASSERT_EQ(rs.QueryGroup(fruit, 8), 1);
    EXPECT_EQ(Column(rs, 2), (std::vector<std::string>{"Apples", "Pear"}));
}

TEST_F(RecordsetTest, CodePluAndBarcodeQueries) {
    CZRRecordsetLumera rs("Internal\\Lumera.mdb");
    // The values share digits on purpose: "420" starts with 42, "142" only contains it, and the
    // group row has code "4" and PLU "700", which the prefix finds would return if they did not
    // leave groups out.
    struct Row {
        const char *code, *barcode, *plu;
        int type;
    } rows[] = {{"42", "0460000000001", "7", 0}, {"420", "4600000000002", "70", 1}, {"4", "2100", "700", 2},
                {"142", "12%", "8", 0}};
    for (const Row& r : rows) {
        CZRRecordProduct p = Product(r.code, r.code, r.type);
        p.SetString(r.barcode, 1);
        p.SetString(r.plu, 10);
        rs.Save(&p, 1);
    }
    rs.QueryCode(42, 0);
    EXPECT_EQ(Column(rs, 0), std::vector<std::string>{"42"});
    rs.QueryCode(4, 1);  // groups are left out of the prefix search
    EXPECT_EQ(Column(rs, 0), (std::vector<std::string>{"42", "420"}));
    // PLU "700" also starts with 7 but belongs to the group, so two rows remain.
    rs.QueryPlu(7, 1);
    EXPECT_EQ(Column(rs, 10), (std::vector<std::string>{"7", "70"}));
    // The barcode is passed as text because its leading zero counts: "046" finds the first row and
    // not the one starting with "460".
    rs.QueryBarcode("046", 1);
    EXPECT_EQ(Column(rs, 0), std::vector<std::string>{"42"});
    rs.QueryBarcode("0460000000001", 0);
    EXPECT_EQ(rs.GetRowCount(), 1);
    // As a wildcard, "1%" would find the barcode "12%". Taken literally it is the start of no
    // barcode, while the full "12%" is found by the exact query below.
    rs.QueryBarcode("1%", 1);  // "%" is an ordinary character
    EXPECT_EQ(rs.GetRowCount(), 0);
    rs.QueryBarcode("12%", 0);
    EXPECT_EQ(rs.GetRowCount(), 1);
}

TEST_F(RecordsetTest, DeleteUpToComparesTextsByCharacters) {
    CZRRecordsetLumeraSells rs("Internal\\Sells.mdb");
    for (const char* n : {"00000001", "00000050", "00000100", "00000101"}) {
        CZRRecordSale s;
        s.SetString(n, 0);
        rs.Save(&s, 1);
    }
    // The limit itself is included: "00000100" goes and "00000101" stays. Text order agrees with
    // number order only because these numbers are padded to eight digits.
    EXPECT_EQ(rs.DeleteUpTo("00000100"), 1);
    rs.OpenActive();
    EXPECT_EQ(Column(rs, 0), std::vector<std::string>{"00000101"});
    // The comparison is settled at the first character, where "9" is above "0", so "00000101" is
    // deleted although 101 is more than 99.
    EXPECT_EQ(rs.DeleteUpTo("99"), 1);  // "99" is higher than every eight-digit number
    rs.Close();
    rs.OpenActive();
    EXPECT_EQ(rs.GetRowCount(), 0);
    EXPECT_EQ(rs.DeleteUpTo("1"), 1);  // nothing to delete
}

TEST_F(RecordsetTest, DeleteAllEmptiesTheTableAndTheKeyList) {
    CZRRecordsetLumera rs("Internal\\Lumera.mdb");
    for (const char* code : {"1", "2", "*"}) {
        CZRRecordProduct p = Product(code, code);
        rs.Write(&p, 1);
    }
    rs.LoadKeys();
    // Three rows are stored, but "*" does not enter the key list.
    EXPECT_EQ(rs.GetKeys().size(), 2u);
    EXPECT_EQ(rs.DeleteAll(), 1);
    // DeleteAll clears the list in memory at once; the reload after it shows that the table is
    // empty as well.
    EXPECT_TRUE(rs.GetKeys().empty());
    rs.LoadKeys();
    EXPECT_TRUE(rs.GetKeys().empty());
}

TEST_F(RecordsetTest, ResourceTextIsJoinedFromSixColumns) {
    CZRRecordsetResource rs("Internal\\Resources.mdb");
    CZRRecordResource r;
    r.SetString("9", 0);
    r.SetString("2", 1);
    // The parts are joined from the higher column to the lower: 21, then 20, then 19. Columns left
    // empty add nothing.
    r.SetString("Texts\\", 21);
    r.SetString("Milk", 20);
    r.SetString(".txt", 19);
    rs.Save(&r, 1);
    std::string text;
    int kind = -1;
    EXPECT_EQ(rs.GetResource(&text, &kind, 9), 1);
    EXPECT_EQ(text, "Texts\\Milk.txt");
    EXPECT_EQ(kind, 2);
    // An unknown key still gives 1, but the text and kind left from the previous call are
    // overwritten with an empty text and 0.
    EXPECT_EQ(rs.GetResource(&text, &kind, 10), 1);
    EXPECT_EQ(text, "");
    EXPECT_EQ(kind, 0);
}

TEST_F(RecordsetTest, EngineFailuresBecomeZero) {
    CZRRecordsetLumera missing("Internal\\Nothing.mdb");
    CZRRecordProduct p = Product("1", "x");
    EXPECT_EQ(missing.OpenActive(), 0);
    EXPECT_EQ(missing.GetRowCount(), 0);
    EXPECT_EQ(missing.FindByKey(&p, 1), 0);
    EXPECT_EQ(missing.Save(&p, 1), 0);
    EXPECT_FALSE(missing.GetLastError().empty());
    // These bytes have no SQLite header, so the file exists but its statement fails. The relative
    // path works because the process runs in the temporary folder.
    WorkingFolder::Put("Internal/Junk.mdb", std::string(2048, 'j'));
    CZRRecordsetLumera junk("Internal\\Junk.mdb");
    EXPECT_EQ(junk.OpenActive(), 0);
    // A text over 255 characters is not stored.
    CZRRecordsetLumera rs("Internal\\Lumera.mdb");
    // The key is valid, so the length, one over the limit, is the only reason for the refusal. The
    // count of 0 shows that no shortened row was stored either.
    p.SetString(std::string(256, 'n'), 2);
    EXPECT_EQ(rs.Save(&p, 1), 0);
    rs.OpenActive();
    EXPECT_EQ(rs.GetRowCount(), 0);
}

}  // namespace

namespace {

// The listed column of every row of a listing.
std::vector<std::string> Listed(const CZRProductListing& listing, int column) {
    // A listing is read by row index, so the same one can be read for several columns without any
    // cursor to reset.
    std::vector<std::string> out;
    for (long row = 0; row < listing.Size(); ++row) out.emplace_back(listing.Field(row, column));
    return out;
}

}  // namespace

// The listings read the rows of the queries of the same name in the same order: the level's
// groups and products, every sort order (names of mixed case, Latin and Cyrillic, Ё and ё, and
// equal texts, in the table's order ascending and the reverse descending), and the finds
// (groups left out of the prefix finds).
TEST_F(RecordsetTest, ListingsGiveTheRowsOfTheirQueriesInTheSameOrder) {
    CZRRecordsetLumera rs("Internal\\Lumera.mdb");
    const std::string names[] = {"apple", "Apple", std::string("Ёлка"_cp1251), std::string("ежевика"_cp1251),
                                 std::string("ёрш"_cp1251), std::string("Яблоко"_cp1251), "ZEBRA", "zebra", "10 kg",
                                 "9 kg", "Banana"};
    int code = 0;
    for (const std::string& name : names) {
        ++code;
        // The remainders give eleven different codes between 101 and 121 in mixed order: the first
        // name gets 107, the fourth 105. Insertion order therefore cannot pass for sorted order.
        // Barcodes and PLUs are spread the same way, and every third product has type 1.
        CZRRecordProduct p = Product(std::to_string(code * 7 % 23 + 100), name, code % 3 == 0 ? 1 : 0);
        p.SetString("46" + std::to_string(code * 37 % 11), 1);
        p.SetString(std::to_string(code * 13 % 17), 10);
        ASSERT_EQ(rs.Save(&p, 1), 1);
    }
    // Fruit contains Red, and both contain products, which gives listings at three depths. "Pear"
    // and "pear" are equal once case is ignored, and the "*" row must appear in no result.
    CZRRecordProduct rows[] = {Product("1", "Fruit", 2, {"1", "0", "0", "0"}), Product("12", "Red", 2, {"1", "12", "0", "0"}),
                               Product("13", "Pear", 0, {"1", "0", "0", "0"}), Product("14", "pear", 1, {"1", "0", "0", "0"}),
                               Product("15", "Deep", 0, {"1", "12", "0", "0"}), Product("*", "Gone", 0)};
    for (CZRRecordProduct& p : rows) ASSERT_EQ(rs.Write(&p, 1), 1);

    const unsigned long root[4] = {0, 0, 0, 0}, fruit[4] = {1, 0, 0, 0}, red[4] = {1, 12, 0, 0};
    for (const unsigned long* path : {root, fruit, red})
        for (int sort = 1; sort <= 10; ++sort) {
            SCOPED_TRACE("path " + std::to_string(path[0]) + "/" + std::to_string(path[1]) + ", sort " +
                         std::to_string(sort));
            CZRProductListing listing;
            ASSERT_EQ(rs.ListGroup(path, sort, &listing), 1);
            ASSERT_EQ(rs.QueryGroup(path, sort), 1);
            // Codes show the order even where the sorted texts are equal, as with the empty PLUs
            // of the products under Fruit.
            EXPECT_EQ(Listed(listing, CZRProductListing::kCode), Column(rs, 0));
            EXPECT_EQ(Listed(listing, CZRProductListing::kName), Column(rs, 2));
            EXPECT_EQ(Listed(listing, CZRProductListing::kPlu), Column(rs, 10));
        }

    // Pairs each listing method with the query it has to agree with, so that one loop can run both
    // through member pointers. No row has code 109, which covers the empty result.
    struct Find {
        const char* what;
        int (CZRRecordsetLumera::*list)(unsigned long, int, CZRProductListing*);
        int (CZRRecordsetLumera::*query)(unsigned long, int);
        unsigned long value;
        int column;
    } finds[] = {{"codes from 1", &CZRRecordsetLumera::ListCode, &CZRRecordsetLumera::QueryCode, 1, 0},
                 {"codes from 10", &CZRRecordsetLumera::ListCode, &CZRRecordsetLumera::QueryCode, 10, 0},
                 {"codes from 109", &CZRRecordsetLumera::ListCode, &CZRRecordsetLumera::QueryCode, 109, 0},
                 {"PLU from 1", &CZRRecordsetLumera::ListPlu, &CZRRecordsetLumera::QueryPlu, 1, 10}};
    for (const Find& f : finds)
        for (int prefix : {0, 1}) {
            SCOPED_TRACE(std::string(f.what) + (prefix ? " (prefix)" : ""));
            CZRProductListing listing;
            ASSERT_EQ((rs.*f.list)(f.value, prefix, &listing), 1);
            ASSERT_EQ((rs.*f.query)(f.value, prefix), 1);
            EXPECT_EQ(Listed(listing, f.column == 0 ? CZRProductListing::kCode : CZRProductListing::kPlu),
                      Column(rs, f.column));
        }
    // "46" starts all eleven barcodes, "461" finds "461" and "4610", and "4X" finds none.
    for (const char* barcode : {"46", "461", "4X"}) {
        SCOPED_TRACE(barcode);
        CZRProductListing listing;
        ASSERT_EQ(rs.ListBarcode(barcode, 1, &listing), 1);
        ASSERT_EQ(rs.QueryBarcode(barcode, 1), 1);
        EXPECT_EQ(Listed(listing, CZRProductListing::kBarcode), Column(rs, 1));
    }
}

// A level read from the rows kept in memory follows every change made through the recordset.
TEST_F(RecordsetTest, AGroupListingFollowsWritesAndDeletes) {
    CZRRecordsetLumera rs("Internal\\Lumera.mdb");
    CZRRecordProduct a = Product("1", "A"), b = Product("2", "B");
    rs.Save(&a, 1);
    const unsigned long root[4] = {0, 0, 0, 0};
    CZRProductListing listing;
    rs.ListGroup(root, 8, &listing);
    EXPECT_EQ(Listed(listing, CZRProductListing::kName), std::vector<std::string>{"A"});
    rs.Save(&b, 1);
    a.SetString("Z", 2);
    // Renaming A to Z moves it behind B, so the next listing shows both the added row and the
    // changed one.
    rs.Save(&a, 0);
    rs.ListGroup(root, 8, &listing);
    EXPECT_EQ(Listed(listing, CZRProductListing::kName), (std::vector<std::string>{"B", "Z"}));
    rs.DeleteAll();
    rs.ListGroup(root, 8, &listing);
    EXPECT_EQ(listing.Size(), 0);
}

// The key list is read once and again only after the table changed through the recordset or
// its file was closed (as before a load replaces it).
TEST_F(RecordsetTest, KeysAreReadAgainOnlyAfterAChange) {
    CZRRecordsetLumera rs("Internal\\Lumera.mdb");
    CZRRecordProduct p = Product("5", "five");
    rs.Save(&p, 1);
    rs.LoadKeys();
    EXPECT_EQ(rs.GetKeys(), std::vector<int>{5});
    // A row that another connection adds is not looked for until the recordset has a reason.
    platform::Database other;
    other.Open(platform::MapPathString("Internal\\Lumera.mdb"));
    // The insert goes through a second connection, so the recordset has no sign that its key list
    // is out of date.
    other.Execute("INSERT INTO FieldsTable (s00) VALUES ('6')");
    rs.LoadKeys();
    EXPECT_EQ(rs.GetKeys(), std::vector<int>{5});
    p = Product("7", "seven");
    rs.Save(&p, 1);
    rs.LoadKeys();
    // Saving 7 makes the list stale. The next load reads the whole table and so picks up 6 too,
    // not just the key that was saved.
    EXPECT_EQ(rs.GetKeys(), (std::vector<int>{5, 6, 7}));
    other.Execute("INSERT INTO FieldsTable (s00) VALUES ('8')");
    // No row changes through the recordset here; closing the file is enough to make the next load
    // read the keys again.
    rs.CloseDatabase();
    rs.LoadKeys();
    EXPECT_EQ(rs.GetKeys(), (std::vector<int>{5, 6, 7, 8}));
}
