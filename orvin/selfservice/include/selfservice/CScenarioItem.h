// CScenarioItem: the base of the five kinds of scenario element (screen, button, text, font,
// picture). It holds the fields every element line carries, reads and writes that line, and
// owns the element's GOL object once it has been created.
#pragma once

#include <cstdint>
#include <string>

#include <platform/types.h>

class CGOL;
class ScenarioLine;

// Element kinds: the index of the kind letter in "WBTFPO" ('O' is reserved and skipped).
enum ScenarioKind : int {
    kScenarioWindow = 0,
    kScenarioButton = 1,
    kScenarioText = 2,
    kScenarioFont = 3,
    kScenarioPicture = 4,
};

// Actions of a touch on an element.
enum ScenarioAction : int {
    kActionParent = 0,   // the touch counts for the window that holds the element
    kActionProduct = 1,  // param: product code
    kActionScreen = 2,   // param: screen id (carried out by the scenario itself)
    kActionGroup = 3,
    kActionZero = 4,
    kActionTare = 5,
    kActionFeed = 6,
    kActionPrint = 7,
    kActionSearch = 8,   // param: 1 by code, 2 by barcode, 8 by PLU
    kActionNone = 9,
};

// Element ids in a file run from 1 to 999999; the built-in default font has this id and is
// never written.
constexpr int kScenarioMaxFileId = 999999;
constexpr int kScenarioDefaultFontId = 1000000;
// The longest line of a scenario file, without its line end.
constexpr std::size_t kScenarioMaxLine = 255;

class CScenarioItem {
public:
    explicit CScenarioItem(int kindOfItem) : kind(kindOfItem) {}
    CScenarioItem(const CScenarioItem&) = delete;
    CScenarioItem& operator=(const CScenarioItem&) = delete;
    // Deletes the element's GOL object, if it has one.
    virtual ~CScenarioItem();

    // Fills the fields from a file line; false rejects the line.
    virtual bool Parse(const std::string& line);
    // The element's file line; false (and no line) for the built-in default font.
    virtual bool Format(std::string& line) const;
    // Remembers the CGOL, creates the GOL object, stores and returns its id (0 on failure).
    virtual std::uint16_t Create(CGOL* gol);
    virtual void SetText(const std::string& newText);
    virtual void SetValue(int number);
    void SetShow(platform::BOOL show);

    std::int32_t id = 0;
    std::int32_t parentId = 0;
    std::uint16_t golId = 0;
    std::uint16_t parentGolId = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;  // a font's size
    const std::int32_t kind;
    std::int32_t action = 0;
    std::int32_t param = 0;
    std::int32_t style = 0;
    std::int32_t value = 0;
    std::string text;  // a font's face name
    CGOL* golManager = nullptr;

protected:
    // The fields from id to text of a W, B, T or P line; the line is left after the text.
    bool ParseCommon(ScenarioLine& line);
    // The W/B line (letter, the ten numbers and the text, left empty when asked) followed by
    // the kind's own fields; false and no line for the built-in default font.
    bool FormatWithTail(std::string& line, bool emptyText, const char* tail) const;
    // The GOL manager when the element has a live object, else null.
    CGOL* LiveGol() const { return golId != 0 ? golManager : nullptr; }
};
