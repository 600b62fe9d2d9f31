// CZRConfig: defaults, Config.txt read and written byte for byte, the shared folder and
// the comparison of two stores.
#include "storage/config.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "common/textfile.h"
#include "platform/text.h"
#include "working_folder.h"

using platform::literals::operator""_cp1251;
namespace fs = std::filesystem;

namespace {

// These tests fix what the settings store promises: the values a new store holds, the lines Save
// writes and Load accepts, the paths built from settings, and what Differs counts as a change.
// Settings are looked up by integer key and held as text. Most file tests pair the store with the
// working folder: text put there goes through Load, or a saved file is fetched and compared as
// bytes. Path tests change a setting first and then call ResolvePaths, because the stored folder
// name and the directory on disk are brought up to date there.
class ConfigTest : public ::testing::Test {
protected:
    // The return code of GetString is dropped, so an empty result does not tell an absent key from
    // an empty value. Tests that need the difference ask Has.
    static std::string Value(const CZRConfig& c, int key) {
        std::string v;
        c.GetString(key, v);
        return v;
    }
    WorkingFolder folder_;
};

// No ResolvePaths call is made here, so the constructor alone must fill the table, work out the
// paths and make the scenario folder.
TEST_F(ConfigTest, DefaultsAndTheirOrder) {
    CZRConfig c;
    struct Case {
        int key;
        std::string value;
    } cases[] = {{1, "1"},
                 {2, "Korvent Tessmar"},
                 {6, "Shared\\"},
                 {15, "250"},
                 {201, std::string("Спасибо за покупку!"_cp1251)},
                 {203, "0.200000"},
                 {214, "Shared\\Labels\\EtikonEdit.exe"},
                 {303, "20"},
                 {450, std::string("Группа товаров 1"_cp1251)},
                 {469, std::string("Группа товаров 20"_cp1251)},
                 {607, "7"},
                 {951, "SelfScenario\\"},
                 {952, ""},
                 {2360, "0"},
                 {18, std::string("Неизвестна!"_cp1251)}};
    for (const Case& k : cases) EXPECT_EQ(Value(c, k.key), k.value) << k.key;
    EXPECT_FALSE(c.Has(5));
    EXPECT_FALSE(c.Has(8));
    const auto& e = c.Entries();
    // Without this check a list shorter than seven would make the unsigned size() - 7 wrap round,
    // and the loop below would read outside the list.
    ASSERT_GE(e.size(), 7u);
    EXPECT_EQ(e.front().first, 1);
    std::vector<int> tail;
    for (std::size_t i = e.size() - 7; i < e.size(); ++i) tail.push_back(e[i].first);
    // 21 stands before 20, so the store keeps its list order and does not sort by key.
    EXPECT_EQ(tail, (std::vector<int>{18, 19, 21, 20, 22, 23, 24}));
    EXPECT_EQ(c.GetSharedFolder(), "Shared\\");
    EXPECT_TRUE(fs::is_directory("Shared/SelfScenario"));  // the scenario folder is made
    // Key 801 holds "Import\Lumera.txt" and key 6 holds "Shared\"; the getter returns the two
    // joined.
    EXPECT_EQ(c.GetImportFile(), "Shared\\Import\\Lumera.txt");
    EXPECT_EQ(c.GetReportFlagFile(), "Shared\\Export\\ReportExport.flz");
    // Key 954 is empty by default. The result is then empty too, not the bare scenario folder, so
    // a caller can tell that no file is set.
    EXPECT_EQ(c.GetScenarioReloadFile(), "");
}

// The whole defaults table, key by key, in the order the store keeps them (14 follows 13).
TEST_F(ConfigTest, EveryDefaultWithItsValueInListOrder) {
    using Entry = std::pair<int, std::string>;
    // The order matters as much as the values: 309 stands between 304 and 305, and 40 between 31
    // and 33. A new default has to be entered here at the position it takes in the store.
    std::vector<Entry> expected = {
        {1, "1"}, {2, "Korvent Tessmar"}, {3, "0"}, {4, "5"}, {6, "Shared\\"}, {7, "1"}, {10, "1"}, {11, "10"},
        {12, "2"}, {13, "1"}, {14, "1"}, {15, "250"}, {16, "1"}, {17, "1"},
        {201, std::string("Спасибо за покупку!"_cp1251)}, {202, "Korvent"}, {203, "0.200000"}, {209, "1"},
        {211, "8"}, {214, "Shared\\Labels\\EtikonEdit.exe"}, {215, "1"},
        {302, "1"}, {303, "20"}, {304, "21"}, {309, "22"}, {305, "1"}, {306, "1"}, {307, "4"},
        {401, "1"}, {402, "3"}, {403, "1"},
        {601, "1"}, {602, "Export\\ReportExport.txt"}, {603, "30"}, {604, "1"}, {605, "Export\\ReportExport.flz"},
        {606, "1"}, {607, "7"}, {608, "0"},
        {801, "Import\\Lumera.txt"}, {802, "Export\\Export.txt"}, {803, "Import\\Lumera.flz"}, {804, "1"},
        {805, "1"}, {806, "1"}, {807, "1"}, {808, "1"}, {817, "1"}, {819, "1"},
        {28, "10"}, {31, "1"}, {40, "1"}, {33, "1"}, {34, "1"}, {35, "1"}, {216, "0"}, {39, "0"},
        {950, "0"}, {951, "SelfScenario\\"}, {952, ""}, {953, "0"}, {954, ""}, {955, "0"}, {956, "60"}, {957, "1"},
        {700, "0"}, {701, "0"}, {702, "60"}, {703, "5"}, {704, "0"},
    };
    // Screen 1 gives key 450 and screen 20 gives key 469, each with its own number at the end of
    // the text.
    for (int screen = 1; screen <= 20; ++screen)
        expected.emplace_back(449 + screen, std::string("Группа товаров "_cp1251) + std::to_string(screen));
    for (int key = 2001; key <= 2360; ++key) expected.emplace_back(key, "0");
    for (int key : {18, 19, 21, 20, 22, 23, 24}) expected.emplace_back(key, std::string("Неизвестна!"_cp1251));

    CZRConfig c;
    const auto& entries = c.Entries();
    // Stops the test when the sizes differ, since the loop below indexes both lists with the same
    // i.
    ASSERT_EQ(entries.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(entries[i].first, expected[i].first) << "entry " << i;
        EXPECT_EQ(entries[i].second, expected[i].second) << "key " << expected[i].first;
    }
}

// The key is right-aligned in five columns after "<N". The value of key 6 loses its outer blanks,
// key 12 holds only blanks and gets no line, and keys 0 and -3 are not stored at all.
TEST_F(ConfigTest, SaveWritesSortedRightAlignedLinesWithoutEmptyValues) {
    CZRConfig c;
    // Without Clear the defaults would be written too, and the exact comparison below would fail.
    c.Clear();
    c.SetString(607, "7");
    c.SetString(6, " Shared\\ ");
    c.SetString(12, "   ");
    c.SetString(2001, "15");
    c.SetString(0, "ignored");
    c.SetString(-3, "never");
    ASSERT_EQ(c.Save("Config.txt"), 1);
    EXPECT_EQ(WorkingFolder::Get("Config.txt"), "<N    6; Shared\\\r\n<N  607; 7\r\n<N 2001; 15\r\n");
}

TEST_F(ConfigTest, DefaultsSaveInKeyOrderAndLoadBackUnchanged) {
    CZRConfig defaults;
    ASSERT_EQ(defaults.Save("Config.txt"), 1);
    const std::string unknown = std::string("Неизвестна!"_cp1251);
    std::string head = "<N    1; 1\r\n<N    2; Korvent Tessmar\r\n<N    3; 0\r\n<N    4; 5\r\n<N    6; Shared\\\r\n"
                       "<N    7; 1\r\n<N   10; 1\r\n<N   11; 10\r\n<N   12; 2\r\n<N   13; 1\r\n<N   14; 1\r\n"
                       "<N   15; 250\r\n<N   16; 1\r\n<N   17; 1\r\n";
    // Here 20 comes before 21, unlike in the store's own list, because Save sorts by key.
    for (int key = 18; key <= 24; ++key) head += "<N   " + std::to_string(key) + "; " + unknown + "\r\n";
    head += "<N   28; 10\r\n<N   31; 1\r\n<N   33; 1\r\n<N   34; 1\r\n<N   35; 1\r\n<N   39; 0\r\n<N   40; 1\r\n"
            "<N  201; " + std::string("Спасибо за покупку!"_cp1251) + "\r\n<N  202; Korvent\r\n<N  203; 0.200000\r\n";
    const std::string file = WorkingFolder::Get("Config.txt");
    EXPECT_EQ(file.substr(0, head.size()), head);
    EXPECT_NE(file.find("<N  951; SelfScenario\\\r\n<N  953; 0\r\n<N  955; 0\r\n"), std::string::npos);  // 952, 954 empty
    // Each of these lines is 12 bytes long with its line end, so the last 24 bytes are exactly the
    // last two settings.
    EXPECT_EQ(file.substr(file.size() - 24), "<N 2359; 0\r\n<N 2360; 0\r\n");
    CZRConfig back;
    ASSERT_EQ(back.Load("Config.txt"), 1);
    // Asked both ways, so a value held by only one store shows up whichever side is walked. The
    // second store began with the same defaults, so this proves that Load alters nothing; the test
    // that clears its store first proves that values really come from the file.
    EXPECT_EQ(back.Differs(defaults), 0);
    EXPECT_EQ(defaults.Differs(back), 0);
}

TEST_F(ConfigTest, SaveReplacesTheFileWholeOrFailsWithoutTouchingIt) {
    WorkingFolder::Put("Config.txt", "<N    1; 9\r\n");
    CZRConfig c;
    c.Clear();
    c.SetString(1, "2");
    // Save does not create a missing folder: it returns 0 and leaves the disk as it was.
    EXPECT_EQ(c.Save("Missing\\Config.txt"), 0);
    EXPECT_FALSE(fs::exists("Missing"));
    ASSERT_EQ(c.Save("Config.txt"), 1);
    EXPECT_EQ(WorkingFolder::Get("Config.txt"), "<N    1; 2\r\n");
    // Nothing is left beside it: the new content was written under another name and then
    // moved over the old file.
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(".")) left.push_back(entry.path().filename().string());
    // A directory iterator gives names in no fixed order, so they are sorted before the
    // comparison.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"Config.txt", "Shared", "root"}));
}

