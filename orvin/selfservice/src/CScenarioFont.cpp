// CScenarioFont: a GOL font of a face, a size (the element's height) and a style.
#include <cstdio>

#include <gol/CGOL.h>

#include "ScenarioLine.h"
#include "ScenarioLineText.h"
#include "selfservice/CScenarioElements.h"

CScenarioFont::CScenarioFont() : CScenarioItem(kScenarioFont) {
    height = 16;
    text = "Arial";
}

// Reads id, height, weight and face in the order Format writes them, after dropping the three
// characters of "<F ". A missing height or weight field rejects the line.
bool CScenarioFont::Parse(const std::string& line) {
    if (line.size() <= 2) return false;
    ScenarioLine fields(line);
    fields.DropFront(3);
    if (!fields.DropSeparators()) return false;
    id = fields.Number();
    if (!InRange(id, 1, kScenarioMaxFileId)) return false;
    if (!fields.NextField()) return false;
    height = fields.Number();
    if (!fields.NextField()) return false;
    weight = fields.Number();
    fields.SkipField();
    text = fields.TakeText();
    return true;
}

bool CScenarioFont::Format(std::string& line) const {
    line.clear();
    // The default font is left out of the file, since the CScenario constructor adds it anew each
    // time.
    if (id >= kScenarioDefaultFontId) return false;
    char head[64];
    std::snprintf(head, sizeof head, "<F %d; %d; %d; ", id, height, weight);
    line = FitScenarioLine(head, text, "");
    return true;
}

// Without a manager no font is made, and golId stays as the base Create left it.
std::uint16_t CScenarioFont::Create(CGOL* gol) {
    CScenarioItem::Create(gol);
    if (gol != nullptr) golId = gol->NewFont(text.c_str(), height, weight);
    return golId;
}
