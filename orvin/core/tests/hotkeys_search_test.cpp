// The search screen: the kinds the mask allows, the entry's editing, the code inside the
// scale's own barcodes, and the result lists.
#include "../src/CZRScaleCoreSearch.h"
#include "hotkeys_fixture.h"

namespace {

// The four kinds fill the list in the order of their numbers: code 0, barcode 1, hot key 2 and PLU
// 3. The tests name a kind by this position.
class HotKeysSearch : public HotKeysCore {
protected:
    void SetUp() override {
        HotKeysCore::SetUp();
        for (const char* kind : {"Код", "Штрих-код", "Клавиша", "ПЛУ"})
            world.gol->SetText(core->ObjectId(lstSearchKind), platform::Utf8ToCp1251(kind).c_str());
    }
    // Searches the entry with the kind at that position of the kind list.
    void SearchFor(int position, const std::string& entry) {
        // The kind is selected before ClearSearch, which sets the heading by it. ClearSearch
        // leaves the entry alone, so the text set before it is still there for Search.
        world.gol->SetStatus(core->ObjectId(lstSearchKind), position);
        world.gol->SetText(core->ObjectId(txtSearchEntry), entry.c_str());
        core->ClearSearch();
        core->Search();
    }
    // A search without a result also fills one row, with the message, so a count of 1 does not
    // prove a hit; the hidden list's code does.
    int Rows() { return List(lstSearchName).RowCount(); }
};

// The cut needs only a configuration and the barcode, so this is a plain test without the fixture.
TEST(HotKeysOwnBarcode, CodeIsCutOutOfTheFieldTheLayoutNames) {
    struct Case {
        // The field length is digits less check, here 5 - 1 = 4. Layout 1 starts after the two
        // prefix digits: 00123 without its last digit gives 0012. Layout 2 takes the digits just
        // before the barcode's last one: 01234 gives 0123, and at the limit of eleven digits
        // 10012301234. Layout 3 gives the same as 2. A barcode with another prefix, such as 22, or
        // with only 12 digits is not the scale's own.
        const char* barcode;
        int weighedPrefix, piecePrefix, weighedLayout, pieceLayout, digits, check;
        bool own;
        const char* code;
    } cases[] = {
        {"2100123012345", 20, 21, 1, 1, 5, 1, true, "0012"},
        {"2100123012345", 20, 21, 1, 2, 5, 1, true, "0123"},
        {"2100123012345", 21, 21, 2, 1, 5, 1, true, "0123"},  // both prefixes match, one layout 2 is enough
        {"2100123012345", 21, 21, 1, 3, 5, 1, true, "0123"},
        {"2000123012345", 20, 21, 1, 1, 4, 0, true, "0012"},
        {"2100123012345", 20, 21, 1, 1, 1, 3, true, ""},      // a negative field length counts as none
        {"2100123012345", 20, 21, 1, 1, 40, 0, true, "00123012345"},  // never past the barcode
        {"2100123012345", 20, 21, 2, 2, 40, 0, true, "10012301234"},
        {"2200123012345", 20, 21, 1, 1, 5, 1, false, ""},
        {"210012301234", 20, 21, 1, 1, 5, 1, false, ""},
    };
    for (const Case& c : cases) {
        // Each case gets a new configuration, so no prefix or layout carries over from the case
        // before.
        CZRConfig config;
        config.SetInt(303, c.weighedPrefix);
        config.SetInt(304, c.piecePrefix);
        config.SetInt(305, c.weighedLayout);
        config.SetInt(306, c.pieceLayout);
        config.SetInt(307, c.digits);
        config.SetInt(308, c.check);
        // The starting text shows that the result is really written: a field of no length has to
        // replace it with an empty string.
        std::string code = "untouched";
        SCOPED_TRACE(testing::Message() << c.barcode << " " << c.weighedLayout << c.pieceLayout << " " << c.digits);
        ASSERT_EQ(hotkeys::OwnBarcodeCode(config, c.barcode, &code), c.own);
        if (c.own) { EXPECT_EQ(code, c.code); }
    }
}

TEST_F(HotKeysSearch, KindListHoldsOnlyTheKindsOfTheMask) {
    struct Case {
        // Bit n of the mask allows kind n, and the list closes the gaps: with 0b1010 position 0 is
        // kind 1 and position 1 is kind 3. A position past the allowed kinds gives kind 0, as does
        // an empty mask.
        int mask, position, kind;
    } cases[] = {
        {15, 0, 0}, {15, 3, 3}, {0b1010, 0, 1}, {0b1010, 1, 3}, {0b1010, 2, 0}, {0b0100, 0, 2}, {0, 0, 0},
    };
    for (const Case& c : cases) {
        core->m_nSearchKinds = c.mask;
        EXPECT_EQ(core->SearchKindIndex(c.position), c.kind) << c.mask << " " << c.position;
    }
}

TEST_F(HotKeysSearch, HeadingNamesTheColumnOfTheKind) {
    // A hot-key search has the heading of the code column, because its results show the product's
    // code and not the key number.
    const std::pair<int, const char*> cases[] = {{0, "Код"}, {1, "Штрих-код"}, {2, "Код"}, {3, "ПЛУ"}};
    for (const auto& [position, heading] : cases) {
        world.gol->SetStatus(core->ObjectId(lstSearchKind), position);
        core->ClearSearch();
        EXPECT_EQ(Text(txtSearchHeadCode), heading);
    }
}

TEST_F(HotKeysSearch, NothingFoundShowsTheMessageInRed) {
    AddProduct(25, "Сыр", "4600000000025", 7);
    AddProduct(26, "Хлеб", "4600000000026", 0);  // without a PLU: a search for PLU 0 still finds nothing
    // Index 359 is key 360, so the entry 361 below misses by one.
    PutOnKey(359, 25);
    const std::pair<int, const char*> cases[] = {{0, "000"}, {2, "361"}, {3, "0"}, {1, "4700000000000"}};
    for (const auto& [position, entry] : cases) {
        SCOPED_TRACE(entry);
        SearchFor(position, entry);
        ASSERT_EQ(Rows(), 1);
        EXPECT_EQ(Row(lstSearchName, 0), "Поиск не дал результатов!");
        // The message row has code 0 in the hidden list, which tells it from a product's row.
        EXPECT_EQ(List(lstSearchHidden).RowValue(0), 0);
        EXPECT_EQ(Object(lstSearchName).color, platform::RGB(255, 0, 0));
        EXPECT_FALSE(Shown(sldSearch));
        EXPECT_EQ(Text(txtSearchEntry), "");
    }
}

TEST_F(HotKeysSearch, EachKindFindsItsProductAndShowsItsColumn) {
    AddProduct(25, "Сыр", "4600000000025", 7);
    PutOnKey(359, 25);
    struct Case {
        // The column is the text expected in the code list; an empty one marks a search that has
        // to fail. Blanks and leading zeros do not matter for numbers: "  0025 " finds code 25 and
        // "007" finds PLU 7.
        int position;
        const char* entry;
        const char* column;
    } cases[] = {
        {0, "  0025 ", "25"},
        {1, "4600000000025", "4600000000025"},
        {1, "  25", ""},  // padded to 13 digits, not a barcode of the table
        {2, "360", "25"},
        {3, "007", "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        SearchFor(c.position, c.entry);
        ASSERT_EQ(Rows(), 1);
        if (*c.column == 0) {
            EXPECT_EQ(Row(lstSearchName, 0), "Поиск не дал результатов!");
            continue;
        }
        EXPECT_EQ(List(lstSearchHidden).RowValue(0), 25);
        EXPECT_EQ(Row(lstSearchName, 0), "Сыр");
        EXPECT_EQ(Row(lstSearchCode, 0), c.column);
        // The failed barcode search in the middle of the cases turns the list red, so the hits
        // after it also prove that the colour goes back to black.
        EXPECT_EQ(Object(lstSearchName).color, platform::RGB(0, 0, 0));
    }
}

// A barcode scanner types digits and Enter: they search in the barcode search only; with any
// other kind the digits do not reach the entry and Enter only beeps.
TEST_F(HotKeysSearch, AScannersDigitsAndEnterSearchInTheBarcodeSearchOnly) {
    AddProduct(25, "Сыр", "4600000000025", 7);
    core->m_nMode = 5;
    core->SetMode(2);
    for (int position : {0, 1}) {
        SCOPED_TRACE(position);
        world.gol->SetStatus(core->ObjectId(lstSearchKind), position);
        core->ClearSearch();
        // ClearSearch does not empty the entry, so it is done here; otherwise text left in it
        // would mix with the typed digits.
        world.gol->SetText(core->ObjectId(txtSearchEntry), "");
        for (char digit : std::string("4600000000025")) core->OnKey(digit, 1);
        core->OnKey(13, 0);
        if (position == 0) {
            EXPECT_EQ(Text(txtSearchEntry), "");
            // Not even the message row is there, so Enter did not start a search at all.
            EXPECT_EQ(Rows(), 0);
            continue;
        }
        ASSERT_EQ(Rows(), 1);
        EXPECT_EQ(Row(lstSearchName, 0), "Сыр");
    }
}

TEST_F(HotKeysSearch, HotKeySearchFindsNothingInSelfService) {
    AddProduct(25, "Сыр");
    // Index 0 is key 1, which the entry "1" names, so the miss comes from self-service and not
    // from an empty key.
    PutOnKey(0, 25);
    core->m_bSelfService = TRUE;
    SearchFor(2, "1");
    EXPECT_EQ(Row(lstSearchName, 0), "Поиск не дал результатов!");
}

TEST_F(HotKeysSearch, OwnBarcodeIsSearchedByItsCode) {
    // No barcode is stored for this product. The prefix 21 matches setting 304, the field gives
    // 0012, and that is looked up as code 12. Heading and column therefore show the code although
    // the barcode kind is selected.
    AddProduct(12, "Яблоки");
    core->m_Config.SetInt(303, 20);
    core->m_Config.SetInt(304, 21);
    core->m_Config.SetInt(306, 1);
    core->m_Config.SetInt(307, 5);
    core->m_Config.SetInt(308, 1);
    SearchFor(1, "2100123012345");
    EXPECT_EQ(Text(txtSearchHeadCode), "Код");
    ASSERT_EQ(Rows(), 1);
    EXPECT_EQ(Row(lstSearchName, 0), "Яблоки");
    EXPECT_EQ(Row(lstSearchCode, 0), "12");
}

TEST_F(HotKeysSearch, SeveralResultsShowTheSliderAndSelectTheFirstRow) {
    // The entry 5 has to bring up 50 and 51 as well, with the exact code first.
    for (int code : {5, 50, 51}) AddProduct(code, "Товар " + std::to_string(code));
    SearchFor(0, "5");
    ASSERT_GE(Rows(), 3);
    // The three lists need the same number of rows, because one row number stands for the same
    // product in all of them.
    for (int index : {lstSearchHidden, lstSearchCode, lstSearchName})
        EXPECT_EQ(world.gol->GetSize(core->ObjectId(index)), Rows()) << index;
    const char* const codes[] = {"5", "50", "51"};
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(Row(lstSearchCode, row), codes[row]);
        EXPECT_EQ(Row(lstSearchName, row), std::string("Товар ") + codes[row]);
    }
    EXPECT_TRUE(Shown(sldSearch));
    EXPECT_EQ(world.gol->GetSize(core->ObjectId(sldSearch)), Rows());
    EXPECT_EQ(world.gol->GetStatus(core->ObjectId(lstSearchName)), 0);

    // Selecting a row has to move the three lists and the slider together; otherwise the marked
    // name and the hidden code could belong to different products.
    core->SelectSearchResult(2, FALSE, FALSE);
    for (int index : {lstSearchHidden, lstSearchCode, lstSearchName, sldSearch})
        EXPECT_EQ(world.gol->GetStatus(core->ObjectId(index)), 2);
}

}  // namespace
