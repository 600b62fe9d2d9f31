// CGOLKeyboard (kind 17): the numeric keypad, a child GOL window of 4 x 5 keys in three
// layers (0 numbers, 1 cursor keys, 2 a reduced number block). It types into the text
// linked to it, or posts key messages to its own window that the application's message
// pump takes as keyboard input. `status` is the layer, `size` the size variant.
#pragma once

#include <memory>

#include "gol/CGOLButton.h"
#include "gol/CGOLText.h"
#include "gol/CGOLWindow.h"

class CGOLKeyboard : public CGOLWindow {
public:
    static constexpr int kKeys = 20;
    static constexpr int kLayers = 3;

    struct Key {
        const char* label;  // null: no label in this layer
        int font;           // index of the keypad font
        int code;           // 0 character, > 0 virtual key, -1 no label
    };
    static const Key kTable[kLayers][kKeys];

    explicit CGOLKeyboard(const GOLD& d);
    ~CGOLKeyboard() override;
    BOOL CreateKeyboard(const char* background, const char* keyUp, const char* keyDown);

    BOOL Paint(GOLDC& dc) override;
    BOOL OnLButtonDown(int x, int y, HWND wnd) override;
    BOOL OnLButtonUp(int x, int y, HWND wnd) override;
    void SetStatus(int layer) override;
    void SetShow(BOOL show) override;
    void SetEnable(BOOL enable) override;
    void SetColor(COLORREF c) override;

    static int KeySize(int sizeVariant);
    CGOLButton* KeyButton(int k) { return m_keys[k].get(); }
    CGOLText* Label(int layer, int k) { return m_labels[layer * kKeys + k].get(); }

private:
    void ApplyDotRule();
    void RedrawLinkedText();
    std::unique_ptr<CGOLButton> m_keys[kKeys];
    std::unique_ptr<CGOLText> m_labels[kLayers * kKeys];
};
