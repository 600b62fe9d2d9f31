// CGOLFont: the font is made once at construction (character set 204).
#include "gol/CGOLFont.h"

#include "uikit/CreateFontSimple.h"

CGOLFont::CGOLFont(const GOLD& d, int height, const char* face) : CGOLObject(d) {
    m_d.kind = GOL_FONT;
    m_d.hidden = TRUE;
    m_d.size = height < 10 ? 10 : height;
    int style = m_d.subtype;
    int weight = (style == 2 || style == 3) ? platform::FW_BOLD : platform::FW_NORMAL;
    BOOL italic = (style == 1 || style == 3) ? TRUE : FALSE;
    m_font = CreateFontSimple(m_d.size, weight, italic, platform::RUSSIAN_CHARSET, face);
}

CGOLFont::~CGOLFont() = default;
