// CScenario: a self-service scenario. It holds the elements of a ".ssc" file (screens, buttons,
// texts, fonts, pictures), reads and writes that file, builds the elements' GOL objects on a
// CGOL, shows one screen at a time, fills buttons, texts and pictures from the product
// database and turns a touch on one of its GOL objects into an action for its caller.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <platform/types.h>

#include "selfservice/CScenarioElements.h"

class CGOL;
struct CScenarioWizardData;

class CScenario {
public:
    // A negative scale marks an editor's scenario (product buttons always shown) and is taken
    // positive. Without a CGOL the main one is used. The default font is made at once.
    CScenario(std::uint16_t baseWindow, double scale, platform::BOOL useDatabase, CGOL* gol = nullptr);
    CScenario(const CScenario&) = delete;
    CScenario& operator=(const CScenario&) = delete;
    // Clear: every GOL object of the scenario is deleted.
    virtual ~CScenario();

    // The file (appending to what is held; callers use a fresh scenario).
    platform::BOOL Load(const char* fileName);
    platform::BOOL Save(const char* fileName);
    // Deletes every element, last first, with its GOL object.
    void Clear();
    // Appends an element to the element list and to the list of its kind.
    void Add(std::unique_ptr<CScenarioItem> item);

    // Builds a scenario of the wizard's layout after the fonts it uses (CScenarioGenerator.h),
    // appending to the elements held; no GOL object is made. FALSE, and nothing added, when
    // the wizard's screens, rows or columns are outside their ranges.
    platform::BOOL Generate(const CScenarioWizardData& data);
    // Element makers: each appends one element to the element list and to its kind list.
    void AddWindow(int id, int parent, int x, int y, int width, int height, int action, int param);
    void AddButton(int id, int parent, int x, int y, int width, int height, int action, int param,
                   int style, int value);
    void AddText(int id, int parent, int x, int y, int width, int height, int action, int param,
                 int style, int value, const std::string& text, int fontId, platform::COLORREF color,
                 platform::COLORREF backColor, int hAlign, int vAlign, int transparent);
    void AddFont(int id, const char* face, int size, int weight);
    void AddPicture(int id, int parent, int x, int y, int width, int height, int action, int param,
                    int style, int value, int stretch, int reserved1);

    void SetPictureFolder(const char* folder) { pictureFolder = folder != nullptr ? folder : ""; }

    // Scales, links and creates every element, then shows the first screen.
    platform::BOOL CreateAll();
    // 0 the first screen, below 0 none, else the first screen with that id (FALSE: none has it).
    platform::BOOL ShowScreen(int screenId);
    void ShowFirstScreen();
    // The GOL id of the screen that holds an element (0: none).
    std::uint16_t FindScreenHandle(int elementId) const;

    // Filling from the product database: one element by its GOL id, or a whole list.
    void Refresh(std::uint16_t golId);
    void RefreshButtons();
    void RefreshTexts();
    void RefreshPictures();

    // TRUE when the touch on the GOL object gives the caller an action to carry out; a touch
    // that switches screens is carried out here and gives FALSE.
    platform::BOOL ResolveTouch(std::uint16_t golId, int* outAction, int* outParam, int* outElementId = nullptr);

    // The title of the current screen: its texts of style 2 whose value is the screen's id.
    platform::BOOL GetScreenTitle(std::string& title) const;
    platform::BOOL SetScreenTitle(const char* title);

    // A button's new action and parameter, passed on to its texts and pictures of style 1
    // and 4; FALSE when the button already had them (or no element has the id).
    platform::BOOL AssignCode(int elementId, int newAction, int newParam);
    // A product group's members: a group never yields one.
    platform::BOOL GetMember(int group, int index, int* outAction, int* outParam) const;

    // The first element with the id or with the GOL id (null: none).
    CScenarioItem* FindById(int elementId) const;
    CScenarioItem* FindByGolId(std::uint16_t golId) const;

    std::string pictureFolder;       // prefixed to product picture files
    CGOL* golManager = nullptr;      // not owned
    std::uint16_t baseWindow = 0;    // the window of screens without a parent
    double scale = 1.0;              // divisor of every coordinate and size
    platform::BOOL editorMode = platform::FALSE;
    platform::BOOL useDatabase = platform::FALSE;
    int currentScreen = 0;           // 0 none, negative all hidden

    std::string path;  // the file last loaded
    std::vector<std::unique_ptr<CScenarioItem>> elements;  // owning, in file order
    std::vector<CScenarioWindow*> windows;
    std::vector<CScenarioButton*> buttons;
    std::vector<CScenarioText*> texts;
    std::vector<CScenarioFont*> fonts;
    std::vector<CScenarioPicture*> pictures;

private:
    void ScaleElements();
    void LinkChildren(const CScenarioItem& parent);
    void RefreshItem(CScenarioItem& item);
    void RefreshButton(CScenarioButton& button);
    void RefreshText(CScenarioText& text);
    void RefreshPicture(CScenarioPicture& picture);
    // The path of a product's picture file (empty when the product has none or its name would
    // leave the picture folder); false when the product is not found.
    bool ProductPicturePath(int code, std::string& out) const;
    // The walk of parent ids is cut after as many steps as there are elements: a cycle in a
    // damaged file ends there.
    std::size_t WalkLimit() const { return elements.size() + 1; }
};
