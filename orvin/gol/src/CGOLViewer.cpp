// CGOLViewer: whole-file load, paging by the recorded page starts.
#include "gol/CGOLViewer.h"

#include <platform/files.h>

#include "gol/CGOL.h"
#include "gol/GOLFileAccess.h"

namespace {
// Reads a whole file into memory and shows it page by page through an inner CGOLText. How much
// fits on a page is known only after the text was laid out, so Paint records where the next page
// begins, and SetStatus uses these records to turn pages: 1 goes forward, -1 back and other values
// to the start. Turning forward therefore depends on the current page having been painted.
std::string Trim(const char* s) {
    std::string t = s != nullptr ? s : "";
    std::size_t b = t.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    std::size_t e = t.find_last_not_of(' ');
    return t.substr(b, e - b + 1);
}
}  // namespace

CGOLViewer::CGOLViewer(const GOLD& d) : CGOLObject(d) { m_d.kind = GOL_VIEWER; }

CGOLViewer::~CGOLViewer() = default;

BOOL CGOLViewer::CreateViewer(HFONT font, int alignH) {
    m_font = font;
    if (font != nullptr) m_fontCopy = *font;
    m_fontHeight = m_pOwner != nullptr ? m_pOwner->GetFontHeight(font) : 0;
    m_alignH = alignH;
    return font != nullptr ? TRUE : FALSE;
}

void CGOLViewer::SetText(const char* fileName) {
    std::string name = Trim(fileName);
    // The same name is not read again, even if the file has changed or could not be loaded before.
    if (name == m_fileName.c_str()) return;
    m_fileName.Assign(name.c_str());
    m_page = 0;
    m_pageStarts.clear();
    m_pText.reset();
    m_contents.clear();
    m_length = 0;
    if (!name.empty()) {
        std::string native = GOLConfinedFile(m_fileName);
        std::string bytes;
        if (!native.empty() && platform::ReadWholeFile(native, bytes) && !bytes.empty()) {
            m_contents = std::move(bytes);
            m_length = static_cast<int>(m_contents.size());
            GOLD td;
            td.parent = m_d.parent;
            td.area = m_d.area;
            td.color = m_d.color;
            td.backColor = m_d.backColor;
            m_pText = std::make_unique<CGOLText>(td);
            // The inner text is given the rest of the file, which usually exceeds one page;
            // without this flag Layout would look for a narrower font to fit it all.
            m_pText->KeepFont();
            if (!m_pText->CreateTextWithFont(m_font != nullptr ? &m_fontCopy : nullptr, m_fontHeight, "", 0, m_alignH, 1)) {
                m_pText.reset();
                m_contents.clear();
                m_length = 0;
            }
        }
    }
    SetStatus(0);
}

void CGOLViewer::ShowFrom(int offset) {
    // All the text from the offset on is handed over; the layout takes what fits and reports the
    // amount as its status.
    if (m_pText) m_pText->SetText(m_contents.c_str() + offset);
}

void CGOLViewer::ShowFirstPage() {
    m_pageStarts.clear();
    m_page = 0;
    ShowFrom(0);
}

void CGOLViewer::SetStatus(int direction) {
    if (direction == 1) {
        int known = static_cast<int>(m_pageStarts.size());
        // A page can be reached once its start is recorded. Before the first paint nothing is
        // known, page is 0 and the first page is shown. If that page took 800 characters, page
        // becomes 1 and starts at 800, provided the file is longer.
        int page = m_page + 1 > known ? known : m_page + 1;
        if (page > 0 && m_pageStarts[page - 1] < m_length) {
            m_page = page;
            ShowFrom(m_pageStarts[page - 1]);
        } else if (page > 0) {
            if (m_d.subtype == 1) ShowFirstPage();  // else the page stays the last one
        } else {
            ShowFirstPage();
        }
    } else if (direction == -1) {
        int page = m_page - 1;
        if (page >= 1) {
            m_page = page;
            ShowFrom(m_pageStarts[page - 1]);
        } else {
            ShowFirstPage();
        }
    } else {
        ShowFirstPage();
    }
    Draw(TRUE);
}

void CGOLViewer::SetArea(const RECT& r) {
    CGOLObject::SetArea(r);
    if (m_pText) m_pText->SetArea(r);
}

void CGOLViewer::SetColor(COLORREF c) {
    CGOLObject::SetColor(c);
    if (m_pText) m_pText->SetColor(c);
}

void CGOLViewer::SetBackColor(COLORREF c) {
    CGOLObject::SetBackColor(c);
    if (m_pText) m_pText->SetBackColor(c);
}

void CGOLViewer::SetSize(int size) {
    CGOLObject::SetSize(size);
    if (m_pText) m_pText->SetSize(size);
}

BOOL CGOLViewer::Paint(GOLDC& dc) {
    if (m_d.hidden || !m_pText) return TRUE;
    BOOL result = m_pText->Paint(dc);
    // Painting a page again adds nothing. If page 0 took 800 characters and page 1 takes 750, the
    // second entry is 1550. The status has to be read after Paint, since the layout happens there.
    if (static_cast<int>(m_pageStarts.size()) <= m_page) {
        int start = m_page == 0 ? 0 : m_pageStarts[m_page - 1];
        m_pageStarts.push_back(start + m_pText->GetStatus());
    }
    return result;
}
