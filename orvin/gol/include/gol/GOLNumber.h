// Numbers of the toolkit: the number read out of a text, rounding half away from zero and
// the fixed formats of 0 to 6 decimals.
#pragma once

#include <string>

// Rounds half away from zero to the given decimals (0..6).
double GOLRound(double x, int decimals);
// Reads the number at the start of a text (blanks skipped; '.' or ',' as the point;
// '+'/'-' sign): "  12,5 kg" gives 12.5, "1.2.3" gives 1.2, letters alone 0.
double GOLParseNumber(const char* text);
// Formats with "%1d" for 0 decimals, "%3.1f" ... "%8.6f" for 1 to 6, after rounding half
// away from zero; decimals above 6 are taken as 6.
std::string GOLFormatNumber(double x, int decimals);
