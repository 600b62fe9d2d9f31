// The three layouts of a generated scenario: pages of products with next and previous
// buttons, a menu of product groups with a screen per group, and screens with a tab bar.
#include <cstdio>
#include <string>
#include <string_view>

#include <platform/text.h>

#include "selfservice/CScenario.h"
#include "selfservice/CScenarioGenerator.h"

using platform::literals::operator""_cp1251;

namespace {
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 584;
constexpr int kPagesHeight = 580;
constexpr int kTabsHeight = 500;
constexpr int kTabBarHeight = 80;
constexpr int kBarY = 8;
constexpr int kBarButtonHeight = 64;
constexpr int kBarTextY = 11;
constexpr int kBarTextHeight = 58;
constexpr int kMinFontSize = 12;
constexpr int kBold = 2;
// Values of a style-2 button: its pictures.
constexpr int kNext = 0;
constexpr int kPrevious = 1;
constexpr int kBack = 2;
constexpr int kPlain = 3;
constexpr int kSelected = 4;
constexpr int kPageSearch = 4;  // the search button of a page

constexpr std::string_view kSearchText = "ПОИСК"_cp1251;
constexpr std::string_view kHomeText = "В НАЧАЛО"_cp1251;
}  // namespace

std::string CScenarioGenerator::GroupLabel(int group) {
    constexpr std::string_view format = "Группа товаров %d"_cp1251;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format.data(), group);
    return buffer;
}

// Pages: each screen's grid ends in a next button, the last row starts with a previous button,
// and the search button sits before the next one (or last on the last page).
void CScenarioGenerator::BuildPages() {
    const ScenarioGridGeometry grid = Grid(data, kPagesHeight);
    const int n = data.screens;
    const int cells = data.rows * data.columns;
    int previousScreen = 0;
    for (int i = 0; i < n; ++i) {
        const int screen = nextId++;
        scenario.AddWindow(screen, 0, 0, 0, kScreenWidth, kScreenHeight, 0, 0);
        for (int j = 0; j < cells; ++j) {
            const int x = CellX(grid, j);
            const int y = CellY(grid, j, 0);
            if (i < n - 1 && j == cells - 1) {
                // The last element of the screen: the next screen takes the id after it.
                AddNavigationButton(screen, x, y, grid.width, grid.height, kActionScreen, nextId + 1, kNext);
            } else if (i > 0 && j == (data.rows - 1) * data.columns) {
                AddNavigationButton(screen, x, y, grid.width, grid.height, kActionScreen, previousScreen, kPrevious);
            } else if (data.search != 0 && ((i < n - 1 && j == cells - 2) || (i == n - 1 && j == cells - 1))) {
                AddLabelledButton(screen, x, y, grid.width, grid.height, kActionSearch, SearchMask(data.search),
                                  kPageSearch, std::string(kSearchText), 0, kScenarioNumberFont, 3);
            } else {
                AddProductCell(screen, x, y, grid.width, grid.height);
            }
        }
        previousScreen = screen;
    }
}

// Group menu: screen 1 holds a button per group (and the search item last); screen i + 2
// belongs to item i and ends in a back button to the menu.
void CScenarioGenerator::BuildGroupMenu() {
    const int n = data.screens;
    const int k = n + (data.search != 0 ? 1 : 0);
    const int cm = k > 8 ? 3 : 2;
    const int rm = (k + cm - 1) / cm;
    const int gap = rm >= 8 ? 10 : 20;
    const int xm = cm == 2 ? 100 : 50;
    const int wm = (1044 - 20 * cm - 2 * xm) / cm;
    const int hm = (kScreenHeight - 4 * gap - (rm - 1) * gap) / rm;
    scenario.AddFont(kScenarioMenuFont, "Arial", hm / 3 > kMinFontSize ? hm / 3 : kMinFontSize, kBold);

    for (int screen = 0; screen < k + 1; ++screen)
        scenario.AddWindow(nextId++, 0, 0, 0, kScreenWidth, kScreenHeight, 0, 0);
    const int menu = 1;
    for (int i = 0; i < k; ++i) {
        const int x = xm + (i % cm) * (wm + 20);
        const int y = 2 * gap + (i / cm) * (hm + gap);
        const bool searchItem = i == n;
        // The item's text has its group screen's id as value: it is also that screen's title.
        AddLabelledButton(menu, x, y, wm, hm, searchItem ? kActionSearch : kActionScreen,
                          searchItem ? SearchMask(data.search) : i + 2, kPlain,
                          searchItem ? std::string(kSearchText) : GroupLabel(i + 1), i + 2, kScenarioMenuFont, 1);
    }

    const ScenarioGridGeometry grid = Grid(data, kPagesHeight);
    const int cells = data.rows * data.columns;
    for (int screen = 2; screen <= k + 1; ++screen)
        for (int j = 0; j < cells; ++j) {
            const int x = CellX(grid, j);
            const int y = CellY(grid, j, 0);
            if (j == cells - 1)
                AddNavigationButton(screen, x, y, grid.width, grid.height, kActionScreen, menu, kBack);
            else
                AddProductCell(screen, x, y, grid.width, grid.height);
        }
}

