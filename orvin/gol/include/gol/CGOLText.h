// CGOLText (kind 8): a text or number, word-wrapped over up to 80 lines, aligned both ways,
// on a filled background unless `color` equals `backColor`, with a caret while a shown
// keypad is linked to it. It reads a number out of every text it is given (`value`) and
// formats numbers with 0 to 6 decimals; the keypad types into it through OnKey.
#pragma once

#include <memory>
#include <string>

#include "gol/CGOLObject.h"
#include "gol/CGOLRectangle.h"
#include "gol/GOLLayout.h"

class CGOLText : public CGOLObject {
public:
    explicit CGOLText(const GOLD& d);
    ~CGOLText() override;
    // alignH: 0 centred, 2 right, else left; alignV: 0 centred, 2 bottom, else top.
    BOOL CreateText(HFONT font, const char* text, int decimals, int alignH, int alignV);
    // The same with the line height given (a font that is no longer any object's).
    BOOL CreateTextWithFont(HFONT font, int lineHeight, const char* text, int decimals, int alignH,
                            int alignV);

    void SetText(const char* text) override;
    void SetValue(double value) override;
    void SetStatus(int decimals) override;
    void SetColor(COLORREF c) override;
    void SetBackColor(COLORREF c) override;
    void SetArea(const RECT& r) override;
    void SetShow(BOOL show) override;
    void SetSize(int) override {}
    BOOL Link(std::uint16_t id) override;
    void Unlink() override;
    int OnKey(char c, int keyCode) override;
    BOOL Paint(GOLDC& dc) override;

    // Lays the text out now with the measure of this DC (painting does it when due).
    void Layout(GOLDC& dc);
    const GOLLayoutResult& Lines() const { return m_lines; }
    const RECT& TextRect() const { return m_textRect; }
    int Decimals() const { return m_decimals; }
    int LineHeight() const { return m_lineHeight; }
    // Keeps the own font whatever the text (a viewer pages through what does not fit).
    void KeepFont() { m_bKeepFont = TRUE; }

private:
    int Margin() const { return m_lineHeight / 6; }
    void Changed();
    BOOL PaintInArea(GOLDC& dc);
    BOOL CaretShown();
    int LineX(GOLDC& dc, const GOLLine& line, int* width) const;
    GOLLayoutResult LayOut(GOLDC& dc, std::string& text, int lineHeight) const;
    BOOL Fits(const GOLLayoutResult& lines, const std::string& text) const;
    void FitText(GOLDC& dc, std::string& text);

    int m_alignH = 1;
    int m_alignV = 1;
    HFONT m_font = nullptr;        // the handle it was given (null: none)
    platform::CFont m_fontCopy;    // what it draws with: a font object deleted later stays valid
    RECT m_textRect{};
    GOLLayoutResult m_lines;
    std::unique_ptr<CGOLRectangle> m_pBackground;
    BOOL m_bLayoutDue = TRUE;
    int m_decimals = 0;
    int m_lineHeight = 0;
    // The font the text is drawn in: its own, or a condensed or smaller one when a word or
    // the whole text would not fit the area in its own font; and that font's line height.
    platform::CFont m_drawFont;
    int m_drawLineHeight = 0;
    BOOL m_bEdited = FALSE;
    BOOL m_bKeepFont = FALSE;
    BOOL m_bFontFailureShown = FALSE;  // a missing font is reported once until a change
};
