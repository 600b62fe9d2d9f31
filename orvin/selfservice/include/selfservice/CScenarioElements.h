// The five kinds of scenario element and their GOL objects: a screen is a GOL window, a
// button a GOL button, a text a GOL text, a font a GOL font and a picture a GOL picture.
#pragma once

#include "selfservice/CScenarioItem.h"

class CScenarioWindow : public CScenarioItem {
public:
    CScenarioWindow() : CScenarioItem(kScenarioWindow) {}
    std::uint16_t Create(CGOL* gol) override;
};

class CScenarioButton : public CScenarioItem {
public:
    CScenarioButton() : CScenarioItem(kScenarioButton) {}
    std::uint16_t Create(CGOL* gol) override;
    // The released and pressed pictures: chosen by `value` for style 2, else the grey pair.
    void Pictures(const char*& released, const char*& pressed) const;
};

// The style of a text that shows the code of its button's product: its value, which a new
// code assigned to the button replaces (the styles 1 PLU and 4 name follow the code too).
constexpr int kScenarioTextCode = 5;

class CScenarioText : public CScenarioItem {
public:
    CScenarioText() : CScenarioItem(kScenarioText) {}
    bool Parse(const std::string& line) override;
    bool Format(std::string& line) const override;
    std::uint16_t Create(CGOL* gol) override;
    void SetText(const std::string& newText) override;
    void SetValue(int number) override;

    platform::COLORREF color = platform::RGB(0, 0, 128);
    platform::COLORREF backColor = 0;
    std::int32_t hAlign = 0;       // 0 centre, 1 left, 2 right
    std::int32_t vAlign = 0;       // 0 centre, 1 top, 2 bottom
    std::int32_t transparent = 1;  // the background takes the text colour: none is drawn
    std::int32_t fontId = 0;       // 0 or an unknown id: the default font
    std::uint16_t golFont = 0;
};

class CScenarioFont : public CScenarioItem {
public:
    CScenarioFont();
    bool Parse(const std::string& line) override;
    bool Format(std::string& line) const override;
    std::uint16_t Create(CGOL* gol) override;

    std::int32_t weight = 2;  // 0 normal, 1 italic, 2 bold, 3 bold italic
};

class CScenarioPicture : public CScenarioItem {
public:
    CScenarioPicture() : CScenarioItem(kScenarioPicture) {}
    bool Parse(const std::string& line) override;
    bool Format(std::string& line) const override;
    std::uint16_t Create(CGOL* gol) override;
    // SetText and SetValue of a picture: its file and its state.
    void SetText(const std::string& path) override { SetPicture(path); }
    void SetValue(int state) override { SetState(state); }
    void SetPicture(const std::string& path);
    void SetState(int state);

    std::int32_t stretch = 0;  // 0 keeps the proportions, other values stretch to the area
    std::int32_t reserved1 = 1;
    std::uint32_t reserved2 = 0;
};
