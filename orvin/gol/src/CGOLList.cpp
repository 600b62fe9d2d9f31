// CGOLList: rows, arrangement around the selection, colours and touches.
#include "gol/CGOLList.h"

#include <algorithm>
#include <cstring>

#include "gol/GOLNumber.h"

// Keeps rows of text in one buffer and shows a window of them around the selected row. Adding rows
// or changing size, area or colours just marks the arrangement as outdated; Paint then calls
// Arrange, which scrolls, fills a small set of reused text objects and sets the slider. The
// selection is the status, changed by touching a row or the slider. CreateList has to succeed
// first, as the row layout divides by its font height.
CGOLList::CGOLList(const GOLD& d) : CGOLObject(d) { m_d.kind = GOL_LIST; }

CGOLList::~CGOLList() = default;

BOOL CGOLList::CreateList(HFONT font, int fontHeight, const char* const pictures[6], int decimals) {
    if (font == nullptr || fontHeight <= 0) return FALSE;
    m_font = font;
    // The lines use this copy, so they do not depend on the caller's font object staying alive.
    m_fontCopy = *font;
    m_fontHeight = fontHeight;
    m_decimals = decimals;
    if (m_d.subtype == 1) {
        GOLD sd = m_d;
        // The slider starts from the list's own descriptor, so the id must be cleared, and subtype
        // 0 makes it vertical.
        sd.id = 0;
        sd.size = 1;
        sd.subtype = 0;
        m_pSlider = std::make_unique<CGOLSlider>(sd);
        if (!m_pSlider->CreateSlider(pictures[0], pictures[1], pictures[2], pictures[3],
                                     pictures[4], pictures[5]))
            return FALSE;
    }
    GOLD bd;
    bd.parent = m_d.parent;
    bd.area = m_d.area;
    bd.color = m_d.backColor;
    m_pBackground = std::make_unique<CGOLRectangle>(bd);
    m_d.status = 0;
    m_d.size = 0;
    m_d.border = 2;
    RECT own = m_d.area;
    // The area is emptied and then set again, so that SetArea lays out the slider and background
    // made above.
    m_d.area = RECT{};
    SetArea(own);
    return TRUE;
}

// The slider takes the rightmost 40 units, the same width that SetArea gives it.
int CGOLList::RowsRight() const { return m_pSlider ? m_d.area.right - 40 : m_d.area.right; }

void CGOLList::SetArea(const RECT& r) {
    int h = RowHeight();
    m_visibleRows = std::max(1, static_cast<int>(r.Height() * 2.0 / 3.0 / m_fontHeight));
    RECT a = r;
    a.bottom = a.top + h * m_visibleRows;
    if (!GOLRectEqual(a, m_d.area)) {
        InvalidateArea();  // what it leaves is repainted too
        m_d.area = a;
    }
    if (m_pSlider) m_pSlider->SetArea(GOLRect(a.right - 40, a.top, a.right, a.bottom));
    if (m_pBackground) m_pBackground->SetArea(GOLRect(a.left, a.top, RowsRight(), a.bottom));
    m_lastFirst = INT_MAX;
    Draw(TRUE);
}

void CGOLList::AppendRow(const char* text) {
    m_rowStarts.push_back(static_cast<std::uint32_t>(m_texts.size()));
    m_texts.append(text, std::strlen(text) + 1);  // with its NUL
    RowsAppended();
}

void CGOLList::RowsAppended() {
    m_d.size = RowCount();
    m_lastFirst = INT_MAX;  // the new rows need their place
    // Once asked, the area stays due until the list is painted: a fill of many rows asks once.
    if (!m_drawDue) Draw(FALSE);
    m_drawDue = true;
}

void CGOLList::SetText(const char* text) { AppendRow(text != nullptr ? text : ""); }

void CGOLList::AppendRowsOf(const CGOLList& from, int first) {
    if (&from == this || first < 0 || first >= from.RowCount()) return;
    const std::uint32_t begin = from.m_rowStarts[static_cast<std::size_t>(first)];
    const auto base = static_cast<std::uint32_t>(m_texts.size());
    m_texts.append(from.m_texts, begin, std::string::npos);
    for (std::size_t i = static_cast<std::size_t>(first); i < from.m_rowStarts.size(); ++i)
        m_rowStarts.push_back(base + from.m_rowStarts[i] - begin);
    RowsAppended();
}

