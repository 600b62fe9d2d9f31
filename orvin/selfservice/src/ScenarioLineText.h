// The text field of a scenario-file line. A text holding ";" or a line end would split its
// line into other fields or lines, and a line longer than the reader takes would lose its
// tail: the text is written with those characters as blanks and cut so that the whole line
// fits, so every element written reads back.
#pragma once

#include <string>

std::string FitScenarioLine(const std::string& head, std::string text, const std::string& tail);
