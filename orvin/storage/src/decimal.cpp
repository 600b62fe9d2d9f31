// ParseDecimal: the parser's states are those of the record's number reading (started,
// negative, in fraction); the digits are kept as text and rounded as text, then converted
// once, so no floating intermediate can move a half the wrong way.
#include "storage/decimal.h"

#include <charconv>
#include <cstdint>
#include <cmath>
#include <limits>
#include <string>

namespace {

// Adds one unit in the last place of a digit text ("0999" -> "1000"); true on a carry out.
bool IncrementDigits(std::string& digits) {
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return false;
        }
        digits[i] = '0';
    }
    return true;
}

// A text of digits alone, short enough to be a whole number that a double holds exactly.
bool PlainDigits(std::string_view text, std::size_t maxDigits) {
    if (text.empty() || text.size() > maxDigits) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

double ParseDecimal(std::string_view text) {
    // Codes, counts and the like: the value of the digits, exactly what the rounding below gives.
    if (PlainDigits(text, 15)) {
        std::int64_t value = 0;
        for (char c : text) value = value * 10 + (c - '0');
        return static_cast<double>(value);
    }
    if (text.size() > 254) text = text.substr(0, 254);
    bool started = false, negative = false, fraction = false;
    std::string integer, decimals;
    for (char c : text) {
        if (c == ' ') {
            if (started) break;
        } else if (c == '+' || c == '-') {
            if (started) break;
            started = true;
            negative = c == '-';
        } else if (c == '.' || c == ',') {
            if (started && fraction) break;
            fraction = started = true;
        } else if (c >= '0' && c <= '9') {
            (fraction ? decimals : integer) += c;
            started = true;
        } else {
            break;
        }
    }
    // Half away from zero at the 7th decimal: the digits after the 6th decide alone.
    bool roundUp = decimals.size() > 6 && decimals[6] >= '5';
    decimals.resize(6, '0');
    if (integer.empty()) integer.push_back('0');
    if (roundUp && IncrementDigits(decimals) && IncrementDigits(integer)) integer.insert(integer.begin(), '1');
    std::string number = integer + "." + decimals;
    double value = 0;
    std::from_chars(number.data(), number.data() + number.size(), value);
    return negative && value != 0 ? -value : value;
}

bool IsDecimalText(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
    bool digit = false, mark = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if ((c == '.' || c == ',') && !mark) {
            mark = true;
        } else {
            return false;
        }
    }
    return digit;
}

bool FitsWholeNumber(std::string_view text) {
    // Nothing (0) and up to nine digits always fit.
    if (text.empty() || PlainDigits(text, 9)) return true;
    const double whole = std::trunc(ParseDecimal(text));
    return whole >= std::numeric_limits<int>::min() && whole <= std::numeric_limits<int>::max();
}

int ParseWholeNumber(std::string_view text) {
    // Digits alone (codes, PLU numbers), the common case, read directly.
    if (PlainDigits(text, 9)) {
        int value = 0;
        for (char c : text) value = value * 10 + (c - '0');
        return value;
    }
    constexpr double kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
    const double whole = std::trunc(ParseDecimal(text));
    return whole >= kMax ? std::numeric_limits<int>::max()
           : whole <= kMin ? std::numeric_limits<int>::min()
                           : static_cast<int>(whole);
}
