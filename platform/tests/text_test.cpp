// Code page 1251 conversions, the compile-time literals, case rules and the 16-bit helpers.
#include "platform/text.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <clocale>
#include <cwctype>

using namespace platform;

namespace {

// glibc's own CP1251 converter, an independent reference for the table.
int ReferenceCodePoint(unsigned char byte) {
    // UTF-32LE gives four bytes in a fixed order for each character, with no byte order mark to
    // skip.
    iconv_t cd = iconv_open("UTF-32LE", "CP1251");
    // -2 means there is no converter at all, -1 below that the converter rejects this byte; the
    // caller skips on the first and checks the undefined byte on the second.
    if (cd == reinterpret_cast<iconv_t>(-1)) return -2;
    char in[1] = {static_cast<char>(byte)};
    unsigned char out[4] = {};
    // iconv advances the pointers it is given, so it works on copies and the result is still read
    // from the start of out.
    char* inp = in;
    char* outp = reinterpret_cast<char*>(out);
    size_t inLeft = 1, outLeft = 4;
    size_t r = iconv(cd, &inp, &inLeft, &outp, &outLeft);
    // Closed before the result is examined, so both returns below release the descriptor.
    iconv_close(cd);
    if (r == static_cast<size_t>(-1)) return -1;
    // Puts the code point together from the low byte up: byte 0xC0 gives 10 04 00 00, which is
    // 0x0410.
    return out[0] | (out[1] << 8) | (out[2] << 16) | (out[3] << 24);
}

std::string AllBytes() {
    std::string s;
    // The counter is an int because an unsigned char could never reach 256. The first byte added
    // is a NUL, so the string's length has to come from size().
    for (int b = 0; b < 256; ++b) s += static_cast<char>(b);
    return s;
}

}  // namespace

TEST(Cp1251Table, EveryByteMatchesTheReferenceAndRoundTrips) {
    for (int b = 0; b < 256; ++b) {
        auto byte = static_cast<unsigned char>(b);
        char16_t cp = Cp1251ToUnicode(byte);
        int ref = ReferenceCodePoint(byte);
        if (ref == -2) GTEST_SKIP() << "no CP1251 converter in this C library";
        if (ref >= 0) {
            EXPECT_EQ(cp, ref) << "byte " << b;
        } else {
            EXPECT_EQ(b, 0x98);  // the only byte the code page leaves undefined
            // A code point from the private use area stands in for the undefined byte, so that it
            // too survives the round trip checked below.
            EXPECT_EQ(cp, 0xF898);
        }
        EXPECT_TRUE(IsCp1251Char(cp));
        EXPECT_EQ(UnicodeToCp1251(cp), byte) << "byte " << b;
    }
}

TEST(Cp1251Table, StringsOfAllBytesRoundTripThroughUtf8AndUtf16) {
    const std::string all = AllBytes();
    EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(all)), all);
    // Converted into a text that held a longer one before: nothing of that is left.
    std::string into(2000, 'x');
    Cp1251ToUtf8(all, into);
    EXPECT_EQ(into, Cp1251ToUtf8(all));
    // The literal is split because a hex escape takes every hex digit that follows, and b is one.
    Cp1251ToUtf8("\xC0" "b", into);
    EXPECT_EQ(into, "Аb");
    EXPECT_EQ(Utf16ToCp1251(Cp1251ToUtf16(all)), all);
    // Each byte becomes exactly one UTF-16 unit, the NUL included; no character here needs a
    // surrogate pair.
    EXPECT_EQ(Cp1251ToUtf16(all).size(), 256u);
}

TEST(Cp1251Table, TextOutsideTheCodePageBecomesTheFallback) {
    // The fallback stands for a whole character or malformed sequence, not for each byte: the
    // three bytes of the CJK character and the two of the overlong form both give a single
    // question mark.
    struct Case {
        std::string utf8;
        std::string expected;
    } cases[] = {
        {"\xE6\x97\xA5", "?"},               // a CJK character
        {"a\xF0\x9F\x98\x80z", "a?z"},       // outside the BMP
        {"\xC3", "?"},                       // truncated sequence
        {"\x80x", "?x"},                     // stray continuation byte
        {"\xC0\xAF", "?"},                   // overlong '/' must not become '/'
        {"\xED\xA0\x80", "?"},               // an encoded surrogate
        {"\xD0\x81\xD1\x91", "\xA8\xB8"},    // Ё ё
    };
    for (const Case& c : cases) EXPECT_EQ(Utf8ToCp1251(c.utf8), c.expected) << c.utf8;
    // The character takes two UTF-16 units, yet the pair must give one fallback.
    EXPECT_EQ(Utf16ToCp1251(u"\U0001F600!", '#'), "#!");
    EXPECT_EQ(UnicodeToCp1251(0x4E00, '*'), '*');
}

