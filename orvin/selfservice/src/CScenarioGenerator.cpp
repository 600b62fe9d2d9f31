// The scenario generator: the fonts, the grid of product cells and the cells themselves, and
// the choice of layout. The layouts are in CScenarioGeneratorLayouts.cpp.
#include "selfservice/CScenarioGenerator.h"

#include <algorithm>

#include "selfservice/CScenario.h"

namespace {
constexpr int kGap = 4;             // between cells and around the grid
constexpr int kGridWidth = 1020;    // the cells' share of the screen width
constexpr int kNumberTextHeight = 16;
constexpr int kMinFontSize = 12;
constexpr int kSmallRowsFontSize = 16;
constexpr int kBold = 2;
constexpr int kStyleNone = 0;
// AssignCode tests styles 1 and 4 as plain numbers, so these two values have to change together
// with it.
constexpr int kStylePlu = 1;
constexpr int kStyleNumber = 3;
constexpr int kStyleProduct = 4;
constexpr int kAlignCentre = 0;
constexpr int kAlignTop = 1;
constexpr int kAlignRight = 2;
}  // namespace

// Data out of range is refused before anything is added, so the scenario stays as it was. A layout
// other than 1 to 3 still returns TRUE but adds only the fonts.
platform::BOOL CScenario::Generate(const CScenarioWizardData& data) {
    if (!CScenarioGenerator::Accepts(data)) return platform::FALSE;
    CScenarioGenerator(*this, data).Run();
    return platform::TRUE;
}

CScenarioGenerator::CScenarioGenerator(CScenario& target, const CScenarioWizardData& wizard)
    : scenario(target), data(wizard) {}

// The lower bounds also keep the divisions by rows and columns in Grid and the font sizes away
// from zero.
bool CScenarioGenerator::Accepts(const CScenarioWizardData& wizard) {
    return wizard.screens >= 1 && wizard.screens <= 99 && wizard.rows >= 2 && wizard.rows <= 8 &&
           wizard.columns >= 2 && wizard.columns <= 12;
}

int CScenarioGenerator::SearchMask(int search) {
    if (search == 2) return 2;
    if (search == 3) return 8;
    return 1;
}

// The size shrinks as rows are added: 2 rows give 48, 5 give 19 and 8 give 12.
int CScenarioGenerator::NumberFontSize(int rows) {
    const int size = 97 / rows;
    return size < kMinFontSize ? kSmallRowsFontSize : size;
}

// Two thirds of the number size, but at least 12: 2 rows give 32, while 8 rows would give 8 and
// get 12.
int CScenarioGenerator::NameFontSize(int rows) {
    return std::max(NumberFontSize(rows) * 2 / 3, kMinFontSize);
}

void CScenarioGenerator::AddFonts() {
    scenario.AddFont(kScenarioNumberFont, "Arial", NumberFontSize(data.rows), kBold);
    scenario.AddFont(kScenarioNameFont, "Arial", NameFontSize(data.rows), kBold);
}

void CScenarioGenerator::Run() {
    // Fonts go in ahead of the texts, so that CreateAll has given a text its font handle by the
    // time it creates the text.
    AddFonts();
    switch (data.layout) {
        case 1: BuildPages(); break;
        case 2: BuildGroupMenu(); break;
        case 3: BuildTabs(); break;
        default: break;
    }
}

// Starts from the largest square cell that fits and centres the grid. With 5 columns, 4 rows and a
// height of 580, cw is 200, ch is 141 and s is 141, so x0 is 151. That margin is wider than a
// cell, so unless squareOnly is set the cells become 200 by 141 with x0 and y0 both 4.
ScenarioGridGeometry CScenarioGenerator::Grid(const CScenarioWizardData& wizard, int usableHeight) {
    const int c = wizard.columns;
    const int r = wizard.rows;
    const int cw = (kGridWidth - kGap * c) / c;
    const int ch = (usableHeight - kGap * r) / r;
    const int s = std::min(cw, ch);
    ScenarioGridGeometry grid;
    grid.width = grid.height = s;
    grid.x0 = (kGridWidth + 2 * kGap - kGap * c - s * c) / 2;
    grid.y0 = (usableHeight + 2 * kGap - kGap * r - s * r) / 2;
    // Square cells that leave a wide margin are stretched to the grid, unless asked to stay square.
    if ((grid.x0 > s || grid.y0 > s) && wizard.squareOnly == 0) {
        grid.width = cw;
        grid.height = ch;
        grid.x0 = (kGridWidth + 2 * kGap - kGap * c - cw * c) / 2;
        grid.y0 = (usableHeight + 2 * kGap - kGap * r - ch * r) / 2;
    }
    return grid;
}

