// Painting: creation order, the paint clip of one object's change, hidden windows, the
// button's picture choice, aspect-kept pictures and a missing font reported once.
#include "GOLTestFixture.h"

#include <platform/text.h>

namespace {
class GOLPaintTest : public GOLTest {
protected:
    platform::CBitmap Grab(std::uint16_t wnd) {
        platform::testing::WaitIdle();
        return platform::testing::GrabWindow(WindowOf(wnd));
    }
};
constexpr COLORREF kRed = platform::RGB(255, 0, 0);
constexpr COLORREF kGreen = platform::RGB(0, 255, 0);
constexpr COLORREF kBlack = platform::RGB(0, 0, 0);

// Black pixels of a grab, and how many of them lie outside the area at 20,20 of w x h.
struct Ink {
    int ink = 0, outside = 0;
};
Ink InkOf(const platform::CBitmap& b, int w, int h) {
    Ink r;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x) {
            if (b.GetPixel(x, y) != kBlack) continue;
            ++r.ink;
            r.outside += x < 20 || x >= 20 + w || y < 20 || y >= 20 + h;
        }
    return r;
}
}  // namespace

TEST_F(GOLPaintTest, LaterObjectsPaintOverEarlierOnes) {
    WriteBmp("red.bmp", 10, 10, kRed);
    WriteBmp("green.bmp", 10, 10, kGreen);
    std::uint16_t wnd = gol->NewWindow(0, 0, 0, 200, 100, "back.bmp");
    gol->NewPicture(wnd, 10, 10, 60, 60, "red.bmp");
    gol->NewPicture(wnd, 40, 40, 60, 40, "green.bmp");
    platform::CBitmap b = Grab(wnd);
    EXPECT_EQ(b.GetPixel(20, 20), kRed);
    EXPECT_EQ(b.GetPixel(50, 50), kGreen);  // the overlap shows the later one
    EXPECT_EQ(b.GetPixel(150, 90), platform::RGB(0, 0, 200));  // background
    EXPECT_TRUE(Codes().empty());
}

TEST_F(GOLPaintTest, AChangeRepaintsOnlyItsArea) {
    std::uint16_t font = Font();
    std::uint16_t wnd = gol->NewWindow(0, 0, 0, 200, 100, "back.bmp");
    std::uint16_t text = gol->NewText(wnd, 10, 10, 80, 30, font, "", 0, 0, kRed, kRed - 1, 1, 1);
    Grab(wnd);
    {
        auto dc = platform::GetClientDC(WindowOf(wnd));
        dc->FillSolidRect(RECT{0, 0, 200, 100}, kBlack);
    }
    gol->SetBackColor(text, kGreen);
    platform::CBitmap b = Grab(wnd);
    EXPECT_EQ(b.GetPixel(12, 12), kGreen);   // the text's own area repainted
    EXPECT_EQ(b.GetPixel(150, 50), kBlack);  // the rest was not touched
    gol->Draw(text);  // with the window's background
    b = Grab(wnd);
    EXPECT_EQ(b.GetPixel(150, 50), kBlack);
    EXPECT_EQ(b.GetPixel(12, 12), kGreen);
}

TEST_F(GOLPaintTest, HiddenWindowPaintsNothingAndShowingRepaintsTheBackground) {
    std::uint16_t wnd = gol->NewWindow(0, 0, 0, 100, 100, "back.bmp");
    Grab(wnd);
    gol->SetShow(wnd, FALSE);
    EXPECT_FALSE(platform::IsWindowVisible(WindowOf(wnd)));
    gol->SetShow(wnd, TRUE);
    {
        auto dc = platform::GetClientDC(WindowOf(wnd));
        dc->FillSolidRect(RECT{0, 0, 100, 100}, kBlack);
    }
    gol->Draw(wnd);
    EXPECT_EQ(Grab(wnd).GetPixel(50, 50), platform::RGB(0, 0, 200));
    EXPECT_TRUE(Codes().empty());
}

TEST_F(GOLPaintTest, ButtonShowsThePictureOfItsState) {
    std::uint16_t wnd = gol->NewWindow(0, 0, 0, 100, 100, "back.bmp");
    std::uint16_t push = gol->NewButton(wnd, 0, 0, 20, 20, "up.bmp", "down.bmp", "dup.bmp", "ddown.bmp", 0);
    std::uint16_t toggle = gol->NewButton(wnd, 40, 0, 20, 20, "up.bmp", "down.bmp", "dup.bmp", "ddown.bmp", 1);
    EXPECT_EQ(Grab(wnd).GetPixel(5, 5), platform::RGB(0, 200, 0));
    gol->SetEnable(push, FALSE);
    gol->SetStatus(toggle, 1);
    gol->SetEnable(toggle, FALSE);
    platform::CBitmap b = Grab(wnd);
    EXPECT_EQ(b.GetPixel(5, 5), platform::RGB(50, 50, 50));   // disabled up
    EXPECT_EQ(b.GetPixel(45, 5), platform::RGB(90, 90, 90));  // disabled down
}