// Each line tries one rule. "0250" loses its leading zero, and so does "0.200000", which becomes
// ".200000". The line without "<N" and the one with key 0 are skipped, and "3; extra" ends at the
// second semicolon. Key 18 is in the file but keeps the store's own text.
TEST_F(ConfigTest, LoadTrimsStripsAndSkipsWhatIsNoSetting) {
    WorkingFolder::Put("Config.txt",
                       "<N   12; 3\r\n"
                       "<N   15; 0250\r\n"
                       "<N  203; 0.200000\r\n"
                       "<N  303; 02\r\n"
                       "<N    2;  007 Shop \r\n"
                       "<N   18; 9.9\r\n"
                       "comment; 5\r\n"
                       "<N    0; 5\r\n"
                       "<N  607; 3; extra\r\n"
                       "<N    1; 4");
    CZRConfig c;
    // Skipped lines are no failure: Load still returns 1.
    ASSERT_EQ(c.Load("Config.txt"), 1);
    struct Case {
        int key;
        std::string value;
    } cases[] = {{12, "3"},           {15, "250"},  {203, ".200000"},
                 {303, "02"},          // a barcode prefix keeps its zero
                 {2, "007 Shop"},      // a text is not a number
                 {18, std::string("Неизвестна!"_cp1251)},
                 {607, "3"},           {1, "1"}};  // the last line has no line feed
    for (const Case& k : cases) EXPECT_EQ(Value(c, k.key), k.value) << k.key;
    double d = 0;
    // The stripped text ".200000" must still be read as 0.2, so losing the zero does not change
    // the number.
    c.GetDouble(203, &d);
    EXPECT_DOUBLE_EQ(d, 0.2);
    EXPECT_EQ(c.GetIntValue(15), 250);
}

