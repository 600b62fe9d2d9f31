// Texts of the core: string-table lookups and pattern filling.
#include "CZRScaleCoreText.h"

#include <cstdio>

#include <uikit/LoadResString.h>

namespace {

// Looks up core strings and fills patterns through one shared substitution, which replaces the
// first marker only. A pattern without the marker comes back unchanged and the value is dropped.
std::string Replace(const std::string& pattern, const char* marker, const std::string& value) {
    std::string::size_type at = pattern.find(marker);
    if (at == std::string::npos) return pattern;
    return pattern.substr(0, at) + value + pattern.substr(at + std::char_traits<char>::length(marker));
}

}  // namespace

std::string CoreString(platform::UINT id) { return LoadResString(nullptr, id, kResStringSize); }

std::string FillText(const std::string& pattern, const std::string& text) { return Replace(pattern, "%s", text); }

std::string FillUnsigned(const std::string& pattern, unsigned long number) {
    return Replace(pattern, "%1u", std::to_string(number));
}

std::string FillNumber(const std::string& pattern, double number) {
    char digits[64];
    // "%g" keeps six significant digits: 0.5 stays "0.5", but 1234567 becomes "1.23457e+06".
    std::snprintf(digits, sizeof digits, "%g", number);
    return Replace(pattern, "%1g", digits);
}
