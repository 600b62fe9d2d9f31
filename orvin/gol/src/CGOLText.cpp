// CGOLText: number parsing on every new text, lazy layout at paint, alignment and caret.
#include "gol/CGOLText.h"

#include <cstring>

#include "gol/CGOL.h"
#include "gol/GOLNumber.h"

CGOLText::CGOLText(const GOLD& d) : CGOLObject(d) { m_d.kind = GOL_TEXT; }

CGOLText::~CGOLText() = default;

BOOL CGOLText::CreateText(HFONT font, const char* text, int decimals, int alignH, int alignV) {
    int height = m_pOwner != nullptr ? m_pOwner->GetFontHeight(font) : 0;
    return CreateTextWithFont(font, height, text, decimals, alignH, alignV);
}

BOOL CGOLText::CreateTextWithFont(HFONT font, int lineHeight, const char* text, int decimals,
                                  int alignH, int alignV) {
    m_font = font;
    if (font != nullptr) m_fontCopy = *font;
    m_decimals = decimals > 6 ? 6 : (decimals < 0 ? 0 : decimals);
    m_alignH = alignH;
    m_alignV = alignV;
    m_lineHeight = lineHeight;
    m_d.status = 0;
    m_d.size = 0;
    GOLD bd;
    bd.parent = m_d.parent;
    bd.area = m_d.area;
    bd.color = m_d.backColor;
    m_pBackground = std::make_unique<CGOLRectangle>(bd);
    SetText(text);
    RECT own = m_d.area;
    m_d.area = RECT{};  // so that SetArea takes the area as a change
    SetArea(own);
    return TRUE;
}

void CGOLText::Changed() {
    m_bLayoutDue = TRUE;
    m_bFontFailureShown = FALSE;
    Draw(m_d.color == m_d.backColor);
}

void CGOLText::SetText(const char* text) {
    if (text == nullptr) return;
    if (m_d.text != nullptr && std::strcmp(m_d.text, text) == 0) return;
    m_d.SetTextCopy(text);
    m_d.value = GOLParseNumber(text);
    Changed();
}

void CGOLText::SetValue(double value) {
    m_d.subtype = 1;
    SetText(GOLFormatNumber(value, m_decimals).c_str());
}

void CGOLText::SetStatus(int decimals) {
    if (decimals > 6) decimals = 6;
    if (decimals == m_decimals) return;
    m_decimals = decimals < 0 ? 0 : decimals;
    Draw(FALSE);
}

void CGOLText::SetColor(COLORREF c) {
    if (c == m_d.color) return;
    m_d.color = c;
    Changed();
}

void CGOLText::SetBackColor(COLORREF c) {
    if (c == m_d.backColor) return;
    m_d.backColor = c;
    if (m_pBackground) m_pBackground->Descriptor().color = c;
    Changed();
}

void CGOLText::SetArea(const RECT& r) {
    RECT a = r;
    int m = Margin();
    if (a.bottom - a.top <= 0) a.bottom = a.top + 1;
    if (a.right - a.left <= 2 * m) a.right = a.left + 2 * m + 1;
    m_d.area = a;
    if (m_pBackground) m_pBackground->Descriptor().area = a;
    m_textRect = GOLRect(a.left + m, a.top, a.right - m, a.bottom);
    Changed();
}

void CGOLText::SetShow(BOOL show) {
    BOOL hidden = show ? FALSE : TRUE;
    if (hidden == m_d.hidden) return;
    m_d.hidden = hidden;
    m_bFontFailureShown = FALSE;
    Draw(TRUE);
}

BOOL CGOLText::Link(std::uint16_t id) {
    if (!CGOLObject::Link(id)) return FALSE;
    Draw(m_d.color == m_d.backColor);
    return TRUE;
}

int CGOLText::OnKey(char c, int keyCode) {
    if (m_d.hidden) return 0;
    if (m_d.parent != 0 && (m_pOwner == nullptr || !m_pOwner->GetShow(m_d.parent))) return 0;
    std::string text = m_d.text != nullptr ? m_d.text : "";
    switch (keyCode) {
    case 0: text += c; break;
    case 8: if (!text.empty()) text.pop_back(); break;
    case 9: text += ' '; break;
    default: return 0;
    }
    SetText(text.c_str());
    m_bEdited = TRUE;
    return 1;
}

