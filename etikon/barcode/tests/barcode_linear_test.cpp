// The linear symbologies' codes, check characters, widths and module rows, the rows
// compared with zint's for the same data.
#include <gtest/gtest.h>

#include "T2OF5.h"
#include "TCODE128.h"
#include "TCODE39.h"
#include "TEAN13.h"
#include "barcode_test_util.h"

namespace etikon {
namespace {

// zint's symbology numbers.
constexpr int kZintItf = 3;
constexpr int kZintCode39 = 8;
constexpr int kZintEan = 13;

// Shared by several tables below: `code` is the text expected back, which is the stored code, the
// full code or the appended string depending on the test.
struct TCodeCase {
    const char* input;
    const char* code;
};

// Each character that is not a digit becomes a 0 in its own place, so later digits keep their
// positions; short input is then filled with zeros on the right and long input cut.
TEST(BarcodeEAN13Test, SetCodeNormalisesToTwelveDigits) {
    const TCodeCase cases[] = {
        {"4607001234562", "460700123456"},  // a 13-digit text keeps its first 12
        {"12", "120000000000"},
        {"12A4", "120400000000"},
        {"", "000000000000"},
        {"46070012345678901", "460700123456"},
        {"\xC0\xE1-9", "000900000000"},
    };
    for (const auto& c : cases) {
        TEAN13 ean;
        ean.SetCode(c.input);
        EXPECT_EQ(ean.GetCode(), c.code) << c.input;
    }
    // An object on which SetCode was not called already holds a drawable code of twelve zeros.
    TEAN13 fresh;
    EXPECT_EQ(fresh.GetCode(), "000000000000");
}

// Weights are 1 and 3 alternately from the left. For 460700123456 the sums are 13 and 25, 13 + 3 *
// 25 = 88, and 2 completes the next multiple of ten.
TEST(BarcodeEAN13Test, CheckDigit) {
    const TCodeCase cases[] = {
        {"460700123456", "4607001234562"},
        {"400638133393", "4006381333931"},
        {"000000000000", "0000000000000"},
        {"978030640615", "9780306406157"},
    };
    for (const auto& c : cases) {
        TEAN13 ean;
        ean.SetCode(c.input);
        EXPECT_EQ(ean.FullCode(), c.code);
    }
}

TEST(BarcodeEAN13Test, ModuleRowMatchesZint) {
    // One code per first digit, so that every parity row of the left half is used.
    const char* codes[] = {"012345678901", "123456789012", "234567890123", "345678901234",
                           "456789012345", "567890123456", "678901234567", "789012345678",
                           "890123456789", "901234567890", "460700123456", "999999999999"};
    for (const char* code : codes) {
        TEAN13 ean;
        ean.SetCode(code);
        const std::string row = ean.ModuleRow().ToString();
        // Fatal on a mismatch, because the indexing and substr below rely on this length: 1 white
        // module and 95 modules of symbol.
        ASSERT_EQ(row.size(), 96u);
        EXPECT_EQ(row[0], '0') << "one white module before the symbol";
        const auto zint = test::ZintRows(kZintEan, code);
        ASSERT_FALSE(zint.empty()) << code;
        // The first digit has no bars of its own and shows only in the parities of the left half,
        // so an error in it would appear here as wrong left-hand patterns.
        EXPECT_EQ(row.substr(1), zint[0].substr(0, 95)) << code;
    }
}

// The width counts nine white modules on the left and the 95 of the symbol, 8 more than ModuleRow
// returns, so the row's size cannot stand in for the symbol width.
TEST(BarcodeEAN13Test, WidthIs104Modules) {
    TEAN13 ean;
    for (int module = 1; module <= 9; ++module) {
        ean.SetModule(module);
        EXPECT_EQ(ean.SymbolWidth(), 104 * module);
    }
}

// Fewer than 12 characters come back unchanged, without a check digit. From 12 on, everything
// after the twelfth is dropped and the digit calculated anew, so a 13th character in the input has
// no influence.
TEST(BarcodeAppendEanCheckTest, CutsAndAppends) {
    const TCodeCase cases[] = {
        {"", ""},
        {"12345678901", "12345678901"},  // 11 characters stay
        {"460700123456", "4607001234562"},
        {"4607001234569999", "4607001234562"},
    };
    for (const auto& c : cases) EXPECT_EQ(TBarcode::AppendEanCheck(c.input), c.code) << c.input;
}

TEST(BarcodeSetBitTest, SetsAndClearsFromTheMostSignificantBit) {
    std::uint8_t byte = 0;
    TBarcode::SetBit(byte, 0, '1');
    EXPECT_EQ(byte, 0x80);
    TBarcode::SetBit(byte, 7, '1');
    EXPECT_EQ(byte, 0x81);
    TBarcode::SetBit(byte, 0, '0');
    EXPECT_EQ(byte, 0x01);
    // Index 3 counted from the top is the mask 0x10; the bit set earlier must survive. Only the
    // parity of the integer matters, so 4 clears the bit again.
    TBarcode::SetBitFromInt(byte, 3, 5);  // lowest bit of 5 is 1
    EXPECT_EQ(byte, 0x11);
    TBarcode::SetBitFromInt(byte, 3, 4);
    EXPECT_EQ(byte, 0x01);
}

// A refused width is ignored silently: the last accepted one stays in force, and a later valid
// call still takes effect.
TEST(BarcodeSetModuleTest, OutOfRangeKeepsTheWidth) {
    TEAN13 ean;
    ean.SetModule(3);
    ean.SetModule(0);
    EXPECT_EQ(ean.SymbolWidth(), 104 * 3);
    ean.SetModule(12);
    EXPECT_EQ(ean.SymbolWidth(), 104 * 3);
    ean.SetModule(1);
    EXPECT_EQ(ean.SymbolWidth(), 104);
}

TEST(BarcodeCODE39Test, WidthsAndCheckCharacter) {
    TCODE39 c39;
    c39.SetModule(1);
    c39.SetCode("AB");
    // Two characters with start and stop make four of 12 modules, with a narrow gap between
    // neighbours: 4 * 13 - 1 = 51. The check character adds 13.
    EXPECT_EQ(c39.SymbolWidth(), 51);
    EXPECT_EQ(c39.Values(), (std::vector<int>{10, 11}));
    c39.SetOption(1);
    EXPECT_EQ(c39.SymbolWidth(), 64);
    // The check value is the sum modulo 43: 10 + 11 = 21.
    EXPECT_EQ(c39.Values(), (std::vector<int>{10, 11, 21}));  // 21 is "L"
    c39.SetOption(0);
    EXPECT_EQ(c39.SymbolWidth(), 51);
}

// Lower case shares the values of upper case. The asterisk is the start and stop character and has
// no data value, so like any unsupported byte it falls back to 38, the space.
TEST(BarcodeCODE39Test, CharacterValues) {
    const struct {
        unsigned char c;
        int value;
    } cases[] = {{'0', 0}, {'9', 9}, {'A', 10}, {'Z', 35}, {'a', 10}, {'z', 35}, {'-', 36},
                 {'.', 37}, {' ', 38}, {'$', 39}, {'/', 40}, {'+', 41}, {'%', 42},
                 {'*', 38}, {'#', 38}, {0xC0, 38}, {0, 38}};
    for (const auto& c : cases) EXPECT_EQ(TCODE39::CharValue(c.c), c.value) << int(c.c);
}

TEST(BarcodeCODE39Test, HumanTextShowsWhatIsEncoded) {
    TCODE39 c39;
    c39.SetCode("ab-1#\xC0");
    EXPECT_EQ(c39.GetCode(), "ab-1#\xC0");  // the code itself stays as given
    EXPECT_EQ(c39.HumanText(), "AB-1  ");
}

TEST(BarcodeCODE39Test, ModuleRowMatchesZint) {
    // Together these codes use all 43 characters of the set.
    const char* codes[] = {"AB", "0123456789", "ABCDEFGHIJKLM", "NOPQRSTUVWXYZ", "-. $/+%", "X"};
    for (const char* code : codes) {
        for (int check = 0; check <= 1; ++check) {
            TCODE39 c39;
            c39.SetCode(code);
            c39.SetOption(check);
            c39.SetModule(1);
            const std::string row = c39.ModuleRow().ToString();
            const auto zint = test::ZintRows(kZintCode39, code, check ? "--vers=1" : "");
            ASSERT_FALSE(zint.empty()) << code;
            EXPECT_EQ(row, zint[0].substr(0, row.size())) << code << " check " << check;
            // The comparison above covers only our own length, so a row cut short would pass it;
            // no bar may follow in zint's row, though white modules may.
            EXPECT_EQ(zint[0].find('1', row.size()), std::string::npos) << "zint's symbol is longer";
            EXPECT_EQ(static_cast<int>(row.size()), c39.SymbolWidth());
        }
    }
}

// `values` leaves out the stop character, which is why the width below adds 13 modules separately.
struct TCode128Case {
    const char* code;
    std::vector<int> values;  // start to check character
};

// 105 starts in set C and 104 in set B; 99 and 100 switch to C and B. The check is the start value
// plus each value times its position, modulo 103: for "12", 105 + 12 = 117 gives 14. An empty code
// still has a check character, 104 modulo 103 = 1.
TEST(BarcodeCODE128Test, CodeSetsAndCheckCharacter) {
    const TCode128Case cases[] = {
        {"12", {105, 12, 14}},
        {"1234", {105, 12, 34, 82}},
        {"123", {104, 17, 18, 19, 8}},
        {"A123456", {104, 33, 99, 12, 34, 56, 66}},
        {"AB", {104, 33, 34, 102}},
        {"12345", {105, 12, 34, 100, 21, 54}},   // one digit left: back to set B
        {"AB1234C", {104, 33, 34, 99, 12, 34, 100, 35, 20}},
        {"A123", {104, 33, 17, 18, 19, 95}},     // three digits stay in set B
        {"1", {104, 17, 18}},
        {"", {104, 1}},
        {"\xC0~\x7F", {104, 0, 94, 95, 62}},        // bytes outside 32-127 are spaces
    };
    for (const auto& c : cases) {
        TCODE128 c128;
        c128.SetCode(c.code);
        EXPECT_EQ(c128.Values(), c.values) << c.code;
        c128.SetModule(1);
        EXPECT_EQ(c128.SymbolWidth(), 11 * static_cast<int>(c.values.size()) + 13);
        EXPECT_EQ(c128.ModuleRow().Size(), c128.SymbolWidth());
    }
}

TEST(BarcodeCODE128Test, WidthOfTwoDigits) {
    TCODE128 c128;
    c128.SetCode("12");
    c128.SetModule(2);
    // Start, one digit pair and check are 33 modules, the stop 13: 46 modules of 2 dots.
    EXPECT_EQ(c128.SymbolWidth(), 92);
}

TEST(BarcodeCODE128Test, HumanTextShowsWhatIsEncoded) {
    TCODE128 c128;
    c128.SetCode("A\x01\xE9z");
    EXPECT_EQ(c128.HumanText(), "A  z");
}

// The check digit is appended before the count is made even. "1234" has the weighted sum 4 * 3 + 3
// + 2 * 3 + 1 = 22, so 8 follows, and the five digits then need a leading zero: "012348". An empty
// code stays empty and leaves only the 8 modules of start and stop.
TEST(BarcodeT2OF5Test, DigitsWithCheckAndLeadingZero) {
    const struct {
        const char* code;
        int check;
        const char* digits;
    } cases[] = {
        {"123", 0, "0123"},  {"123", 1, "1236"},      {"1234", 0, "1234"},
        {"1234", 1, "012348"}, {"", 0, ""},            {"12a", 0, "0120"},
        {"9", 1, "93"},      {"0000", 1, "000000"},
    };
    for (const auto& c : cases) {
        T2OF5 itf;
        itf.SetCode(c.code);
        itf.SetOption(c.check);
        itf.SetModule(1);
        EXPECT_EQ(itf.Digits(), c.digits) << c.code << " check " << c.check;
        EXPECT_EQ(itf.SymbolWidth(), 7 * static_cast<int>(std::string(c.digits).size()) + 8);
        EXPECT_EQ(itf.ModuleRow().Size(), itf.SymbolWidth());
    }
}

TEST(BarcodeT2OF5Test, NonDigitsBecomeZero) {
    T2OF5 itf;
    itf.SetCode("1-2 x");
    // The stored code keeps its odd length; the leading zero is added only in Digits().
    EXPECT_EQ(itf.GetCode(), "10200");
}

// zint draws wide elements 3 modules wide, ours 2: the narrow/wide sequences must agree.
TEST(BarcodeT2OF5Test, NarrowWideSequenceMatchesZint) {
    const char* codes[] = {"0123456789", "12", "987654", "5", "00", "4607001234"};
    for (const char* code : codes) {
        for (int check = 0; check <= 1; ++check) {
            T2OF5 itf;
            itf.SetCode(code);
            itf.SetOption(check);
            const auto ours = test::ElementWidths(itf.ModuleRow().ToString());
            const auto zint = test::ZintRows(kZintItf, code, check ? "--vers=1" : "");
            ASSERT_FALSE(zint.empty());
            const auto theirs = test::ElementWidths(zint[0]);
            // Must be fatal, since the loop indexes both lists by the length of ours.
            ASSERT_EQ(ours.size(), theirs.size()) << code;
            for (std::size_t i = 0; i < ours.size(); ++i) {
                EXPECT_EQ(ours[i] == 2, theirs[i] == 3) << code << " element " << i;
                // The line above only compares whether both elements are wide, so a width of 3 in
                // our row could pass as narrow without this check.
                EXPECT_TRUE(ours[i] == 1 || ours[i] == 2);
            }
        }
    }
}

}  // namespace
}  // namespace etikon
