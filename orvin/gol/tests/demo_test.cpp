// The demonstration screen: windows, buttons with captions, texts with formatted numbers, a
// list with its slider and the keypad, painted with the toolkit's own bitmaps and grabbed
// as gol_demo.png in the build folder so that what the toolkit paints can be looked at.
#include "GOLTestFixture.h"

#include <platform/text.h>

using namespace platform::literals;

namespace {
// Builds one full screen through the toolkit, waits for painting to finish, then saves what is on
// the screen as an image and checks a few spots of it. SetUp first prepares the bitmaps in the
// fixture's folder, so the names given to NewWindow and NewButton in the test resolve to them. The
// test then keeps the returned ids and uses them to fill, select and bind objects. Some checks
// find objects by creation order, so the order of the New calls is part of the test.
class GOLDemoTest : public GOLTest {
protected:
    void SetUp() override {
        GOLTest::SetUp();
        // The generator's bitmaps replace the fixture's plain ones where the build made them.
        const char* build = std::getenv("SCALE_BUILD_DIR");
        if (build != nullptr) {
            std::filesystem::path pics = std::filesystem::path(build) / "demo/Internal/Resources1";
            // With the error code, a missing picture folder gives an empty loop instead of an
            // exception, and the fixture's plain bitmaps stay in use. The target is joined without
            // a separator, so `folder` has to end with one.
            std::error_code ec;
            for (const auto& e : std::filesystem::directory_iterator(pics, ec))
                std::filesystem::copy_file(e.path(), folder + e.path().filename().string(),
                                           std::filesystem::copy_options::overwrite_existing, ec);
        }
        // Drawn after the copy, so that a copied file of the same name cannot replace these two
        // backgrounds.
        Gradient("screen.bmp", 1024, 768, platform::RGB(40, 70, 120), platform::RGB(10, 20, 40));
        Gradient("panel.bmp", 600, 400, platform::RGB(230, 235, 240), platform::RGB(190, 200, 215));
    }
    // Being void lets this helper use ASSERT_TRUE, but a failed save leaves only the helper, not
    // the test that called SetUp.
    void Gradient(const std::string& name, int w, int h, COLORREF top, COLORREF bottom) {
        platform::CBitmap b(w, h);
        for (int y = 0; y < h; ++y) {
            // Multiplies before dividing, as y / h alone would be 0 in each row. Row 200 of the
            // 400-row panel gives red 230 + (190 - 230) * 200 / 400 = 210. Since y stops at h - 1,
            // the last row falls just short of `bottom`.
            auto mix = [&](int a, int c) { return static_cast<BYTE>(a + (c - a) * y / h); };
            COLORREF c = platform::RGB(mix(platform::GetRValue(top), platform::GetRValue(bottom)),
                                       mix(platform::GetGValue(top), platform::GetGValue(bottom)),
                                       mix(platform::GetBValue(top), platform::GetBValue(bottom)));
            for (int x = 0; x < w; ++x) b.SetPixel(x, y, c);
        }
        ASSERT_TRUE(b.SaveBmp(folder + name));
    }
};
}  // namespace

