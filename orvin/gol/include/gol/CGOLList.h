// CGOLList (kind 9): single-line text rows of 1.5 font heights with one selected row
// (`status`), alternating row colours and, as subtype 1, its own vertical slider on the
// right. The view follows the selection.
//
// The rows are kept as their texts only, one after the other in one block, so that a list of
// 100,000 rows takes about the size of its texts; the rows in view are shown by one text
// object per visible line, which takes the text of the row it shows at each arrangement.
#pragma once

#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gol/CGOLRectangle.h"
#include "gol/CGOLSlider.h"
#include "gol/CGOLText.h"

class CGOLList : public CGOLObject {
public:
    explicit CGOLList(const GOLD& d);
    ~CGOLList() override;
    BOOL CreateList(HFONT font, int fontHeight, const char* const pictures[6], int decimals);

    void SetText(const char* text) override;  // appends a row
    void SetValue(double value) override;     // appends a numeric row
    void SetSize(int n) override;             // keeps the first n rows (0: none)
    // Appends copies of the rows of `from` from its row `first` on, as if each were set in
    // turn: for a list that shows the same texts as another.
    void AppendRowsOf(const CGOLList& from, int first);
    void SetColor(COLORREF c) override;
    void SetBackColor(COLORREF c) override;
    const char* GetText() override;
    double GetValue() override;
    void SetArea(const RECT& r) override;
    BOOL Paint(GOLDC& dc) override;
    BOOL OnLButtonDown(int x, int y, HWND wnd) override;
    BOOL OnLButtonUp(int x, int y, HWND wnd) override;

    // The arrangement of the last paint, for tests; true when it changed the shown rows.
    bool Arrange();
    int RowHeight() const { return m_fontHeight * 3 / 2; }
    int VisibleRows() const { return m_visibleRows; }
    int FirstRow() const { return m_firstRow; }
    int RowCount() const { return static_cast<int>(m_rowStarts.size()); }
    // The text of row i and the number read from it, as a text object would read it.
    const char* RowText(int i) const { return m_texts.data() + m_rowStarts[static_cast<std::size_t>(i)]; }
    double RowValue(int i) const;
    // The text object that shows row i, null while that row is not in view.
    CGOLText* Row(int i);
    CGOLSlider* Slider() { return m_pSlider.get(); }
    int Decimals() const { return m_decimals; }
    std::size_t TextMemory() const { return m_texts.capacity(); }  // bytes held for the rows' texts
    static COLORREF AlternateColor(COLORREF color1, COLORREF color2);

private:
    int RowsRight() const;
    void AppendRow(const char* text);
    void RowsAppended();
    void ShrinkToRows();
    CGOLText* Line(int visibleLine);

    std::string m_texts;                            // every row's text with its NUL
    std::vector<std::uint32_t> m_rowStarts;         // where each row's text begins
    std::vector<std::unique_ptr<CGOLText>> m_lines; // one per visible line, made as needed
    std::unique_ptr<CGOLSlider> m_pSlider;
    std::unique_ptr<CGOLRectangle> m_pBackground;
    int m_fontHeight = 0;
    HFONT m_font = nullptr;
    platform::CFont m_fontCopy;  // rows draw with it even after the font object is gone
    int m_visibleRows = 1;
    int m_firstRow = 0;
    int m_lastCount = -1, m_lastSelection = -1, m_lastVisible = 0, m_lastFirst = INT_MAX;
    int m_decimals = 0;
    bool m_drawDue = false;  // the list has asked to be painted and has not been painted since
};
