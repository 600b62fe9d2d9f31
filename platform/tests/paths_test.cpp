// Mapping of the system's Windows paths, case-insensitive lookup and the confinement of
// names from outside.
#include "platform/paths.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>

#include "platform/text.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// A temporary root (SCALE_ROOT) and working folder, removed afterwards.
class PathsTest : public ::testing::Test {
protected:
    // Sets up the two places the expectations are built from: root_ holds the Windows drives and
    // work_ is where relative names start. The old working folder is noted before it is changed.
    void SetUp() override {
        // mkdtemp writes the chosen name into its argument, so this must be a writable array and
        // not a pointer to a literal.
        char tmpl[] = "/tmp/paths_test.XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        base_ = tmpl;
        root_ = base_ / "root";
        work_ = base_ / "work";
        fs::create_directories(root_);
        fs::create_directories(work_);
        oldCwd_ = fs::current_path();
        fs::current_path(work_);
        setenv("SCALE_ROOT", root_.c_str(), 1);
    }
    void TearDown() override {
        // Leaves work_ before it is deleted. Otherwise the process would stand in a folder that is
        // gone, and fs::current_path in the next SetUp would fail.
        fs::current_path(oldCwd_);
        unsetenv("SCALE_ROOT");
        fs::remove_all(base_);
    }
    // Makes a one-byte file along with the folders above it.
    static void Touch(const fs::path& p) {
        fs::create_directories(p.parent_path());
        std::ofstream(p) << "x";
    }
    fs::path base_, root_, work_, oldCwd_;
};

}  // namespace

// A drive letter becomes a lower-case folder below the root, so C: and c: meet in root_/c. A
// leading backslash without a drive means drive c, a relative name starts from the working folder,
// and a path with a leading slash is native and stays as it is. Nothing has been created below the
// root, so the tail keeps its written spelling.
TEST_F(PathsTest, MapsDriveRelativeAndNativePaths) {
    struct Case {
        std::string system;
        fs::path expected;
    } cases[] = {
        {"c:\\Windows\\scpc.dat", root_ / "c/Windows/scpc.dat"},
        {"C:\\Tessmar\\", root_ / "c/Tessmar/"},
        {"D:/data/x.txt", root_ / "d/data/x.txt"},
        {"\\Windows\\scsn.dat", root_ / "c/Windows/scsn.dat"},
        {"Internal\\Resources1\\", work_ / "Internal/Resources1/"},
        {"Config.txt", work_ / "Config.txt"},
        {"/tmp/native/file", "/tmp/native/file"},
        {"", work_},
    };
    for (const Case& c : cases) EXPECT_EQ(MapPath(c.system), c.expected) << c.system;
}

TEST_F(PathsTest, RootComesFromTheEnvironmentOrTheHomeFolder) {
    EXPECT_EQ(ScaleRoot(), root_);
    unsetenv("SCALE_ROOT");
    const char* home = getenv("HOME");
    // Without HOME there is no expected path to build, so the check is left out.
    if (home) {
        EXPECT_EQ(ScaleRoot(), fs::path(home) / ".local/share/scale/root");
    }
}

TEST_F(PathsTest, FindsExistingNamesIgnoringCase) {
    // The spelling on disk differs from the one asked for below, and the result must carry the one
    // on disk, for folders and file alike.
    Touch(work_ / "Internal/Resources1/Logo.BMP");
    Touch(root_ / "c/WINDOWS/SCPC.DAT");
    Touch(work_ / Cp1251ToUtf8("Товары"_cp1251) / "a.txt");
    EXPECT_EQ(MapPath("internal\\RESOURCES1\\logo.bmp"), work_ / "Internal/Resources1/Logo.BMP");
    EXPECT_EQ(MapPath("c:\\Windows\\scpc.dat"), root_ / "c/WINDOWS/SCPC.DAT");
    // Cyrillic names: cp1251 in, UTF-8 on disk, found ignoring case.
    EXPECT_EQ(MapPath("ТОВАРЫ\\A.TXT"_cp1251), work_ / Cp1251ToUtf8("Товары"_cp1251) / "a.txt");
    // A missing tail keeps the found head and the written tail.
    EXPECT_EQ(MapPath("INTERNAL\\New\\File.txt"), work_ / "Internal/New/File.txt");
}

