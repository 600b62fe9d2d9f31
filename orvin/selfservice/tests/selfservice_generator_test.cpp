// The scenario generator: the grid of product cells, the fonts, and each layout saved to a
// file and read back, with the elements, their parents and their geometry.
#include <map>
#include <tuple>
#include <vector>

#include <platform/text.h>

#include "ScenarioFixture.h"
#include "selfservice/CScenarioGenerator.h"

namespace {

using platform::literals::operator""_cp1251;

// Most tests describe a wizard run, generate it, save it, and check the scenario read back from
// the file. A failure can therefore come from the generator, from saving or from reading. The
// helpers pick out elements by parent, so the tests can check each screen and cell separately.
class ScenarioGeneratorTest : public ScenarioTest {
protected:
    // Fills in what the layouts have in common. Fields not set here, such as search and
    // numberField, keep the defaults of CScenarioWizardData until a test changes them. The three
    // colours differ so that a mix-up between them shows.
    static CScenarioWizardData Wizard(int layout, int screens, int columns, int rows) {
        CScenarioWizardData d;
        d.layout = layout;
        d.screens = screens;
        d.columns = columns;
        d.rows = rows;
        d.cellStyle = 1;
        d.nameColor = platform::RGB(1, 2, 3);
        d.numberColor = platform::RGB(4, 5, 6);
        d.buttonColor = platform::RGB(7, 8, 9);
        return d;
    }
    // Generates into a fresh scenario, saves it and reads the file back.
    CScenario& Generated(const CScenarioWizardData& d) {
        CScenario made(0, 1.0, FALSE, gol_);
        // EXPECT is used because ASSERT returns without a value and so cannot stand in a function
        // that returns a reference.
        EXPECT_TRUE(made.Generate(d));
        EXPECT_TRUE(made.Save("generated.ssc"));
        // The tests use the returned reference only until their next call of Generated, and they
        // fetch it anew in each round of a loop.
        return Make(Get("generated.ssc"));
    }
    // Keeps the order of s.buttons, which the tests compare with the expected order of the cells.
    // The pointers belong to the scenario and are valid only while it lives.
    static std::vector<const CScenarioButton*> ButtonsOf(const CScenario& s, int screen) {
        std::vector<const CScenarioButton*> out;
        for (const CScenarioButton* b : s.buttons)
            if (b->parentId == screen) out.push_back(b);
        return out;
    }
    static std::vector<const CScenarioItem*> ChildrenOf(const CScenario& s, int parent) {
        std::vector<const CScenarioItem*> out;
        // Fonts are in the element list too, so they are left out here to keep the counts to
        // visible parts.
        for (const auto& item : s.elements)
            if (item->parentId == parent && item->kind != kScenarioFont) out.push_back(item.get());
        return out;
    }
    static std::string Group(int n) {
        // The literal is converted to code page 1251, so the comparison is made on the bytes that
        // the scenario's texts use.
        return std::string("Группа товаров "_cp1251) + std::to_string(n);
    }
    static const CScenarioFont* Font(const CScenario& s, int id) {
        for (const CScenarioFont* f : s.fonts)
            if (f->id == id) return f;
        // A null result is itself checked: the fonts test expects no menu font in a page layout.
        return nullptr;
    }
    static std::tuple<int, int, int, int> Area(const CScenarioItem* item) {
        return {item->x, item->y, item->width, item->height};
    }
};

TEST_F(ScenarioGeneratorTest, GridOfCells) {
    struct Case {
        // The last four numbers are the expected left and top of the first cell and the size of a
        // cell. Cells are 4 apart and the grid is centred in the 1024 width. For 9 columns, 9 *
        // 109 + 8 * 4 = 1013, which leaves 11 and gives x0 = 5. For 5 rows, 5 * 109 + 4 * 4 = 561;
        // the expected y0 of 11 centres that in 584, which is the height passed plus 4.
        int columns, rows, height, squareOnly;
        int x0, y0, w, h;
    } cases[] = {
        {9, 5, 580, 0, 5, 11, 109, 109},   // the wizard's defaults
        {12, 2, 580, 0, 4, 4, 81, 286},    // too wide a margin: the cells are stretched
        {12, 2, 580, 1, 4, 209, 81, 81},   // square only: centred vertically
        {2, 8, 500, 0, 4, 6, 506, 58},     // under a tab bar
        {2, 8, 500, 1, 452, 6, 58, 58},
        {8, 4, 580, 0, 6, 40, 123, 123},   // square: the margins are narrow enough
    };
    for (const Case& c : cases) {
        CScenarioWizardData d = Wizard(1, 1, c.columns, c.rows);
        d.squareOnly = c.squareOnly;
        const ScenarioGridGeometry g = CScenarioGenerator::Grid(d, c.height);
        EXPECT_EQ(std::make_tuple(g.x0, g.y0, g.width, g.height), std::make_tuple(c.x0, c.y0, c.w, c.h))
            << c.columns << "x" << c.rows << " in " << c.height << " square " << c.squareOnly;
    }
}

TEST_F(ScenarioGeneratorTest, FontsFollowTheRows) {
    struct Case {
        // In these cases the name font is two thirds of the number font, rounded down, but not
        // below 12: 48 gives 32 and 32 gives 21, while 13 would give 8 and stays at 12.
        int rows, number, name;
    } cases[] = {{5, 19, 12}, {2, 48, 32}, {7, 13, 12}, {8, 12, 12}, {3, 32, 21}};
    for (const Case& c : cases) {
        CScenario& s = Generated(Wizard(1, 1, 4, c.rows));
        ASSERT_NE(Font(s, kScenarioNumberFont), nullptr);
        ASSERT_NE(Font(s, kScenarioNameFont), nullptr);
        EXPECT_EQ(Font(s, kScenarioNumberFont)->height, c.number) << c.rows;
        EXPECT_EQ(Font(s, kScenarioNameFont)->height, c.name) << c.rows;
        EXPECT_EQ(Font(s, kScenarioNameFont)->text, "Arial");
        EXPECT_EQ(Font(s, kScenarioNameFont)->weight, 2);
        EXPECT_EQ(Font(s, kScenarioMenuFont), nullptr);
    }
}

TEST_F(ScenarioGeneratorTest, OutOfRangeWizardAddsNothing) {
    struct Case {
        // The cases lie just outside the limits: 0 and 100 screens, 0 and 13 columns, 1 and 9
        // rows. Other tests here generate with 99 screens and with 2 and 8 rows.
        int screens, columns, rows;
    } cases[] = {{0, 9, 5}, {100, 9, 5}, {1, 0, 5}, {1, 13, 5}, {1, 9, 0}, {1, 9, 1}, {1, 9, 9}, {-1, 9, 5}};
    for (const Case& c : cases) {
        CScenario s(0, 1.0, FALSE, gol_);
        EXPECT_FALSE(s.Generate(Wizard(1, c.screens, c.columns, c.rows)));
        // A refused scenario is expected to hold a single element, so the refusal must come before
        // the wizard's own fonts are added.
        EXPECT_EQ(s.elements.size(), 1u) << c.screens << " " << c.columns << "x" << c.rows;
    }
}

TEST_F(ScenarioGeneratorTest, UnknownLayoutMakesOnlyTheFonts) {
    CScenario& s = Generated(Wizard(4, 3, 9, 5));
    // Equal counts of elements and fonts mean that no window, button or text was made.
    EXPECT_EQ(s.elements.size(), 3u);
    EXPECT_EQ(s.fonts.size(), 3u);
}

// Pages of 3 x 2 cells: next last, previous first in the last row, search before next.
TEST_F(ScenarioGeneratorTest, PagesWithNavigationAndSearch) {
    CScenarioWizardData d = Wizard(1, 3, 3, 2);
    d.search = 3;
    d.numberField = 1;
    CScenario& s = Generated(d);
    ASSERT_EQ(s.windows.size(), 3u);
    // The window ids are collected because they depend on how many elements the earlier screens
    // hold; only the first is fixed at 1.
    const int screens[] = {s.windows[0]->id, s.windows[1]->id, s.windows[2]->id};
    EXPECT_EQ(screens[0], 1);
    for (const CScenarioWindow* w : s.windows) {
        EXPECT_EQ(Area(w), std::make_tuple(0, 0, 1024, 584));
        EXPECT_EQ(w->parentId, 0);
        EXPECT_EQ(w->action, 0);
    }
    // The cells' kinds in order: P product, S search, N next, V previous.
    const char* expected[] = {"PPPPSN", "PPPVSN", "PPPVPS"};
    // Product codes run on from screen to screen. The strings hold 4, 3 and 4 products, so the
    // codes go from 1 to 11 without a gap.
    int code = 1;
    for (int i = 0; i < 3; ++i) {
        std::string kinds;
        for (const CScenarioButton* b : ButtonsOf(s, screens[i])) {
            if (b->action == kActionProduct) {
                kinds += 'P';
                EXPECT_EQ(b->param, code++);
                // With a number field a product cell has three children: the name, the picture and
                // the number.
                EXPECT_EQ(ChildrenOf(s, b->id).size(), 3u);
            } else if (b->action == kActionSearch) {
                kinds += 'S';
                EXPECT_EQ(b->param, 8);
                EXPECT_EQ(std::make_tuple(b->style, b->value), std::make_tuple(2, 4));
                const auto texts = ChildrenOf(s, b->id);
                ASSERT_EQ(texts.size(), 1u);
                EXPECT_EQ(texts[0]->text, std::string("ПОИСК"_cp1251));
                // The text is inset by 3 on every side, so it loses 6 in width and in height.
                EXPECT_EQ(Area(texts[0]), std::make_tuple(b->x + 3, b->y + 3, b->width - 6, b->height - 6));
            } else if (b->value == 0) {
                kinds += 'N';
                EXPECT_EQ(b->param, screens[i + 1]);
                // The next button is the last element of its screen and has no children, so the id
                // after it is that of the following window.
                EXPECT_EQ(b->id + 1, screens[i + 1]);
            } else {
                kinds += 'V';
                EXPECT_EQ(b->value, 1);
                EXPECT_EQ(b->param, screens[i - 1]);
            }
        }
        EXPECT_EQ(kinds, expected[i]) << "screen " << i;
    }
    // Cells lie row by row: the second row starts below the first.
    const auto first = ButtonsOf(s, screens[0]);
    // Page layouts have no tab bar, so the grid is computed with 580 here, against 500 for the tab
    // layout.
    const ScenarioGridGeometry g = CScenarioGenerator::Grid(d, 580);
    EXPECT_EQ(Area(first[0]), std::make_tuple(g.x0, g.y0, g.width, g.height));
    // With three columns, cell 4 is the second cell of the second row. It lies one step right and
    // one step down, a step being the cell size plus the gap of 4.
    EXPECT_EQ(Area(first[4]), std::make_tuple(g.x0 + g.width + 4, g.y0 + g.height + 4, g.width, g.height));
}

TEST_F(ScenarioGeneratorTest, PagesOfOneScreenOrTwoColumns) {
    struct Case {
        int screens, columns, search;
        // One string per screen, using the same letters as the test above. With two columns,
        // previous and next already fill the last row of the middle screen.
        std::vector<std::string> kinds;
    } cases[] = {
        {1, 3, 1, {"PPPPPS"}},               // no navigation, search last
        {1, 3, 0, {"PPPPPP"}},
        {3, 2, 1, {"PPSN", "PPVN", "PPVS"}},  // the middle screen has no search
    };
    for (const Case& c : cases) {
        CScenarioWizardData d = Wizard(1, c.screens, c.columns, 2);
        d.search = c.search;
        CScenario& s = Generated(d);
        ASSERT_EQ(s.windows.size(), c.kinds.size());
        for (std::size_t i = 0; i < c.kinds.size(); ++i) {
            std::string kinds;
            // Screen buttons share one action, so the value tells them apart: 0 is next, anything
            // else counts as previous.
            for (const CScenarioButton* b : ButtonsOf(s, s.windows[i]->id))
                kinds += b->action == kActionProduct ? 'P'
                         : b->action == kActionSearch ? 'S'
                         : b->value == 0             ? 'N'
                                                     : 'V';
            EXPECT_EQ(kinds, c.kinds[i]) << c.screens << " screens, " << c.columns << " columns";
        }
    }
}

TEST_F(ScenarioGeneratorTest, CellStyleOneElements) {
    struct Case {
        // Pairs each numberField setting with the style expected on the number's text. The -1 is a
        // filler, since without a number field the round ends before the style is compared.
        int numberField, numberStyle;
    } cases[] = {{0, -1}, {1, 3}, {2, kScenarioTextCode}, {3, 1}};
    for (const Case& c : cases) {
        CScenarioWizardData d = Wizard(1, 1, 9, 5);
        d.numberField = c.numberField;
        d.keepProportions = 1;
        CScenario& s = Generated(d);
        const CScenarioButton* b = ButtonsOf(s, 1).at(1);  // the second product, code 2
        // The second cell starts one step right of the first: 5 + 109 + 4 = 118.
        EXPECT_EQ(Area(b), std::make_tuple(118, 11, 109, 109));
        EXPECT_EQ(std::make_tuple(b->action, b->param, b->style, b->value), std::make_tuple(1, 2, 0, 0));
        // Ids are given in the order of creation. The window is 1, the first button 2, its name 3,
        // its picture 4 and its number, if there is one, 5. The second button therefore gets 6
        // with a number and 5 without.
        EXPECT_EQ(b->id, c.numberField != 0 ? 6 : 5);
        const auto kids = ChildrenOf(s, b->id);
        ASSERT_EQ(kids.size(), c.numberField != 0 ? 3u : 2u) << c.numberField;
        const auto* name = dynamic_cast<const CScenarioText*>(kids[0]);
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->id, b->id + 1);
        // The cell's inner area is (121, 14) with a side of 103, that is 109 less 3 on both sides.
        // With a number the name starts 10 lower and is 10 shorter, so it ends at 117 either way.
        EXPECT_EQ(Area(name), c.numberField != 0 ? std::make_tuple(121, 24, 103, 93) : std::make_tuple(121, 14, 103, 103));
        EXPECT_EQ(std::make_tuple(name->style, name->value, name->fontId, name->transparent),
                  std::make_tuple(4, 2, kScenarioNameFont, 0));
        EXPECT_EQ(name->color, d.nameColor);
        // In this cell style the name's background takes the name colour; cell style two expects
        // the button colour there.
        EXPECT_EQ(name->backColor, d.nameColor);
        EXPECT_EQ(std::make_tuple(name->hAlign, name->vAlign), std::make_tuple(0, 0));
        const auto* picture = dynamic_cast<const CScenarioPicture*>(kids[1]);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(Area(picture), std::make_tuple(121, 14, 103, 103));
        // With keepProportions set, stretch is 0 and reserved1 is 1. The test for cell style two
        // leaves the setting at its default and expects stretch 1.
        EXPECT_EQ(std::make_tuple(picture->style, picture->value, picture->stretch, picture->reserved1),
                  std::make_tuple(4, 2, 0, 1));
        // Without a number field there is no third child, so reading kids[2] would run past the
        // end.
        if (c.numberField == 0) continue;
        const auto* number = dynamic_cast<const CScenarioText*>(kids[2]);
        ASSERT_NE(number, nullptr);
        // The number is a strip 16 high at the top of the inner area. It reaches down to 30 and so
        // overlaps the name, which starts at 24; the number is the transparent one of the two.
        EXPECT_EQ(Area(number), std::make_tuple(121, 14, 103, 16));
        EXPECT_EQ(std::make_tuple(number->style, number->value, number->fontId, number->transparent),
                  std::make_tuple(c.numberStyle, 2, kScenarioNumberFont, 1));
        EXPECT_EQ(std::make_tuple(number->hAlign, number->vAlign), std::make_tuple(2, 1));
        EXPECT_EQ(number->color, d.numberColor);
        EXPECT_EQ(number->backColor, d.numberColor);
    }
}

