// Strings of Orvin's string table through a ring of two buffers of 256 characters: each call
// takes the next buffer, so a text stays valid until the call after next.
#pragma once

#include <cstddef>

#include <platform/types.h>

constexpr std::size_t kResStringSize = 256;

// Loads at most min(size, 256) - 1 characters of string id into the next buffer and, when
// target is given, copies them there too (target holds size characters). A size of 0 stores
// nothing anywhere (the buffer and target are left empty / untouched). An id the table lacks
// gives an empty text. Returns the buffer.
const char* LoadResString(char* target, platform::UINT id, std::size_t size);