TEST_F(GOLPaintTest, AspectKeepingPicture) {
    WriteBmp("wide.bmp", 400, 200, kRed);
    std::uint16_t wnd = gol->NewWindow(0, 0, 0, 200, 200, "back.bmp");
    std::uint16_t pic = gol->NewPicture(wnd, 0, 0, 100, 100, "wide.bmp");
    gol->SetSubtype(pic, 1);
    auto* p = static_cast<CGOLPicture*>(gol->pObject(pic));
    RECT r = p->DrawRect();
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 25);
    EXPECT_EQ(r.right, 100);
    EXPECT_EQ(r.bottom, 75);
    platform::CBitmap b = Grab(wnd);
    EXPECT_EQ(b.GetPixel(50, 10), platform::RGB(0, 0, 200));
    EXPECT_EQ(b.GetPixel(50, 50), kRed);
    gol->SetSubtype(pic, 0);
    EXPECT_EQ(p->DrawRect().top, 0);
}

TEST_F(GOLPaintTest, MissingFontIsReportedOncePerChange) {
    std::uint16_t wnd = gol->NewWindow(0, 0, 0, 100, 100, "back.bmp");
    GOLD d = gol->NewGOLD(wnd);
    d.area = RECT{0, 0, 50, 20};
    auto* text = new CGOLText(d);
    std::uint16_t id = gol->AddObject(text);
    text->CreateText(nullptr, "x", 0, 1, 1);
    Grab(wnd);
    EXPECT_EQ(Codes(), std::vector<unsigned>{1008});
    gol->Draw(wnd);
    Grab(wnd);
    EXPECT_TRUE(Codes().empty());
    gol->SetText(id, "y");
    Grab(wnd);
    EXPECT_EQ(Codes(), std::vector<unsigned>{1008});
}

TEST_F(GOLPaintTest, TextAlignmentAndSingleLineNumbers) {
    std::uint16_t font = Font(20);
    std::uint16_t wnd = gol->NewWindow(0, 0, 0, 300, 100, "back.bmp");
    std::uint16_t right = gol->NewText(wnd, 0, 0, 300, 60, font, "", 0, 2, kBlack, 0xFFFFFF, 2, 2);
    gol->SetValue(right, 3.14159);
    EXPECT_STREQ(gol->GetText(right), "3.14");
    EXPECT_EQ(gol->pObject(right)->GetSubtype(), 1);
    Grab(wnd);
    auto* t = static_cast<CGOLText*>(gol->pObject(right));
    EXPECT_EQ(t->Lines().lineCount, 1);
    // Right aligned and at the bottom: the dark pixels lie in the lower right part.
    platform::CBitmap b = Grab(wnd);
    int minX = 300, minY = 100;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 300; ++x)
            if (b.GetPixel(x, y) == kBlack) {
                minX = std::min(minX, x);
                minY = std::min(minY, y);
            }
    EXPECT_GT(minX, 200);
    EXPECT_GT(minY, 30);
    gol->SetStatus(right, 0);
    gol->SetValue(right, -2.5);
    EXPECT_STREQ(gol->GetText(right), "-3");
}