// 254 characters is the longest value SetString keeps, so these lines are about as long as Save
// can make them. Load must take them whole and go on with the lines behind them.
TEST_F(ConfigTest, WhatSaveWritesLoadReadsBack) {
    CZRConfig c;
    c.SetString(2, std::string(254, 'x'));
    c.SetString(202, std::string(253, 'y'));
    c.SetString(801, "Import\\My;File.txt");
    c.SetString(701, "5");
    ASSERT_EQ(c.Save("Config.txt"), 1);
    CZRConfig back;
    // Cleared first, so that each value found below can only have come from the file.
    back.Clear();
    ASSERT_EQ(back.Load("Config.txt"), 1);
    EXPECT_EQ(Value(back, 2), std::string(254, 'x'));
    EXPECT_EQ(Value(back, 202), std::string(253, 'y'));
    EXPECT_EQ(Value(back, 701), "5");  // keys after the long values are not lost
    EXPECT_EQ(Value(back, 801), "Import\\My");  // a ";" ends the value, as the format says
    EXPECT_FALSE(back.Has(18));                 // version texts are not read back
    EXPECT_EQ(back.Save("Copy.txt"), 1);
    CZRConfig again;
    again.Clear();
    again.Load("Copy.txt");
    // The first pass cut key 801 at its semicolon. What is left contains none, so a second save
    // and load changes nothing more.
    EXPECT_EQ(again.Differs(back), 0);
}

