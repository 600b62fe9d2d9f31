// ReadToken: one token of a text file, ended by a delimiter, the end of the file or a full
// buffer; bytes of the skip set are dropped.
#include "uikit/ReadToken.h"

#include <string_view>

namespace {
// True when the byte is one of the set; NUL is never in a set (it is always plain).
bool InSet(std::string_view set, char c) {
    if (c == '\0') return false;
    for (char member : set)
        if (member == c) return true;
    return false;
}
}  // namespace

int ReadToken(platform::File& file, char* buffer, std::size_t size, const char* delimiters, const char* skip) {
    if (buffer == nullptr || size == 0) return 0;
    buffer[0] = '\0';
    // A buffer of one character holds only the terminator: no byte is taken from the file.
    if (size <= 1) return 0;
    // The sets are a few characters each: looking a byte up in them is cheaper than a table
    // made for every token. The delimiters win over the skip set.
    const std::string_view ends = delimiters ? delimiters : "", dropped = skip ? skip : "";
    std::size_t length = 0;
    auto end = [&](int result) {
        buffer[length] = '\0';
        return result;
    };
    for (;;) {
        const int byte = file.ReadByte();
        if (byte < 0) return end(0);
        const char c = static_cast<char>(byte);
        if (InSet(ends, c)) return end(byte);
        if (InSet(dropped, c)) continue;
        buffer[length++] = c;
        if (length == size - 1) return end(0);
    }
}
