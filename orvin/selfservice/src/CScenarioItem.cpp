// CScenarioItem: the fields shared by every element line, their reading and writing, and the
// element's GOL object.
#include "selfservice/CScenarioItem.h"

#include <cstdio>

#include <gol/CGOL.h>

#include "ScenarioLine.h"
#include "ScenarioLineText.h"

// The element owns its GOL object. When LiveGol gives no manager there is nothing to delete it
// from, and the deletion is skipped.
CScenarioItem::~CScenarioItem() {
    if (CGOL* gol = LiveGol()) gol->DeleteObject(golId);
}

// Reads the fields in the order FormatWithTail writes them and stops at the first field after the
// text, where the Parse of a derived kind goes on. On failure the fields read so far keep their
// new values.
bool CScenarioItem::ParseCommon(ScenarioLine& line) {
    // Skips the bracket, the kind letter and the blank, as in "<T 12; ".
    line.DropFront(3);
    if (!line.DropSeparators()) return false;
    id = line.Number();
    if (!InRange(id, 1, kScenarioMaxFileId)) return false;
    std::int32_t* const area[] = {&parentId, &x, &y, &width, &height, &action};
    for (std::int32_t* field : area) {
        if (!line.NextField()) return false;
        *field = line.Number();
    }
    if (!line.NextField() || !InRange(action, 0, kActionNone)) return false;
    param = line.Number();
    if (!line.NextField()) return false;
    style = line.Number();
    if (!line.NextField() || !InRange(style, 0, 5)) return false;
    value = line.Number();
    // Unlike NextField, SkipField accepts the end of the line, so a line that stops after value
    // still parses, with an empty text.
    line.SkipField();
    text = line.TakeText();
    line.DropSeparators();
    return true;
}

bool CScenarioItem::Parse(const std::string& line) {
    if (line.size() <= 2) return false;
    ScenarioLine fields(line);
    return ParseCommon(fields);
}

bool CScenarioItem::FormatWithTail(std::string& line, bool emptyText, const char* tail) const {
    // Indexed by kind, so the letters must stay in the order of the kind values.
    static const char kLetters[] = "WBTFPO";
    line.clear();
    if (id >= kScenarioDefaultFontId) return false;
    // Ten numbers of at most 11 characters, each with a two-character separator, and three leading
    // characters make 133, which fits with the terminator.
    char head[160];
    std::snprintf(head, sizeof head, "<%c %d; %d; %d; %d; %d; %d; %d; %d; %d; %d; ", kLetters[kind], id, parentId,
                  x, y, width, height, action, param, style, value);
    line = FitScenarioLine(head, emptyText ? std::string() : text, tail);
    return true;
}

bool CScenarioItem::Format(std::string& line) const { return FormatWithTail(line, false, ""); }

// Only remembers the manager. Derived kinds call this first and then store the id of the object
// they make.
std::uint16_t CScenarioItem::Create(CGOL* gol) {
    golManager = gol;
    return golId;
}

void CScenarioItem::SetText(const std::string&) {}

void CScenarioItem::SetValue(int) {}

void CScenarioItem::SetShow(platform::BOOL show) {
    if (CGOL* gol = LiveGol()) gol->SetShow(golId, show);
}
