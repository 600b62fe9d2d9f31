// Code page 1251 conversions, case rules and the 16-bit helpers of text.h.
#include "platform/text.h"

#include <algorithm>

namespace platform {

namespace {

// Lies above U+10FFFF, so it cannot be confused with a real character.
constexpr char32_t kBadSequence = 0xFFFFFFFF;

// Byte of every BMP code point the code page has, built once from the 256-byte table.
struct ReverseTable {
    // Code points below 0x80 map to themselves; the others are searched in this sorted list.
    struct Pair {
        char16_t cp;
        unsigned char byte;
    };
    // One entry for each byte from 0x80 to 0xFF, kept in code point order because Find searches by
    // halving.
    Pair pairs[128];
    ReverseTable() {
        for (int b = 0x80; b < 0x100; ++b)
            pairs[b - 0x80] = {Cp1251ToUnicode(static_cast<unsigned char>(b)), static_cast<unsigned char>(b)};
        // The entries were filled in byte order, which is not code point order.
        std::sort(std::begin(pairs), std::end(pairs), [](Pair a, Pair b) { return a.cp < b.cp; });
    }
    // Returns the byte, or -1 when the code page lacks the character. ASCII and А..я are computed
    // directly, for example U+0416 gives 0xC0 + 6 = 0xC6; the rest go through the search.
    int Find(char32_t cp) const {
        if (cp < 0x80) return static_cast<int>(cp);
        if (cp >= 0x0410 && cp <= 0x044F) return static_cast<int>(0xC0 + (cp - 0x0410));  // А..я
        auto it = std::lower_bound(std::begin(pairs), std::end(pairs), cp,
                                   [](Pair p, char32_t v) { return p.cp < v; });
        // lower_bound stops at the first entry not below cp, which may be a different character or
        // the end, so equality has to be checked.
        return it != std::end(pairs) && it->cp == cp ? it->byte : -1;
    }
};

// Built on the first call and constant afterwards; the language makes the initialisation of a
// local static thread-safe.
const ReverseTable& Reverse() {
    static const ReverseTable table;
    return table;
}

// Strict decoding: overlong forms, surrogates and values above U+10FFFF are malformed.
char32_t NextUtf8(std::string_view s, std::size_t& i) {
    std::size_t start = i;
    char32_t cp = detail::DecodeUtf8(s.data(), s.size(), i);
    if (cp == kBadSequence) return cp;
    // The number of bytes consumed reveals overlong forms: C1 81 would give 0x41 from two bytes,
    // though one byte is enough for it.
    std::size_t len = i - start;
    bool overlong = (len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000);
    // The index has already moved past the sequence here, so the caller replaces it as a whole
    // with one fallback byte.
    if (overlong || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return kBadSequence;
    return cp;
}

}  // namespace

// Only 0x80 to 0xBF need the table. From 0xC0 up the letters run in Unicode order, so 0xE6 gives
// 0x0410 + 0x26 = 0x0436, ж.
char16_t Cp1251ToUnicode(unsigned char byte) {
    if (byte < 0x80) return byte;
    if (byte >= 0xC0) return static_cast<char16_t>(0x0410 + (byte - 0xC0));
    return detail::kCp1251High[byte - 0x80];
}

// The fallback is returned as given; the case functions pass the original byte here to leave a
// letter without a counterpart unchanged.
unsigned char UnicodeToCp1251(char32_t codePoint, unsigned char fallback) {
    int b = Reverse().Find(codePoint);
    return b < 0 ? fallback : static_cast<unsigned char>(b);
}

bool IsCp1251Char(char32_t codePoint) { return Reverse().Find(codePoint) >= 0; }

std::u16string Cp1251ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (char c : text) out += Cp1251ToUnicode(static_cast<unsigned char>(c));
    return out;
}

// A valid surrogate pair is replaced by 0x10000, which no 16-bit table entry can equal, so it
// yields one fallback byte instead of two. The result is then shorter than the input.
std::string Utf16ToCp1251(std::u16string_view text, unsigned char fallback) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        // A surrogate pair is one character outside the code page.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
            ++i, cp = 0x10000;
        out += static_cast<char>(UnicodeToCp1251(cp, fallback));
    }
    return out;
}

std::string Cp1251ToUtf8(std::string_view text) {
    std::string out;
    Cp1251ToUtf8(text, out);
    return out;
}

