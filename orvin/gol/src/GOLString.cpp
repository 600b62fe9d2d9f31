// GOLString: fixed 257-byte text buffer with cutting at 256 characters.
#include "gol/GOLString.h"

#include <cstring>

// Keeps a terminated text in a fixed buffer; its length is found by searching for the terminator.
// Assign and Append cut silently at kMax, and SetAt can lengthen the text.
GOLString::GOLString() { std::memset(m_buf, 0, sizeof m_buf); }

GOLString::GOLString(const char* text) : GOLString() { Assign(text); }

std::size_t GOLString::Length() const { return std::strlen(m_buf); }

// The buffer is cleared before the copy, so text must not point into it.
void GOLString::Assign(const char* text) {
    std::memset(m_buf, 0, sizeof m_buf);
    if (text == nullptr) return;
    std::size_t n = strnlen(text, kMax);
    std::memcpy(m_buf, text, n);
}

void GOLString::Append(const char* text) {
    if (text == nullptr) return;
    std::size_t have = Length();
    std::size_t add = strnlen(text, kMax);
    // With 250 characters held and 10 to add, 6 are taken. The length never exceeds kMax, so the
    // subtraction cannot wrap.
    if (have + add > kMax) add = kMax - have;
    std::memcpy(m_buf + have, text, add);
    m_buf[have + add] = '\0';
}

void GOLString::SetAt(std::size_t position, char c) {
    if (position >= kMax) return;
    std::size_t have = Length();
    if (have < position + 1) {
        // Setting position 5 of "ab" fills 2 to 4 with spaces and ends the text at 6.
        for (std::size_t i = have; i < position; ++i) m_buf[i] = ' ';
        m_buf[position + 1] = '\0';
    }
    m_buf[position] = c;
}

void GOLStringAppend(GOLString* target, const char* text) {
    if (target != nullptr) target->Append(text);
}