TEST_F(ScenarioGeneratorTest, CellStyleTwoElements) {
    for (int numberField : {0, 1}) {
        CScenarioWizardData d = Wizard(1, 1, 9, 5);
        d.cellStyle = 2;
        d.numberField = numberField;
        CScenario& s = Generated(d);
        const CScenarioButton* b = ButtonsOf(s, 1).at(0);
        EXPECT_EQ(Area(b), std::make_tuple(5, 11, 109, 109));
        const auto kids = ChildrenOf(s, b->id);
        ASSERT_EQ(kids.size(), numberField != 0 ? 3u : 2u);
        // d = 103: half of it is 51, 15 % is 15, 35 % is 36.
        EXPECT_EQ(Area(kids[0]), numberField != 0 ? std::make_tuple(8, 29, 103, 38) : std::make_tuple(8, 14, 103, 53));
        const auto* name = dynamic_cast<const CScenarioText*>(kids[0]);
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->color, d.nameColor);
        EXPECT_EQ(name->backColor, d.buttonColor);
        const auto* picture = dynamic_cast<const CScenarioPicture*>(kids[1]);
        ASSERT_NE(picture, nullptr);
        // The picture fills the lower half. It starts at 63, so it shares four rows with the name,
        // which ends at 67.
        EXPECT_EQ(Area(picture), std::make_tuple(8, 63, 103, 53));
        EXPECT_EQ(picture->stretch, 1);
        if (numberField != 0) { EXPECT_EQ(Area(kids[2]), std::make_tuple(8, 14, 103, 15)); }
    }
}

