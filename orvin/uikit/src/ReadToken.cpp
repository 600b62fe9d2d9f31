// ReadToken: one token of a text file, ended by a delimiter, the end of the file or a full
// buffer; bytes of the skip set are dropped.
#include "uikit/ReadToken.h"

#include <array>

namespace {
enum : unsigned char { kPlain = 0, kDelimiter = 1, kSkipped = 2 };

// What each byte is to the token: the delimiters win over the skip set; NUL is always plain.
std::array<unsigned char, 256> ByteRoles(const char* delimiters, const char* skip) {
    std::array<unsigned char, 256> roles{};
    for (const char* p = skip; p != nullptr && *p != '\0'; ++p) roles[static_cast<unsigned char>(*p)] = kSkipped;
    for (const char* p = delimiters; p != nullptr && *p != '\0'; ++p)
        roles[static_cast<unsigned char>(*p)] = kDelimiter;
    return roles;
}
}  // namespace

int ReadToken(platform::File& file, char* buffer, std::size_t size, const char* delimiters, const char* skip) {
    if (buffer == nullptr || size == 0) return 0;
    buffer[0] = '\0';
    // A buffer of one character holds only the terminator: no byte is taken from the file.
    if (size <= 1) return 0;
    const std::array<unsigned char, 256> roles = ByteRoles(delimiters, skip);
    std::size_t length = 0;
    for (;;) {
        char c = 0;
        if (file.Read(&c, 1) != 1) return 0;
        const unsigned char role = roles[static_cast<unsigned char>(c)];
        if (role == kDelimiter) return static_cast<unsigned char>(c);
        if (role == kSkipped) continue;
        buffer[length++] = c;
        buffer[length] = '\0';
        if (length == size - 1) return 0;
    }
}
