// Every picture the program can ask for is in the picture folder of the embedded default
// working folder: the names written in the screens, the toolkit, the self-service runtime and
// the settings, and the names inside the demonstration's scenario and label files, each
// present and readable as a picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>

#include <platform/picture.h>

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The picture names in `text` matching `pattern` (its first group), each with the file it came from.
void Collect(const fs::path& file, const std::regex& pattern, std::map<std::string, std::string>& names) {
    const std::string text = ReadAll(file);
    for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it)
        names.emplace((*it)[1].str(), file.filename().string());
}

void CollectTree(const fs::path& folder, const std::set<std::string>& extensions, const std::regex& pattern,
                 std::map<std::string, std::string>& names) {
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(folder, ec))
        if (e.is_regular_file() && extensions.count(e.path().extension().string()) != 0) Collect(e.path(), pattern, names);
}

// The picture folder of the build's default working folder; empty when the test is not told
// the build folder.
fs::path DemoPictureFolder() {
    const char* build = std::getenv("SCALE_BUILD_DIR");
    return build ? fs::path(build) / "demo" / "Internal" / "Resources1" : fs::path();
}

}  // namespace

TEST(DemoPictures, EveryPictureTheProgramNamesIsDrawn) {
    const char* source = std::getenv("SCALE_SOURCE_DIR");
    const char* build = std::getenv("SCALE_BUILD_DIR");
    ASSERT_NE(source, nullptr);
    ASSERT_NE(build, nullptr);
    const fs::path demo = fs::path(build) / "demo";
    const fs::path pictures = demo / "Internal" / "Resources1";

    // A quoted file name in the program's sources, or a picture file name in the
    // demonstration files; names with a folder are files of the shared folder (the goods'
    // pictures, the slides), not of the picture folder.
    const std::regex quoted("\"([A-Za-z0-9_]+\\.bmp)\"", std::regex::icase);
    const std::regex bare("(?:^|[^\\\\A-Za-z0-9_])([A-Za-z0-9_]+\\.bmp)", std::regex::icase);
    std::map<std::string, std::string> names;
    for (const char* folder : {"orvin/core/src", "orvin/gol/src", "orvin/selfservice/src", "orvin/settings/src"})
        CollectTree(fs::path(source) / folder, {".cpp", ".h"}, quoted, names);
    CollectTree(demo, {".ssc", ".lpr", ".txt"}, bare, names);
    ASSERT_TRUE(names.count("WindowCommodity.bmp") && names.count("GOLKB6060U.bmp") && names.count("c_lgray.bmp"))
        << "the sources were not found below " << source;

    for (const auto& [name, from] : names) {
        platform::CPicture picture;
        EXPECT_TRUE(picture.Load((pictures / name).string()))
            << name << " (named in " << from << ") is missing or unreadable in " << pictures;
    }
}

// A window stretches its background to its own size: a background of another size moves its
// panels off the texts and lamps laid over them. Each window's picture is drawn at its size.
TEST(DemoPictures, WindowBackgroundsHaveTheirWindowsSize) {
    const char* build = std::getenv("SCALE_BUILD_DIR");
    ASSERT_NE(build, nullptr);
    const fs::path pictures = fs::path(build) / "demo" / "Internal" / "Resources1";
    const struct {
        const char* name;
        int width, height;
    } windows[] = {
        {"WindowCommodity.bmp", 1024, 240},       {"WindowCommoditySelfLM.bmp", 1024, 168},
        {"WindowAbout.bmp", 1024, 16},            {"WindowControl.bmp", 1024, 80},
        {"WindowHotKeys.bmp", 1024, 432},         {"WindowDBView.bmp", 1024, 432},
        {"WindowManual.bmp", 1024, 432},          {"WindowChart.bmp", 1024, 432},
        {"WindowSystem.bmp", 1024, 432},          {"WindowPassword.bmp", 1024, 768},
        {"WindowInfoSelf.bmp", 648, 432},         {"WindowInfo.bmp", 648, 432},
        {"WindowInfoView.bmp", 376, 432},         {"WindowInfoEdit.bmp", 376, 432},
        {"WindowHelp.bmp", 1024, 768},
    };
    for (const auto& w : windows) {
        platform::CPicture picture;
        ASSERT_TRUE(picture.Load((pictures / w.name).string())) << w.name;
        EXPECT_EQ(picture.Width(), w.width) << w.name;
        EXPECT_EQ(picture.Height(), w.height) << w.name;
    }
}

// The clear key stands beside a keypad key (the enter or search key) on the password screen,
// the search, the card's entry panel and the scenario's code entry: its corners are the
// ground those keys are drawn on, so it shows no corners of another colour on any of them.
TEST(DemoPictures, ClearKeyHasTheGroundOfTheKeypadKeysBesideIt) {
    const fs::path pictures = DemoPictureFolder();
    ASSERT_FALSE(pictures.empty());
    platform::CPicture key;
    ASSERT_TRUE(key.Load((pictures / "GOLKB12060U.bmp").string()));
    const platform::COLORREF ground = key.Bitmap().GetPixel(0, 0);
    for (const char* name : {"BCLU.bmp", "BCLD.bmp"}) {
        platform::CPicture clear;
        ASSERT_TRUE(clear.Load((pictures / name).string())) << name;
        const int r = clear.Width() - 1, b = clear.Height() - 1;
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{r, 0}, std::pair{0, b}, std::pair{r, b}})
            EXPECT_EQ(clear.Bitmap().GetPixel(x, y), ground) << name << " at " << x << "," << y;
    }
}

// The zero, tare and auto-print lamps stand on the tare panel of the commodity window and the
// customer's zero and tare marks on the customer window's: the ground of each lamp is the
// panel under it, so no square of another colour shows around a lamp on either window.
TEST(DemoPictures, LampsHaveTheGroundOfThePanelUnderThem) {
    const fs::path pictures = DemoPictureFolder();
    ASSERT_FALSE(pictures.empty());
    platform::CPicture lamp;
    ASSERT_TRUE(lamp.Load((pictures / "OOn.bmp").string()));
    const platform::COLORREF ground = lamp.Bitmap().GetPixel(0, 0);
    const struct {
        const char* window;
        int x, y;  // a lamp's top left corner in its window
    } places[] = {
        {"WindowCommodity.bmp", 896, 72}, {"WindowCommodity.bmp", 936, 72}, {"WindowCommodity.bmp", 976, 72},
        {"WindowBuyer.bmp", 896, 88},     {"WindowBuyer.bmp", 960, 88},
    };
    for (const auto& p : places) {
        platform::CPicture window;
        ASSERT_TRUE(window.Load((pictures / p.window).string())) << p.window;
        for (const auto& [dx, dy] : {std::pair{0, 0}, std::pair{39, 0}, std::pair{0, 39}, std::pair{39, 39}})
            EXPECT_EQ(window.Bitmap().GetPixel(p.x + dx, p.y + dy), ground) << p.window << " at " << p.x + dx << ","
                                                                             << p.y + dy;
    }
}