TEST(Cp1251Literal, ConvertsAtCompileTime) {
    constexpr std::string_view error = "ОШИБКА!"_cp1251;
    // Six Cyrillic letters of two UTF-8 bytes each and the exclamation mark, 13 bytes of source,
    // become 7.
    static_assert(error.size() == 7);
    static_assert(error == "\xCE\xD8\xC8\xC1\xCA\xC0!");
    constexpr std::string_view mixed = "Код ошибки: %04u ё№€"_cp1251;
    EXPECT_EQ(mixed, "\xCA\xEE\xE4 \xEE\xF8\xE8\xE1\xEA\xE8: %04u \xB8\xB9\x88");
    // Goes through data() because indexing a string_view at its own size is undefined.
    EXPECT_EQ(mixed.data()[mixed.size()], '\0');  // usable as a C string
    EXPECT_EQ(Cp1251ToUtf8(error), "ОШИБКА!");
    constexpr std::string_view empty = ""_cp1251;
    EXPECT_TRUE(empty.empty());
}

TEST(Cp1251Case, MatchesTheUnicodeCaseOfEveryByte) {
    // towupper and towlower follow LC_CTYPE, and the plain C locale would not map Cyrillic
    // letters.
    if (!std::setlocale(LC_CTYPE, "C.UTF-8")) GTEST_SKIP() << "no C.UTF-8 locale";
    for (int b = 0; b < 256; ++b) {
        auto byte = static_cast<unsigned char>(b);
        wchar_t cp = Cp1251ToUnicode(byte);
        // A letter whose other case lies outside the code page must stay as it is: the micro sign
        // 0xB5 has the capital U+039C, which CP1251 lacks, so 0xB5 is expected back.
        auto expectOf = [&](wint_t mapped) {
            return IsCp1251Char(mapped) ? UnicodeToCp1251(mapped) : byte;
        };
        EXPECT_EQ(static_cast<unsigned char>(Cp1251Upper(static_cast<char>(b))), expectOf(std::towupper(cp))) << b;
        EXPECT_EQ(static_cast<unsigned char>(Cp1251Lower(static_cast<char>(b))), expectOf(std::towlower(cp))) << b;
    }
    // Puts back the locale a program starts with, so later tests do not run under this one.
    std::setlocale(LC_CTYPE, "C");
}

TEST(Cp1251Case, CompareIgnoresCaseOfLatinAndCyrillic) {
    struct Case {
        std::string_view a, b;
        int sign;
    } cases[] = {
        {"Яблоко Ёж"_cp1251, "яБЛОКО ёЖ"_cp1251, 0},
        {"ABC", "abc", 0},
        {"abc", "abd", -1},
        {"ab", "abc", -1},
        {"b", "A", 1},
        {"я"_cp1251, "a", 1},  // Cyrillic after Latin (unsigned bytes)
        {"", "", 0},
    };
    for (const Case& c : cases) {
        int r = Cp1251CompareNoCase(c.a, c.b);
        // Reduces the result to -1, 0 or 1, since only its sign is compared.
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << Cp1251ToUtf8(c.a) << " / " << Cp1251ToUtf8(c.b);
        EXPECT_EQ(Cp1251EqualNoCase(c.a, c.b), c.sign == 0);
    }
    EXPECT_EQ(Cp1251ToUpper("ёлка-1"_cp1251), "ЁЛКА-1"_cp1251);
    EXPECT_EQ(Cp1251ToLower("ЁЛКА-1"_cp1251), "ёлка-1"_cp1251);
}

