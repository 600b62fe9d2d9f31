// File and folder operations by system path: no truncation on open, positioned writes,
// replacing moves, listing by pattern and the durable whole-file write.
#include "platform/files.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/paths.h"
#include "platform/text.h"
#include "temp_root_test_base.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Fixture for the tests that touch the disk. Write plants a file with known bytes, the test acts
// on it, and Read fetches the whole content back by path, so results are checked through a fresh
// lookup and not through the handle under test.
class FilesTest : public TempRootTestBase {
protected:
    static std::string Read(std::string_view path) {
        std::string s;
        // EXPECT, not ASSERT: a fatal assertion needs a void function, and this one returns the
        // content. On failure the test goes on with whatever is in s.
        EXPECT_TRUE(ReadWholeFile(path, s)) << path;
        return s;
    }
    static void Write(std::string_view path, std::string_view data) {
        File f;
        // A fatal failure here returns from this helper only; the calling test keeps running.
        ASSERT_TRUE(f.Open(path, OpenMode::CreateAlways)) << path;
        ASSERT_TRUE(f.Write(data));
    }
};

}  // namespace

TEST_F(FilesTest, OpenOrCreateKeepsContentAndWritesAtOffsets) {
    Write("counter.dat", "0123456789");
    File f;
    ASSERT_TRUE(f.Open("COUNTER.DAT", OpenMode::OpenOrCreate));  // found ignoring case
    EXPECT_EQ(f.Size(), 10);
    ASSERT_TRUE(f.WriteAt(4, "ab", 2));
    // The size was 10, so writing one byte at 12 makes it 13 and leaves bytes 10 and 11 as the
    // gap.
    ASSERT_TRUE(f.WriteAt(12, "Z", 1));  // past the end: the gap reads as zeros
    char buf[16] = {};
    // Asking for 16 bytes of a 13-byte file gives a short count, not a failure.
    EXPECT_EQ(f.ReadAt(0, buf, sizeof buf), 13);
    // The explicit length matters: built from the bare literal, the expected string would end at
    // the first zero, after 10 characters.
    EXPECT_EQ(std::string(buf, 13), std::string("0123ab6789\0\0Z", 13));
    EXPECT_EQ(f.Position(), 0u);  // positioned calls do not move the position
    f.Close();
    EXPECT_EQ(FileSize("counter.dat"), 13);
}

TEST_F(FilesTest, OpenFailuresAreReported) {
    File f;
    EXPECT_FALSE(f.Open("missing.txt", OpenMode::Read));
    EXPECT_EQ(f.LastError(), ENOENT);
    EXPECT_FALSE(f.Open("missing.txt", OpenMode::ReadWrite));
    EXPECT_FALSE(FileExists("missing.txt"));  // neither mode creates
    ASSERT_TRUE(CreateFolder("dir"));
    // POSIX open() accepts a folder for reading, so this refusal has to come from a check beyond
    // the system call.
    EXPECT_FALSE(f.Open("dir", OpenMode::Read));
    EXPECT_FALSE(f.IsOpen());
    std::string s = "kept";
    EXPECT_FALSE(ReadWholeFile("missing.txt", s));
    // A failed read must leave the caller's string as it was, not cleared.
    EXPECT_EQ(s, "kept");
}

TEST_F(FilesTest, SequentialReadAndWrite) {
    File f;
    // OpenOrCreate creates the file but not the folders leading to it.
    EXPECT_FALSE(f.Open("c:\\Windows\\log.txt", OpenMode::OpenOrCreate));  // no folder yet
    ASSERT_TRUE(CreateFolder("c:\\Windows"));
    ASSERT_TRUE(f.Open("c:\\Windows\\log.txt", OpenMode::OpenOrCreate));
    ASSERT_TRUE(f.Write("line 1\r\n"));
    ASSERT_TRUE(f.SeekToEnd());
    ASSERT_TRUE(f.Write("line 2\r\n"));
    ASSERT_TRUE(f.Seek(0));
    char buf[64];
    EXPECT_EQ(f.Read(buf, 6), 6);
    EXPECT_EQ(std::string(buf, 6), "line 1");
    f.Close();
    // The drive letter becomes a folder under the root, backslashes become separators, and the
    // names keep the case they were created with.
    EXPECT_TRUE(fs::exists(base_ / "root/c/Windows/log.txt"));
    EXPECT_EQ(Read("C:\\WINDOWS\\LOG.TXT"), "line 1\r\nline 2\r\n");
}

