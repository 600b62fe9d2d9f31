// FitScenarioLine: one element line of at most the reader's length with a text that holds no
// field separator and no line end.
#include "ScenarioLineText.h"

#include "selfservice/CScenarioItem.h"

std::string FitScenarioLine(const std::string& head, std::string text, const std::string& tail) {
    for (char& c : text)
        if (c == ';' || c == '\r' || c == '\n') c = ' ';
    std::size_t fixed = head.size() + tail.size();
    std::size_t room = fixed < kScenarioMaxLine ? kScenarioMaxLine - fixed : 0;
    if (text.size() > room) text.resize(room);
    return head + text + tail;
}
