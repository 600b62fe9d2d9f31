// Pictures of the built screens for a person to look at: each main screen and the customer
// window on a second monitor, grabbed as PNG files into the folder "screens" beside this test
// program. The picture folder is filled with plain pictures of the sizes the screens ask for
// (a flat colour per window, bevelled faces for buttons), so the layout shows on the grab; the
// grab is checked where each band of the screen must show its own window.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include <platform/text.h>

#include "screens_fixture.h"

using namespace platform::literals;

namespace {

namespace fs = std::filesystem;

struct PictureNeed {
    int w, h;
    int kind;
    int face;  // a button picture: 0 up, 1 down, 2 and 3 disabled
};

std::string BaseName(const char* path) {
    std::string p = path;
    std::string::size_type at = p.find_last_of("\\/");
    return at == std::string::npos ? p : p.substr(at + 1);
}

// A colour of its own for every window picture, from its name.
platform::COLORREF WindowColour(const std::string& name) {
    unsigned hash = 7;
    for (char c : name) hash = hash * 31 + static_cast<unsigned char>(c);
    return platform::RGB(40 + hash % 90, 60 + (hash / 90) % 90, 90 + (hash / 8100) % 120);
}

platform::CBitmap Face(const PictureNeed& need, const std::string& name) {
    if (need.kind == GOL_WINDOW) return platform::CBitmap(need.w, need.h, WindowColour(name));
    static const platform::COLORREF kFaces[4] = {platform::RGB(225, 225, 215), platform::RGB(150, 170, 200),
                                                 platform::RGB(120, 120, 120), platform::RGB(100, 100, 100)};
    const platform::COLORREF fill = need.kind == GOL_BUTTON ? kFaces[need.face & 3] : platform::RGB(250, 200, 60);
    platform::CBitmap bitmap(need.w, need.h, fill);
    for (int x = 0; x < need.w; ++x) bitmap.SetPixel(x, need.h - 1, platform::RGB(60, 60, 60));
    for (int y = 0; y < need.h; ++y) bitmap.SetPixel(need.w - 1, y, platform::RGB(60, 60, 60));
    return bitmap;
}

// The picture names the built screens use, each with the size of its first object.
std::map<std::string, PictureNeed> PicturesOf(ScreensWorld& world) {
    std::map<std::string, PictureNeed> needs;
    for (int i = 0; i < kObjectCount; ++i) {
        CGOLObject* object = world.Object(i);
        if (!object) continue;
        ScreensArea a = world.AreaOf(i);
        if (a.w <= 0 || a.h <= 0) continue;
        int kind = object->GetKind();
        if (auto* button = dynamic_cast<CGOLButton*>(object)) {
            for (int face = 0; face < 4; ++face)
                needs.try_emplace(BaseName(button->PicturePathAt(face)), PictureNeed{a.w, a.h, kind, face});
        } else if (kind == GOL_WINDOW || kind == GOL_PICTURE) {
            needs.try_emplace(BaseName(object->Descriptor().picture), PictureNeed{a.w, a.h, kind, 0});
        }
    }
    needs.erase("");
    return needs;
}

void WritePictures(const fs::path& folder, const std::map<std::string, PictureNeed>& needs) {
    fs::create_directories(folder);
    for (const auto& [name, need] : needs) ASSERT_TRUE(Face(need, name).SaveBmp((folder / name).string())) << name;
}

// Sample values, so that the grab shows the fonts in their places.
void FillSamples(ScreensWorld& world) {
    const std::string product(std::string("Сыр российский"_cp1251));
    const std::pair<int, std::string> samples[] = {
        {txtWeight, "1.234"},       {txtPrice, "199.90"},      {txtCost, "246.68"},
        {txtTare, "0.015"},         {txtCode, "1042"},         {txtBarcode, "2210420012345"},
        {txtProductName, product},  {txtOperatorName, "System_Admin"},
        {txtDate, "07.03.26"},      {txtTime, "08:05:09"},     {txtBuyerWeight, "1.234"},
        {txtBuyerPrice, "199.90"},  {txtBuyerCost, "246.68"},  {txtBuyerProductName, product},
    };
    for (const auto& [index, text] : samples) world.gol->SetText(world.Id(index), text.c_str());
}

// The windows that a mode shows or hides; the status bar and commodity window always stay.
constexpr int kModeWindows[] = {wndDbView,  wndControl, wndHotKeys,         wndSearch,   wndSystem,
                                wndPassword, wndBasket, wndInfoSelf,        wndCard,     wndCardDescription,
                                wndCardEdit, wndCardTare, wndCardType,      wndHelp,     wndSelfServiceBar,
                                wndSelfService};

void ShowOnly(ScreensWorld& world, std::initializer_list<int> shown) {
    for (int w : kModeWindows) world.gol->SetShow(world.Id(w), FALSE);
    for (int w : shown) world.gol->SetShow(world.Id(w), TRUE);
    world.gol->RedrawAll();
    platform::testing::WaitIdle(3000);
}

fs::path GrabFolder() {
    fs::path folder = fs::canonical("/proc/self/exe").parent_path() / "screens";
    fs::create_directories(folder);
    return folder;
}

// A world whose picture folder holds the pictures its screens ask for, with the screens built.
class PicturedScreens {
public:
    explicit PicturedScreens(bool secondMonitor) {
        std::map<std::string, PictureNeed> needs;
        {
            ScreensWorld probe(secondMonitor);
            EXPECT_TRUE(probe.Build());
            needs = PicturesOf(probe);
        }
        world = std::make_unique<ScreensWorld>(secondMonitor);
        WritePictures(world->Dir() / "Internal" / "Resources1", needs);
        EXPECT_TRUE(world->Build());
        FillSamples(*world);
    }
    std::unique_ptr<ScreensWorld> world;
};

}  // namespace

