// Field texts: defaults, picture number formats, the euro rule, "%d" texts, date and time,
// and what the property puts make of their values.
#include "FieldTexts.h"
#include "TCreateLabel.h"

#include "platform/com.h"
#include "platform/text.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace etikon;
using namespace platform::literals;

namespace {

// The formatters are tested twice: by direct calls with chosen formats and values, and through the
// property puts of a TCreateLabel, read back with FieldText. Field texts are bytes in code page
// 1251, so expected Russian units are written as converted literals.
std::string S(std::string_view cp1251) { return std::string(cp1251); }

TEST(FieldTexts, DefaultsOfEveryKind) {
    const TFieldTextArray t = DefaultFieldTexts();
    const std::string expected[kFieldKinds] = {
        S("0.000 кг"_cp1251), S("0.00 р"_cp1251), S("0.00 р"_cp1251), "0000000000000", "0", "", "0",
        "01.01.01", S("0.000 кг"_cp1251), "01.01.01", "00:00", "L: 0", S("№ 0"_cp1251), "0.00", "0000",
        "", "", S("№ 0"_cp1251)};
    // The place in the list is the field kind, so the order of the expected texts matters.
    for (int k = 0; k < kFieldKinds; ++k) EXPECT_EQ(t[k], expected[k]) << "kind " << k;
}

TEST(FieldTexts, PictureFormats) {
    struct Case { const char* format; double value; const char* text; };
    // A 0 always gives a digit and a # only a needed one, so 0.5 in "#.##" is ".5", and 12 in
    // "#######0.###" loses its point too. Halves go up in decimal: 2.675 gives 2.68 although the
    // stored double lies slightly below it. Digits before the point are not cut to the format's
    // length.
    const Case cases[] = {
        {"#0.000", 1.5, "1.500"},
        {"#0.000", 0, "0.000"},
        {"#0.000", 0.0004, "0.000"},
        {"#0.000", 0.0005, "0.001"},
        {"#####0.00", 12.5, "12.50"},
        {"#####0.00", 2.675, "2.68"},
        {"#####0.00", -3.2, "-3.20"},
        {"#####0", 3, "3"},
        {"#####0", 2.5, "3"},
        {"#######0.###", 12.5, "12.5"},
        {"#######0.###", 12, "12"},
        {"#######0.###", 0.1234, "0.123"},
        {"#.##", 0.5, ".5"},
        {"Цена: 0.00 р", 7, "Цена: 7.00 р"},
        {"00000", 42, "00042"},
        {"#0.00", 1e20, "100000000000000000000.00"},
        {"#0.000", std::nan(""), "NAN"},
        {"#0.000 кг", HUGE_VAL, "INF кг"},
        {"#0.000", -HUGE_VAL, "-INF"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatFloat(c.format, c.value), c.text) << c.format << " " << c.value;
    // The largest prices still give all their digits (no overflow on the way).
    const std::string huge = FormatFloat("#0.00 р", -1e300);
    // Only the start and the length are compared, because the double nearest to 1e300 is not a one
    // followed by zeros. It has 301 digits before the point.
    EXPECT_EQ(huge.substr(0, 2), "-1");
    EXPECT_EQ(huge.size(), std::string("-1").size() + 300 + std::string(".00 р").size());
}

TEST(FieldTexts, EuroRuleAndIntegerTexts) {
    // Byte 0x88 is the euro sign in code page 1251. The mark is replaced before the number is
    // formatted, at each place it occurs.
    EXPECT_EQ(FormatFloat(ApplyEuroRule("#0.00 !euro"), 2), "2.00 \x88");
    EXPECT_EQ(ApplyEuroRule("!euro!euro"), "\x88\x88");
    EXPECT_EQ(FormatInt("L: %d", 7), "L: 7");
    EXPECT_EQ(FormatInt("%d", -12), "-12");
    // Only the first "%d" is filled in; the second stays as plain text.
    EXPECT_EQ(FormatInt("%d%d", 1), "1%d");
    EXPECT_EQ(FormatInt("no number", 1), "no number");
}

TEST(FieldTexts, DateAndTime) {
    // Almost a full minute past 09:05: the time is cut to the minute, not rounded to 09:06.
    const double date = platform::OleDateFromParts({2024, 7, 20, 9, 5, 59, 900});
    EXPECT_EQ(DateText(date), "20.07.24");
    EXPECT_EQ(TimeText(date), "09:05");
    EXPECT_EQ(DateText(platform::OleDateFromParts({2000, 1, 2})), "02.01.00");
    EXPECT_EQ(TimeText(platform::OleDateFromParts({2000, 1, 2, 23, 59})), "23:59");
    // The years 100 and 9999 are the ends of the OLE date range, and the text keeps only the last
    // two digits of the year.
    EXPECT_EQ(DateText(platform::OleDateFromParts({100, 1, 1})), "01.01.00");
    EXPECT_EQ(TimeText(platform::OleDateFromParts({9999, 12, 31, 23, 59})), "23:59");
    // A value that names no calendar day leaves the texts as they were.
    TCreateLabel label([] { return std::vector<std::string>{}; });
    label.SetDate(date);
    label.SetTime(date);
    // The last two values lie one day outside the range, which runs from -657434 to 2958465.
    for (double bad : {std::nan(""), HUGE_VAL, -HUGE_VAL, 1e300, -657435.0, 2958466.0}) {
        label.SetDate(bad);
        label.SetTime(bad);
        EXPECT_EQ(label.FieldText(fkDate), "20.07.24") << bad;
        EXPECT_EQ(label.FieldText(fkTime), "09:05") << bad;
    }
}

TEST(FieldTexts, PropertyPutsMakeTheirTexts) {
    TCreateLabel label([] { return std::vector<std::string>{}; });
    label.SetPrice(12.5);
    EXPECT_EQ(label.FieldText(fkPrice), S("12.50 р"_cp1251));
    label.SetCost(1234.567);
    // Prices are rounded to two decimals, weights and the equivalent to three.
    EXPECT_EQ(label.FieldText(fkCost), S("1234.57 р"_cp1251));
    label.SetTare(0.25);
    EXPECT_EQ(label.FieldText(fkTare), S("0.250 кг"_cp1251));
    label.SetEquivalent(3.14159);
    EXPECT_EQ(label.FieldText(fkEquivalent), "3.142");
    label.SetItemCode(123);
    EXPECT_EQ(label.FieldText(fkItemCode), "123");
    label.SetLabelNumber(5);
    EXPECT_EQ(label.FieldText(fkLabelNumber), "L: 5");
    label.SetScaleNumber(2);
    EXPECT_EQ(label.FieldText(fkScaleNumber), S("№ 2"_cp1251));
    label.SetOperator(17);
    EXPECT_EQ(label.FieldText(fkOperator), S("№ 17"_cp1251));
    label.SetShelfLife(30);
    EXPECT_EQ(label.FieldText(fkShelfLife), "30");
    // A text put is kept as given, with no format applied; the "&" stays.
    label.SetText(fkName, "Сыр & масло");
    EXPECT_EQ(label.FieldText(fkName), "Сыр & масло");
    label.SetWeight(1.5);  // the weight's text is made only when the label is drawn
    EXPECT_EQ(label.FieldText(fkWeight), S("0.000 кг"_cp1251));
}

}  // namespace