void Cp1251ToUtf8(std::string_view text, std::string& out) {
    // Every byte of the code page is at most three bytes of UTF-8 (its code points lie below
    // U+10000): written into room made once, without a check of the room for every byte.
    out.resize(text.size() * 3);
    char* p = out.data();
    for (char c : text) {
        const char16_t cp = Cp1251ToUnicode(static_cast<unsigned char>(c));
        if (cp < 0x80) {
            *p++ = static_cast<char>(cp);
        } else if (cp < 0x800) {
            *p++ = static_cast<char>(0xC0 | (cp >> 6));
            *p++ = static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            *p++ = static_cast<char>(0xE0 | (cp >> 12));
            *p++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            *p++ = static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    out.resize(static_cast<std::size_t>(p - out.data()));
}

std::string Utf8ToCp1251(std::string_view text, unsigned char fallback) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        // The loop ends only because this call moves i forward, so that must hold for malformed
        // input too.
        char32_t cp = NextUtf8(text, i);
        out += static_cast<char>(cp == kBadSequence ? fallback : UnicodeToCp1251(cp, fallback));
    }
    return out;
}

// ---- case ----------------------------------------------------------------------------------

char Cp1251Upper(char c) {
    // Plain char may be signed, which would make the upper half negative and break the range tests
    // below.
    auto b = static_cast<unsigned char>(c);
    if (b >= 'a' && b <= 'z') return static_cast<char>(b - 32);
    if (b >= 0xE0) return static_cast<char>(b - 32);  // а..я -> А..Я
    // These letters are not 32 bytes apart, so the change is made in Unicode: ё is byte 0xB8,
    // U+0451; minus 0x50 gives U+0401, which is byte 0xA8.
    char16_t cp = Cp1251ToUnicode(b);
    // The other Cyrillic lower-case letters of the upper half: ђ ѓ љ њ ќ ћ џ ў ј ґ ё є ѕ і ї.
    if (cp >= 0x0450 && cp <= 0x045F) return static_cast<char>(UnicodeToCp1251(cp - 0x50, b));
    // This pair is adjacent in Unicode, so the 0x50 distance does not apply.
    if (cp == 0x0491) return static_cast<char>(UnicodeToCp1251(0x0490, b));
    return c;
}

// Mirrors Cp1251Upper with the same distances in the other direction; bytes that are not capitals
// come back unchanged.
char Cp1251Lower(char c) {
    auto b = static_cast<unsigned char>(c);
    if (b >= 'A' && b <= 'Z') return static_cast<char>(b + 32);
    if (b >= 0xC0 && b <= 0xDF) return static_cast<char>(b + 32);
    char16_t cp = Cp1251ToUnicode(b);
    if (cp >= 0x0400 && cp <= 0x040F) return static_cast<char>(UnicodeToCp1251(cp + 0x50, b));
    if (cp == 0x0490) return static_cast<char>(UnicodeToCp1251(0x0491, b));
    return c;
}

std::string Cp1251ToUpper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = Cp1251Upper(c);
    return out;
}

std::string Cp1251ToLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = Cp1251Lower(c);
    return out;
}

// Orders by lower-cased byte value, not by alphabet: ё (0xB8) comes before а (0xE0). When one text
// is the beginning of the other, the shorter comes first. Only the sign of the result is
// meaningful.
int Cp1251CompareNoCase(std::string_view a, std::string_view b) {
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        int x = static_cast<unsigned char>(Cp1251Lower(a[i]));
        int y = static_cast<unsigned char>(Cp1251Lower(b[i]));
        if (x != y) return x - y;
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

// Comparing the sizes first rejects texts of different length without folding a character.
bool Cp1251EqualNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && Cp1251CompareNoCase(a, b) == 0;
}

// ---- 16-bit slots --------------------------------------------------------------------------

std::size_t Str16Length(const char16_t* s) {
    // Null counts as an empty string. Otherwise the text must end in a zero, as the scan has no
    // other limit.
    if (!s) return 0;
    std::size_t n = 0;
    while (s[n]) ++n;
    return n;
}

// Keeps at most slotChars - 1 units so that a terminator fits: ten characters into a slot of 8
// store 7. The result is the number stored, so a value below text.size() shows that the text was
// cut.
std::size_t Str16CopyToSlot(char16_t* slot, std::size_t slotChars, std::u16string_view text) {
    if (!slot || slotChars == 0) return 0;
    std::size_t n = std::min(text.size(), slotChars - 1);
    std::copy_n(text.data(), n, slot);
    // Clears the whole remainder, not just one unit, so nothing of a longer earlier text stays in
    // the slot.
    std::fill(slot + n, slot + slotChars, u'\0');
    return n;
}

// Stops at the first zero or at the slot's end, so a completely filled slot without a terminator
// is accepted. The view points into the slot and must not outlive it.
std::u16string_view Str16FromSlot(const char16_t* slot, std::size_t slotChars) {
    if (!slot) return {};
    std::size_t n = 0;
    while (n < slotChars && slot[n]) ++n;
    return std::u16string_view(slot, n);
}

}  // namespace platform
