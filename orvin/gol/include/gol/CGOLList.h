// CGOLList (kind 9): single-line text rows of 1.5 font heights with one selected row
// (`status`), alternating row colours and, as subtype 1, its own vertical slider on the
// right. The view follows the selection.
#pragma once

#include <climits>
#include <memory>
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
    void SetColor(COLORREF c) override;
    void SetBackColor(COLORREF c) override;
    const char* GetText() override;
    double GetValue() override;
    void SetArea(const RECT& r) override;
    BOOL Paint(GOLDC& dc) override;
    BOOL OnLButtonDown(int x, int y, HWND wnd) override;
    BOOL OnLButtonUp(int x, int y, HWND wnd) override;

    // The arrangement of the last paint, for tests.
    void Arrange();
    int RowHeight() const { return m_fontHeight * 3 / 2; }
    int VisibleRows() const { return m_visibleRows; }
    int FirstRow() const { return m_firstRow; }
    int RowCount() const { return static_cast<int>(m_rows.size()); }
    CGOLText* Row(int i) { return m_rows[static_cast<std::size_t>(i)].get(); }
    CGOLSlider* Slider() { return m_pSlider.get(); }
    static COLORREF AlternateColor(COLORREF color1, COLORREF color2);

private:
    int RowsRight() const;
    CGOLText* AppendRow(const char* text);

    std::vector<std::unique_ptr<CGOLText>> m_rows;
    std::unique_ptr<CGOLSlider> m_pSlider;
    std::unique_ptr<CGOLRectangle> m_pBackground;
    int m_fontHeight = 0;
    HFONT m_font = nullptr;
    platform::CFont m_fontCopy;  // rows draw with it even after the font object is gone
    int m_visibleRows = 1;
    int m_firstRow = 0;
    int m_lastCount = -1, m_lastSelection = -1, m_lastVisible = 0, m_lastFirst = INT_MAX;
    int m_decimals = 0;
};
