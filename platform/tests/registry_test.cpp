// The registry file: typed values in two roots, Windows key rules, re-reading on every
// query, atomic and locked writes, and damaged files.
#include "platform/registry.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/text.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// A name with a number after it ("v7").
std::string Numbered(const char* prefix, int number) {
    std::string name = prefix;
    name += std::to_string(number);
    return name;
}

// Gives each test its own registry file, because the folder's name is made of the process id and
// the test's name. The Reg functions take no path, so SCALE_ROOT is what ties them to this folder.
// ReadFile and WriteFile go past them to look at the raw file or to damage it.
class PlatformRegistry : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("registry_test_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids come round again, and a folder left by an earlier run would bring its old
        // values along.
        fs::remove_all(root_);
        fs::create_directories(root_);
        ::setenv("SCALE_ROOT", root_.c_str(), 1);
    }
    // SCALE_ROOT stays set; the next SetUp points it to a new folder, also after a test that has
    // turned it elsewhere.
    void TearDown() override { fs::remove_all(root_); }

    // Binary mode here and in WriteFile keeps the bytes exact, so contents can be compared as
    // strings. A missing file reads as empty text.
    static std::string ReadFile(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void WriteFile(const fs::path& p, const std::string& data) {
        // trunc empties the file first, so a shorter text leaves no tail of the old one.
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out << data;
    }

    fs::path root_;
};

TEST_F(PlatformRegistry, FileLivesBelowTheRoot) {
    // The path can be asked for before anything is stored. The file itself is expected after the
    // first write.
    EXPECT_EQ(fs::path(RegistryFilePath()).parent_path(), root_);
    ASSERT_TRUE(RegSetDword(HKEY_CURRENT_USER, "\\Software\\Korvent\\Etikon", "Rotate", 1));
    EXPECT_TRUE(fs::exists(RegistryFilePath()));
}

TEST_F(PlatformRegistry, ValuesRoundTrip) {
    // Contains a tab, a line feed, a carriage return, a backslash and cp1251 letters. The file
    // parts its fields by tabs and its entries by line ends, so without escaping this value would
    // break its own entry apart.
    const std::string awkward = std::string("tab\there\nnew line\\back\rslash ") + std::string("Весы"_cp1251);
    const struct {
        const char* key;
        const char* name;
        std::string text;
    } texts[] = {
        {"\\CLSID\\{03CA02ED-6A7E-4FD9-90B6-D8480B61E13A}\\InprocServer32", "", "/opt/scale/lib/libEtikon.so"},
        {"Etikon.CreateLabel\\CLSID", "", "{03CA02ED-6A7E-4FD9-90B6-D8480B61E13A}"},
        {"\\Software\\Korvent\\Etikon", "Shop", awkward},
        {"\\Software\\Korvent\\Etikon", "Empty", ""},
    };
    // All entries are written before the first is read, so a write that drops an earlier one is
    // noticed. The empty name stands for the key's default value, and an empty text must come back
    // as such and not as missing.
    for (const auto& t : texts) ASSERT_TRUE(RegSetString(HKEY_CLASSES_ROOT, t.key, t.name, t.text)) << t.key;
    for (const auto& t : texts) EXPECT_EQ(RegGetString(HKEY_CLASSES_ROOT, t.key, t.name), t.text) << t.key;

    // The limits of an unsigned 32-bit number and the largest signed one. The same entry is
    // overwritten each time, so a stale value would show.
    const std::uint32_t numbers[] = {0, 1, 0x7FFFFFFF, 0xFFFFFFFF};
    for (std::uint32_t n : numbers) {
        ASSERT_TRUE(RegSetDword(HKEY_CURRENT_USER, "Software\\Korvent\\Etikon", "Rotate", n));
        EXPECT_EQ(RegGetDword(HKEY_CURRENT_USER, "Software\\Korvent\\Etikon", "Rotate"), n);
    }
}

