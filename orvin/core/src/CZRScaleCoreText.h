// Texts of the core: strings of the program's string table, and the filling of the few
// string-table patterns the core formats ("%s", "%1u", "%1g"). The patterns are filled by
// substitution, never handed to printf as a format, so a pattern that does not hold what its
// caller expects cannot read arguments that were never passed.
#pragma once

#include <string>

#include <platform/types.h>

// String N of the table (empty when the table has none).
std::string CoreString(platform::UINT id);
// The pattern with its first "%s" replaced by text.
std::string FillText(const std::string& pattern, const std::string& text);
// The pattern with its first "%1u" replaced by the number.
std::string FillUnsigned(const std::string& pattern, unsigned long number);
// The pattern with its first "%1g" replaced by the number in the shortest "%g" form.
std::string FillNumber(const std::string& pattern, double number);