TEST_F(ScenarioGeneratorTest, NoCellStyleLeavesOnlyNavigation) {
    CScenarioWizardData d = Wizard(1, 2, 3, 2);
    d.cellStyle = 0;
    d.search = 1;
    CScenario& s = Generated(d);
    // Without a cell style the product cells are left out altogether, but the search and page
    // buttons are still made.
    for (const CScenarioButton* b : s.buttons) EXPECT_NE(b->action, kActionProduct);
    EXPECT_EQ(s.pictures.size(), 0u);
    ASSERT_EQ(s.windows.size(), 2u);
    // Screen 1: search and next; screen 2: previous and search.
    EXPECT_EQ(ButtonsOf(s, s.windows[0]->id).size(), 2u);
    EXPECT_EQ(ButtonsOf(s, s.windows[1]->id).size(), 2u);
    // Window 1, the search button 2, its text 3 and the next button 4 come first, so the second
    // screen gets id 5.
    EXPECT_EQ(s.windows[1]->id, 5);
}

TEST_F(ScenarioGeneratorTest, GroupMenuWithSearch) {
    // Eight groups and the search item make nine menu items on screen 1. Each item has a screen of
    // its own, which gives ten windows.
    CScenarioWizardData d = Wizard(2, 8, 3, 2);
    d.search = 2;
    CScenario& s = Generated(d);
    ASSERT_EQ(s.windows.size(), 10u);
    // The ids follow one another without gaps, so the windows are all numbered before any button.
    // That lets menu item i lead to screen i + 2.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(s.windows[i]->id, i + 1);
    ASSERT_NE(Font(s, kScenarioMenuFont), nullptr);
    // The menu font is a third of the item's height: 154 / 3 gives 51.
    EXPECT_EQ(Font(s, kScenarioMenuFont)->height, 51);
    const auto items = ButtonsOf(s, 1);
    ASSERT_EQ(items.size(), 9u);
    for (int i = 0; i < 9; ++i) {
        const CScenarioButton* b = items[i];
        // Three columns with a gap of 20, so the steps are 294 + 20 = 314 and 154 + 20 = 174. Item
        // 4, in the middle, starts at (364, 214).
        EXPECT_EQ(Area(b), std::make_tuple(50 + (i % 3) * 314, 40 + (i / 3) * 174, 294, 154)) << i;
        EXPECT_EQ(std::make_tuple(b->style, b->value), std::make_tuple(2, 3));
        // The first eight items switch to their group's screen; the ninth carries the search
        // action instead.
        EXPECT_EQ(std::make_tuple(b->action, b->param), i < 8 ? std::make_tuple(2, i + 2) : std::make_tuple(8, 2));
        const auto texts = ChildrenOf(s, b->id);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0]->text, i < 8 ? Group(i + 1) : std::string("ПОИСК"_cp1251));
        // Menu texts are inset by 1 on every side, not by 3 as in the page and tab layouts.
        EXPECT_EQ(Area(texts[0]), std::make_tuple(b->x + 1, b->y + 1, 292, 152));
        EXPECT_EQ(std::make_tuple(texts[0]->style, texts[0]->value), std::make_tuple(2, i + 2));
    }
    // Every group screen (the search item's too) holds products and a back button last.
    int code = 1;
    for (int screen = 2; screen <= 10; ++screen) {
        const auto cells = ButtonsOf(s, screen);
        ASSERT_EQ(cells.size(), 6u);
        // Each screen gives five of its six cells to products and the codes continue across
        // screens, so the nine screens use the codes 1 to 45.
        for (int j = 0; j < 5; ++j) EXPECT_EQ(std::make_tuple(cells[j]->action, cells[j]->param), std::make_tuple(1, code++));
        EXPECT_EQ(std::make_tuple(cells[5]->action, cells[5]->param, cells[5]->style, cells[5]->value),
                  std::make_tuple(2, 1, 2, 2));
    }
}

