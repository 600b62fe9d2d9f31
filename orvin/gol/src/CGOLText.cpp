// CGOLText: number parsing on every new text, lazy layout at paint, alignment and caret.
#include "gol/CGOLText.h"

#include <algorithm>
#include <cstring>

#include "gol/CGOL.h"
#include "gol/GOLNumber.h"

// Draws text in lines over an optional background, with alignment and a caret. Changes of text,
// colour or area pass through Changed, which merely marks the layout as due, because measuring
// needs the device context that Paint has. Layout then breaks the lines, perhaps in a narrower
// font, and leaves the line count in m_d.size and the number of laid-out characters in m_d.status.
// Keys edit the end of the text and go through SetText like any other change.
CGOLText::CGOLText(const GOLD& d) : CGOLObject(d) { m_d.kind = GOL_TEXT; }

CGOLText::~CGOLText() = default;

BOOL CGOLText::CreateText(HFONT font, const char* text, int decimals, int alignH, int alignV) {
    int height = m_pOwner != nullptr ? m_pOwner->GetFontHeight(font) : 0;
    return CreateTextWithFont(font, height, text, decimals, alignH, alignV);
}

BOOL CGOLText::CreateTextWithFont(HFONT font, int lineHeight, const char* text, int decimals,
                                  int alignH, int alignV) {
    m_font = font;
    // Painting works with this copy; m_font itself then serves as the test for a missing font.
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
    // Setting the object's own area derives m_textRect from it and enlarges an area that is too
    // small.
    RECT own = m_d.area;
    m_d.area = RECT{};  // so that SetArea takes the area as a change
    SetArea(own);
    return TRUE;
}

// A change of the text, font or area lays the text out again at the next paint; a change of
// colour only repaints it with the layout it has.
void CGOLText::Changed(BOOL relayout) {
    if (relayout) m_bLayoutDue = TRUE;
    m_bFontFailureShown = FALSE;
    Draw(m_d.color == m_d.backColor);
}

void CGOLText::SetText(const char* text) {
    if (text == nullptr) return;
    if (m_d.text != nullptr && std::strcmp(m_d.text, text) == 0) return;
    m_d.SetTextCopy(text);
    m_d.value = GOLParseNumber(text);
    Changed(TRUE);
}

void CGOLText::SetValue(double value) {
    // Subtype 1 holds the layout to a single line, and a later SetText does not take it back.
    m_d.subtype = 1;
    SetText(GOLFormatNumber(value, m_decimals).c_str());
}

void CGOLText::SetStatus(int decimals) {
    if (decimals > 6) decimals = 6;
    if (decimals == m_decimals) return;
    m_decimals = decimals < 0 ? 0 : decimals;
    m_bLayoutDue = TRUE;
    Draw(FALSE);
}

void CGOLText::SetColor(COLORREF c) {
    if (c == m_d.color) return;
    m_d.color = c;
    Changed(FALSE);
}

void CGOLText::SetBackColor(COLORREF c) {
    if (c == m_d.backColor) return;
    m_d.backColor = c;
    if (m_pBackground) m_pBackground->Descriptor().color = c;
    Changed(FALSE);
}

void CGOLText::SetArea(const RECT& r) {
    RECT a = r;
    int m = Margin();
    if (a.bottom - a.top <= 0) a.bottom = a.top + 1;
    if (a.right - a.left <= 2 * m) a.right = a.left + 2 * m + 1;
    if (!GOLRectEqual(a, m_d.area)) InvalidateArea();  // what it leaves is repainted too
    const RECT textRect = GOLRect(a.left + m, a.top, a.right - m, a.bottom);
    // The lines depend on the text rectangle's size only; its place moves them as a whole.
    const BOOL resized = textRect.Width() != m_textRect.Width() || textRect.Height() != m_textRect.Height();
    m_d.area = a;
    if (m_pBackground) m_pBackground->Descriptor().area = a;
    m_textRect = textRect;
    Changed(resized);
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
    // The link decides whether the caret is drawn, so the text needs repainting.
    Draw(m_d.color == m_d.backColor);
    return TRUE;
}

