// A full disk: `orvin` works on a small file system of its own (a tmpfs in the test's own
// mount namespace) that a filler file has left without a free block. Products, resource and
// label frames sent then are answered "not stored" for every record, a clear-tables frame with
// the code of the products table, an import is not marked done and its flag file stays;
// nothing answered as stored before is lost. Once space is free
// again, the flagged import is done at the next start and the refused frames sent again are
// stored.
#include <gtest/gtest.h>

#include <sys/mount.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <platform/database.h>

#include "orvin_process.h"

namespace {

namespace fs = std::filesystem;
using namespace orvin_process;

constexpr int kStartMs = 120000;  // a start under the sanitizers on a busy machine
constexpr int kReplyMs = 60000;
// Few enough rows that the first load stays in the write-ahead log (no checkpoint reuses its
// space), so every later write needs new blocks of the full file system.
constexpr int kFirstLoad = 400;
constexpr int kRefusedLast = 800;
constexpr int kImportFirst = 5001, kImportLast = 5100;
constexpr int kResourceNumber = 7, kLabelNumber = 3;
enum : int { kResourceNotStored = 2008, kProductNotStored = 2009, kLabelNotStored = 2011 };

const char* const kDatabases[] = {"Resources", "Lumera", "Users", "Labels", "Help", "LumeraAdd"};

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

Bytes ResourceFrame() {
    return Bytes().U8(2).U8('&').I32(kResourceNumber).U8(1).Text("\xD2\xE0\xF0\xE0");  // "Тара"
}
// Clears the tables of the flags (bit 0 products, bit 2 labels).
Bytes ClearFrame(int flags) { return Bytes().U8(2).U8('@').U8(flags).U8(0).U8(0).U8(0); }
Bytes LabelFrame() { return Bytes().U8(2).U8('\'').I32(kLabelNumber).Text("Label").Text("Upload\\Labels\\3\\L.lpr"); }

class FullDisk : public ::testing::Test {
protected:
    void SetUp() override {
        static const bool own = EnterOwnNetwork(true);
        if (!own) GTEST_SKIP() << "the system gives no mount namespace of our own";
        char tmpl[] = "/tmp/full-diskXXXXXX";
        top_ = ::mkdtemp(tmpl);
        work_ = top_ / "work";
        root_ = top_ / "root";
        fs::create_directories(work_);
        fs::create_directories(root_);
        ASSERT_EQ(::mount("tmpfs", work_.c_str(), "tmpfs", 0, "size=8m"), 0) << std::strerror(errno);
        mounted_ = true;
        import_ = work_ / "Shared" / "Import";
        fs::create_directories(work_ / "Internal");
        fs::create_directories(import_);
        for (const char* name : kDatabases)
            platform::Database::CreateFieldsTable((work_ / "Internal" / (std::string(name) + ".mdb")).string());
        WriteText((work_ / "Config.txt").string(), "<N  606; 1\r\n<N  817; 1\r\n");
        const char* build = std::getenv("SCALE_BUILD_DIR");
        program_ = std::string(build ? build : ".") + "/bin/orvin";
    }
    void TearDown() override {
        orvin_.Kill();
        if (mounted_) ::umount2(work_.c_str(), MNT_DETACH);
        if (!top_.empty()) fs::remove_all(top_);
    }

    bool Start(BackOffice& office) { return orvin_.Start(program_, work_, root_) && office.Connect(kStartMs); }
    void Stop(BackOffice& office) {
        office.Close();
        EXPECT_EQ(orvin_.Terminate(kStartMs), 0);
    }

    // Writes the filler until the file system has no block left.
    void FillDisk() {
        std::FILE* f = std::fopen((work_ / "filler").c_str(), "ab");
        ASSERT_NE(f, nullptr);
        std::setvbuf(f, nullptr, _IONBF, 0);
        const std::string block(4096, 'x');
        while (std::fwrite(block.data(), 1, block.size(), f) == block.size()) {}
        while (std::fwrite(block.data(), 1, 1, f) == 1) {}
        std::fclose(f);
    }

    // Sends the products frames of codes first..last at a price; the results of every record.
    std::vector<int> LoadProducts(BackOffice& office, int first, int last, int cents) {
        std::vector<int> results;
        for (const ProductsFrame& f : ProductsFrames(first, last, cents)) {
            const std::vector<std::uint8_t> reply = office.Exchange(f.frame, ProductsReplySize(f.records), kReplyMs);
            EXPECT_EQ(reply.size(), ProductsReplySize(f.records));
            if (reply.size() != ProductsReplySize(f.records)) return results;
            for (std::size_t at = 4; at + 6 <= reply.size(); at += 6) results.push_back(reply[at + 4] | (reply[at + 5] << 8));
            results.push_back(BackOffice::Result(reply));
        }
        return results;
    }