// A number row holds the number as a text object shows it: formatted with the decimals.
void CGOLList::SetValue(double value) { AppendRow(GOLFormatNumber(value, m_decimals).c_str()); }

void CGOLList::SetSize(int n) {
    int before = RowCount();
    if (n <= 0) {
        m_rowStarts.clear();
        m_texts.clear();
    } else if (n < before) {
        m_texts.resize(m_rowStarts[static_cast<std::size_t>(n)]);
        m_rowStarts.resize(static_cast<std::size_t>(n));
    }
    m_firstRow = 0;
    m_d.size = RowCount();
    m_lastFirst = INT_MAX;
    Draw(RowCount() != before);
}

double CGOLList::RowValue(int i) const { return GOLParseNumber(RowText(i)); }

CGOLText* CGOLList::Row(int i) {
    // A row outside the visible window has no text object, so the answer is null.
    if (i < m_firstRow || i >= RowCount() || i >= m_firstRow + m_visibleRows) return nullptr;
    return Line(i - m_firstRow);
}

// The text object of a visible line: single-line, the list's font and decimals, left aligned
// and vertically centred.
CGOLText* CGOLList::Line(int visibleLine) {
    // Lines are made when first needed and then reused for other rows as the list scrolls.
    while (static_cast<int>(m_lines.size()) <= visibleLine) {
        GOLD td;
        td.parent = m_d.parent;
        td.area = m_d.area;
        td.color = m_d.color;
        td.subtype = 1;
        auto line = std::make_unique<CGOLText>(td);
        line->CreateTextWithFont(&m_fontCopy, m_fontHeight, "", m_decimals, 1, 0);
        m_lines.push_back(std::move(line));
    }
    return m_lines[static_cast<std::size_t>(visibleLine)].get();
}

void CGOLList::SetColor(COLORREF c) {
    // A colour equal to the other one is refused as well, because text and background would no
    // longer differ.
    if (c == m_d.color || c == m_d.backColor) return;
    m_d.color = c;
    m_lastFirst = INT_MAX;
    Draw(FALSE);
}

void CGOLList::SetBackColor(COLORREF c) {
    if (c == m_d.color || c == m_d.backColor) return;
    m_d.backColor = c;
    if (m_pBackground) m_pBackground->Descriptor().color = c;
    m_lastFirst = INT_MAX;
    Draw(FALSE);
}

const char* CGOLList::GetText() {
    if (RowCount() == 0) return "";
    // The status may lie past the end until the next Arrange, after rows were cut, so it is
    // clamped here too.
    return RowText(std::clamp(m_d.status, 0, RowCount() - 1));
}

double CGOLList::GetValue() {
    m_d.value = RowCount() == 0 ? 0.0 : RowValue(std::clamp(m_d.status, 0, RowCount() - 1));
    return m_d.value;
}

// Each colour byte of colour 2 moves a tenth of the way toward colour 1; green and blue are
// computed in their place within the colour value, so their tenth truncates there.
COLORREF CGOLList::AlternateColor(COLORREF color1, COLORREF color2) {
    COLORREF result = 0;
    for (COLORREF mask : {0x0000FFu, 0x00FF00u, 0xFF0000u}) {
        COLORREF c1 = color1 & mask, c2 = color2 & mask;
        // Black on white gives red 255 - 25 = 230. Green is 0xFF00 - 0x1980 = 0xE580, which the
        // mask cuts to 0xE5, or 229; blue comes out the same way.
        COLORREF c = c1 < c2 ? c2 - (c2 - c1) / 10 : c2 + (c1 - c2) / 10;
        result |= c & mask;
    }
    return result;
}

