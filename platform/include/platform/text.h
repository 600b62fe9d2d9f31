// Text of the system: 8-bit code page 1251 strings (the system's own texts, files and wire
// data), converted to and from Unicode only at the edges (painting, widgets, SQLite, the
// source code's UTF-8 literals), and the 16-bit text helpers of the weighing dispatcher.
//
// The code page table is our own: all 256 bytes map to a Unicode code point and back exactly.
// The one byte the code page leaves undefined (0x98) maps to the private-use code point U+F898
// so that it, too, survives a round trip.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

// ---------------------------------------------------------------------------------------------
// Code page 1251 <-> Unicode
// ---------------------------------------------------------------------------------------------

// Code point of one cp1251 byte (never fails).
char16_t Cp1251ToUnicode(unsigned char byte);

// The cp1251 byte of a code point; `fallback` when the code page cannot express it.
unsigned char UnicodeToCp1251(char32_t codePoint, unsigned char fallback = '?');

// True when the code point has a byte in the code page.
bool IsCp1251Char(char32_t codePoint);

std::u16string Cp1251ToUtf16(std::string_view text);
std::string Utf16ToCp1251(std::u16string_view text, unsigned char fallback = '?');
std::string Cp1251ToUtf8(std::string_view text);
// The same into `out`, which keeps its room (a caller converting many texts allocates once).
void Cp1251ToUtf8(std::string_view text, std::string& out);
// Invalid UTF-8 sequences and code points outside the code page become `fallback`.
std::string Utf8ToCp1251(std::string_view text, unsigned char fallback = '?');

