// The "strings" file of a label template: 8-bit lines ended by CR, LFs dropped, the file's
// last byte never read (in a well-formed file it is the final line's LF).
#pragma once

#include <string>
#include <vector>

namespace etikon {

std::vector<std::string> ParseTemplateStrings(const std::string& bytes);

// The line of an index; an index outside the lines gives the empty text.
std::string TemplateString(const std::vector<std::string>& lines, long long index);

}  // namespace etikon
