// The token reader of the text files: reads bytes up to a delimiter, dropping skipped bytes.
#pragma once

#include <cstddef>

#include <platform/files.h>

// Reads a token of at most size - 1 characters into buffer (always terminated when size > 0).
// Returns the delimiter that ended it (not stored), or 0 at the end of the file or when the
// buffer is full (the rest follows at the next call). delimiters / skip may be null or empty.
// A size of 1 or less reads nothing and returns 0.
int ReadToken(platform::File& file, char* buffer, std::size_t size, const char* delimiters,
              const char* skip);