TEST_F(PathsTest, PrefersTheExactNameWhenBothExist) {
    // Needs a file system that tells case apart, or both names would be one file. Asking for each
    // in turn shows that the exact spelling wins whichever entry the folder lists first.
    Touch(work_ / "data.txt");
    Touch(work_ / "DATA.txt");
    EXPECT_EQ(MapPath("DATA.txt"), work_ / "DATA.txt");
    EXPECT_EQ(MapPath("data.txt"), work_ / "data.txt");
}

TEST(ConfineName, AcceptsPlainRelativeNames) {
    struct Case {
        std::string_view folder, name, expected;
    } cases[] = {
        {"Upload", "a.txt", "Upload\\a.txt"},
        {"Upload\\", "sub/b.bmp", "Upload\\sub\\b.bmp"},
        {"c:\\Share", "x\\y\\z.dat", "c:\\Share\\x\\y\\z.dat"},
        {"Upload", "..name", "Upload\\..name"},
        {"Upload", "a..b", "Upload\\a..b"},
    };
    for (const Case& c : cases) {
        ConfinedName r = ConfineName(c.folder, c.name);
        ASSERT_TRUE(r) << c.name << ": " << NameErrorText(r.error);
        EXPECT_EQ(r.path, c.expected);
    }
    // Cyrillic letters in cp1251 are bytes above 127, negative where char is signed. They must
    // pass unchanged and not be taken for control characters.
    ConfinedName cyr = ConfineName("Upload", "Цены.txt"_cp1251);
    ASSERT_TRUE(cyr);
    EXPECT_EQ(cyr.path, "Upload\\Цены.txt"_cp1251);
}

// A part made of dots is Parent even as three dots or with a blank behind it, since Windows drops
// trailing dots and blanks. a/../b is refused although it would end up inside the folder. A
// leading separator is Absolute, also when doubled; further in, a doubled one is an EmptyPart, as
// is one at the end.
TEST(ConfineName, RefusesEveryEscape) {
    using namespace std::string_view_literals;
    // The name with a zero inside needs the sv literal: a plain one would end at the zero and
    // arrive as a harmless one-letter name.
    struct Case {
        std::string_view name;
        NameError error;
    } cases[] = {
        {"", NameError::Empty},
        {"..", NameError::Parent},
        {".", NameError::Parent},
        {"../x", NameError::Parent},
        {"..\\x", NameError::Parent},
        {"a\\..\\..\\x", NameError::Parent},
        {"a/../b", NameError::Parent},
        {"a/./b", NameError::Parent},
        {"...", NameError::Parent},
        {".. ", NameError::Parent},
        {"/etc/passwd", NameError::Absolute},
        {"\\Windows\\x", NameError::Absolute},
        {"\\\\server\\share\\x", NameError::Absolute},
        {"c:\\x", NameError::Drive},
        {"c:x", NameError::Drive},
        {"C:", NameError::Drive},
        {"a:b", NameError::Drive},
        {"a\\\\b", NameError::EmptyPart},
        {"a//b", NameError::EmptyPart},
        {"a/", NameError::EmptyPart},
        {"a\\", NameError::EmptyPart},
        {"a\0b"sv, NameError::BadChar},
        {"a\nb", NameError::BadChar},
    };
    for (const Case& c : cases) {
        ConfinedName r = ConfineName("Upload", c.name);
        EXPECT_FALSE(r) << "accepted: " << std::string(c.name);
        EXPECT_EQ(r.error, c.error) << std::string(c.name);
        // A refusal leaves no path behind, so nothing half-built can be opened by mistake.
        EXPECT_TRUE(r.path.empty());
    }
}

// The join has one separator, whichever side brings it. In the third case the folder's own slash
// stays and the name's backslash is dropped. An empty folder adds none, so b stays relative.
TEST(JoinSystemPath, PutsOneBackslashBetween) {
    EXPECT_EQ(JoinSystemPath("a", "b"), "a\\b");
    EXPECT_EQ(JoinSystemPath("a\\", "b"), "a\\b");
    EXPECT_EQ(JoinSystemPath("a/", "\\b"), "a/b");
    EXPECT_EQ(JoinSystemPath("", "b"), "b");
}