// Another text linked to the keypad takes its caret: this one is drawn without it.
void CGOLText::Unlink() {
    const bool linked = m_d.link != 0;
    CGOLObject::Unlink();
    if (linked) Draw(FALSE);
}

int CGOLText::OnKey(char c, int keyCode) {
    if (m_d.hidden) return 0;
    if (m_d.parent != 0 && (m_pOwner == nullptr || !m_pOwner->GetShow(m_d.parent))) return 0;
    // The edit is made on a copy, because SetText compares with the stored text and would see no
    // change otherwise.
    std::string text = m_d.text != nullptr ? m_d.text : "";
    switch (keyCode) {
    case 0: text += c; break;
    case 8: if (!text.empty()) text.pop_back(); break;
    case 9: text += ' '; break;
    default: return 0;
    }
    SetText(text.c_str());
    // From the first accepted key on, Layout keeps the font and cuts off what does not fit.
    m_bEdited = TRUE;
    return 1;
}

GOLLayoutResult CGOLText::LayOut(GOLDC& dc, std::string& text, int lineHeight) const {
    // The line height must not be zero; both callers make sure of that. A height of 50 with lines
    // of 20 holds 2 lines, and even a lower area gets one.
    int capacity = m_textRect.Height() / lineHeight;
    if (capacity < 1) capacity = 1;
    if (capacity > GOLLayoutResult::kMaxLines) capacity = GOLLayoutResult::kMaxLines;
    if (m_d.subtype == 1) capacity = 1;
    int width = m_textRect.Width() - 2 * Margin();
    return GOLLayoutText(text, capacity, width, [&dc](const char* s, int n) {
        return static_cast<int>(dc.GetTextExtent(std::string(s, static_cast<std::size_t>(n))).cx);
    });
}

// Every character laid out and no word broken between two lines.
BOOL CGOLText::Fits(const GOLLayoutResult& lines, const std::string& text) const {
    if (lines.laidOut < static_cast<int>(text.size())) return FALSE;
    for (int i = 1; i < lines.lineCount; ++i) {
        int start = lines.lines[i].start;
        // A line starting inside a word is a break: if "golden" is split after "gol", neither 'l'
        // nor 'd' is a blank and the layout is refused.
        if (start > 0 && start < static_cast<int>(text.size()) && text[start - 1] != ' ' && text[start] != ' ' &&
            text[start - 1] != '\n')
            return FALSE;
    }
    return TRUE;
}

// A text that does not fit its area in its own font is drawn in the condensed face of the
// same height, or of a smaller one down to three fifths, whichever is the first to fit. The
// heights are tried pixel by pixel, for a very tall font in at most kFitSteps even steps.
void CGOLText::FitText(GOLDC& dc, std::string& text) {
    constexpr int kFitSteps = 64;
    const platform::LOGFONT& own = m_fontCopy.GetLogFont();
    const int height = own.lfHeight > 0 ? own.lfHeight : m_lineHeight;
    // For a height of 20 the range down to 12 is 8, and 8 / 64 is 0; without the lower bound of 1
    // the loop would not advance.
    const int step = std::max(1, (height - height * 3 / 5) / kFitSteps);
    for (int h = height; h >= height * 3 / 5 && h > 0; h -= step) {
        platform::CFont narrow =
            platform::CFont::Create(h, own.lfWeight, own.lfItalic != 0, own.lfCharSet, "Arial Narrow");
        dc.SelectObject(narrow);
        platform::TEXTMETRIC tm;
        if (!dc.GetTextMetrics(&tm) || tm.tmHeight <= 0) break;
        // The measured height is used, not the requested one, so that the line capacity matches
        // the face really selected.
        GOLLayoutResult lines = LayOut(dc, text, tm.tmHeight);
        if (Fits(lines, text)) {
            m_drawFont = narrow;
            m_drawLineHeight = tm.tmHeight;
            m_lines = lines;
            return;
        }
    }
    // No height fitted: the lines that Layout made in the own font still stand, so that font has
    // to be selected again.
    dc.SelectObject(m_fontCopy);
}

