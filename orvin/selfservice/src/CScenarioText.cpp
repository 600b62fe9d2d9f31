// CScenarioText: a GOL text with its colours, alignments and font. A transparent text is
// created with its background colour equal to its text colour, which draws no background.
#include <cstdio>

#include <gol/CGOL.h>

#include "ScenarioLine.h"
#include "selfservice/CScenarioElements.h"

// Reads the six fields after the common part in the order Format writes them. The font id is the
// last one, so nothing has to follow it.
bool CScenarioText::Parse(const std::string& line) {
    if (line.size() <= 2) return false;
    ScenarioLine fields(line);
    if (!ParseCommon(fields)) return false;
    color = fields.UnsignedNumber();
    if (!fields.NextField()) return false;
    backColor = fields.UnsignedNumber();
    if (!fields.NextField()) return false;
    hAlign = fields.Number();
    if (!fields.NextField() || !InRange(hAlign, 0, 2)) return false;
    vAlign = fields.Number();
    if (!fields.NextField() || !InRange(vAlign, 0, 2)) return false;
    transparent = fields.Number();
    if (!fields.NextField()) return false;
    fontId = fields.Number();
    return true;
}

bool CScenarioText::Format(std::string& line) const {
    char tail[96];
    // The six numbers with their separators take at most 76 characters.
    std::snprintf(tail, sizeof tail, "; %u; %u; %d; %d; %d; %d", color, backColor, hAlign, vAlign, transparent,
                  fontId);
    // In style 4 the text is a product name that RefreshText fetches from the database, so the
    // line is written with an empty text.
    return FormatWithTail(line, style == 4, tail);
}

std::uint16_t CScenarioText::Create(CGOL* gol) {
    CScenarioItem::Create(gol);
    if (gol == nullptr) return golId;
    // Repeated here for texts read from a file, where the two colours are independent fields.
    // Format writes the changed colour afterwards.
    if (transparent != 0) backColor = color;
    // The font comes from golFont, not fontId, so golFont must be set before this. The object
    // starts empty until SetText or SetValue fills it.
    golId = gol->NewText(parentGolId, x, y, width, height, golFont, "", 0, 0, color, backColor, hAlign, vAlign);
    return golId;
}

void CScenarioText::SetText(const std::string& newText) {
    text = newText;
    if (CGOL* gol = LiveGol()) gol->SetText(golId, text.c_str());
}

// The number goes only to the GOL object; text keeps its content, and so does the written line.
void CScenarioText::SetValue(int number) {
    if (CGOL* gol = LiveGol()) gol->SetValue(golId, static_cast<double>(number));
}
