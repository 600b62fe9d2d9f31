// ScenarioLine: a working copy of one scenario-file line that the element parsers take apart
// field by field. Fields are separated by ";" and blanks; numbers are decimal integers read
// from the start of a field.
#pragma once

#include <cstdint>
#include <string>

class ScenarioLine {
public:
    explicit ScenarioLine(const std::string& line) : m_text(line) {}

    // Drops the first characters (the "<" and kind letter and the blank after them).
    void DropFront(std::size_t count);
    // Drops blanks and ";" at the front; false when nothing is left.
    bool DropSeparators();
    // Drops up to and including the next ";", then blanks; false when nothing is left.
    bool NextField();
    // The same, where an end of the line is allowed.
    void SkipField();
    // The decimal number at the front: blanks and a sign allowed, no digits give 0; it ends at
    // the first other character. Values beyond 32 bits saturate.
    std::int32_t Number() const;
    std::uint32_t UnsignedNumber() const;
    // The characters up to the next ";" or the end; they are dropped.
    std::string TakeText();

    bool Empty() const { return m_pos >= m_text.size(); }

private:
    long long Wide() const;
    void DropBlanks();

    std::string m_text;
    std::size_t m_pos = 0;
};

// Keeps a number within [low, high]; false when it was outside.
inline bool InRange(std::int32_t v, std::int32_t low, std::int32_t high) { return v >= low && v <= high; }