TEST_F(ScenarioGeneratorTest, GroupMenuShapes) {
    struct Case {
        // rowStep is the distance between the tops of two rows; the 0 for a single row is not
        // compared. The font is a third of the item's height but at least 12: 242 gives 80, while
        // a height of 6 gives 12.
        int groups, search, x0, width, height, rowStep, font;
    } cases[] = {
        {99, 0, 50, 294, 6, 16, 12},   // 33 rows of 3
        {2, 0, 100, 402, 504, 0, 168},  // one row of 2
        {3, 1, 100, 402, 242, 262, 80},  // the search item makes four
        {8, 0, 100, 402, 111, 131, 37},
    };
    for (const Case& c : cases) {
        CScenarioWizardData d = Wizard(2, c.groups, 2, 2);
        d.search = c.search;
        CScenario& s = Generated(d);
        // search is 0 or 1 in these cases, so it can be added directly as one more menu item. The
        // extra window is the menu screen itself.
        const int k = c.groups + c.search;
        EXPECT_EQ(s.windows.size(), static_cast<std::size_t>(k + 1));
        const auto items = ButtonsOf(s, 1);
        ASSERT_EQ(items.size(), static_cast<std::size_t>(k));
        // The y is taken from the item itself, so this compares just the x, the width and the
        // height.
        EXPECT_EQ(Area(items[0]), std::make_tuple(c.x0, items[0]->y, c.width, c.height)) << c.groups;
        // Up to eight items are laid out in two columns, more in three. The first item of the
        // second row is therefore at index 2 or 3, and it exists only if there are more items than
        // columns.
        const int columns = k > 8 ? 3 : 2;
        if (k > columns) { EXPECT_EQ(items[columns]->y - items[0]->y, c.rowStep) << c.groups; }
        EXPECT_EQ(Font(s, kScenarioMenuFont)->height, c.font) << c.groups;
    }
}