TEST_F(PlatformRegistry, KeysFollowWindowsRules) {
    // The backslashes at both ends must not become part of the key, or the queries below would
    // miss it.
    ASSERT_TRUE(RegSetString(HKEY_CURRENT_USER, "\\Software\\Korvent\\Etikon\\", "Name", "a"));
    // Case of keys and names, leading and doubled backslashes do not matter.
    EXPECT_EQ(RegGetString(HKEY_CURRENT_USER, "software\\KORVENT\\etikon", "NAME"), "a");
    EXPECT_EQ(RegGetString(HKEY_CURRENT_USER, "\\\\Software\\\\Korvent\\Etikon", "name"), "a");
    // Parents exist; the other root and the other type do not see the value.
    EXPECT_TRUE(RegKeyExists(HKEY_CURRENT_USER, "\\Software\\Korvent"));
    EXPECT_FALSE(RegKeyExists(HKEY_CLASSES_ROOT, "\\Software\\Korvent"));
    EXPECT_EQ(RegGetString(HKEY_CLASSES_ROOT, "\\Software\\Korvent\\Etikon", "Name"), std::nullopt);
    // The value exists but is a string: asking for a number gives nullopt and no attempt to
    // convert it.
    EXPECT_EQ(RegGetDword(HKEY_CURRENT_USER, "\\Software\\Korvent\\Etikon", "Name"), std::nullopt);
    EXPECT_EQ(RegGetString(HKEY_CURRENT_USER, "\\Software\\Korvent\\Etikon", "Other"), std::nullopt);
    // A value set again keeps one entry of the new type.
    ASSERT_TRUE(RegSetDword(HKEY_CURRENT_USER, "\\Software\\Korvent\\Etikon", "name", 5));
    // Stored as "name" and asked for as "Name": the new type must have replaced the old entry, not
    // joined it as a second one.
    EXPECT_EQ(RegGetString(HKEY_CURRENT_USER, "\\Software\\Korvent\\Etikon", "Name"), std::nullopt);
    EXPECT_EQ(RegGetDword(HKEY_CURRENT_USER, "\\Software\\Korvent\\Etikon", "Name"), 5u);
}

TEST_F(PlatformRegistry, SubKeysAndDeletion) {
    // Each key holds its own path as default value, so a later read also shows which entry
    // answered. CLSID and CLSID\{A} get no value and exist just as parents.
    const char* keys[] = {"CLSID\\{A}\\InprocServer32", "CLSID\\{A}\\ProgID", "CLSID\\{A}X", "CLSID\\{B}"};
    for (const char* k : keys) ASSERT_TRUE(RegSetString(HKEY_CLASSES_ROOT, k, "", k));
    // Direct children alone, each named once: {A} has two keys below it but appears a single time.
    // The empty key lists the top level of the root.
    EXPECT_EQ(RegSubKeys(HKEY_CLASSES_ROOT, "\\CLSID"), (std::vector<std::string>{"{A}", "{A}X", "{B}"}));
    EXPECT_EQ(RegSubKeys(HKEY_CLASSES_ROOT, ""), (std::vector<std::string>{"CLSID"}));

    // Given in lower case, as deleting follows the same rule for letters as asking. The keys below
    // go with the branch.
    ASSERT_TRUE(RegDeleteTree(HKEY_CLASSES_ROOT, "\\clsid\\{a}"));
    EXPECT_FALSE(RegKeyExists(HKEY_CLASSES_ROOT, "CLSID\\{A}"));
    EXPECT_FALSE(RegKeyExists(HKEY_CLASSES_ROOT, "CLSID\\{A}\\ProgID"));
    // A sibling whose name starts alike stays.
    EXPECT_EQ(RegGetString(HKEY_CLASSES_ROOT, "CLSID\\{A}X", ""), "CLSID\\{A}X");
    EXPECT_EQ(RegGetString(HKEY_CLASSES_ROOT, "CLSID\\{B}", ""), "CLSID\\{B}");

    // Takes away the one value {B} has. The key itself must stay and still be found, now without
    // content.
    ASSERT_TRUE(RegDeleteValue(HKEY_CLASSES_ROOT, "CLSID\\{B}", ""));
    EXPECT_EQ(RegGetString(HKEY_CLASSES_ROOT, "CLSID\\{B}", ""), std::nullopt);
    EXPECT_TRUE(RegKeyExists(HKEY_CLASSES_ROOT, "CLSID\\{B}"));
    // Removing what is not there succeeds.
    EXPECT_TRUE(RegDeleteValue(HKEY_CLASSES_ROOT, "Nothing", "x"));
    EXPECT_TRUE(RegDeleteTree(HKEY_CLASSES_ROOT, "Nothing\\Here"));
}

TEST_F(PlatformRegistry, EveryQueryReadsTheFileAgain) {
    ASSERT_TRUE(RegSetDword(HKEY_CURRENT_USER, "Software\\Korvent\\Etikon", "Rotate", 0));
    const fs::path saved = root_ / "saved";
    // Keeps the state with Rotate at 0, to be put back later without the Reg functions knowing. An
    // answer from memory would then still be 1.
    fs::copy_file(RegistryFilePath(), saved);
    ASSERT_TRUE(RegSetDword(HKEY_CURRENT_USER, "Software\\Korvent\\Etikon", "Rotate", 1));
    EXPECT_EQ(RegGetDword(HKEY_CURRENT_USER, "Software\\Korvent\\Etikon", "Rotate"), 1u);
    // Another process puts an older state back: the next query sees it.
    fs::copy_file(saved, RegistryFilePath(), fs::copy_options::overwrite_existing);
    EXPECT_EQ(RegGetDword(HKEY_CURRENT_USER, "Software\\Korvent\\Etikon", "Rotate"), 0u);
}

