// GetProgramVersion: "a.b.c.d " from the program file's version.
#include "uikit/GetProgramVersion.h"

#include <cstdio>
#include <cstring>
#include <string>

#include <platform/process.h>

#include "uikit/LoadResString.h"

namespace {
// Joins the four-part version of the program's own .exe with a suffix from the string table and
// cuts the result to the caller's buffer.
constexpr platform::UINT kVersionSuffixString = 192;  // a single blank
}

void GetProgramVersion(char* target, std::size_t size) {
    if (target == nullptr || size == 0) return;
    // Cleared first, so a failed version query leaves an empty text instead of the caller's old
    // bytes.
    target[0] = '\0';
    platform::FileVersion v;
    if (!platform::GetModuleVersion(platform::ProgramName() + ".exe", v)) return;
    char text[64];
    std::snprintf(text, sizeof text, "%1u.%1u.%1u.%1u", unsigned{v.part[0]}, unsigned{v.part[1]},
                  unsigned{v.part[2]}, unsigned{v.part[3]});
    std::string version = text;
    version += LoadResString(nullptr, kVersionSuffixString, kResStringSize);
    std::snprintf(target, size, "%s", version.c_str());
}