// What the tab test compares for one button of the bar. The defaulted comparison lets a whole bar
// be checked as one vector, order included.
struct TabButton {
    int x, width, action, param, value;
    std::string text;
    bool operator==(const TabButton&) const = default;
};
// Lets a failed comparison print readable values instead of raw bytes. The text is not printed,
// although it is compared.
std::ostream& operator<<(std::ostream& o, const TabButton& b) {
    return o << "{" << b.x << "," << b.width << "," << b.action << "," << b.param << "," << b.value << "}";
}

TEST_F(ScenarioGeneratorTest, TabBars) {
    const std::string home("В НАЧАЛО"_cp1251), search("ПОИСК"_cp1251);
    struct Case {
        int screens, search;
        // The tabs come first, then home, search, previous and next, as far as a screen has them.
        // Tabs start with the group before the current one and show three at most, so screen 3 of
        // 3 begins with group 2. The current tab has action 0 and value 4, the other tabs switch
        // screens. Home and previous are missing on the first screen, next on the last. When there
        // is a search button, home shrinks from 192 to 96 to make room.
        std::vector<std::vector<TabButton>> bars;
    } cases[] = {
        {2, 0,
         {{{312, 192, 0, 0, 4, Group(1)}, {512, 192, 2, 2, 3, Group(2)}, {912, 64, 2, 2, 0, ""}},
          {{312, 192, 2, 1, 3, Group(1)}, {512, 192, 0, 0, 4, Group(2)}, {16, 192, 2, 1, 3, home}, {232, 64, 2, 1, 1, ""}}}},
        {3, 1,
         {{{312, 192, 0, 0, 4, Group(1)}, {512, 192, 2, 2, 3, Group(2)}, {712, 192, 2, 3, 3, Group(3)},
           {120, 96, 8, 1, 3, search}, {912, 64, 2, 2, 0, ""}},
          {{312, 192, 2, 1, 3, Group(1)}, {512, 192, 0, 0, 4, Group(2)}, {712, 192, 2, 3, 3, Group(3)},
           {16, 96, 2, 1, 3, home}, {120, 96, 8, 1, 3, search}, {232, 64, 2, 1, 1, ""}, {912, 64, 2, 3, 0, ""}},
          {{312, 192, 2, 2, 3, Group(2)}, {512, 192, 0, 0, 4, Group(3)}, {16, 96, 2, 1, 3, home},
           {120, 96, 8, 1, 3, search}, {232, 64, 2, 2, 1, ""}}}},
        {1, 0, {{{312, 192, 0, 0, 4, Group(1)}}}},
    };
    for (const Case& c : cases) {
        CScenarioWizardData d = Wizard(3, c.screens, 2, 2);
        d.search = c.search;
        CScenario& s = Generated(d);
        ASSERT_EQ(s.windows.size(), c.bars.size());
        for (std::size_t i = 0; i < c.bars.size(); ++i) {
            const int screen = static_cast<int>(i) + 1;
            std::vector<TabButton> bar;
            for (const CScenarioButton* b : ButtonsOf(s, screen)) {
                // Products share the screen with the bar, so they are skipped; the rest must all
                // sit in the bar's row.
                if (b->action == kActionProduct) continue;
                EXPECT_EQ(std::make_tuple(b->y, b->height, b->style), std::make_tuple(8, 64, 2));
                const auto texts = ChildrenOf(s, b->id);
                // Previous and next have no text child. Their text stays empty and matches the ""
                // in the table.
                std::string text;
                if (!texts.empty()) {
                    text = texts[0]->text;
                    EXPECT_EQ(Area(texts[0]), std::make_tuple(b->x + 3, 11, b->width - 6, 58));
                }
                bar.push_back({b->x, b->width, b->action, b->param, b->value, text});
            }
            EXPECT_EQ(bar, c.bars[i]) << c.screens << " screens, screen " << screen;
        }
    }
}