void CGOLText::Layout(GOLDC& dc) {
    m_bLayoutDue = FALSE;
    m_lines = GOLLayoutResult();
    m_d.size = 0;
    m_d.status = 0;
    m_drawFont = m_fontCopy;
    m_drawLineHeight = m_lineHeight;
    if (m_font == nullptr || m_lineHeight == 0) return;
    std::string text = m_d.text != nullptr ? m_d.text : "";
    dc.SelectObject(m_fontCopy);
    m_lines = LayOut(dc, text, m_lineHeight);
    // Typed texts keep the font: what does not fit is dropped below.
    if (!m_bEdited && !m_bKeepFont && !Fits(m_lines, text)) FitText(dc, text);
    m_d.size = m_lines.lineCount;
    m_d.status = m_lines.laidOut;
    // Tabs became blanks in the laid-out copy; typed characters that do not fit are dropped.
    if (m_bEdited && m_lines.laidOut < static_cast<int>(text.size())) text.resize(m_lines.laidOut);
    if (m_d.text != nullptr && text != m_d.text) m_d.SetTextCopy(text.c_str());
    // Each line's width in the font it is drawn in, kept with the layout for the paints.
    dc.SelectObject(m_drawFont);
    for (int i = 0; i < m_lines.lineCount; ++i) {
        const GOLLine& line = m_lines.lines[i];
        m_lineWidths[i] = line.count > 0 && line.start + line.count <= static_cast<int>(text.size())
                              ? static_cast<int>(dc.GetTextExtent(text.substr(line.start, line.count)).cx)
                              : 0;
    }
}

// The caret shows while the linked object is enabled and shown; one that is no longer in the
// owner's list gives FALSE.
BOOL CGOLText::CaretShown() {
    if (m_d.link == 0 || m_pOwner == nullptr) return FALSE;
    for (CGOLObject* o : m_pOwner->Objects())
        if (o->GetID() == static_cast<std::uint16_t>(m_d.link)) return o->GetEnable() && o->GetShow();
    return FALSE;
}

int CGOLText::LineX(int lineIndex, int* width) const {
    *width = lineIndex >= 0 && lineIndex < m_lines.lineCount ? m_lineWidths[lineIndex] : 0;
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
    // Kept to its area: that is what it invalidates, so a line or caret drawn beyond it (a
    // text taller than its area) would stay on the screen after the text changes.
    dc.SaveDC();
    BOOL result = TRUE;
    if (dc.RectVisible(m_d.area)) {
        dc.IntersectClipRect(m_d.area);
        result = PaintInArea(dc);
    } else if (m_bLayoutDue) {
        Layout(dc);  // nothing of it would show; its lines are laid out all the same
    }
    dc.RestoreDC();
    return result;
}

BOOL CGOLText::PaintInArea(GOLDC& dc) {
    BOOL result = TRUE;
    if (m_d.color != m_d.backColor && m_pBackground) result = m_pBackground->Paint(dc);
    dc.SetTextColor(m_d.color);
    dc.SetBkMode(platform::TRANSPARENT);
    if (m_bLayoutDue) Layout(dc);
    dc.SelectObject(m_drawFont);
    int y = m_textRect.top;
    int spare = m_textRect.Height() - m_d.size * m_drawLineHeight;
    if (m_alignV == 0) y += spare / 2;
    if (m_alignV == 2) y += spare;
    const char* text = m_d.text != nullptr ? m_d.text : "";
    int caretX = m_textRect.left, caretY = y;
    if (*text != '\0') {
        for (int i = 0; i < m_lines.lineCount; ++i) {
            const GOLLine& line = m_lines.lines[i];
            int width = 0;
            int x = LineX(i, &width);
            if (line.count > 0 && !dc.TextOut(x, y, std::string(text + line.start, line.count)))
                return FALSE;
            caretX = x + width;
            caretY = y;
            y += m_drawLineHeight;
        }
    } else {
        int width = 0;
        caretX = LineX(-1, &width);
    }
    if (CaretShown()) {
        dc.SelectObject(platform::CPen(platform::PS_SOLID, 2, m_d.color));
        dc.MoveTo(caretX, caretY + 1);
        dc.LineTo(caretX, caretY + m_drawLineHeight - 2);
    }
    return result;
}