// Reads a character at a time come from a read-ahead; whatever follows them (the position, a
// write, a positioned write, a seek) acts where the reads reached, as without one.
TEST_F(FilesTest, ReadsByCharacterLeaveThePositionWhereTheyReached) {
    Write("lines.txt", "##@@&&\n#new\nrest");
    File f;
    ASSERT_TRUE(f.Open("lines.txt", OpenMode::ReadWrite));
    char c = 0;
    // Seven reads consume offsets 0 to 6, ending on the first newline, so the next byte is the '#'
    // at offset 7.
    for (int i = 0; i < 7; ++i) ASSERT_EQ(f.Read(&c, 1), 1);
    EXPECT_EQ(c, '\n');
    EXPECT_EQ(f.Position(), 7u);
    ASSERT_TRUE(f.WriteAt(7, "@", 1));  // a byte the read-ahead holds
    ASSERT_EQ(f.Read(&c, 1), 1);
    EXPECT_EQ(c, '@') << "the positioned write is seen by the next read";
    // The last read moved the position to 8, so this covers offsets 8 to 10, turning "new" into
    // "NEW", and ends at 11.
    ASSERT_TRUE(f.Write("NEW"));
    EXPECT_EQ(f.Position(), 11u);
    ASSERT_TRUE(f.Seek(2));
    ASSERT_EQ(f.Read(&c, 1), 1);
    EXPECT_EQ(c, '@');
    f.Close();
    EXPECT_EQ(Read("lines.txt"), "##@@&&\n@NEW\nrest");
}

TEST_F(FilesTest, MoveReplacesTheTargetAndWorksForFolders) {
    Write("new.txt", "new");
    Write("old.txt", "old");
    ASSERT_TRUE(MoveReplace("new.txt", "old.txt"));
    EXPECT_FALSE(FileExists("new.txt"));
    EXPECT_EQ(Read("old.txt"), "new");
    ASSERT_TRUE(CreateFolder("Upload\\Tmp\\Deep"));
    Write("Upload\\Tmp\\Deep\\a.bmp", "A");
    // The source is given with a trailing separator, and the nested folder must travel with its
    // content.
    ASSERT_TRUE(MoveReplace("Upload\\Tmp\\", "Upload\\Done"));
    EXPECT_EQ(Read("Upload\\Done\\Deep\\a.bmp"), "A");
    EXPECT_FALSE(MoveReplace("nothing.txt", "x.txt"));
}

TEST_F(FilesTest, MoveAcrossFileSystemsCopiesAndRemovesTheSource) {
    struct stat here {}, shm {};
    // rename() cannot cross file systems, so the copying path is reached only when the two device
    // numbers differ.
    if (stat(base_.c_str(), &here) != 0 || stat("/dev/shm", &shm) != 0 || here.st_dev == shm.st_dev)
        GTEST_SKIP() << "no second file system at hand";
    // The process id keeps simultaneous runs from sharing a target. It lies outside the temporary
    // root, hence the explicit removal at the end.
    const std::string target = "/dev/shm/files_test_move_" + std::to_string(getpid());
    Write("report.txt", "sales");
    Write(target, "old");
    ASSERT_TRUE(MoveReplace("report.txt", target));
    EXPECT_FALSE(FileExists("report.txt"));
    EXPECT_EQ(Read(target), "sales");
    RemoveFile(target);
}

TEST_F(FilesTest, CopyDeleteAndFolders) {
    Write("a.txt", "data");
    ASSERT_TRUE(CopyFileTo("a.txt", "b.txt"));
    EXPECT_EQ(Read("b.txt"), "data");
    EXPECT_FALSE(CopyFileTo("a.txt", "b.txt", /*failIfExists=*/true));
    EXPECT_FALSE(CopyFileTo("missing", "c.txt"));
    EXPECT_TRUE(RemoveFile("b.txt"));
    EXPECT_FALSE(RemoveFile("b.txt"));
    ASSERT_TRUE(CreateFolder("x\\y\\z"));
    EXPECT_TRUE(CreateFolder("x\\y\\z"));  // already there
    EXPECT_TRUE(FolderExists("X\\Y"));
    EXPECT_FALSE(FileExists("x\\y"));
    EXPECT_FALSE(RemoveFile("x\\y\\z"));   // a folder is not a file
    // Folders are removed one level at a time, innermost first: y still holds z here.
    EXPECT_FALSE(RemoveFolder("x\\y"));    // not empty
    EXPECT_TRUE(RemoveFolder("x\\y\\z"));
    EXPECT_FALSE(PathExists("x\\y\\z"));
    EXPECT_EQ(FileSize("x"), -1);
    Write("plain", "p");
    EXPECT_FALSE(CreateFolder("plain"));   // a file is in the way
}

