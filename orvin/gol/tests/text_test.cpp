// GOLString cutting, number parsing, rounding and formats, and the word-wrap of texts.
#include <gtest/gtest.h>

#include <string>

#include "gol/GOLLayout.h"
#include "gol/GOLNumber.h"
#include "gol/GOLString.h"

// Checks the text side of GOL without opening a window. The string, parsing, rounding and format
// tests compare direct results, while the layout tests go through Lines, which wraps a text with
// GOLLayoutText and cuts the lines out by the start and count it reports. Fixed supplies the
// widths, so each expected break is plain arithmetic: 50 pixels hold five characters.
TEST(GOLStringTest, CutsAt256) {
    std::string s255(255, 'x');
    GOLString g(s255.c_str());
    // 255 characters are in already, so one of the three still fits: the append keeps the 'a' and
    // drops "bc".
    g.Append("abc");
    EXPECT_EQ(g.Length(), 256u);
    EXPECT_EQ(std::string(g.c_str()).back(), 'a');

    GOLString big(std::string(300, 'y').c_str());
    EXPECT_EQ(big.Length(), 256u);
    // A null source empties the string.
    big.Assign(nullptr);
    EXPECT_TRUE(big.IsEmpty());
    // With a null destination there is nothing to compare; the test is that the call returns.
    GOLStringAppend(nullptr, "ignored");
}

TEST(GOLStringTest, SetAtPadsWithBlanksAndCuts) {
    GOLString g("ab");
    // Index 5 lies past the length 2, so indexes 2 to 4 are filled with blanks first.
    g.SetAt(5, 'Z');
    EXPECT_STREQ(g.c_str(), "ab   Z");
    // The last usable index is 255; a write at 256 is ignored.
    g.SetAt(256, 'Q');
    EXPECT_STREQ(g.c_str(), "ab   Z");
    // Writing the terminator shortens the string to that index.
    g.SetAt(1, '\0');
    EXPECT_STREQ(g.c_str(), "a");
}

TEST(GOLNumberTest, ParsesTheNumberAtTheStart) {
    const struct {
        const char* text;
        double value;
    } kCases[] = {
        {"  12,5 kg", 12.5}, {"-0.25", -0.25}, {"abc", 0.0},  {"1.2.3", 1.2},
        {"+7", 7.0},         {"3-4", 3.0},     {"12 34", 12.0}, {"", 0.0},
        {".5", 0.5},         {"-", 0.0},       {"0.1234565", 0.123457},
    };
    // Parsing stops at the first character that cannot continue the number, so "1.2.3" gives 1.2
    // and "3-4" gives 3. A comma counts as the decimal point, and the result is rounded to six
    // decimals.
    for (const auto& c : kCases) EXPECT_DOUBLE_EQ(GOLParseNumber(c.text), c.value) << c.text;
}

TEST(GOLNumberTest, RoundsHalfAwayFromZero) {
    EXPECT_DOUBLE_EQ(GOLRound(0.1234565, 6), 0.123457);
    EXPECT_DOUBLE_EQ(GOLRound(-2.5000004, 6), -2.5);
    EXPECT_DOUBLE_EQ(GOLRound(2.5, 0), 3.0);
    EXPECT_DOUBLE_EQ(GOLRound(-2.5, 0), -3.0);
}

TEST(GOLNumberTest, FormatsWithTheDecimals) {
    const struct {
        double value;
        int decimals;
        const char* text;
    } kCases[] = {
        {3.14159, 2, "3.14"}, {2.5, 0, "3"},         {-2.5, 0, "-3"},       {1.005, 1, "1.0"},
        {0.5, 3, "0.500"},    {1.23456789, 9, "1.234568"}, {-0.125, 2, "-0.13"}, {12, 4, "12.0000"},
    };
    // Nine decimals are asked for in one case and six come out, so six is the limit.
    for (const auto& c : kCases)
        EXPECT_EQ(GOLFormatNumber(c.value, c.decimals), c.text) << c.value << " " << c.decimals;
}

namespace {
// Every character is 10 pixels wide.
int Fixed(const char*, int n) { return 10 * n; }

// The text is taken by value because the layout may rewrite it, and the lines must be cut from the
// rewritten copy.
std::vector<std::string> Lines(std::string text, int capacity, int width) {
    GOLLayoutResult r = GOLLayoutText(text, capacity, width, Fixed);
    std::vector<std::string> out;
    for (int i = 0; i < r.lineCount; ++i) out.push_back(text.substr(r.lines[i].start, r.lines[i].count));
    return out;
}
}  // namespace

TEST(GOLLayoutTest, WrapsAtBlanks) {
    EXPECT_EQ(Lines("abc def", 5, 50), (std::vector<std::string>{"abc", "def"}));
    // "one two" is exactly 70 pixels wide and still fits; the blank at the break belongs to
    // neither line.
    EXPECT_EQ(Lines("one two three", 5, 70), (std::vector<std::string>{"one two", "three"}));
}

TEST(GOLLayoutTest, LastLineCutsLongWords) {
    EXPECT_EQ(Lines("abcdefgh", 1, 50), (std::vector<std::string>{"abcde"}));
    // With a capacity of one, the first line is also the last and is filled to the width, even
    // inside a word.
    EXPECT_EQ(Lines("abc def", 1, 50), (std::vector<std::string>{"abc d"}));
    std::string t = "abcdefgh";
    GOLLayoutResult r = GOLLayoutText(t, 1, 50, Fixed);
    EXPECT_EQ(r.laidOut, 5);
}

TEST(GOLLayoutTest, LineBreaks) {
    EXPECT_EQ(Lines("ab\r\ncd", 5, 100), (std::vector<std::string>{"ab", "cd"}));
    // A lone CR or LF ends the line without swallowing the next character.
    EXPECT_EQ(Lines("ab\ncd", 5, 100), (std::vector<std::string>{"ab", "cd"}));
    EXPECT_EQ(Lines("ab\rcd", 5, 100), (std::vector<std::string>{"ab", "cd"}));
    // A text ending in a line break ends there.
    std::string t = "ab\n";
    GOLLayoutResult r = GOLLayoutText(t, 5, 100, Fixed);
    EXPECT_EQ(r.lineCount, 1);
    // The count of characters laid out includes the line break, though no empty second line is
    // made.
    EXPECT_EQ(r.laidOut, 3);
}

TEST(GOLLayoutTest, AtMost80Lines) {
    std::string t;
    for (int i = 0; i < 200; ++i) t += "x\r\n";
    GOLLayoutResult r = GOLLayoutText(t, 100, 100, Fixed);
    EXPECT_EQ(r.lineCount, 80);
    // The limit of 80 holds below the capacity of 100, and 80 lines of three characters make 240.
    EXPECT_EQ(r.laidOut, 240);
}

TEST(GOLLayoutTest, TabsBecomeBlanks) {
    std::string t = "ab\tcd";
    GOLLayoutResult r = GOLLayoutText(t, 5, 40, Fixed);
    // The tab is replaced in the caller's own string. The five characters need 50 pixels, so at 40
    // the text breaks at the new blank.
    EXPECT_EQ(t, "ab cd");
    EXPECT_EQ(r.lineCount, 2);
}
