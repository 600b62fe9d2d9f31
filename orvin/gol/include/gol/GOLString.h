// GOLString: the toolkit's fixed text buffer of 256 characters and a terminating NUL.
// Every operation cuts longer results at 256 characters. Used for picture paths and the
// picture folder here, for error texts of the core and by the scenario elements.
#pragma once

#include <cstddef>

class GOLString {
public:
    static constexpr std::size_t kMax = 256;

    GOLString();
    explicit GOLString(const char* text);

    // A null text empties the buffer; otherwise the text is copied, cut at 256 characters.
    void Assign(const char* text);
    // Appends the text (itself cut at 256) and cuts the result at 256 characters.
    void Append(const char* text);
    // Positions 256 and above do nothing. A shorter text is first padded with blanks up to
    // the position; a NUL cuts the text there.
    void SetAt(std::size_t position, char c);

    const char* c_str() const { return m_buf; }
    operator const char*() const { return m_buf; }
    std::size_t Length() const;
    bool IsEmpty() const { return m_buf[0] == '\0'; }

private:
    char m_buf[kMax + 1];
};

// Appends to a null target do nothing (callers may hold a pointer that is not set).
void GOLStringAppend(GOLString* target, const char* text);