TEST(Str16Slot, CopiesCutsAndTerminates) {
    char16_t slot[5];
    // Filled with a visible character, so that the zeros expected below must have been written by
    // the copy, which pads the slot to its end.
    std::fill(std::begin(slot), std::end(slot), u'X');
    EXPECT_EQ(Str16CopyToSlot(slot, u"ab"), 2u);
    // The explicit length keeps the embedded zeros, which would otherwise end the literal at "ab".
    EXPECT_EQ(std::u16string_view(slot, 5), std::u16string_view(u"ab\0\0\0", 5));
    // Five units hold four characters and the terminator; the result counts what was copied, not
    // the length of the source.
    EXPECT_EQ(Str16CopyToSlot(slot, u"abcdefg"), 4u);
    EXPECT_EQ(std::u16string_view(slot, 5), std::u16string_view(u"abcd\0", 5));
    EXPECT_EQ(Str16FromSlot(slot, 5), u"abcd");
    char16_t tiny[1] = {u'X'};
    EXPECT_EQ(Str16CopyToSlot(tiny, u"abc"), 0u);
    EXPECT_EQ(tiny[0], u'\0');
    EXPECT_EQ(Str16CopyToSlot(nullptr, 4, u"abc"), 0u);
    const char16_t full[3] = {u'a', u'b', u'c'};  // no terminator inside the slot
    // The slot size bounds the read, so a slot filled to the last unit gives all its characters.
    EXPECT_EQ(Str16FromSlot(full, 3), u"abc");
    EXPECT_EQ(Str16Length(u"hello"), 5u);
    EXPECT_EQ(Str16Length(nullptr), 0u);
}

TEST(Str16Format, Conversions) {
    // The less obvious rows: the smallest integers are written as a subtraction because their
    // magnitude does not fit the type, 2.5 with %.0f rounds to the even 2, and 2.005 gives 2.00
    // because the nearest double lies just below it.
    struct Case {
        std::u16string got, expected;
    } cases[] = {
        {Str16Format(u"%d|%5d|%-5d|%05d", 42, -42, 7, -7), u"42|  -42|7    |-0007"},
        {Str16Format(u"%u %x %X %08x", 4294967295u, 255u, 255u, 0xBEEFu), u"4294967295 ff FF 0000beef"},
        {Str16Format(u"%d", -2147483647 - 1), u"-2147483648"},
        {Str16Format(u"%lld", -9223372036854775807LL - 1), u"-9223372036854775808"},
        {Str16Format(u"%f|%.2f|%.0f|%8.3f|%-8.1f|", 1.5, 2.345, 2.5, -3.14159, 0.25),
         u"1.500000|2.35|2|  -3.142|0.2     |"},
        {Str16Format(u"%g|%g|%g|%1g|%g|%.3g|%.2lf|%1i", 0.5, 100.0, 1e-5, 15.0, 1234567.0, 3.14159, 2.005, 7),
         u"0.5|100|1e-05|15|1.23457e+06|3.14|2.00|7"},
        {Str16Format(u"%s=%s [%6s] [%-4s] %.2s", u"вес", "kg", u"ab", u"c", u"xyz"), u"вес=kg [    ab] [c   ] xy"},
        {Str16Format(u"%c%c%%", u'Ж', 65), u"ЖA%"},
        {Str16Format(u"100%% %q %"), u"100% %q %"},
        {Str16Format(u"[%d][%s]"), u"[][]"},   // missing arguments print nothing
        {Str16Format(u"%d", u"text"), u"0"},    // a mismatched argument is not misread
        {Str16Format(u"%s %s", 12, 1.5), u"12 1.500000"},
        {Str16Format(u"%n%d", 5), u"%n5"},      // no %n: copied as it stands
    };
    // The message goes through CP1251 to UTF-8 because a 16-bit string cannot be streamed into it
    // directly.
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << Cp1251ToUtf8(Utf16ToCp1251(c.expected));
}

TEST(Str16Format, IntoSlotCutsToTheSlot) {
    char16_t slot[6];
    // The full text "12345 kg" has 8 units; 5 fit beside the terminator, and the result reports
    // those 5.
    EXPECT_EQ(Str16FormatToSlot(slot, u"%d kg", 12345), 5u);
    EXPECT_EQ(Str16FromSlot(slot, 6), u"12345");
    EXPECT_EQ(Str16Format(u"%99999d", 1).size(), 999u);  // widths are clamped, not unbounded
}
