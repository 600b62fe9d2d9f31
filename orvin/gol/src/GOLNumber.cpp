// Number parsing, rounding and formatting of texts and lists.
#include "gol/GOLNumber.h"

#include <charconv>
#include <cmath>
#include <cstdio>

// Converts between text and numbers with one rounding rule for both directions. GOLRound works on
// the absolute value and puts the sign back, so halves go away from zero: -2.5 with 0 decimals
// gives -3. Parsing rounds to six decimals; formatting rounds first, so printf receives a value
// already cut to the wanted digits.
double GOLRound(double x, int decimals) {
    double m = std::pow(10.0, decimals);
    double v = std::fabs(x) * m;
    double r = std::floor(v);
    if (v - r >= 0.5) r += 1.0;
    double result = r / m;
    return x < 0 ? -result : result;
}

// Reads the number at the start and stops at the first character that does not fit: "12abc" gives
// 12 and "1e5" gives 1. Null or a text without digits gives 0.
double GOLParseNumber(const char* text) {
    if (text == nullptr) return 0.0;
    bool started = false, negative = false, point = false;
    double integer = 0.0, fraction = 0.0;
    int fractionDigits = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        char c = *p;
        if (!started && c == ' ') continue;
        if (c == '+' || c == '-') {
            if (started) break;
            started = true;
            negative = (c == '-');
        } else if (c == '.' || c == ',') {
            // Point and comma both count as the decimal sign, and a second one ends the number:
            // "1,234.5" gives 1.234.
            if (point) break;
            point = true;
            started = true;
        } else if (c >= '0' && c <= '9') {
            started = true;
            if (point) {
                fraction = fraction * 10.0 + (c - '0');
                ++fractionDigits;
            } else {
                integer = integer * 10.0 + (c - '0');
            }
        } else {
            break;
        }
    }
    // For "-3,25" integer is 3, fraction 25 and fractionDigits 2, so 3 + 25 * 0.01 is negated to
    // -3.25.
    double value = integer + fraction * std::pow(0.1, fractionDigits);
    if (negative) value = -value;
    return GOLRound(value, 6);
}

std::string GOLFormatNumber(double x, int decimals) {
    static const char* const kFormats[] = {"%3.1f", "%4.2f", "%5.3f", "%6.4f", "%7.5f", "%8.6f"};
    if (decimals > 6) decimals = 6;
    if (decimals < 0) decimals = 0;
    double r = GOLRound(x, decimals);
    char buf[64];
    // to_chars writes no terminator, hence the string is built up to its end pointer. Going
    // through an integer also turns -0.4 into "0" and not "-0".
    if (decimals == 0)  // "%1lld", written the quick way: lists take many thousand of them
        return std::string(buf, std::to_chars(buf, buf + sizeof buf, static_cast<long long>(r)).ptr);
    std::snprintf(buf, sizeof buf, kFormats[decimals - 1], r);
    return buf;
}