TEST_F(ScenarioGeneratorTest, TabScreensHoldProductsBelowTheBar) {
    CScenario& s = Generated(Wizard(3, 2, 2, 2));
    // The grid gets 500 of the 580 because the bar takes the top 80. The same 80 is added to each
    // cell's y below.
    const ScenarioGridGeometry g = CScenarioGenerator::Grid(Wizard(3, 2, 2, 2), 500);
    int code = 1;
    for (int screen = 1; screen <= 2; ++screen) {
        std::vector<const CScenarioButton*> products;
        for (const CScenarioButton* b : ButtonsOf(s, screen))
            if (b->action == kActionProduct) products.push_back(b);
        ASSERT_EQ(products.size(), 4u);
        for (int j = 0; j < 4; ++j) {
            // The codes run on across the tabs: screen 1 has 1 to 4 and screen 2 has 5 to 8.
            EXPECT_EQ(products[j]->param, code++);
            EXPECT_EQ(Area(products[j]), std::make_tuple(g.x0 + (j % 2) * (g.width + 4), 80 + g.y0 + (j / 2) * (g.height + 4),
                                                         g.width, g.height));
        }
    }
    // The texts of a tab and of its group screen's title agree.
    for (const CScenarioText* t : s.texts)
        if (t->style == 2 && t->value > 0) { EXPECT_EQ(t->text, Group(t->value)); }
}