TEST(ScreensGrab, MainScreensAreGrabbedAndEachBandShowsItsWindow) {
    PicturedScreens screens(false);
    ScreensWorld& world = *screens.world;
    struct View {
        const char* file;
        std::initializer_list<int> shown;
        int sampleX, sampleY;  // a point of the first window's own picture (screen coordinates)
    };
    const View views[] = {
        {"screens_hotkeys.png", {wndHotKeys, wndControl}, 40, 300},
        {"screens_dbview.png", {wndDbView, wndControl}, 4, 680},
        {"screens_search.png", {wndSearch, wndControl}, 620, 680},
        {"screens_basket.png", {wndBasket, wndControl}, 940, 680},
        {"screens_system.png", {wndSystem, wndControl}, 540, 260},
        {"screens_card.png", {wndCard, wndCardEdit}, 4, 680},
        {"screens_password.png", {wndPassword}, 4, 60},
        {"screens_help.png", {wndHelp, wndControl}, 4, 4},
        {"screens_selfservice.png", {wndSelfService}, 4, 400},
    };
    const fs::path folder = GrabFolder();
    for (const View& v : views) {
        SCOPED_TRACE(v.file);
        ShowOnly(world, v.shown);
        platform::CBitmap screen = platform::testing::GrabScreen(0);
        ASSERT_EQ(screen.Width(), 1024);
        ASSERT_EQ(screen.Height(), 768);
        EXPECT_TRUE(screen.SavePng((folder / v.file).string()));
        const std::string picture = BaseName(world.Object(*v.shown.begin())->Descriptor().picture);
        EXPECT_EQ(screen.GetPixel(v.sampleX, v.sampleY), WindowColour(picture));
        if (*v.shown.begin() != wndPassword && *v.shown.begin() != wndHelp && *v.shown.begin() != wndSelfService) {
            // The status bar and the commodity window stay above the mode area.
            EXPECT_EQ(screen.GetPixel(1020, 8), WindowColour("WindowAbout.bmp"));
            EXPECT_EQ(screen.GetPixel(4, 250), WindowColour("WindowCommodity.bmp"));
        }
    }
}

TEST(ScreensGrab, CustomerWindowFillsTheSecondMonitor) {
    PicturedScreens screens(true);
    platform::testing::WaitIdle(3000);
    platform::CBitmap buyer = platform::testing::GrabScreen(1);
    ASSERT_EQ(buyer.Width(), 800);
    ASSERT_EQ(buyer.Height(), 600);
    EXPECT_TRUE(buyer.SavePng((GrabFolder() / "screens_buyer.png").string()));
    EXPECT_EQ(buyer.GetPixel(796, 596), WindowColour("WindowBuyer.bmp"));
    EXPECT_EQ(buyer.GetPixel(4, 110), WindowColour("WindowBuyer.bmp"));
}