TEST_F(ConfigTest, DamagedFilesLoseOnlyTheDamagedLine) {
    std::string file = "<N   12; 3\r\n<N    2; " + std::string(300, 'z') + "\r\n<N   15; 100\r\n";
    // The zero byte is added as a single character because a string literal would end at it.
    file += std::string("<N    4; ") + '\0' + "x\r\n";
    WorkingFolder::Put("Config.txt", file);
    CZRConfig c;
    ASSERT_EQ(c.Load("Config.txt"), 1);
    EXPECT_EQ(Value(c, 12), "3");
    // 300 characters are too many for a line's value. Load drops that line entirely, where
    // SetString would cut the text to 254, and then reads key 15 behind it.
    EXPECT_EQ(Value(c, 2), "Korvent Tessmar");  // the over-long value leaves the default
    EXPECT_EQ(Value(c, 15), "100");
    // A file that cannot be opened returns 0 and leaves the values loaded earlier in place.
    EXPECT_EQ(c.Load("Missing.txt"), 0);
    EXPECT_EQ(c.Load(""), 0);
    EXPECT_EQ(Value(c, 12), "3");
}

TEST_F(ConfigTest, SetStringCutsAndReportsReplacement) {
    CZRConfig c;
    // SetString returns 1 when it replaced an existing value. It returns 0 for a new key, which is
    // stored, and also for key 0, which is refused, so 0 alone does not mean failure.
    EXPECT_EQ(c.SetString(12, std::string(300, 'a')), 1);
    EXPECT_EQ(Value(c, 12).size(), 254u);
    EXPECT_EQ(c.SetString(9999, "new"), 0);
    EXPECT_EQ(c.SetString(0, "x"), 0);
    EXPECT_FALSE(c.Has(0));
    c.SetDouble(203, 1.5);
    EXPECT_EQ(Value(c, 203), "1.500000");
    // Starts at 7 so the test can see that a failed GetInt overwrites the variable with 0; the
    // buffer below starts as "x" for the same reason.
    int v = 7;
    EXPECT_EQ(c.GetInt(5, &v), 0);
    EXPECT_EQ(v, 0);
    char buf[256] = "x";
    EXPECT_EQ(c.GetString(5, buf), 0);
    EXPECT_STREQ(buf, "");
}

// A colon in key 6 separates the main folder from its fallback. With neither on disk the main one
// is returned, with only "Backup" there the fallback, and with both the main one again. Nothing is
// called between the steps, so the choice is made anew at each request. A missing final backslash
// is added.
TEST_F(ConfigTest, SharedFolderFallsBackWhenThePrimaryIsMissing) {
    CZRConfig c;
    c.SetString(6, "Main\\:Backup");
    EXPECT_EQ(c.GetSharedFolder(), "Main\\");
    fs::create_directory("Backup");
    EXPECT_EQ(c.GetSharedFolder(), "Backup\\");
    fs::create_directory("Main");
    EXPECT_EQ(c.GetSharedFolder(), "Main\\");
    c.SetString(6, "Only");
    EXPECT_EQ(c.GetSharedFolder(), "Only\\");
}

TEST_F(ConfigTest, ScenarioFolderAndSharedPaths) {
    CZRConfig c;
    c.SetString(951, "Scen");
    c.SetString(952, "Main.ssc");
    c.SetString(954, "Reload.flz");
    c.ResolvePaths();
    EXPECT_EQ(Value(c, 951), "Scen\\");
    EXPECT_EQ(c.GetScenarioFolder(), "Shared\\Scen\\");
    EXPECT_EQ(c.GetScenarioFile(), "Shared\\Scen\\Main.ssc");
    EXPECT_EQ(c.GetScenarioReloadFile(), "Shared\\Scen\\Reload.flz");
    EXPECT_TRUE(fs::is_directory("Shared/Scen"));
    // An empty scenario folder name means the shared folder itself.
    c.SetString(951, "");
    c.ResolvePaths();
    EXPECT_EQ(c.GetScenarioFolder(), "Shared\\");
    std::string name = "Pictures\\a.bmp";
    // The path is completed either way; the result only tells whether the file exists. A name too
    // long to complete is left as it was and returns 0.
    EXPECT_EQ(c.MakeSharedPath(name), 0);
    EXPECT_EQ(name, "Shared\\Pictures\\a.bmp");
    fs::create_directories("Shared/Pictures");
    WorkingFolder::Put("Shared/Pictures/a.bmp", "BM");
    name = "Pictures\\a.bmp";
    EXPECT_EQ(c.MakeSharedPath(name), 1);
    std::string tooLong(300, 'n');
    EXPECT_EQ(c.MakeSharedPath(tooLong), 0);
    EXPECT_EQ(tooLong, std::string(300, 'n'));
}

