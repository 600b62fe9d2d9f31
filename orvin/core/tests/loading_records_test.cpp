// Record frames of the loading protocol: products with their reply entries and columns,
// resources and label formats with the files they bring, pictures released at the end of a
// session.
#include <fstream>
#include <functional>

#include <gol/CGOLImageCache.h>
#include <gol/GOLFileAccess.h>
#include <platform/paint.h>

#include "loading_fixture.h"

namespace {

// Sends product, resource and label frames to the core and compares the reply, the stored columns
// and the files in the upload folder. A default ProductFields is a valid record; tests change the
// fields they are about, and ProductsFrame joins the records without separators, so the end of one
// follows from its own lengths. Resource and label frames carry one record and no byte count.
// Files must lie in the upload folder before the frame that names them is sent, because handling
// the frame moves them and stores their new place.
struct ProductFields {
    std::int32_t code = 1;
    std::string barcode = "2000001";
    std::string name = "Apples";
    int type = 0;
    double price = 1.25;
    // The path of groups from the top level down, where 0 is a free level; it is stored in columns
    // 5 to 8.
    std::int32_t group[4] = {1, 2, 0, 0};
    std::int32_t shelfLife = 5;
    // Day, month and year, stored in this order with dots between them: 1, 2, 3 becomes 01.02.03.
    int date[3] = {1, 2, 3};
    // Travels as a u16, so a number such as 70000 fits only in the extension, whose first four
    // bytes then replace this one.
    int label = 4;
    std::string certificate = "C-1";
    double tare = 0.015;
    std::int32_t display1 = 1, picture = 0, display2 = 0;
    FrameBytes extension = FrameBytes().I32(0);  // its u32 count and bytes

