// The program's version text: "a.b.c.d" of its file version followed by string 192 (a blank).
#pragma once

#include <cstddef>

// Writes the text into target (size characters, always terminated); empty when the version
// cannot be read.
void GetProgramVersion(char* target, std::size_t size);
