// CZRRecord: the decimal parser and its rounding, integer reads, text access and limits.
#include "storage/record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "storage/decimal.h"

namespace {

// Blanks before the number are skipped, a comma counts as a decimal point, and reading stops at
// the first character that does not fit, so "1.2.3" gives 1.2. The result is rounded to six
// decimals with halves away from zero: 0.0000005 becomes 0.000001, but 0.0000004 becomes 0.
TEST(RecordDecimal, ParsesTheLeadingNumber) {
    struct Case {
        const char* text;
        double expected;
    } cases[] = {
        {"  -12,50 kg", -12.5},  {"1.2.3", 1.2},        {"+-5", 0.0},          {"letters", 0.0},
        {"", 0.0},               {".5", 0.5},           {",5", 0.5},           {"0.0000005", 0.000001},
        {"-0.0000005", -0.000001}, {"0.0000004", 0.0},  {"1.0000005", 1.000001}, {"2.9999996", 3.0},
        {"9.9999995", 10.0},     {"0.200000", 0.2},     {".200000", 0.2},      {"12 34", 12.0},
        {"- 5", 0.0},            {"123456789.123456", 123456789.123456},      {"1.5000000000", 1.5},
        {"-0.0000001", 0.0},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(ParseDecimal(c.text), c.expected) << '"' << c.text << '"';
    // EXPECT_DOUBLE_EQ takes -0.0 and 0.0 as equal, so the sign of a value rounded to zero is
    // checked apart.
    EXPECT_FALSE(std::signbit(ParseDecimal("-0.0000001")));
}

TEST(RecordDecimal, LooksAtTheFirst254CharactersOnly) {
    std::string text(253, ' ');
    // After 253 blanks the 7 is character 254 and still counts; one more blank moves it out of
    // reach.
    EXPECT_DOUBLE_EQ(ParseDecimal(text + "7"), 7.0);
    EXPECT_DOUBLE_EQ(ParseDecimal(text + " 7"), 0.0);
}

// Here the whole text has to be a number, with blanks allowed around it. "1.2.3" is refused
// although ParseDecimal reads 1.2 from it, and a lone point fails for want of a digit.
TEST(RecordDecimal, TellsNumbersFromOtherTexts) {
    struct Case {
        const char* text;
        bool number;
    } cases[] = {{"0250", true}, {" -1,5 ", true}, {".5", true}, {"20 Shop", false}, {"", false},
                 {".", false},   {"1.2.3", false}, {"Shared\\", false}, {"+7", true}};
    for (const Case& c : cases) EXPECT_EQ(IsDecimalText(c.text), c.number) << c.text;
}

// The order matters: 2.9999996 is first rounded at six decimals to 3.0 and then cut to 3, while
// -2.7 is cut toward zero to -2. Values beyond the range of int stop at its limits.
TEST(Record, IntegerReadsRoundThenTruncate) {
    struct Case {
        const char* text;
        int expected;
    } cases[] = {{"2.9999996", 3}, {"-2.7", -2}, {"42", 42}, {"", 0}, {"abc", 0},
                 {"99999999999", 2147483647}, {"-99999999999", -2147483647 - 1}, {"007", 7}};
    CZRRecord r(kRecordProduct);
    for (const Case& c : cases) {
        r.SetString(c.text, 5);
        // Starting from -1 shows that "" and "abc" really store a 0.
        int v = -1;
        EXPECT_EQ(r.GetInt(&v, 5), 1);
        EXPECT_EQ(v, c.expected) << c.text;
    }
}

TEST(Record, NumbersAreWrittenAsTheTablesExpect) {
    CZRRecord r(kRecordSale);
    r.SetDouble(1.5, 23);
    EXPECT_EQ(r.Field(23), "1.5000000000");
    r.SetDouble(0, 24);
    EXPECT_EQ(r.Field(24), "0.0000000000");
    double d = -1;
    r.GetDouble(&d, 24);
    EXPECT_EQ(d, 0.0);
    r.SetInt(-17, 0);
    EXPECT_EQ(r.Field(0), "-17");
}

// Every number is written exactly as "%12.10f" and "%d" write it: rounding ties, long
// fractions, signs, the very large and the values that are not numbers.
TEST(Record, NumbersAreWrittenAsTheCLibraryFormatsThem) {
    const double doubles[] = {0.125,   2.345,  -0.5,   -0.0,     1e-11,    5e-11,   0.00000000005, 129.9,
                              99.995,  1e22,   -1e300, 1.0 / 3,  123456789.123456789, 4.0000000000499,
                              std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::denorm_min()};
    CZRRecord r(kRecordProduct);
    for (double d : doubles) {
        // The longest text is that of -1e300: a sign, 301 digits, the point and ten decimals, 313
        // characters. The field has to hold it whole, beyond the 254 that GetString copies.
        char expected[400];
        std::snprintf(expected, sizeof expected, "%12.10f", d);
        r.SetDouble(d, 4);
        EXPECT_EQ(r.Field(4), expected);
    }
    for (int i : {0, 7, -1, 2147483647, -2147483647 - 1}) {
        r.SetInt(i, 0);
        EXPECT_EQ(r.Field(0), std::to_string(i));
    }
}

TEST(Record, TextsEndAtTheirFirstNul) {
    CZRRecord r;
    // The length 5 is given because the constructor without it would itself stop at the NUL, and
    // SetString would never see the rest.
    r.SetString(std::string("ab\0cd", 5), 1);
    EXPECT_EQ(r.Field(1), "ab");
    r.SetString(std::string("xyz"), 1);
    EXPECT_EQ(r.Field(1), "xyz");
}

TEST(Record, GetStringCopiesAtMost254Characters) {
    CZRRecord r;
    r.SetString(std::string(300, 'x'), 2);
    char buf[256];
    // With the buffer full of 'z', a missing terminator after the 254 copied characters would show
    // up as a longer string.
    std::memset(buf, 'z', sizeof buf);
    ASSERT_EQ(r.GetString(buf, 2), 1);
    EXPECT_EQ(std::string(buf), std::string(254, 'x'));
    EXPECT_EQ(r.GetString(nullptr, 2), 0);
}

TEST(Record, IndexesOutsideTheRowFailAndChangeNothing) {
    CZRRecord r(kRecordUser);
    r.SetString("keep", 0);
    CZRRecord before(r);
    char buf[256] = "untouched";
    int i = 5;
    double d = 5;
    // The columns run from 0 to 40, so these are the nearest indexes outside on either side.
    for (int index : {-1, 41}) {
        EXPECT_EQ(r.SetString("x", index), 0);
        EXPECT_EQ(r.SetInt(1, index), 0);
        EXPECT_EQ(r.SetDouble(1, index), 0);
        EXPECT_EQ(r.GetString(buf, index), 0);
        EXPECT_EQ(r.GetInt(&i, index), 0);
        EXPECT_EQ(r.GetDouble(&d, index), 0);
    }
    EXPECT_STREQ(buf, "untouched");
    EXPECT_EQ(r.Differs(before), 0);
    // The index is valid here, so it is the null text that makes the call fail. The cast picks the
    // overload for const char*.
    EXPECT_EQ(r.SetString(static_cast<const char*>(nullptr), 0), 0);
}

TEST(Record, DiffersLooksAtTextsNotKinds) {
    CZRRecordLabel a;
    CZRRecordHelp b;
    a.SetString("1", 0);
    b.SetString("1", 0);
    // A label record and a help record with the same texts count as equal.
    EXPECT_EQ(a.Differs(b), 0);
    b.SetString("x", 40);
    EXPECT_EQ(a.Differs(b), 1);
    // Assign takes over the kind along with the texts, so a, declared as a label record, now
    // reports the help kind. Clear resets both.
    a.Assign(b);
    EXPECT_EQ(a.GetKind(), kRecordHelp);
    EXPECT_EQ(a.Differs(b), 0);
    a.Clear();
    EXPECT_EQ(a.GetKind(), 0);
    EXPECT_EQ(a.Field(40), "");
}

TEST(Record, KindClassesForwardTheirFieldAccessors) {
    CZRRecordUser user;
    EXPECT_EQ(user.GetKind(), kRecordUser);
    user.SetFieldInt(12, 3);
    int v = 0;
    user.GetFieldInt(&v, 3);
    EXPECT_EQ(v, 12);
    CZRRecordReport report;
    report.SetString("00000010", 2);
    char buf[256];
    report.GetFieldString(buf, 2);
    EXPECT_STREQ(buf, "00000010");
    EXPECT_EQ(CZRRecordProduct().GetKind(), kRecordProduct);
    EXPECT_EQ(CZRRecordProductAdd().GetKind(), kRecordProductAdd);
}

}  // namespace