// Cells are numbered row by row from 0. In that stretched grid, cell 7 is in column 2 of row 1, so
// x is 4 + 2 * 204 = 412 and y is top + 4 + 145.
int CScenarioGenerator::CellX(const ScenarioGridGeometry& grid, int j) const {
    return grid.x0 + (j % data.columns) * (grid.width + kGap);
}

int CScenarioGenerator::CellY(const ScenarioGridGeometry& grid, int j, int top) const {
    return top + grid.y0 + (j / data.columns) * (grid.height + kGap);
}

// A cell takes consecutive ids: the button, its name (+1), its picture (+2) and, if asked for, its
// number (+3). nextId moves on only at the end, by 4 or 3, to match what the helpers use. Another
// cell style uses up neither an id nor a code.
void CScenarioGenerator::AddProductCell(int screen, int x, int y, int w, int h) {
    if (data.cellStyle != 1 && data.cellStyle != 2) return;
    const int button = nextId;
    const int code = nextCode++;
    scenario.AddButton(button, screen, x, y, w, h, kActionProduct, code, 0, 0);
    if (data.cellStyle == 1)
        AddNameOverPicture(button, code, x, y, w, h);
    else
        AddNameAbovePicture(button, code, x, y, w, h);
    nextId += data.numberField != 0 ? 4 : 3;
}

// The name lies over the whole picture. With a number it starts 10 pixels lower and is 10 shorter,
// so its bottom stays at y + h - 3, level with the picture's.
void CScenarioGenerator::AddNameOverPicture(int button, int code, int x, int y, int w, int h) {
    const bool numbered = data.numberField != 0;
    scenario.AddText(button + 1, button, x + 3, numbered ? y + 13 : y + 3, w - 6, numbered ? h - 16 : h - 6,
                     0, 0, kStyleProduct, code, "", kScenarioNameFont, data.nameColor, data.nameColor,
                     kAlignCentre, kAlignCentre, 0);
    scenario.AddPicture(button + 2, button, x + 3, y + 3, w - 6, h - 6, 0, 0, kStyleProduct, code,
                        data.keepProportions == 0 ? 1 : 0, 1);
    if (numbered) AddNumberText(button, code, x, y, w, kNumberTextHeight);
}

// Splits the inner height d by percentages. For a numbered cell of height 141, d is 135: the
// number is 20 high, the name runs from y + 23 to y + 72 and the picture from y + 68 to y + 137.
void CScenarioGenerator::AddNameAbovePicture(int button, int code, int x, int y, int w, int h) {
    const bool numbered = data.numberField != 0;
    const int d = h - 6;
    scenario.AddText(button + 1, button, x + 3, numbered ? y + 3 + d * 15 / 100 : y + 3, w - 6,
                     numbered ? d * 35 / 100 + 2 : d * 50 / 100 + 2, 0, 0, kStyleProduct, code, "",
                     kScenarioNameFont, data.nameColor, data.buttonColor, kAlignCentre, kAlignCentre, 0);
    scenario.AddPicture(button + 2, button, x + 3, y + 1 + d * 50 / 100, w - 6, d * 50 / 100 + 2, 0, 0,
                        kStyleProduct, code, data.keepProportions == 0 ? 1 : 0, 1);
    if (numbered) AddNumberText(button, code, x, y, w, d * 15 / 100);
}

// The number text shows the button's number, the product's code (which a later assignment
// changes) or the product's PLU.
void CScenarioGenerator::AddNumberText(int button, int code, int x, int y, int w, int h) {
    const int style = data.numberField == 3   ? kStylePlu
                      : data.numberField == 2 ? kScenarioTextCode
                      : data.numberField == 1 ? kStyleNumber
                                              : kStyleNone;
    scenario.AddText(button + 3, button, x + 3, y + 3, w - 6, h, 0, 0, style, code, "", kScenarioNumberFont,
                     data.numberColor, data.numberColor, kAlignRight, kAlignTop, 1);
}

// Takes two ids, the button's and then its label's. The label has style 2, which GetScreenTitle
// looks for, so a textValue equal to a screen's id makes the label that screen's title.
void CScenarioGenerator::AddLabelledButton(int parent, int x, int y, int w, int h, int action, int param,
                                           int value, const std::string& label, int textValue, int fontId,
                                           int inset) {
    const int button = nextId++;
    scenario.AddButton(button, parent, x, y, w, h, action, param, 2, value);
    scenario.AddText(nextId++, button, x + inset, y + inset, w - 2 * inset, h - 2 * inset, 0, 0, 2, textValue,
                     label, fontId, 0, 0, kAlignCentre, kAlignCentre, 1);
}

// Must use exactly one id: BuildPages works out the next screen's id as nextId + 1 before this
// call.
void CScenarioGenerator::AddNavigationButton(int parent, int x, int y, int w, int h, int action, int param,
                                             int value) {
    scenario.AddButton(nextId++, parent, x, y, w, h, action, param, 2, value);
}