// ---------------------------------------------------------------------------------------------
// Compile-time cp1251 literals: deliverable code writes Russian texts as they stand,
//     constexpr std::string_view kError = "ОШИБКА!"_cp1251;
// The view points to static storage holding the cp1251 bytes followed by a NUL, so .data()
// may be passed where a C string is expected. A character the code page cannot express is a
// compile error.
// ---------------------------------------------------------------------------------------------
namespace detail {

// Decodes one UTF-8 sequence at s[i]; advances i. Returns 0xFFFFFFFF on a malformed sequence.
constexpr char32_t DecodeUtf8(const char* s, std::size_t n, std::size_t& i) {
    auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = b(i);
    if (c < 0x80) { ++i; return c; }
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (extra < 0) { ++i; return 0xFFFFFFFF; }
    char32_t cp = c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        if (i + k >= n || (b(i + k) & 0xC0) != 0x80) { ++i; return 0xFFFFFFFF; }
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    i += extra + 1;
    return cp;
}

// Code points of the bytes 0x80 to 0xBF (0xC0 to 0xFF are U+0410 to U+044F in order).
inline constexpr char16_t kCp1251High[64] = {
        0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
        0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
        0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
        0xF898, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
        0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
        0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
        0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
        0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

// cp1251 byte of a code point, or -1 (shared by the run-time conversion and the literals).
constexpr int Cp1251ByteOf(char32_t cp) {
    if (cp < 0x80) return static_cast<int>(cp);
    if (cp >= 0x0410 && cp <= 0x044F) return static_cast<int>(cp - 0x0410 + 0xC0);
    for (int k = 0; k < 64; ++k)
        if (kCp1251High[k] == cp) return 0x80 + k;
    return -1;
}

template <std::size_t N>
struct Utf8Literal {
    char text[N]{};
    constexpr Utf8Literal(const char (&s)[N]) {
        for (std::size_t i = 0; i < N; ++i) text[i] = s[i];
    }
};

template <Utf8Literal L>
struct Cp1251Literal {
    static constexpr std::size_t kSourceLength = sizeof(L.text) - 1;
    static constexpr auto Convert() {
        struct Result {
            std::array<char, kSourceLength + 1> bytes{};
            std::size_t length = 0;
        } r;
        std::size_t i = 0;
        while (i < kSourceLength) {
            char32_t cp = DecodeUtf8(L.text, kSourceLength, i);
            int byte = cp == 0xFFFFFFFF ? -1 : Cp1251ByteOf(cp);
            if (byte < 0) throw "character not in code page 1251";  // compile error in consteval
            r.bytes[r.length++] = static_cast<char>(byte);
        }
        r.bytes[r.length] = '\0';
        return r;
    }
    static constexpr auto kValue = Convert();
};

}  // namespace detail

inline namespace literals {
template <detail::Utf8Literal L>
consteval std::string_view operator""_cp1251() {
    return std::string_view(detail::Cp1251Literal<L>::kValue.bytes.data(),
                            detail::Cp1251Literal<L>::kValue.length);
}
}  // namespace literals

// ---------------------------------------------------------------------------------------------
// Case for cp1251 text (Latin and Cyrillic letters, including Ё/ё and the other Cyrillic
// letters of the code page's upper half).
// ---------------------------------------------------------------------------------------------
char Cp1251Upper(char c);
char Cp1251Lower(char c);
std::string Cp1251ToUpper(std::string_view text);
std::string Cp1251ToLower(std::string_view text);
// <0, 0, >0 as strcmp, comparing the lower-case forms byte by byte (unsigned).
int Cp1251CompareNoCase(std::string_view a, std::string_view b);
bool Cp1251EqualNoCase(std::string_view a, std::string_view b);

// ---------------------------------------------------------------------------------------------
// 16-bit text of the dispatcher
// ---------------------------------------------------------------------------------------------

// Length of a NUL-terminated 16-bit string (0 for null).
std::size_t Str16Length(const char16_t* s);

// Copies `text` into a fixed slot of `slotChars` characters: at most slotChars - 1
// characters, always terminated by 0, the rest of the slot cleared. Returns the number of
// characters copied. Nothing happens for a null slot or a slot of 0 characters.
std::size_t Str16CopyToSlot(char16_t* slot, std::size_t slotChars, std::u16string_view text);

template <std::size_t N>
std::size_t Str16CopyToSlot(char16_t (&slot)[N], std::u16string_view text) {
    return Str16CopyToSlot(slot, N, text);
}

// Text of a fixed slot: up to the first 0 or the slot's end.
std::u16string_view Str16FromSlot(const char16_t* slot, std::size_t slotChars);

// One argument of the formatter, type-checked at the call: a mismatch between a conversion and
// its argument prints the argument as its own type rather than reading the wrong thing.
class FormatArg {
public:
    enum class Kind { Int, UInt, Double, Text16, Text8, Char };
    FormatArg(int v) : kind_(Kind::Int), i_(v) {}
    FormatArg(long v) : kind_(Kind::Int), i_(v) {}
    FormatArg(long long v) : kind_(Kind::Int), i_(v) {}
    FormatArg(unsigned v) : kind_(Kind::UInt), u_(v) {}
    FormatArg(unsigned long v) : kind_(Kind::UInt), u_(v) {}
    FormatArg(unsigned long long v) : kind_(Kind::UInt), u_(v) {}
    FormatArg(double v) : kind_(Kind::Double), d_(v) {}
    FormatArg(char16_t v) : kind_(Kind::Char), u_(v) {}
    FormatArg(const char16_t* v) : kind_(Kind::Text16), s16_(v ? v : u"(null)") {}
    FormatArg(std::u16string_view v) : kind_(Kind::Text16), s16_(v) {}
    FormatArg(const std::u16string& v) : kind_(Kind::Text16), s16_(v) {}
    // 8-bit text is taken as cp1251.
    FormatArg(const char* v) : kind_(Kind::Text8), s8_(v ? v : "(null)") {}
    FormatArg(std::string_view v) : kind_(Kind::Text8), s8_(v) {}
    FormatArg(const std::string& v) : kind_(Kind::Text8), s8_(v) {}

    Kind kind() const { return kind_; }
    long long AsInt() const;
    unsigned long long AsUInt() const;
    double AsDouble() const;
    std::u16string AsText() const;

private:
    Kind kind_;
    long long i_ = 0;
    unsigned long long u_ = 0;
    double d_ = 0;
    std::u16string_view s16_;
    std::string_view s8_;
};

// A small printf: %d %i %u %x %X %c %s %f %g %% with flags '-' and '0', a width and a
// precision (%.Nf, %5.2f, %-10s, %08x, %1g); length modifiers (%lf, %ld) are accepted. There is no %n. A conversion without an argument prints
// nothing; an unknown conversion is copied as it stands; arguments left over are ignored.
std::u16string Format16(std::u16string_view format, std::initializer_list<FormatArg> args);

template <class... Args>
std::u16string Str16Format(std::u16string_view format, const Args&... args) {
    return Format16(format, {FormatArg(args)...});
}

// Formats into a fixed slot (as Str16CopyToSlot). Returns the number of characters written.
template <std::size_t N, class... Args>
std::size_t Str16FormatToSlot(char16_t (&slot)[N], std::u16string_view format, const Args&... args) {
    return Str16CopyToSlot(slot, N, Format16(format, {FormatArg(args)...}));
}

}  // namespace platform
