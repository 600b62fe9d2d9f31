// The decimal-number reading shared by records and settings: a leading number with "." or ","
// as the decimal mark, rounded to 6 decimals half away from zero.
#pragma once

#include <string_view>

// Reads the leading number of at most the first 254 characters of text: blanks before it
// skipped, one sign, digits, one decimal mark; anything else ends it. The rounding is done on
// the decimal digits themselves (so 1.0000005 reads 1.000001 on every machine). A text that
// is not a number reads 0.
double ParseDecimal(std::string_view text);
// The leading number of the text, as ParseDecimal reads it, cut to a whole number and held at
// the ends of the integer's range rather than wrapped.
int ParseWholeNumber(std::string_view text);
// True when the leading number of the text, cut to a whole number, lies in the integer's
// range (a text that is not a number reads 0 and fits).
bool FitsWholeNumber(std::string_view text);

// True when the text (blanks at both ends aside) is a number and nothing else: an optional
// sign, digits and at most one decimal mark, with at least one digit.
bool IsDecimalText(std::string_view text);