TEST_F(PlatformRegistry, MissingFileIsEmptyAndSound) {
    EXPECT_EQ(RegGetString(HKEY_CLASSES_ROOT, "CLSID", ""), std::nullopt);
    EXPECT_FALSE(RegKeyExists(HKEY_CLASSES_ROOT, "CLSID"));
    // Having no file yet is a normal state, so the queries above must not leave an error text.
    EXPECT_EQ(RegistryLastError(), "");
}

TEST_F(PlatformRegistry, DamagedFileReadsEmptyAndIsKeptOnTheNextWrite) {
    ASSERT_TRUE(RegSetString(HKEY_CURRENT_USER, "Software\\A", "v", "one"));
    ASSERT_TRUE(RegSetString(HKEY_CURRENT_USER, "Software\\B", "v", "two"));
    // A valid file with two entries as the functions write it; some of the samples below are made
    // by cutting or extending it.
    const std::string sound = ReadFile(RegistryFilePath());
    // A valid file closes with an end line that states the number of entries, and nothing may
    // follow it. One bad spot voids the whole file: with the wrong count, or with data after the
    // end, both entries are still intact, and yet the query for Software\A must find nothing.
    const std::string damages[] = {
        "garbage\x01\x02",
        sound.substr(0, sound.size() / 2),                          // cut short: no end line
        sound.substr(0, sound.rfind("end")) + "end\t7\n",           // wrong count
        sound + "V\tHKCU\tSoftware\\A\tx\tD\t12\n",                 // data after the end
        "scale-registry 1\nV\tHKCU\tK\tn\tQ\tx\nend\t1\n",          // unknown type
        "scale-registry 1\nV\tHKCU\tK\tn\tD\t99999999999\nend\t1\n",  // number too large
        "scale-registry 1\nV\tHKXX\tK\tn\tS\tx\nend\t1\n",          // unknown root
        "scale-registry 1\nV\tHKCU\tK\tn\tS\tbad\\qescape\nend\t1\n",
    };
    for (const std::string& damaged : damages) {
        WriteFile(RegistryFilePath(), damaged);
        EXPECT_EQ(RegGetString(HKEY_CURRENT_USER, "Software\\A", "v"), std::nullopt) << damaged;
        EXPECT_NE(RegistryLastError().find("damaged"), std::string::npos) << damaged;
    }
    // The first change sets the damaged file aside instead of overwriting it.
    ASSERT_TRUE(RegSetString(HKEY_CURRENT_USER, "Software\\C", "v", "three"));
    // The loop leaves its last sample in the file, so that is the one to be found set aside, byte
    // for byte.
    EXPECT_EQ(ReadFile(RegistryFilePath() + ".damaged"), damages[std::size(damages) - 1]);
    EXPECT_EQ(RegGetString(HKEY_CURRENT_USER, "Software\\C", "v"), "three");
    // The error text left by the loop must be gone after a successful write and read.
    EXPECT_EQ(RegistryLastError(), "");
}

TEST_F(PlatformRegistry, UnwritableFolderFailsAndChangesNothing) {
    // A plain file stands where a folder is needed, so creating blocked/root fails for any user.
    // Taking away write permission would not stop the superuser.
    const fs::path blocked = root_ / "blocked";
    WriteFile(blocked, "a file where the root folder should be");
    ::setenv("SCALE_ROOT", (blocked / "root").c_str(), 1);
    EXPECT_FALSE(RegSetString(HKEY_CURRENT_USER, "Software\\A", "v", "x"));
    EXPECT_NE(RegistryLastError(), "");
    // The refused value must not live on in memory either.
    EXPECT_EQ(RegGetString(HKEY_CURRENT_USER, "Software\\A", "v"), std::nullopt);
}

TEST_F(PlatformRegistry, ConcurrentWritersLoseNothing) {
    // Each change reads, modifies and replaces the file: without the writers' lock two
    // writers would each drop the other's values.
    constexpr int kPerThread = 25;
    // Each thread has a key of its own, Software\T0 to Software\T2, with v0 to v24 below it. No
    // two write the same entry, so all 75 must be there at the end, and one lost to another
    // thread's replaced file shows up as missing.
    auto writer = [](int thread) {
        for (int i = 0; i < kPerThread; ++i)
            RegSetDword(HKEY_CURRENT_USER, Numbered("Software\\T", thread), Numbered("v", i),
                        static_cast<std::uint32_t>(i));
    };
    std::thread a(writer, 0), b(writer, 1), c(writer, 2);
    // Reading has to wait for all three threads, or an entry that is merely late would look lost.
    a.join();
    b.join();
    c.join();
    for (int t = 0; t < 3; ++t)
        for (int i = 0; i < kPerThread; ++i)
            EXPECT_EQ(RegGetDword(HKEY_CURRENT_USER, Numbered("Software\\T", t), Numbered("v", i)),
                      static_cast<std::uint32_t>(i));
}

}  // namespace
