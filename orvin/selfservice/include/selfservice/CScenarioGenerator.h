// What the scenario wizard asks for, and the generator that builds a scenario of product
// buttons, navigation buttons and texts from it in one of three layouts: pages of products
// with next and previous buttons, a menu of product groups, or screens with a tab bar.
#pragma once

#include <cstdint>
#include <string>

#include <platform/types.h>

class CScenario;

// The fonts the generator adds: number, search, home and tab texts; product names; menu texts.
constexpr int kScenarioNumberFont = 100000;
constexpr int kScenarioNameFont = 100001;
constexpr int kScenarioMenuFont = 100002;

struct CScenarioWizardData {
    std::int32_t layout = 1;     // 1 pages, 2 group menu, 3 tabs
    std::int32_t screens = 1;    // product screens (groups), 1 to 99
    std::int32_t cellStyle = 1;  // 1 name over the picture, 2 name above it, else no products
    std::int32_t rows = 5;       // 2 to 8
    std::int32_t columns = 9;    // 2 to 12
    platform::COLORREF nameColor = 0;
    platform::COLORREF numberColor = 0;
    platform::COLORREF buttonColor = 0;
    std::int32_t keepProportions = 0;
    std::int32_t squareOnly = 0;
    char fileName[260] = {};       // on entry the scenario folder, on return the name chosen
    std::int32_t numberField = 0;  // 0 none, 1 button number, 2 product code, 3 PLU
    std::int32_t search = 0;       // 0 none, 1 by code, 2 by barcode, 3 by PLU
};

// Where the product cells of a screen lie: the first cell and the size of every cell.
struct ScenarioGridGeometry {
    int x0 = 0;
    int y0 = 0;
    int width = 0;
    int height = 0;
};

class CScenarioGenerator {
public:
    CScenarioGenerator(CScenario& target, const CScenarioWizardData& wizard);

    // FALSE when screens, rows or columns are outside their ranges (nothing is added).
    static bool Accepts(const CScenarioWizardData& wizard);
    // The cells of a grid of the wizard's rows and columns in the usable height.
    static ScenarioGridGeometry Grid(const CScenarioWizardData& wizard, int usableHeight);
    // The search button's parameter for the wizard's search kind.
    static int SearchMask(int search);
    static int NumberFontSize(int rows);
    static int NameFontSize(int rows);

    void Run();

private:
    void AddFonts();
    void BuildPages();
    void BuildGroupMenu();
    void BuildTabs();
    void AddTabBar(int screen);
    // A bar button with its text at the bar's height.
    void AddBarButton(int screen, int x, int width, int action, int param, int value,
                      const std::string& label, int textValue, int textX, int textWidth);
    // The text of a product group's menu item or tab.
    static std::string GroupLabel(int group);

    // The cell at index j of the grid's screen, and its top with the grid's offset.
    int CellX(const ScenarioGridGeometry& grid, int j) const;
    int CellY(const ScenarioGridGeometry& grid, int j, int top) const;
    // A product cell of the wizard's cell style: a button with its texts and picture.
    void AddProductCell(int screen, int x, int y, int w, int h);
    void AddNameOverPicture(int button, int code, int x, int y, int w, int h);
    void AddNameAbovePicture(int button, int code, int x, int y, int w, int h);
    void AddNumberText(int button, int code, int x, int y, int w, int h);
    // A button of style 2 with its own centred text of style 2 covering it less `inset`.
    void AddLabelledButton(int parent, int x, int y, int w, int h, int action, int param, int value,
                           const std::string& label, int textValue, int fontId, int inset);
    void AddNavigationButton(int parent, int x, int y, int w, int h, int action, int param, int value);

    CScenario& scenario;
    const CScenarioWizardData& data;
    int nextId = 1;    // element ids
    int nextCode = 1;  // product codes of the product buttons
};
