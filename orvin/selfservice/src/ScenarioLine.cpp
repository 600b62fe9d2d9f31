// ScenarioLine: the field reader of scenario-file lines.
#include "ScenarioLine.h"

#include <cctype>
#include <limits>

namespace {
constexpr long long kWideLimit = 1LL << 40;  // beyond any 32-bit value, far from overflow
}

// The position never passes the end of the text, which the substr in TakeText depends on.
void ScenarioLine::DropFront(std::size_t count) { m_pos = count < m_text.size() ? count : m_text.size(); }

void ScenarioLine::DropBlanks() {
    while (m_pos < m_text.size() && m_text[m_pos] == ' ') ++m_pos;
}

// Passes over a whole run of separators, and with it any empty fields, where SkipField steps over
// one semicolon.
bool ScenarioLine::DropSeparators() {
    while (m_pos < m_text.size() && (m_text[m_pos] == ' ' || m_text[m_pos] == ';')) ++m_pos;
    return !Empty();
}

// An empty field still counts as a field: in "5;;7" the first call stops at the second semicolon,
// where Number gives 0, and the next call reaches 7.
void ScenarioLine::SkipField() {
    std::size_t semicolon = m_text.find(';', m_pos);
    m_pos = semicolon == std::string::npos ? m_text.size() : semicolon + 1;
    DropBlanks();
}

bool ScenarioLine::NextField() {
    SkipField();
    return !Empty();
}

// Reads without moving the position, so the caller has to step to the next field. Reading stops at
// the first character that is not a digit, and a field without digits gives 0.
long long ScenarioLine::Wide() const {
    std::size_t i = m_pos;
    while (i < m_text.size() && m_text[i] == ' ') ++i;
    bool negative = false;
    if (i < m_text.size() && (m_text[i] == '-' || m_text[i] == '+')) negative = m_text[i++] == '-';
    long long v = 0;
    // Digits beyond the limit are passed over; the value is by then too large for 32 bits, and the
    // callers clamp it.
    for (; i < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[i])); ++i)
        if (v < kWideLimit) v = v * 10 + (m_text[i] - '0');
    return negative ? -v : v;
}

std::int32_t ScenarioLine::Number() const {
    long long v = Wide();
    if (v > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (v < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}

std::uint32_t ScenarioLine::UnsignedNumber() const {
    long long v = Wide();
    if (v > std::numeric_limits<std::uint32_t>::max()) return std::numeric_limits<std::uint32_t>::max();
    // A negative number keeps its 32-bit pattern: -1 becomes 4294967295.
    if (v < 0) return static_cast<std::uint32_t>(static_cast<std::int32_t>(v < INT32_MIN ? INT32_MIN : v));
    return static_cast<std::uint32_t>(v);
}

// Stops at the semicolon without passing it, so the caller must drop it before reading the next
// field. Blanks before the semicolon stay in the text.
std::string ScenarioLine::TakeText() {
    std::size_t semicolon = m_text.find(';', m_pos);
    std::size_t end = semicolon == std::string::npos ? m_text.size() : semicolon;
    std::string out = m_text.substr(m_pos, end - m_pos);
    m_pos = end;
    return out;
}
