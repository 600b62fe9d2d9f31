// The "strings" file of a label template (see TemplateStrings.h).
#include "TemplateStrings.h"

namespace etikon {

std::vector<std::string> ParseTemplateStrings(const std::string& bytes) {
    std::vector<std::string> lines;
    const std::size_t n = bytes.size();
    std::size_t p = 0;
    while (p + 1 < n) {
        std::string line;
        while (bytes[p] != '\r' && p + 1 < n) {
            if (bytes[p] != '\n') line += bytes[p];
            ++p;
        }
        ++p;  // over the CR, or over the byte before the last
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string TemplateString(const std::vector<std::string>& lines, long long index) {
    if (index < 0 || index >= static_cast<long long>(lines.size())) return {};
    return lines[static_cast<std::size_t>(index)];
}

}  // namespace etikon