void CGOLText::Layout(GOLDC& dc) {
    m_bLayoutDue = FALSE;
    m_lines = GOLLayoutResult();
    m_d.size = 0;
    m_d.status = 0;
    if (m_font == nullptr || m_lineHeight == 0) return;
    int height = m_textRect.Height();
    m_capacity = height / m_lineHeight;
    if (m_capacity < 1) m_capacity = 1;
    if (m_capacity > GOLLayoutResult::kMaxLines) m_capacity = GOLLayoutResult::kMaxLines;
    if (m_d.subtype == 1) m_capacity = 1;
    int width = m_textRect.Width() - 2 * Margin();
    std::string text = m_d.text != nullptr ? m_d.text : "";
    dc.SelectObject(m_fontCopy);
    m_lines = GOLLayoutText(text, m_capacity, width, [&dc](const char* s, int n) {
        return static_cast<int>(dc.GetTextExtent(std::string(s, static_cast<std::size_t>(n))).cx);
    });
    m_d.size = m_lines.lineCount;
    m_d.status = m_lines.laidOut;
    // Tabs became blanks in the laid-out copy; typed characters that do not fit are dropped.
    if (m_bEdited && m_lines.laidOut < static_cast<int>(text.size())) text.resize(m_lines.laidOut);
    if (m_d.text != nullptr && text != m_d.text) m_d.SetTextCopy(text.c_str());
}

BOOL CGOLText::CaretShown() {
    if (m_d.link == 0 || m_pOwner == nullptr) return FALSE;
    for (CGOLObject* o : m_pOwner->Objects())
        if (o->GetID() == static_cast<std::uint16_t>(m_d.link)) return o->GetEnable() && o->GetShow();
    return FALSE;
}

int CGOLText::LineX(GOLDC& dc, const GOLLine& line, int* width) const {
    const char* text = m_d.text != nullptr ? m_d.text : "";
    *width = static_cast<int>(dc.GetTextExtent(std::string(text + line.start, line.count)).cx);
    if (m_alignH == 0) return m_textRect.left + m_textRect.Width() / 2 - *width / 2;
    if (m_alignH == 2) return m_textRect.right - *width;
    return m_textRect.left;
}

BOOL CGOLText::Paint(GOLDC& dc) {
    if (m_d.hidden) return TRUE;
    if (m_font == nullptr || m_lineHeight == 0) {
        if (m_bFontFailureShown) return TRUE;
        m_bFontFailureShown = TRUE;
        return FALSE;
    }
    BOOL result = TRUE;
    if (m_d.color != m_d.backColor && m_pBackground) result = m_pBackground->Paint(dc);
    dc.SelectObject(m_fontCopy);
    dc.SetTextColor(m_d.color);
    dc.SetBkMode(platform::TRANSPARENT);
    if (m_bLayoutDue) Layout(dc);
    int y = m_textRect.top;
    int spare = m_textRect.Height() - m_d.size * m_lineHeight;
    if (m_alignV == 0) y += spare / 2;
    if (m_alignV == 2) y += spare;
    const char* text = m_d.text != nullptr ? m_d.text : "";
    int caretX = m_textRect.left, caretY = y;
    if (*text != '\0') {
        for (int i = 0; i < m_lines.lineCount; ++i) {
            const GOLLine& line = m_lines.lines[i];
            int width = 0;
            int x = LineX(dc, line, &width);
            if (line.count > 0 && !dc.TextOut(x, y, std::string(text + line.start, line.count)))
                return FALSE;
            caretX = x + width;
            caretY = y;
            y += m_lineHeight;
        }
    } else {
        GOLLine empty;
        int width = 0;
        caretX = LineX(dc, empty, &width);
    }
    if (CaretShown()) {
        dc.SelectObject(platform::CPen(platform::PS_SOLID, 2, m_d.color));
        dc.MoveTo(caretX, caretY + 1);
        dc.LineTo(caretX, caretY + m_lineHeight - 2);
    }
    return result;
}