// A scenario folder that an imported line points outside the shared folder is not created
// and no scenario is read from it.
TEST_F(ConfigTest, ScenarioFolderStaysBelowTheSharedFolder) {
    // The process number keeps folders left by another run from being taken for ones made here.
    const std::string name = "escaped" + std::to_string(::getpid());
    // The values climb out directly, climb out after a valid first part, name a drive, and start
    // at the root with either slash. Seen from "Shared", the first would end two levels above the
    // working folder, one of the places searched below.
    for (const std::string& value : {"..\\..\\..\\" + name + "\\", "Scen\\..\\..\\" + name, "c:\\" + name + "\\",
                                     "\\" + name + "\\", "/" + name + "/"}) {
        CZRConfig c;
        c.SetString(951, value);
        c.SetString(952, "Main.ssc");
        c.ResolvePaths();
        EXPECT_EQ(c.GetScenarioFolder(), "") << value;
        EXPECT_EQ(c.GetScenarioFile(), "") << value;
        for (const char* up : {"..", "../..", "../../..", "Shared/Scen/.."})
            EXPECT_FALSE(fs::exists(fs::path(up) / name)) << value;
    }
    CZRConfig nested;
    nested.SetString(951, "Self/Scen\\");
    nested.ResolvePaths();
    EXPECT_EQ(nested.GetScenarioFolder(), "Shared\\Self\\Scen\\");
    EXPECT_TRUE(fs::is_directory("Shared/Self/Scen"));
}

// Two texts that begin with the same number still differ, while "0250" equals "250" and a decimal
// comma equals a point. An absent key counts as equal to "0" or to an empty value, but not to "x".
TEST_F(ConfigTest, DiffersSeesChangedNumbersAndTexts) {
    struct Case {
        const char* mine;
        const char* theirs;  // nullptr: the key is absent there
        int differs;
    } cases[] = {{"20 Shop", "20 Store", 1}, {"0250", "250", 0}, {"1.5", "1,50", 0}, {"2", "3", 1},
                 {"0", nullptr, 0},          {"", nullptr, 0},   {"x", nullptr, 1},  {"abc", "abc", 0}};
    for (const Case& k : cases) {
        CZRConfig a, b;
        a.Clear();
        b.Clear();
        a.SetString(5, k.mine);
        if (k.theirs) b.SetString(5, k.theirs);
        EXPECT_EQ(a.Differs(b), k.differs) << k.mine << " / " << (k.theirs ? k.theirs : "(none)");
    }
    // Key 303 is a barcode prefix, so "02" and "2" are different values here although they are
    // equal as numbers.
    CZRConfig a, b;
    a.SetString(303, "02");
    b.SetString(303, "2");
    EXPECT_EQ(a.Differs(b), 1);
}

TEST_F(ConfigTest, CopyFromTakesEntriesAndFileNames) {
    CZRConfig a, b;
    a.SetString(801, "Other.txt");
    a.ResolvePaths();
    // Only the source store has resolved its paths. The import file checked below is right only if
    // CopyFrom brings the resolved names along with the entries.
    b.CopyFrom(a);
    EXPECT_EQ(b.Differs(a), 0);
    EXPECT_EQ(b.GetImportFile(), "Shared\\Other.txt");
}

// Unlike Save, Dump keeps the order of insertion, so 12 comes before 6, and aligns the key in four
// columns. "002" is written as 2, and the settings holding "0" or nothing are left out.
TEST_F(ConfigTest, DumpWritesListOrderWithoutZerosAndEmpties) {
    CZRConfig c;
    c.Clear();
    c.SetString(12, "002");
    c.SetString(5, "0");
    c.SetString(3, "");
    c.SetString(6, "Shared\\");
    CZRTextFile f;
    ASSERT_EQ(f.Open(1, "Export.txt", 1, 0), 1);
    EXPECT_EQ(c.Dump(&f), 1);
    f.Close();
    EXPECT_EQ(WorkingFolder::Get("Export.txt"), "<N  12; 2\r\n<N   6; Shared\\\r\n");
}

}  // namespace