    // The order of the writes is the record's format, as nothing in the bytes names a field. With
    // the default values a record takes 84 bytes, the last four being the extension's zero count.
    FrameBytes Bytes() const {
        FrameBytes b;
        b.I32(code).Text(barcode).Text(name).U8(type).F64(price);
        for (std::int32_t level : group) b.I32(level);
        b.I32(shelfLife).U8(date[0]).U8(date[1]).U8(date[2]).U16(label).Text(certificate).F64(tare);
        return b.I32(display1).I32(picture).I32(display2).Raw(extension);
    }
};

FrameBytes ProductsFrame(const std::vector<ProductFields>& products) {
    FrameBytes records;
    for (const ProductFields& p : products) records.Raw(p.Bytes());
    return CountedFrame(2, '%', records);
}

CZRRecordProduct StoredProduct(unsigned long code) {
    CZRRecordProduct record;
    // A missing product is reported as a failure, but the test goes on with whatever the record
    // holds.
    EXPECT_NE(DbFindProduct(&record, code), 0) << "product " << code;
    return record;
}

CZRRecordResource StoredResource(unsigned long key) {
    CZRRecordResource record;
    // The result of the search is not checked here; a missing row shows in the field comparisons
    // of the caller.
    DbResources()->FindByKey(&record, key);
    return record;
}

FrameBytes ResourceFrame(std::int32_t number, int kind, const std::string& text) {
    return FrameBytes().U8(2).U8('&').I32(number).U8(kind).Text(text);
}
FrameBytes LabelFrame(std::int32_t number, const std::string& name, const std::string& path) {
    return FrameBytes().U8(2).U8('\'').I32(number).Text(name).Text(path);
}

class LoadingRecordsTest : public LoadingTest {
protected:
    // Makes the parent folders too, and writes in binary mode so that the content can be compared
    // byte for byte.
    void Put(const std::filesystem::path& file, const std::string& text) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
};

TEST_F(LoadingRecordsTest, ProductsFrameAnswersEveryRecordButTheLast) {
    ProductFields a, b, c;
    a.code = 11;
    b.code = 0x01020304;
    c.code = 13;
    b.barcode = "";
    // Three records give the four bytes of the answer and two entries of six, together 16. The
    // result of the last record stands in the answer itself.
    std::vector<std::uint8_t> reply = Exchange(ProductsFrame({a, b, c}), 16);
    ASSERT_EQ(reply.size(), 16u);
    EXPECT_EQ(ReplyResult(reply), 0);
    // An entry is the code in four bytes, low byte first, and a two-byte result: 0x01020304 comes
    // back as 4, 3, 2, 1, 0, 0.
    EXPECT_EQ(std::vector<std::uint8_t>(reply.begin() + 4, reply.end()),
              (std::vector<std::uint8_t>{11, 0, 0, 0, 0, 0, 4, 3, 2, 1, 0, 0}));
    EXPECT_EQ(StoredProduct(0x01020304).Field(1), "");
    EXPECT_EQ(StoredProduct(13).Field(2), "Apples");

    EXPECT_EQ(Exchange(ProductsFrame({a})).size(), 4u);
    // A frame without records is answered 52, like one whose record runs past its end.
    std::vector<std::uint8_t> empty = Exchange(ProductsFrame({}));
    EXPECT_EQ(empty.size(), 4u);
    EXPECT_EQ(ReplyResult(empty), 52);
}

TEST_F(LoadingRecordsTest, ProductRecordFillsItsColumns) {
    ProductFields p;
    p.code = 42;
    p.type = 1;
    p.shelfLife = 7;
    p.display1 = 1;
    p.picture = 33;
    p.display2 = 2;
    ASSERT_EQ(ResultOf(ProductsFrame({p})), 0);
    CZRRecordProduct stored = StoredProduct(42);
    const std::pair<int, std::string> texts[] = {
        {0, "42"}, {1, "2000001"}, {2, "Apples"}, {3, "1"}, {5, "1"},  {6, "2"},  {7, "0"},  {8, "0"},
        {11, "7"}, {12, "01.02.03"}, {13, "4"}, {21, "C-1"}, {29, "1"}, {30, "33"}, {31, "2"},
    };
    for (const auto& [column, text] : texts) EXPECT_EQ(stored.Field(column), text) << "s" << column;
    // Price and tare are read as numbers, so the check does not depend on how the columns write
    // them as text.
    double price = 0, tare = 0;
    stored.GetDouble(&price, 4);
    stored.GetDouble(&tare, 22);
    EXPECT_DOUBLE_EQ(price, 1.25);
    EXPECT_DOUBLE_EQ(tare, 0.015);
    // The product's picture number is noted as changed even though no session was begun.
    EXPECT_EQ(core_->m_ChangedPictures, std::vector<int>{33});
}

TEST_F(LoadingRecordsTest, ProductFieldRules) {
    // The path rules concern type 2, a group, whose own code has to be in its path. Code 9 with
    // the path 5, 0, 0, 0 is stored as 5, 9, 0, 0; with 1, 2, 3, 4 the last level gives way and it
    // becomes 1, 2, 3, 9. Type 0 keeps the path 5, 0 as it came.
    const struct {
        const char* name;
        std::function<void(ProductFields&)> change;
        // Lists just the columns that the rule is about, as column number and expected text.
        std::vector<std::pair<int, std::string>> columns;
    } cases[] = {
        {"year 99 is no date", [](ProductFields& p) { p.date[2] = 99; }, {{12, "0"}}},
        {"year 199 is no date either", [](ProductFields& p) { p.date[2] = 199; }, {{12, "0"}}},
        {"date bytes keep two digits at least",
         [](ProductFields& p) { p.date[0] = 0, p.date[1] = 255, p.date[2] = 100; }, {{12, "00.255.100"}}},
        {"empty extension keeps the short label number", [](ProductFields& p) { p.label = 9; }, {{13, "9"}}},
        {"extension of 4 bytes replaces the label number",
         [](ProductFields& p) { p.extension = FrameBytes().I32(4).I32(70000); }, {{13, "70000"}}},
        {"rest of a longer extension is skipped",
         [](ProductFields& p) { p.extension = FrameBytes().I32(7).I32(71).U8(1).U8(2).U8(3); }, {{13, "71"}}},
        {"extension shorter than 4 bytes is skipped",
         [](ProductFields& p) { p.extension = FrameBytes().I32(2).U8(1).U8(2); }, {{13, "4"}}},
        {"group joins its path at the first free level",
         [](ProductFields& p) { p.type = 2, p.code = 9, p.group[0] = 5, p.group[1] = 0; },
         {{5, "5"}, {6, "9"}, {7, "0"}, {8, "0"}}},
        {"group already in its path",
         [](ProductFields& p) { p.type = 2, p.code = 9, p.group[0] = 9, p.group[1] = 0; },
         {{5, "9"}, {6, "0"}, {7, "0"}, {8, "0"}}},
        {"group with a full path takes the last level",
         [](ProductFields& p) { p.type = 2, p.code = 9, p.group[0] = 1, p.group[1] = 2, p.group[2] = 3, p.group[3] = 4; },
         {{5, "1"}, {6, "2"}, {7, "3"}, {8, "9"}}},
        {"goods keep their path",
         [](ProductFields& p) { p.type = 0, p.code = 9, p.group[0] = 5, p.group[1] = 0; }, {{5, "5"}, {6, "0"}}},
        {"empty texts leave their columns empty",
         [](ProductFields& p) { p.barcode = p.name = p.certificate = ""; }, {{1, ""}, {2, ""}, {21, ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProductFields p;
        p.code = 9;
        c.change(p);
        ProductFields next;  // a record after it shows that the first one ended where it should
        next.code = 10;
        // Ten bytes are the answer and one entry for the changed record; the result compared is
        // that of the record after it.
        ASSERT_EQ(ReplyResult(Exchange(ProductsFrame({p, next}), 10)), 0);
        CZRRecordProduct stored = StoredProduct(static_cast<unsigned long>(p.code));
        for (const auto& [column, text] : c.columns) EXPECT_EQ(stored.Field(column), text) << "s" << column;
        EXPECT_EQ(StoredProduct(10).Field(2), "Apples");
        // The cases reuse codes 9 and 10, so without this a row of the last case could pass for
        // one stored now. The second flag is the one for products.
        DbClearTables(false, true, false, false, false, false, false);
    }
}

// A text longer than its column is cut to 255 characters and stored, also over a stored row;
// a record the table refuses (code 0 is no key) is answered so.
TEST_F(LoadingRecordsTest, LongTextsAreCutAndStoredAndRefusedRecordsAnsweredSo) {
    ProductFields p;
    p.code = 21;
    // Product 21 is stored first so that the long texts have to replace an existing row.
    ASSERT_EQ(ResultOf(ProductsFrame({p})), 0);
    ProductFields longer = p, refused, next;
    longer.barcode = std::string(256, '1');
    longer.name = std::string(300, 'N');
    longer.certificate = std::string(400, 'C');
    longer.price = 2.5;
    refused.code = 0;
    next.code = 22;
    std::vector<std::uint8_t> reply = Exchange(ProductsFrame({longer, refused, next}), 16);
    ASSERT_EQ(reply.size(), 16u);
    // The refused record's entry ends in 0xD9, 0x07, which is 0x07D9 = 2009. It does not stop the
    // frame: the record after it is stored and its 0 is the result of the whole answer.
    EXPECT_EQ(std::vector<std::uint8_t>(reply.begin() + 4, reply.end()),
              (std::vector<std::uint8_t>{21, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xD9, 0x07}));
    EXPECT_EQ(ReplyResult(reply), 0);
    CZRRecordProduct stored = StoredProduct(21);
    EXPECT_EQ(stored.Field(1), std::string(255, '1'));
    EXPECT_EQ(stored.Field(2), std::string(255, 'N'));
    EXPECT_EQ(stored.Field(21), std::string(255, 'C'));
    double price = 0;
    stored.GetDouble(&price, 4);
    EXPECT_DOUBLE_EQ(price, 2.5);
    // Sent alone, the refused record is also the last one, so its code moves from an entry into
    // the answer's result.
    EXPECT_EQ(ReplyResult(Exchange(ProductsFrame({refused}))), 2009);
}

// After a clear frame the saves add rows without looking for an old one; otherwise a product
// loaded again replaces its row.
TEST_F(LoadingRecordsTest, ClearedTableTakesProductsAsNewRows) {
    const struct {
        // Bit 0 is the products bit. 0x02 empties another table, so products are still replaced,
        // and two sends leave one row instead of two.
        int clearFlags;
        long rows;
    } cases[] = {{0x00, 1}, {0x01, 2}, {0x02, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clearFlags);
        ASSERT_EQ(ResultOf(FrameBytes().U8(2).U8('@').U8(c.clearFlags).U8(0).U8(0).U8(0)), 0);
        // The frame itself empties products only for 0x01. The rows which that case leaves would
        // otherwise be counted in the case for 0x02.
        DbClearTables(false, true, false, false, false, false, false);
        ProductFields p;
        p.code = 5;
        ASSERT_EQ(ResultOf(ProductsFrame({p})), 0);
        ASSERT_EQ(ResultOf(ProductsFrame({p})), 0);
        EXPECT_EQ(DbCountProducts(), c.rows);
    }
}

TEST_F(LoadingRecordsTest, RecordRunningPastTheFrameIsNotStored) {
    ProductFields first, cut;
    first.code = 1;
    cut.code = 2;
    FrameBytes records = FrameBytes().Raw(first.Bytes()).Raw(cut.Bytes());
    // Takes the last byte of the second record's extension count. The frame's byte count is
    // computed afterwards, so the frame is complete with 84 + 83 = 167 bytes and just the record
    // runs out.
    records.b.pop_back();
    std::vector<std::uint8_t> reply = Exchange(CountedFrame(2, '%', records), 10);
    ASSERT_EQ(reply.size(), 10u);
    EXPECT_EQ(ReplyResult(reply), 52);
    // The record before the broken one stays stored; the frame is not undone as a whole.
    EXPECT_EQ(DbCountProducts(), 1);

    ProductFields longExtension;
    longExtension.code = 3;
    // The extension announces 100 bytes and four follow. Those four would be enough for a label
    // number, yet the record is refused because its end lies outside the frame.
    longExtension.extension = FrameBytes().I32(100).I32(5);
    EXPECT_EQ(ResultOf(ProductsFrame({longExtension})), 52);
    EXPECT_EQ(DbCountProducts(), 1);

}

TEST_F(LoadingRecordsTest, ResourcesMoveTheirFilesAndStoreTheirPlace) {
    Put(Upload() / "a" / "b.bmp", "picture");
    Put(Upload() / "t" / "note.txt", "text");
    Put(Upload() / "other.dat", "other");
    Put(Work() / "outside.bmp", "outside");
    const struct {
        std::int32_t number;
        int kind;
        std::string text;
        std::string stored;
        std::filesystem::path moved;  // below Upload, empty when nothing moves
    } cases[] = {
        {12, 3, "\\temp\\a\\b.bmp", "Upload\\Pictures\\12.bmp", "Pictures/12.bmp"},
        {13, 2, "\\temp\\t/note.txt", "Upload\\Texts\\13.txt", "Texts/13.txt"},
        {14, 4, "\\temp\\other.dat", "Upload\\14.dat", "14.dat"},
        {15, 1, "Box 0.2", "Box 0.2", ""},
        {16, 3, "\\temp\\..\\..\\outside.bmp", "\\temp\\..\\..\\outside.bmp", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ResultOf(ResourceFrame(c.number, c.kind, c.text)), 0);
        CZRRecordResource stored = StoredResource(static_cast<unsigned long>(c.number));
        EXPECT_EQ(stored.Field(1), std::to_string(c.kind));
        EXPECT_EQ(stored.Field(21), c.stored);
        if (!c.moved.empty()) {
            EXPECT_TRUE(std::filesystem::exists(Upload() / c.moved));
        }
    }
    // The file was moved, not copied.
    EXPECT_FALSE(std::filesystem::exists(Upload() / "a" / "b.bmp"));
    // Two steps up from Shared/Upload is the working folder, where this file lies; it has to stay
    // as it was.
    EXPECT_EQ(ScaleCoreWorld::Read(Work() / "outside.bmp"), "outside");
    // Only kind 3 adds its number here, also for 16, whose file was not moved.
    EXPECT_EQ(core_->m_ChangedPictures, (std::vector<int>{12, 16}));
}

TEST_F(LoadingRecordsTest, LongResourceTextIsStoredInPiecesUpToItsLimit) {
    std::string text;
    // 255 is no multiple of 26, so the six pieces start with different letters and a swapped or
    // shifted piece would show.
    for (int i = 0; i < 1600; ++i) text += static_cast<char>('a' + i % 26);
    ASSERT_EQ(ResultOf(ResourceFrame(20, 1, text)), 0);
    CZRRecordResource stored = StoredResource(20);
    // The pieces go from column 21 down to column 16, 255 characters in each. That makes 1530, so
    // the last 70 of the 1600 are dropped.
    for (int piece = 0; piece < 6; ++piece)
        EXPECT_EQ(stored.Field(21 - piece), text.substr(static_cast<std::size_t>(piece) * 255, 255)) << piece;
    std::string tare;
    DbGetTareName(&tare, 20);
    // Reading the name joins the pieces again in the order in which they were cut.
    EXPECT_EQ(tare, text.substr(0, 1530));
}

TEST_F(LoadingRecordsTest, LabelMovesItsTemplateAndCompanionFolder) {
    Put(Upload() / "lab" / "price.lpr", "template");
    // The companion folder has the template's name with the ending .dat and travels with it,
    // though the frame names just the template.
    Put(Upload() / "lab" / "price.dat" / "strings", "new strings");
    // An older companion folder already lies at the target. It has to be replaced as a whole,
    // since merging would keep the stale file.
    Put(Upload() / "Labels" / "5" / "price.dat" / "stale", "old");
    ASSERT_EQ(ResultOf(LabelFrame(5, "Price", "\\temp\\lab\\price.lpr")), 0);
    CZRRecordLabel stored;
    ASSERT_NE(DbFindLabel(&stored, 5), 0);
    EXPECT_EQ(stored.Field(1), "Price");
    EXPECT_EQ(stored.Field(2), "");
    EXPECT_EQ(stored.Field(21), "Upload\\Labels\\5\\price.lpr");
    const std::filesystem::path target = Upload() / "Labels" / "5";
    EXPECT_EQ(ScaleCoreWorld::Read(target / "price.lpr"), "template");
    EXPECT_EQ(ScaleCoreWorld::Read(target / "price.dat" / "strings"), "new strings");
    EXPECT_FALSE(std::filesystem::exists(target / "price.dat" / "stale"));
    EXPECT_FALSE(std::filesystem::exists(Upload() / "lab" / "price.lpr"));

    ASSERT_EQ(ResultOf(LabelFrame(6, "Plain", "C:\\labels\\x.lpr")), 0);
    ASSERT_NE(DbFindLabel(&stored, 6), 0);
    EXPECT_EQ(stored.Field(21), "C:\\labels\\x.lpr");

}

TEST_F(LoadingRecordsTest, SessionEndReloadsTheChangedPictures) {
    platform::CBitmap(4, 4, platform::RGB(0, 0, 255)).SaveBmp((Upload() / "a.bmp").string());
    ASSERT_EQ(ResultOf(Session(0)), 0);
    ASSERT_EQ(ResultOf(ResourceFrame(12, 3, "\\temp\\a.bmp")), 0);
    // The cache is asked with a path from the working folder, while the resource row holds the
    // place below Shared.
    const std::string cached = "Shared\\Upload\\Pictures\\12.bmp";
    GOLAllowFolder("Shared\\");  // the screens may show pictures of the shared folder
    ASSERT_NE(CGOLImageCache::Load(cached.c_str()), nullptr);
    // The second load raises the count to 2, so that the drop to 1 at the session's end can be
    // seen.
    ASSERT_NE(CGOLImageCache::Load(cached.c_str()), nullptr);
    ASSERT_EQ(CGOLImageCache::References(cached.c_str()), 2);
    ASSERT_EQ(ResultOf(Session(2)), 0);
    EXPECT_EQ(CGOLImageCache::References(cached.c_str()), 1);
    EXPECT_TRUE(core_->m_ChangedPictures.empty());
    // The cache and the allowed folders are not part of the fixture, so they would carry over into
    // later tests.
    CGOLImageCache::Clear();
    GOLClearAllowedFolders();
}

}  // namespace