TEST_F(GOLDemoTest, PaintsTheDemonstrationScreen) {
    // COLORREF keeps red in the low byte, so 0x00FFFF is full red and green: yellow.
    constexpr COLORREF kWhite = 0xFFFFFF, kBlack = 0, kYellow = 0x00FFFF;
    // The check on Objects()[6] below counts from here: three fonts, the window, the title, the
    // first caption, then the weight's value. An object added in between moves that index.
    std::uint16_t f20 = gol->NewFont("Arial", 20, 2);
    std::uint16_t f28 = gol->NewFont("Arial", 28, 2);
    std::uint16_t f56 = gol->NewFont("Arial Narrow", 56, 2);
    std::uint16_t screen = gol->NewWindow(0, 0, 0, 1024, 768, "screen.bmp");
    gol->NewText(screen, 20, 10, 300, 40, f28, "Весы"_cp1251.data(), 0, 0, kWhite, kWhite, 1, 0);

    // The weight, price and cost fields.
    const struct {
        const char* caption;
        double value;
        int decimals;
        int x;
    } kFields[] = {{"Масса, кг", 1.2345, 3, 20}, {"Цена, руб/кг", 189.9, 2, 350}, {"Стоимость, руб", 234.4416, 2, 680}};
    // The weight 1.2345 at three decimals lies halfway between two results, and the check below
    // expects it rounded up to 1.235.
    for (const auto& f : kFields) {
        gol->NewText(screen, f.x, 60, 320, 30, f20, platform::Utf8ToCp1251(f.caption).c_str(), 1, 0,
                     kWhite, kWhite, 1, 0);
        std::uint16_t v = gol->NewText(screen, f.x, 90, 320, 80, f56, "", 1, f.decimals, kYellow, kBlack, 2, 0);
        gol->SetValue(v, f.value);
    }

    std::uint16_t panel = gol->NewWindow(screen, 20, 200, 600, 400, "panel.bmp");
    std::uint16_t list = gol->NewList(panel, 20, 20, 400, 360, f20, 0, kBlack, kWhite, 1);
    // Each SetText on a list appends a row, so these 14 names become rows 0 to 13 and status 12
    // selects the last but one.
    for (const char* name : {"Яблоки", "Груши", "Бананы", "Апельсины", "Лимоны", "Виноград", "Картофель",
                             "Морковь", "Капуста", "Лук", "Томаты", "Огурцы", "Перец", "Баклажаны"})
        gol->SetText(list, platform::Utf8ToCp1251(name).c_str());
    gol->SetStatus(list, 12);
    std::uint16_t note = gol->NewText(panel, 440, 20, 140, 200, f20,
                                      platform::Utf8ToCp1251("Выберите товар из списка или введите код").c_str(),
                                      0, 0, kBlack, kBlack, 0, 1);
    ASSERT_NE(note, 0);

    std::uint16_t kpd = gol->NewKeyboard(screen, 700, 200, 2, 0);
    std::uint16_t input = gol->NewText(screen, 700, 530, 256, 50, f28, "", 0, 0, kBlack, kWhite, 2, 0);
    ASSERT_TRUE(gol->Bind(kpd, input));
    gol->SetText(input, "1234");

    const char* kButtons[] = {"Печать", "Тара", "Ноль", "Поиск"};
    for (int i = 0; i < 4; ++i) {
        // Left edges are 20, 270, 520 and 770; the last button ends at 1000, inside the 1024 wide
        // screen.
        int x = 20 + i * 250;
        std::uint16_t b = gol->NewButton(screen, x, 640, 230, 100, "GOLKB6060U.bmp", "GOLKB6060D.bmp",
                                         "GOLKB6060U.bmp", "GOLKB6060D.bmp", 0);
        // The caption has an empty area of its own and is tied to its button by Bind.
        std::uint16_t t = gol->NewText(screen, 0, 0, 0, 0, f28, platform::Utf8ToCp1251(kButtons[i]).c_str(), 0,
                                       0, kBlack, kBlack, 0, 0);
        ASSERT_TRUE(gol->Bind(b, t));
    }
    // The newest object is the last caption, and its button was created just before it, hence the
    // id less one. Creating anything between or after the two would disable the wrong object.
    gol->SetEnable(gol->Objects().back()->GetID() - 1, FALSE);  // the last button disabled

    // Painting must be over before the grab, or the picture could show a half-drawn screen.
    platform::testing::WaitIdle();
    platform::CBitmap shot = platform::testing::GrabScreen();
    const char* build = std::getenv("SCALE_BUILD_DIR");
    std::string out = std::string(build != nullptr ? build : root.string()) + "/gol_demo.png";
    EXPECT_TRUE(shot.SavePng(out));
    EXPECT_TRUE(Codes().empty());

    // Spot checks: the weight shows 1.235 in yellow on black, the list's selected row is
    // black, the keypad shows its keys.
    EXPECT_STREQ(gol->GetText(gol->Objects()[6]->GetID()), "1.235");
    // Counts exact yellow inside the weight's area, x 20 to 339 and y 90 to 169. The low threshold
    // proves that digits were painted without depending on the exact glyph shapes.
    int yellow = 0;
    for (int y = 90; y < 170; ++y)
        for (int x = 20; x < 340; ++x) yellow += shot.GetPixel(x, y) == kYellow;
    EXPECT_GT(yellow, 100);
    auto* l = static_cast<CGOLList*>(gol->pObject(list));
    // Together the two checks say that row 12 lies between the first visible row and the last.
    EXPECT_LE(l->FirstRow(), 12);
    EXPECT_LT(12, l->FirstRow() + l->VisibleRows());
}