    // The import has run when the frame after it is answered (one thread serves both).
    void ImportOnRequest(BackOffice& office) {
        ASSERT_EQ(BackOffice::Result(office.Exchange(ImportFrame("Shared\\Import\\Lumera.txt"), 4, kReplyMs)), 0);
        ASSERT_EQ(office.Exchange(Bytes().U8(2).U8(0xFC).U16(0), 4, kReplyMs).size(), 4u);
    }

    // The rows of a database file whose number lies in first..last and whose s04 (a product's
    // price) is the cents given; cents -1 counts every row.
    long Rows(const char* name, int first = 0, int last = 0x7FFFFFFF, int cents = -1) {
        platform::Database db;
        db.Open((work_ / "Internal" / (std::string(name) + ".mdb")).string());
        platform::Recordset rs(db);
        // The values are bound as texts: each is made a number before it is compared.
        rs.Open("SELECT count(*) AS n FROM FieldsTable WHERE CAST(s00 AS INTEGER) BETWEEN CAST(? AS INTEGER) AND "
                "CAST(? AS INTEGER) AND (CAST(? AS INTEGER) < 0 OR round(CAST(s04 AS REAL) * 100) = CAST(? AS INTEGER))",
                {std::to_string(first), std::to_string(last), std::to_string(cents), std::to_string(cents)});
        return std::atol(rs.GetFieldValue(0).c_str());
    }
    long Products(int first, int last, int cents) { return Rows("Lumera", first, last, cents); }
    bool Marked() { return Read(import_ / "Lumera.txt").substr(8, 1) == "@"; }

    fs::path top_, work_, root_;
    fs::path import_;
    bool mounted_ = false;
    std::string program_;
    Program orvin_;
};

TEST_F(FullDisk, RefusedFramesAndImportsAreAnsweredSoAndTakenAgainOnceThereIsSpace) {
    const std::vector<int> allStored(kFirstLoad, 0);
    const std::vector<int> refused(kRefusedLast, kProductNotStored);
    WriteText((import_ / "Lumera.txt").string(), ImportFile(kImportFirst, kImportLast, 4000, false));
    {
        BackOffice office;
        ASSERT_TRUE(Start(office));
        ASSERT_EQ(LoadProducts(office, 1, kFirstLoad, 100), allStored);
        FillDisk();
        EXPECT_EQ(LoadProducts(office, 1, kRefusedLast, 200), refused);
        EXPECT_EQ(BackOffice::Result(office.Exchange(ResourceFrame(), 4, kReplyMs)), kResourceNotStored);
        EXPECT_EQ(BackOffice::Result(office.Exchange(LabelFrame(), 4, kReplyMs)), kLabelNotStored);
        EXPECT_EQ(BackOffice::Result(office.Exchange(ClearFrame(0x05), 4, kReplyMs)), kProductNotStored);
        ImportOnRequest(office);
        EXPECT_FALSE(Marked()) << "an import on request not stored is marked done";
        Stop(office);
    }
    // The flagged import of the start-up on the full disk: not done, so flag and mark stay.
    WriteText((import_ / "Lumera.flz").string(), "");
    FillDisk();
    {
        BackOffice office;
        ASSERT_TRUE(Start(office));
        Stop(office);
    }
    EXPECT_TRUE(fs::exists(import_ / "Lumera.flz")) << "the flag of an import not stored is gone";
    EXPECT_FALSE(Marked()) << "a flagged import not stored is marked done";

    fs::remove(work_ / "filler");
    EXPECT_EQ(Products(1, kFirstLoad, 100), kFirstLoad) << "products answered as stored are lost";
    EXPECT_EQ(Products(1, kRefusedLast, 200), 0) << "a refused frame is stored in part";

    // With space again: the flagged import is done at the start, the refused frames are taken.
    {
        BackOffice office;
        ASSERT_TRUE(Start(office));
        EXPECT_EQ(LoadProducts(office, 1, kRefusedLast, 200), std::vector<int>(kRefusedLast, 0));
        EXPECT_EQ(BackOffice::Result(office.Exchange(ResourceFrame(), 4, kReplyMs)), 0);
        EXPECT_EQ(BackOffice::Result(office.Exchange(LabelFrame(), 4, kReplyMs)), 0);
        Stop(office);
    }
    EXPECT_EQ(Products(1, kRefusedLast, 200), kRefusedLast);
    EXPECT_EQ(Products(kImportFirst, kImportLast, 4000), kImportLast - kImportFirst + 1);
    EXPECT_TRUE(Marked());
    EXPECT_FALSE(fs::exists(import_ / "Lumera.flz"));
    EXPECT_EQ(Rows("Resources"), 1);
    EXPECT_EQ(Rows("Labels"), 1);
}

}  // namespace