bool CGOLList::Arrange() {
    int count = RowCount();
    m_d.size = count;
    if (m_d.status >= count) m_d.status = count > 0 ? count - 1 : 0;
    if (m_d.status < 0) m_d.status = 0;
    int sel = m_d.status;
    m_firstRow = std::min(m_firstRow, sel);
    m_firstRow = std::max(m_firstRow, sel - m_visibleRows + 1);
    m_firstRow = std::max(m_firstRow, 0);
    if (count == m_lastCount && sel == m_lastSelection && m_visibleRows == m_lastVisible &&
        m_firstRow == m_lastFirst)
        return false;
    m_lastCount = count;
    m_lastSelection = sel;
    m_lastVisible = m_visibleRows;
    m_lastFirst = m_firstRow;
    if (m_pSlider) {
        m_pSlider->Descriptor().size = count < 2 ? 1 : count - 1;
        m_pSlider->Descriptor().status = sel;
    }
    COLORREF alternate = AlternateColor(m_d.color, m_d.backColor);
    int h = RowHeight();
    for (int i = m_firstRow; i < count && i < m_firstRow + m_visibleRows; ++i) {
        CGOLText* row = Line(i - m_firstRow);
        row->SetText(RowText(i));
        bool odd = ((i - m_firstRow) % 2) != 0;
        if (i == sel) {
            row->SetColor(m_d.backColor);
            row->SetBackColor(m_d.color);
        } else {
            row->SetColor(m_d.color);
            row->SetBackColor(odd ? alternate : m_d.backColor);
        }
        int top = m_d.area.top + h * (i - m_firstRow);
        row->SetArea(GOLRect(m_d.area.left, top, RowsRight(), top + h));
    }
    return true;
}

// The memory of rows that are gone is given back at the next paint, not when the rows go:
// a list emptied and filled again in one step (a new search, another level) keeps it.
void CGOLList::ShrinkToRows() {
    if (m_texts.capacity() > 2 * m_texts.size() + 4096) m_texts.shrink_to_fit();
    if (m_rowStarts.capacity() > 2 * m_rowStarts.size() + 1024) m_rowStarts.shrink_to_fit();
}

BOOL CGOLList::Paint(GOLDC& dc) {
    m_drawDue = false;
    ShrinkToRows();
    if (m_d.hidden) return TRUE;
    // The rows take their texts, colours and places here and so ask for their areas to be
    // painted. Those lie within the rows' part of the list, which the background and the rows
    // cover: when this paint holds all of it, it paints them now, and they are not asked for
    // a second time.
    const RECT rows = GOLRect(m_d.area.left, m_d.area.top, RowsRight(), m_d.area.bottom);
    const bool held = dc.ClipHolds(rows);
    if (Arrange() && held) GOLValidate(DrawWindow(), &rows);
    BOOL ok = m_pBackground ? m_pBackground->Paint(dc) : TRUE;
    for (int i = m_firstRow; i < RowCount() && i < m_firstRow + m_visibleRows; ++i)
        ok = Row(i)->Paint(dc) && ok;
    if (m_pSlider) ok = m_pSlider->Paint(dc) && ok;
    return ok;
}

BOOL CGOLList::OnLButtonDown(int x, int y, HWND wnd) {
    if (m_d.hidden || m_d.disabled) return FALSE;
    int sel = -1;
    if (m_pSlider && GOLPtInRect(m_pSlider->Descriptor().area, x, y)) {
        if (!m_pSlider->OnLButtonDown(x, y, wnd)) return FALSE;
        sel = m_pSlider->GetStatus();
    } else if (GOLPtInRect(m_d.area, x, y)) {
        // With row height 30 and first row 3, a touch 75 below the top gives 2 + 3 = row 5. Below
        // the last row the index is too large and the touch is refused.
        sel = (y - m_d.area.top) / RowHeight() + m_firstRow;
    }
    if (sel < 0 || sel >= RowCount()) return FALSE;
    SetStatus(sel);
    Notify();
    return TRUE;
}

BOOL CGOLList::OnLButtonUp(int x, int y, HWND wnd) {
    if (m_d.hidden || m_d.disabled || !m_pSlider) return FALSE;
    if (!m_pSlider->OnLButtonUp(x, y, wnd)) return FALSE;
    int sel = m_pSlider->GetStatus();
    // With a single row the slider can still answer 1; Arrange and GetText bring such a status
    // back into range.
    SetStatus(sel);
    Notify();
    return TRUE;
}