// Where the ink of a short text lands for each horizontal (0 centred, 1 left, 2 right) and
// vertical (0 centred, 1 top, 2 bottom) alignment, in a 300 x 90 area.
TEST_F(GOLPaintTest, TextAlignsBothWays) {
    std::uint16_t font = Font(20);
    std::uint16_t wnd = gol->NewWindow(0, 0, 0, 300, 90, "back.bmp");
    std::uint16_t text = gol->NewText(wnd, 0, 0, 300, 90, font, "Ab", 0, 0, kBlack, 0xFFFFFF, 1, 1);
    const struct {
        int alignH, alignV;
        int xFrom, xTo, yFrom, yTo;  // the ink lies within these bounds
    } kCases[] = {
        {1, 1, 0, 60, 0, 25},    {0, 1, 120, 180, 0, 25},  {2, 1, 240, 300, 0, 25},
        {1, 0, 0, 60, 30, 60},   {0, 0, 120, 180, 30, 60}, {2, 2, 240, 300, 65, 90},
    };
    for (const auto& c : kCases) {
        gol->DeleteObject(text);
        text = gol->NewText(wnd, 0, 0, 300, 90, font, "Ab", 0, 0, kBlack, 0xFFFFFF, c.alignH, c.alignV);
        platform::CBitmap b = Grab(wnd);
        int minX = 300, maxX = -1, minY = 90, maxY = -1;
        for (int y = 0; y < 90; ++y)
            for (int x = 0; x < 300; ++x)
                if (b.GetPixel(x, y) == kBlack) {
                    minX = std::min(minX, x), maxX = std::max(maxX, x);
                    minY = std::min(minY, y), maxY = std::max(maxY, y);
                }
        std::string name = std::to_string(c.alignH) + "/" + std::to_string(c.alignV);
        ASSERT_GE(maxX, 0) << name << ": no ink";
        EXPECT_GE(minX, c.xFrom) << name;
        EXPECT_LT(maxX, c.xTo) << name;
        EXPECT_GE(minY, c.yFrom) << name;
        EXPECT_LT(maxY, c.yTo) << name;
    }
}

// The fitting rule, case by case: a text is laid out in its own font when it fits (wrapped
// at blanks); one that does not is drawn whole in the condensed face or smaller; what does not
// fit even then is cut where it no longer fits, on as many lines as the area holds. Every
// case is drawn inside its area. The status line's messages are among them.
TEST_F(GOLPaintTest, TextsFollowTheFittingRule) {
    const struct {
        const char* what;
        const char* utf8;
        int font, w, h, subtype;
        std::vector<std::string> lines;  // UTF-8; empty: the whole text on one line
    } kCases[] = {
        {"status line", "Выбран штучный товар", 24, 760, 40, 0, {}},
        {"status line, long error",
         "Ошибка записи в базу данных товаров: файл занят другой программой! (Код 5031)", 24, 760, 40, 0, {}},
        {"two words on two lines", "abc def", 20, 60, 48, 0, {"abc", "def"}},
        {"hot key name", "Хлеб Бородинский", 20, 128, 104, 0, {"Хлеб", "Бородинский"}},
        {"one line only, cut", "Сыр российский копчёный", 20, 60, 40, 1, {"Сыр "}},
        {"too many lines, the last cut", "один два три четыре пять шесть семь восемь девять десять", 20, 60, 48, 0,
         {"один", "два т"}},
    };
    for (const auto& c : kCases) {
        std::uint16_t wnd = gol->NewWindow(0, 0, 0, 800, 200, "back.bmp");
        const std::string text = platform::Utf8ToCp1251(c.utf8);
        std::uint16_t id =
            gol->NewText(wnd, 20, 20, c.w, c.h, Font(c.font), text.c_str(), c.subtype, 0, kBlack, 0xFFFFFF, 0, 0);
        platform::CBitmap b = Grab(wnd);
        auto* t = static_cast<CGOLText*>(gol->pObject(id));
        std::vector<std::string> lines;
        for (int i = 0; i < t->Lines().lineCount; ++i)
            lines.push_back(platform::Cp1251ToUtf8(text.substr(t->Lines().lines[i].start, t->Lines().lines[i].count)));
        EXPECT_EQ(lines, c.lines.empty() ? std::vector<std::string>{c.utf8} : c.lines) << c.what;
        const Ink ink = InkOf(b, c.w, c.h);
        EXPECT_GT(ink.ink, 20) << c.what;
        EXPECT_EQ(ink.outside, 0) << c.what;
        gol->DeleteObject(id);
        gol->DeleteObject(wnd);
    }
}

