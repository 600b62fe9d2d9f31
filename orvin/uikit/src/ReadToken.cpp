// ReadToken: one token of a text file, ended by a delimiter, the end of the file or a full
// buffer; bytes of the skip set are dropped.
#include "uikit/ReadToken.h"

#include <cstring>

namespace {
bool InSet(const char* set, char c) { return set != nullptr && c != '\0' && std::strchr(set, c) != nullptr; }
}  // namespace

int ReadToken(platform::File& file, char* buffer, std::size_t size, const char* delimiters, const char* skip) {
    if (buffer == nullptr || size == 0) return 0;
    buffer[0] = '\0';
    // A buffer of one character holds only the terminator: no byte is taken from the file.
    if (size <= 1) return 0;
    std::size_t length = 0;
    for (;;) {
        char c = 0;
        if (file.Read(&c, 1) != 1) return 0;
        if (InSet(delimiters, c)) return static_cast<unsigned char>(c);
        if (InSet(skip, c)) continue;
        buffer[length++] = c;
        buffer[length] = '\0';
        if (length == size - 1) return 0;
    }
}