TEST_F(FilesTest, ListsAFolderByPattern) {
    // A folder whose name fits the pattern, to show that listings return folders as well as files.
    ASSERT_TRUE(CreateFolder("Scen\\sub.ssc"));
    // Each file's content is its own name, so its size equals the name's length: 9 for notes.txt.
    for (const char* n : {"b.ssc", "A.SSC", "notes.txt", "noext", "x.ssc.bak"}) Write(std::string("Scen\\") + n, n);
    Write("Scen\\Меню.ssc"_cp1251, "m");
    auto names = [](const std::vector<FolderEntry>& v) {
        std::vector<std::string> out;
        for (const auto& e : v) out.push_back(e.name + (e.isFolder ? "/" : ""));
        return out;
    };
    bool ok = false;
    auto ssc = ListFolder("scen", "*.ssc", &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(names(ssc), (std::vector<std::string>{"A.SSC", "b.ssc", "sub.ssc/", "Меню.ssc"_cp1251.data()}));
    // Five files from the loop, the Cyrillic one and the folder make 7. "noext" counts although it
    // has no dot, and there are no entries for "." or "..".
    EXPECT_EQ(ListFolder("Scen", "*.*").size(), 7u);
    EXPECT_EQ(names(ListFolder("Scen", "?.ssc")), (std::vector<std::string>{"A.SSC", "b.ssc"}));
    EXPECT_EQ(ListFolder("Scen", "notes.txt")[0].size, 9);
    // The flag is still true from the first listing, so the call itself must clear it; this tells
    // a missing folder from an empty result.
    ListFolder("NoSuchFolder", "*.*", &ok);
    EXPECT_FALSE(ok);
}

TEST(MatchesPattern, WindowsWildcards) {
    // "*.*" also accepts names without a dot, while "*." accepts only those: "abc" matches it,
    // "a.b" does not. An empty pattern does not match "a".
    struct Case {
        const char* name;
        const char* pattern;
        bool match;
    } cases[] = {
        {"a.ssc", "*.ssc", true},    {"A.SSC", "*.ssc", true},    {"a.ssc.bak", "*.ssc", false},
        {"abc", "*.*", true},        {"abc", "*", true},          {"abc", "a?c", true},
        {"ac", "a?c", false},        {"Log12.txt", "Log*.txt", true}, {"xLog.txt", "Log*.txt", false},
        {"aXbXc", "*b*c", true},     {"abc", "*.", true},         {"a.b", "*.", false},
        {"", "*", true},             {"a", "", false},
    };
    for (const Case& c : cases) EXPECT_EQ(MatchesPattern(c.name, c.pattern), c.match) << c.name << " ~ " << c.pattern;
    // Case folding must cover the Cyrillic letters of code page 1251, not just ASCII.
    EXPECT_TRUE(MatchesPattern("ФОТО.bmp"_cp1251, "фото.*"_cp1251));
}

TEST_F(FilesTest, DurableWriteReplacesWholeAndLeavesNoTemporary) {
    ASSERT_TRUE(WriteFileDurable("Config.txt", "first\r\n"));
    ASSERT_TRUE(WriteFileDurable("config.txt", "second\r\n"));  // same file, found ignoring case
    EXPECT_EQ(Read("Config.txt"), "second\r\n");
    // A count of one rules out both a leftover temporary and a second file differing only in case.
    EXPECT_EQ(ListFolder("", "*.*").size(), 1u);
    EXPECT_FALSE(WriteFileDurable("no\\such\\folder\\x.txt", "x"));
    // A failed write keeps the old content.
    ASSERT_TRUE(CreateFolder("ro"));
    ASSERT_TRUE(WriteFileDurable("ro\\keep.txt", "old"));
    // Without write permission on the folder, no entry in it can be created or renamed, which
    // makes the replacement fail.
    chmod((base_ / "ro").c_str(), 0500);
    // Root bypasses permission bits, so the write would succeed and the check would mean nothing.
    if (geteuid() != 0) {
        EXPECT_FALSE(WriteFileDurable("ro\\keep.txt", "new"));
        EXPECT_EQ(Read("ro\\keep.txt"), "old");
    }
    // Gives back write permission so the folder's content can be deleted. The checks above are
    // EXPECTs, so a failure there still reaches this line.
    chmod((base_ / "ro").c_str(), 0700);
}