// The layout a text keeps between paints follows every change that moves its lines: a colour
// change keeps it, a move or a resize of the area and a new text lay it out again.
TEST_F(GOLPaintTest, TextKeepsItsLayoutUntilItsTextOrAreaChanges) {
    std::uint16_t font = Font(20);
    std::uint16_t wnd = gol->NewWindow(0, 0, 0, 300, 90, "back.bmp");
    std::uint16_t text = gol->NewText(wnd, 0, 0, 300, 40, font, "Ab", 0, 0, kBlack, 0xFFFFFF, 0, 1);
    auto* t = static_cast<CGOLText*>(gol->pObject(text));
    // The horizontal middle of the ink of `colour` in the rows of the text's area (-1 without).
    auto middle = [&](COLORREF colour) {
        platform::CBitmap b = Grab(wnd);
        int minX = 300, maxX = -1;
        const RECT area = t->Descriptor().area;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = 0; x < 300; ++x)
                if (b.GetPixel(x, y) == colour) minX = std::min(minX, x), maxX = std::max(maxX, x);
        return maxX < 0 ? -1 : (minX + maxX) / 2;
    };
    EXPECT_NEAR(middle(kBlack), 150, 6);
    const COLORREF red = platform::RGB(255, 0, 0);
    gol->SetColor(text, red);
    EXPECT_NEAR(middle(red), 150, 6);
    gol->SetArea(text, 100, 0, 200, 40);  // moved and narrowed
    EXPECT_NEAR(middle(red), 200, 6);
    gol->SetArea(text, 0, 40, 200, 40);  // moved only
    EXPECT_NEAR(middle(red), 100, 6);
    gol->SetText(text, "Ab Ab Ab Ab Ab Ab Ab Ab Ab Ab Ab Ab Ab Ab Ab Ab");
    Grab(wnd);
    EXPECT_GT(t->Lines().lineCount, 1);
    gol->SetText(text, "Ab");
    Grab(wnd);
    EXPECT_EQ(t->Lines().lineCount, 1);
    EXPECT_NEAR(middle(red), 100, 6);
}

// A text that lies outside a paint's clip draws nothing there but is laid out all the same:
// its lines follow its text.
TEST_F(GOLPaintTest, TextOutsideThePaintIsLaidOutAllTheSame) {
    std::uint16_t font = Font(20);
    std::uint16_t wnd = gol->NewWindow(0, 0, 0, 200, 100, "back.bmp");
    std::uint16_t shown = gol->NewText(wnd, 10, 10, 80, 30, font, "a", 0, 0, kBlack, 0xFFFFFF, 0, 1);
    std::uint16_t beyond = gol->NewText(wnd, 300, 10, 60, 80, font, "Ab", 0, 0, kBlack, 0xFFFFFF, 0, 1);
    auto* t = static_cast<CGOLText*>(gol->pObject(beyond));
    Grab(wnd);
    EXPECT_EQ(t->Lines().lineCount, 1);
    gol->SetText(beyond, "Ab Ab Ab Ab");
    gol->SetText(shown, "b");
    Grab(wnd);
    EXPECT_GT(t->Lines().lineCount, 1);
    EXPECT_EQ(gol->GetSize(beyond), t->Lines().lineCount);
}

// A text that does not fit its area in its own font (a word wider than the area, or more
// lines than it holds) is drawn whole, condensed or smaller, inside the area; a typed text
// keeps its font and drops what does not fit.
TEST_F(GOLPaintTest, TextTooBigForItsAreaIsFittedNotCut) {
    const struct {
        const char* utf8;
        int font, w, h;
    } kCases[] = {
        {"ШК", 20, 32, 40},           // a caption narrower than its word
        {"12:34:56", 16, 56, 16},     // the clock of the status bar
        {"Очистить", 16, 64, 16},     // a one-line caption over a button
        {"Масса/Количество", 24, 272, 24},
        {"Убрать товар", 16, 64, 32},  // two lines of two words
    };
    for (const auto& c : kCases) {
        std::uint16_t wnd = gol->NewWindow(0, 0, 0, 400, 100, "back.bmp");
        const std::string text = platform::Utf8ToCp1251(c.utf8);
        std::uint16_t id = gol->NewText(wnd, 20, 20, c.w, c.h, Font(c.font), text.c_str(), 0, 0, kBlack, 0xFFFFFF, 0, 0);
        platform::CBitmap b = Grab(wnd);
        auto* t = static_cast<CGOLText*>(gol->pObject(id));
        EXPECT_EQ(t->Lines().laidOut, static_cast<int>(text.size())) << c.utf8;
        const Ink ink = InkOf(b, c.w, c.h);
        EXPECT_GT(ink.ink, 20) << c.utf8;
        EXPECT_EQ(ink.outside, 0) << c.utf8;
        gol->DeleteObject(id);
        gol->DeleteObject(wnd);
    }

    std::uint16_t wnd = gol->NewWindow(0, 0, 0, 400, 100, "back.bmp");
    std::uint16_t typed = gol->NewText(wnd, 20, 20, 40, 30, Font(20), "", 0, 0, kBlack, 0xFFFFFF, 0, 0);
    for (char c : std::string("123456789012"))
        static_cast<CGOLText*>(gol->pObject(typed))->OnKey(c, 0);
    Grab(wnd);
    EXPECT_LT(std::string(gol->GetText(typed)).size(), 12u);
}