// A generated scenario on the screen: product texts from the database, a product touch for the
// caller, and the page buttons switching screens.
TEST_F(ScenarioGeneratorTest, GeneratedPagesRunOnTheProductDatabase) {
    OpenDatabases();
    AddProduct(1, "Apples", 0, 501);
    // The products' codes match those the generator gives the first two cells. The last argument
    // is what the number text shows with numberField 3.
    AddProduct(2, "Nails", 1, 502);
    CScenarioWizardData d = Wizard(1, 2, 2, 2);
    d.numberField = 3;
    CScenario& s = Generated(d);
    // The elements have to be created before their golIds can be used to read texts or to send
    // touches.
    ASSERT_TRUE(s.CreateAll());
    s.RefreshTexts();
    EXPECT_STREQ(gol_->GetText(s.FindById(3)->golId), "Apples");
    // A cell with a number takes four ids: button, name, picture, number. The first cell has 2 to
    // 5 and the second 6 to 9, so 7 is the name and 9 the number of product 2.
    EXPECT_STREQ(gol_->GetText(s.FindById(7)->golId), "Nails");
    EXPECT_STREQ(gol_->GetText(s.FindById(9)->golId), "502");
    int action = 0, param = 0;
    // A product touch returns true and hands the action and code to the caller. A touch on a page
    // button returns false, because the scenario has already switched the screen itself.
    EXPECT_TRUE(s.ResolveTouch(s.FindById(6)->golId, &action, &param));
    EXPECT_EQ(std::make_tuple(action, param), std::make_tuple(kActionProduct, 2));
    // Screen 1: three products and next (14); screen 15: previous in the last row.
    EXPECT_EQ(s.currentScreen, 1);
    EXPECT_FALSE(s.ResolveTouch(s.FindById(14)->golId, &action, &param));
    EXPECT_EQ(s.currentScreen, 15);
    const auto second = ButtonsOf(s, 15);
    ASSERT_EQ(second.size(), 4u);
    // With two columns, index 2 is the first cell of the last row, where the previous button
    // belongs.
    EXPECT_EQ(std::make_tuple(second[2]->action, second[2]->param), std::make_tuple(kActionScreen, 1));
    EXPECT_FALSE(s.ResolveTouch(second[2]->golId, &action, &param));
    EXPECT_EQ(s.currentScreen, 1);
}

}  // namespace