void CScenarioGenerator::AddBarButton(int screen, int x, int width, int action, int param, int value,
                                      const std::string& label, int textValue, int textX, int textWidth) {
    const int button = nextId++;
    scenario.AddButton(button, screen, x, kBarY, width, kBarButtonHeight, action, param, 2, value);
    scenario.AddText(nextId++, button, textX, kBarTextY, textWidth, kBarTextHeight, 0, 0, 2, textValue, label,
                     kScenarioNumberFont, 0, 0, 0, 0, 1);
}

// The tab bar of screen i: up to three group tabs (the screen's own selected), home, search,
// previous and next.
void CScenarioGenerator::AddTabBar(int i) {
    const int n = data.screens;
    const int firstTab = i == 1 ? 1 : i - 1;
    if (i == 1)
        AddBarButton(i, 312, 192, kActionParent, 0, kSelected, GroupLabel(1), 1, 315, 186);
    else
        AddBarButton(i, 312, 192, kActionScreen, i - 1, kPlain, GroupLabel(firstTab), firstTab, 315, 186);
    if (n > 1) {
        if (i == 1)
            AddBarButton(i, 512, 192, kActionScreen, 2, kPlain, GroupLabel(2), 2, 515, 186);
        else
            AddBarButton(i, 512, 192, kActionParent, 0, kSelected, GroupLabel(i), i, 515, 186);
    }
    if (n > 2 && i < n) {
        const int third = i == 1 ? i + 2 : i + 1;
        AddBarButton(i, 712, 192, kActionScreen, third, kPlain, GroupLabel(third), third, 715, 186);
    }
    if (i > 1) {
        const int homeWidth = data.search != 0 ? 96 : 192;
        AddBarButton(i, 16, homeWidth, kActionScreen, 1, kPlain, std::string(kHomeText), 0, 19, homeWidth - 6);
    }
    if (data.search != 0)
        AddBarButton(i, 120, 96, kActionSearch, SearchMask(data.search), kPlain, std::string(kSearchText), 0, 123, 90);
    if (i > 1)
        scenario.AddButton(nextId++, i, 232, kBarY, 64, kBarButtonHeight, kActionScreen, i - 1, 2, kPrevious);
    if (i < n)
        scenario.AddButton(nextId++, i, 912, kBarY, 64, kBarButtonHeight, kActionScreen, i + 1, 2, kNext);
}

// Tabs: the screens first, then every screen's tab bar, then every screen's products below it.
void CScenarioGenerator::BuildTabs() {
    const int n = data.screens;
    for (int screen = 0; screen < n; ++screen)
        scenario.AddWindow(nextId++, 0, 0, 0, kScreenWidth, kScreenHeight, 0, 0);
    for (int i = 1; i <= n; ++i) AddTabBar(i);
    const ScenarioGridGeometry grid = Grid(data, kTabsHeight);
    const int cells = data.rows * data.columns;
    for (int i = 1; i <= n; ++i)
        for (int j = 0; j < cells; ++j)
            AddProductCell(i, CellX(grid, j), CellY(grid, j, kTabBarHeight), grid.width, grid.height);
}
