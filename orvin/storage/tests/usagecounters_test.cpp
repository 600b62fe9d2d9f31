// CZRUsageCounters: the record's bytes and CRC at a first start, after a clean exit, after a
// crash, and with the service program's counters written meanwhile.
#include "storage/usagecounters.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "working_folder.h"

namespace {

using Bytes = std::array<std::uint8_t, CZRUsageCounters::kRecordSize>;

// Checks the counter record through the file it leaves on disk. The record is 56 bytes of 32-bit
// words, low byte first, with a CRC of the first 52 bytes at offsets 52 and 53. Constructing
// CZRUsageCounters reads an existing file, counts the start and writes the record back; destroying
// it clears the running mark. Tests therefore put their files in place before they create the
// object. folder_ is a member, so the temporary root exists before any test body runs.
class UsageCountersTest : public ::testing::Test {
protected:
    std::filesystem::path CounterFile() const { return folder_.Dir() / "root/c/Windows/scpc.dat"; }
    // The size check is an EXPECT because an ASSERT cannot be used in a function that returns a
    // value. The copy is limited to the shorter length, so a short file leaves zeros at the end.
    Bytes Disk() const {
        std::string s = WorkingFolder::Get(CounterFile());
        Bytes b{};
        EXPECT_EQ(s.size(), b.size());
        std::memcpy(b.data(), s.data(), std::min(s.size(), b.size()));
        return b;
    }
    static std::uint32_t Word(const Bytes& b, std::size_t o) {
        // The top byte is widened to unsigned before the shift; as an int, a value of 128 or more
        // would run into the sign bit.
        return b[o] | (b[o + 1] << 8) | (b[o + 2] << 16) | (static_cast<std::uint32_t>(b[o + 3]) << 24);
    }
    static void SetWord(Bytes& b, std::size_t o, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b[o + i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
    // Takes a copy, so the caller's bytes keep their old CRC. The folder is created here because a
    // test may call this before any counters object exists.
    void PutRecord(Bytes b) {
        std::uint16_t crc = CZRUsageCounters::Crc16(b.data(), 52);
        b[52] = crc & 0xFF;
        b[53] = crc >> 8;
        std::filesystem::create_directories(CounterFile().parent_path());
        WorkingFolder::Put(CounterFile(), std::string(reinterpret_cast<const char*>(b.data()), b.size()));
    }
    WorkingFolder folder_;
};

TEST(UsageCountersCrc, KnownValues) {
    const char* digits = "123456789";
    EXPECT_EQ(CZRUsageCounters::Crc16(reinterpret_cast<const std::uint8_t*>(digits), 9), 0x2189);
    Bytes zeros{};
    // The CRC of zeros is 0, so an all-zero record is valid as it stands.
    EXPECT_EQ(CZRUsageCounters::Crc16(zeros.data(), 52), 0);
    EXPECT_TRUE(CZRUsageCounters::IsValidRecord(zeros.data(), zeros.size()));
}

TEST_F(UsageCountersTest, FirstStartAndCleanExit) {
    {
        // The inner block ends the object's life, which stands for a clean exit; the file is then
        // read a second time.
        CZRUsageCounters counters;
        Bytes b = Disk();
        Bytes expected{};
        SetWord(expected, 8, 1);   // one start
        SetWord(expected, 24, 1);  // running
        std::uint16_t crc = CZRUsageCounters::Crc16(expected.data(), 52);
        expected[52] = crc & 0xFF;
        expected[53] = crc >> 8;
        // Comparing all bytes also proves that every other counter is zero.
        EXPECT_EQ(b, expected);
        EXPECT_EQ(CZRUsageCounters::Current(), &counters);
    }
    Bytes expected{};
    SetWord(expected, 8, 1);  // one start, no longer running
    std::uint16_t crc = CZRUsageCounters::Crc16(expected.data(), 52);
    expected[52] = crc & 0xFF;
    expected[53] = crc >> 8;
    EXPECT_EQ(Disk(), expected);
    EXPECT_EQ(CZRUsageCounters::Current(), nullptr);
}

TEST_F(UsageCountersTest, ARunWithoutShutDownCountsAnUncleanEnd) {
    Bytes crashed{};
    SetWord(crashed, 8, 4);
    // The running mark left at 1 is what tells the next start that the last run did not shut down:
    // starts go from 4 to 5 and unclean ends from 0 to 1.
    SetWord(crashed, 24, 1);
    PutRecord(crashed);
    CZRUsageCounters counters;
    Bytes b = Disk();
    EXPECT_EQ(Word(b, 8), 5u);
    EXPECT_EQ(Word(b, 20), 1u);
    EXPECT_EQ(Word(b, 24), 1u);
}

TEST_F(UsageCountersTest, EveryTenthEventWritesTheRecord) {
    CZRUsageCounters counters;
    // Nine events stay in memory. The tenth writes all of them, whatever its kind: nine labels and
    // one login.
    for (int i = 0; i < 9; ++i) counters.Count(CZRUsageCounters::kCountLabel);
    EXPECT_EQ(Word(Disk(), 12), 0u);
    counters.Count(CZRUsageCounters::kCountLogin);
    Bytes b = Disk();
    EXPECT_EQ(Word(b, 12), 9u);
    EXPECT_EQ(Word(b, 16), 1u);
    EXPECT_EQ(counters.Pending(), 0);
    counters.Count(CZRUsageCounters::kCountImport);
    counters.Count(99);  // not a kind: nothing
    EXPECT_EQ(counters.Pending(), 1);
    EXPECT_EQ(counters.Word(8), 2u);
}

TEST_F(UsageCountersTest, IdentityAndTheServiceProgramsCountersAreKept) {
    std::filesystem::create_directories(CounterFile().parent_path());
    std::string identity(16, '\0');
    // Low byte first: 0x39 + 0x30 * 256 = 57 + 12288 = 12345.
    identity[0] = 0x39;  // serial 12345
    identity[1] = 0x30;
    identity[4] = 7;
    WorkingFolder::Put(folder_.Dir() / "root/c/Windows/scsn.dat", identity);
    CZRUsageCounters counters;
    EXPECT_EQ(counters.GetSerialNumber(), 12345u);
    // The service program writes its counters while Orvin runs.
    Bytes theirs = Disk();
    SetWord(theirs, 32, 3);
    SetWord(theirs, 48, 9);
    theirs[54] = 0xAA;
    PutRecord(theirs);
    // Ten events force a write. It must take words 32 and 48 from the file and Orvin's own words
    // from memory; byte 54 is not carried over and becomes 0.
    for (int i = 0; i < 10; ++i) counters.Count(CZRUsageCounters::kCountLabel);
    Bytes b = Disk();
    EXPECT_EQ(Word(b, 0), 12345u);
    EXPECT_EQ(Word(b, 4), 7u);
    EXPECT_EQ(Word(b, 12), 10u);
    EXPECT_EQ(Word(b, 32), 3u);
    EXPECT_EQ(Word(b, 48), 9u);
    EXPECT_EQ(b[54], 0);
    EXPECT_TRUE(CZRUsageCounters::IsValidRecord(b.data(), b.size()));
}

// The CRC is never checked when reading: a whole record keeps its counts whatever its CRC
// (and is written back with a correct one); only a short file starts from zero.
TEST_F(UsageCountersTest, ADamagedCrcKeepsTheCountsAShortFileStartsFromZero) {
    struct Case {
        const char* what;
        std::size_t length;
        std::uint32_t starts;
    };
    const Case cases[] = {
        {"damaged CRC", 56, 1001},
        {"one byte short", 55, 1},
        {"20 bytes", 20, 1},
        {"longer than a record", 60, 1001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes old{};
        SetWord(old, 8, 1000);
        SetWord(old, 16, 77);
        SetWord(old, 40, 5);  // a service-program counter
        std::string s(reinterpret_cast<const char*>(old.data()), old.size());
        s[52] = '\x12';  // not the CRC of these bytes
        s[53] = '\x34';
        // Cuts the record or pads it to the length of the case. Of the 60 bytes the first 56 are
        // used, and the file is written back at record size, which Disk checks.
        s.resize(c.length, '\x05');
        std::filesystem::create_directories(CounterFile().parent_path());
        WorkingFolder::Put(CounterFile(), s);
        {
            CZRUsageCounters counters;
            Bytes b = Disk();
            EXPECT_EQ(Word(b, 8), c.starts);
            EXPECT_EQ(Word(b, 16), c.starts == 1 ? 0u : 77u);
            EXPECT_EQ(Word(b, 40), c.starts == 1 ? 0u : 5u);
            EXPECT_TRUE(CZRUsageCounters::IsValidRecord(b.data(), b.size()));
        }
    }
}

// The service program's counters written meanwhile with a CRC that does not match are kept
// at Orvin's next write.
TEST_F(UsageCountersTest, TheServiceProgramsWordsAreKeptWhateverTheirCrc) {
    CZRUsageCounters counters;
    Bytes theirs = Disk();
    SetWord(theirs, 36, 12);
    // Flipping every bit of one CRC byte guarantees a mismatch. The file is written with Put
    // because PutRecord would correct the CRC.
    theirs[52] ^= 0xFF;
    WorkingFolder::Put(CounterFile(), std::string(reinterpret_cast<const char*>(theirs.data()), theirs.size()));
    for (int i = 0; i < 10; ++i) counters.Count(CZRUsageCounters::kCountLabel);
    Bytes b = Disk();
    EXPECT_EQ(Word(b, 36), 12u);
    EXPECT_EQ(Word(b, 12), 10u);
    EXPECT_TRUE(CZRUsageCounters::IsValidRecord(b.data(), b.size()));
}

}  // namespace
