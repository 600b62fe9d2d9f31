// PDF417 encoding: compaction against worked codewords, the automatic level, rows and
// columns, Reed-Solomon codewords, the symbol's limits and the pattern table.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

#include "TPDF417.h"
#include "TPDF417Table.h"
#include "barcode_test_util.h"

namespace etikon {
namespace {

std::vector<int> DataCodewords(TPDF417& pdf) {
    const int correction = 1 << (pdf.GetEccLevel() + 1);
    const int data = pdf.GetCount() - correction;
    return std::vector<int>(pdf.GetCodewords(), pdf.GetCodewords() + data);
}

// A symbol encoded with a manual level and no field, so that the data codewords are exactly
// the descriptor, the compacted data and the pads of the square-root layout.
TPDF417& Encoded(TPDF417& pdf, const std::string& code, int level = 0) {
    pdf.SetAutoEcc(false);
    pdf.SetOption(level);
    pdf.SetMaxWidth(0);
    pdf.SetMaxHeight(0);
    pdf.SetCode(code);
    EXPECT_TRUE(pdf.Encode()) << code;
    return pdf;
}

// Codewords after the descriptor, before the pads.
std::vector<int> Compacted(const std::string& code) {
    TPDF417 pdf;
    const auto all = DataCodewords(Encoded(pdf, code));
    if (all.empty()) return {};
    std::vector<int> data(all.begin() + 1, all.end());
    while (!data.empty() && data.back() == 900) data.pop_back();
    return data;
}

TEST(BarcodePDF417Test, HelloWorkedExample) {
    TPDF417 pdf;
    pdf.SetMaxWidth(0);
    pdf.SetMaxHeight(0);
    pdf.SetModule(1);
    pdf.SetCode("HELLO");
    int width = 0;
    int height = 0;
    ASSERT_TRUE(pdf.Fits(width, height));
    EXPECT_EQ(DataCodewords(pdf), (std::vector<int>{4, 214, 341, 449}));
    EXPECT_EQ(pdf.GetEccLevel(), 2);
    EXPECT_EQ(pdf.GetCount(), 12);
    EXPECT_EQ(pdf.GetRows(), 6);
    EXPECT_EQ(pdf.GetColumns(), 2);
    EXPECT_EQ(width, 103);
    EXPECT_EQ(height, 24);
}

struct TCompactionCase {
    std::string code;
    std::vector<int> codewords;
};

TEST(BarcodePDF417Test, Compaction) {
    const TCompactionCase cases[] = {
        {"1234567890123", {902, 17, 110, 836, 811, 223}},
        {"AB1234567890123", {1, 902, 17, 110, 836, 811, 223}},  // text, then 13 digits
        {"A;", {28, 750}},
        {"ab", {810, 59}},             // latch to lower case, padded with 29
        {"a1", {810, 841}},            // lower case, then mixed
        {"A B", {26, 1 * 30 + 29}},    // the space stays in Alpha
        {"Ab", {27, 1 * 30 + 29}},     // A, latch lower, b, pad
        {"aB", {27 * 30 + 0, 28 * 30 + 28, 1 * 30 + 29}},  // lower to alpha: 28, 28
        {";A", {28 * 30 + 25, 0 * 30 + 29, 0 * 30 + 29}},  // punctuation back to alpha: 29
        {"123456789012", {28 * 30 + 1, 2 * 30 + 3, 4 * 30 + 5, 6 * 30 + 7, 8 * 30 + 9, 0 * 30 + 1,
                          2 * 30 + 29}},  // 12 digits stay in text (mixed)
        {std::string("\xC0\xC1\xC2\xC3\xC4\xC5"), {924, 323, 24, 781, 245, 417}},
        {std::string("\xC0\xC1\xC2\xC3\xC4\xC5\x01"), {901, 323, 24, 781, 245, 417, 1}},
        {std::string("\xC0"), {901, 192}},
        // A byte run goes on through text shorter than five characters.
        {std::string("\xC0" "AB\xC1"), {901, 192, 65, 66, 193}},
        // ... and stops where five text characters follow.
        {std::string("\xC0" "ABCDE"), {901, 192, 900, 1, 2 * 30 + 3, 4 * 30 + 29}},
    };
    for (const auto& c : cases) EXPECT_EQ(Compacted(c.code), c.codewords) << c.code;
}

TEST(BarcodePDF417Test, NumericPiecesOf44Digits) {
    // 45 digits: a piece of 44 (15 codewords) and a piece of 1 ("11" = 11).
    const std::string digits(45, '9');
    // "1" followed by 44 nines is 2 * 10^44 - 1; "19" is nineteen.
    EXPECT_EQ(Compacted(digits), (std::vector<int>{902, 874, 223, 532, 264, 888, 236, 358, 185, 93, 795,
                                                    72, 289, 146, 822, 199, 19}));
}

TEST(BarcodePDF417Test, AutomaticLevelBoundaries) {
    // Upper-case letters take two per codeword: d = 1 + ceil(length / 2).
    const struct {
        int letters;
        int level;
    } cases[] = {{78, 2}, {80, 3}, {318, 3}, {320, 4}, {638, 4}, {640, 5}, {1, 2}};
    for (const auto& c : cases) {
        TPDF417 pdf;
        pdf.SetMaxWidth(0);
        pdf.SetMaxHeight(0);
        pdf.SetCode(std::string(c.letters, 'Q'));
        ASSERT_TRUE(pdf.Encode()) << c.letters;
        EXPECT_EQ(pdf.GetEccLevel(), c.level) << c.letters;
    }
}

TEST(BarcodePDF417Test, SetOptionOnlyWithManualLevel) {
    TPDF417 pdf;
    pdf.SetOption(3);
    EXPECT_EQ(pdf.GetEccLevel(), 0) << "automatic level on";
    pdf.SetAutoEcc(false);
    pdf.SetOption(9);
    EXPECT_EQ(pdf.GetEccLevel(), 0);
    pdf.SetOption(8);
    EXPECT_EQ(pdf.GetEccLevel(), 8);
    pdf.SetOption(-1);
    EXPECT_EQ(pdf.GetEccLevel(), 8);
}

TEST(BarcodePDF417Test, ManualLevelGivesItsCorrectionCount) {
    for (int level = 0; level <= 8; ++level) {
        TPDF417 pdf;
        Encoded(pdf, "LEVEL", level);
        EXPECT_EQ(pdf.GetEccLevel(), level);
        EXPECT_EQ(pdf.GetCount() - pdf.GetCodewords()[0], 1 << (level + 1));
        EXPECT_EQ(pdf.GetCount(), pdf.GetRows() * pdf.GetColumns());
    }
}

// The codewords of a symbol are a multiple of the generator: the polynomial they form
// vanishes at 3^1 .. 3^k modulo 929.
TEST(BarcodePDF417Test, ReedSolomonCodewordsVanishAtTheRoots) {
    std::mt19937 random(7);
    for (int level = 0; level <= 8; ++level) {
        const int k = 1 << (level + 1);
        std::vector<std::uint16_t> symbol(30 + k);
        for (int i = 0; i < 30; ++i) symbol[i] = static_cast<std::uint16_t>(random() % 929);
        TPDF417::Correction(symbol.data(), 30, level, symbol.data() + 30);
        int root = 1;
        for (int j = 1; j <= k; ++j) {
            root = root * 3 % 929;
            long long value = 0;
            for (std::uint16_t cw : symbol) value = (value * root + cw) % 929;
            EXPECT_EQ(value, 0) << "level " << level << " root 3^" << j;
        }
        for (int i = 30; i < 30 + k; ++i) EXPECT_LT(symbol[i], 929);
    }
}

TEST(BarcodePDF417Test, RowsAndColumnsForTheField) {
    const struct {
        const char* code;
        int width, height;  // the field in dots
        int rows, columns;
    } cases[] = {
        {"HELLO", 0, 0, 6, 2},     // square-root rule
        {"HELLO", 400, 0, 6, 2},   // one limit 0: square-root rule too
        {"HELLO", 800, 40, 3, 4},  // a wide field: fewest rows
        {"HELLO", 400, 200, 6, 2},
        {"HELLO", 100, 400, 12, 1},
    };
    for (const auto& c : cases) {
        TPDF417 pdf;
        pdf.SetModule(1);
        pdf.SetMaxWidth(c.width);
        pdf.SetMaxHeight(c.height);
        pdf.SetCode(c.code);
        ASSERT_TRUE(pdf.Encode());
        EXPECT_EQ(pdf.GetRows(), c.rows) << c.width << " x " << c.height;
        EXPECT_EQ(pdf.GetColumns(), c.columns) << c.width << " x " << c.height;
    }
}

// A symbol keeps three rows even where the row rule would take it down to two (level 0,
// "AB", a 54 x 5 mm field); with three rows it does not fit a field too low for them.
TEST(BarcodePDF417Test, AtLeastThreeRows) {
    TPDF417 pdf;
    pdf.SetAutoEcc(false);
    pdf.SetOption(0);
    pdf.SetModule(2);
    pdf.SetMaxWidth(54 * 8);
    pdf.SetMaxHeight(5 * 8);
    pdf.SetCode("AB");
    int width = 0;
    int height = 0;
    EXPECT_TRUE(pdf.Fits(width, height));
    EXPECT_EQ(pdf.GetRows(), 3);
    EXPECT_EQ(pdf.GetColumns(), 2);
    EXPECT_EQ(pdf.GetCodewords()[0], 4) << "descriptor, one data codeword and two pads";
    EXPECT_EQ(height, 24);
    pdf.SetModule(4);
    EXPECT_FALSE(pdf.Fits(width, height));
    EXPECT_EQ(pdf.GetRows(), 3);
    EXPECT_EQ(height, 48);
    EXPECT_FALSE(pdf.Draw());
    EXPECT_TRUE(pdf.GetImage().IsNull());
}

TEST(BarcodePDF417Test, FitsChecksBothLimits) {
    TPDF417 pdf;
    pdf.SetModule(2);
    pdf.SetCode("HELLO");
    int width = 0;
    int height = 0;
    pdf.SetMaxWidth(0);
    pdf.SetMaxHeight(0);
    EXPECT_TRUE(pdf.Fits(width, height));
    // Narrow enough, too low: the field rule gives 3 rows of 4 columns, 24 dots high.
    pdf.SetMaxWidth(800);
    pdf.SetMaxHeight(23);
    EXPECT_FALSE(pdf.Fits(width, height));
    EXPECT_LE(width, 800);
    EXPECT_GT(height, 23);
    pdf.SetMaxHeight(24);
    EXPECT_TRUE(pdf.Fits(width, height));
}

// The largest text of upper-case letters that the square-root layout can hold, and one more.
constexpr int kLargestLetters = 1706;

TEST(BarcodePDF417Test, LargestCodeAndOneMore) {
    TPDF417 pdf;
    pdf.SetMaxWidth(0);
    pdf.SetMaxHeight(0);
    pdf.SetCode(std::string(kLargestLetters, 'Q'));
    int width = 0;
    int height = 0;
    EXPECT_TRUE(pdf.Fits(width, height));
    EXPECT_LE(pdf.GetCount(), TPDF417::kMaxCodewords);
    pdf.SetCode(std::string(kLargestLetters + 1, 'Q'));
    EXPECT_FALSE(pdf.Fits(width, height));
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
    EXPECT_FALSE(pdf.Draw());
    EXPECT_TRUE(pdf.GetImage().IsNull());
}

TEST(BarcodePDF417Test, RefusesWhatPassesTheSymbolLimits) {
    const struct {
        std::string code;
        int width, height;
    } cases[] = {
        {std::string(5000, 'Q'), 0, 0},                    // far more than 928 codewords
        {std::string(3000, '\xC0'), 0, 0},                 // bytes
        {std::string(4000, '7'), 0, 0},                    // digits
        {std::string(200, 'Q'), 65535, 24},                // more than 30 columns
    };
    for (const auto& c : cases) {
        TPDF417 pdf;
        pdf.SetModule(1);
        pdf.SetMaxWidth(c.width);
        pdf.SetMaxHeight(c.height);
        pdf.SetCode(c.code);
        EXPECT_FALSE(pdf.Encode()) << c.code.size();
        int width = -1;
        int height = -1;
        EXPECT_FALSE(pdf.Fits(width, height));
        EXPECT_FALSE(pdf.Draw());
        EXPECT_TRUE(pdf.GetImage().IsNull());
    }
}

TEST(BarcodePDF417Test, PatternTableShape) {
    for (int cluster = 0; cluster < 3; ++cluster) {
        std::set<int> seen;
        for (int value = 0; value < 929; ++value) {
            const int pattern = 0x10000 | kPdf417Patterns[cluster][value];
            EXPECT_TRUE(seen.insert(pattern).second) << "duplicate in cluster " << 3 * cluster;
            // Eight elements, bar first, 1 to 6 modules each, 17 modules, ending in a space.
            std::vector<int> widths;
            int run = 1;
            for (int bit = 15; bit >= 0; --bit) {
                if (((pattern >> bit) & 1) == ((pattern >> (bit + 1)) & 1)) {
                    ++run;
                } else {
                    widths.push_back(run);
                    run = 1;
                }
            }
            widths.push_back(run);
            ASSERT_EQ(widths.size(), 8u) << value;
            EXPECT_EQ(pattern & 1, 0);
            for (int w : widths) EXPECT_TRUE(w >= 1 && w <= 6);
            EXPECT_EQ((widths[0] - widths[2] + widths[4] - widths[6] + 9) % 9, 3 * cluster) << value;
        }
    }
}

TEST(BarcodePDF417Test, DrawKeepsTheImageWhileUnchanged) {
    TPDF417 pdf;
    pdf.SetModule(1);
    pdf.SetCode("HELLO");
    ASSERT_TRUE(pdf.Draw());
    EXPECT_FALSE(pdf.IsChanged());
    EXPECT_EQ(pdf.ImageWidth(), 103);
    EXPECT_EQ(pdf.ImageHeight(), 24);
    pdf.SetCode("HELLO");
    EXPECT_FALSE(pdf.IsChanged());
    pdf.SetCode("HELLO WORLD");
    EXPECT_TRUE(pdf.IsChanged());
}

// Where zint compacts the data as we do (upper-case text and spaces), its symbol of the same
// rows, columns and level must be ours module for module: start and stop, row indicators,
// codeword clusters, pads and correction.
TEST(BarcodePDF417Test, SymbolMatchesZintForTheSameLayout) {
    const struct {
        const char* code;
        int level;  // -1: automatic
        int width, height;
    } cases[] = {
        {"HELLO", -1, 0, 0},
        {"PDF417 ROW INDICATORS ARE CHECKED HERE", 1, 0, 0},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ ABCDEFGHIJKLMNOPQRSTUVWXYZ ABCDEFGHIJKLMNOPQRSTUVWXYZ", -1, 400, 100},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ ABCDEFGHIJKLMNOPQRSTUVWXYZ ABCDEFGHIJKLMNOPQRSTUVWXYZ", 0, 150, 400},
        {"LABEL", 8, 0, 0},
    };
    constexpr int kZintPdf417 = 55;
    for (const auto& c : cases) {
        TPDF417 pdf;
        pdf.SetModule(1);
        if (c.level >= 0) {
            pdf.SetAutoEcc(false);
            pdf.SetOption(c.level);
        }
        pdf.SetMaxWidth(c.width);
        pdf.SetMaxHeight(c.height);
        pdf.SetCode(c.code);
        ASSERT_TRUE(pdf.Draw()) << c.code;
        const int rows = pdf.GetRows();
        const int columns = pdf.GetColumns();
        const std::string layout = "--rows=" + std::to_string(rows) + " --cols=" + std::to_string(columns) +
                                   " --secure=" + std::to_string(pdf.GetEccLevel());
        const auto zint = test::ZintRows(kZintPdf417, c.code, layout);
        ASSERT_EQ(static_cast<int>(zint.size()), rows) << c.code;
        const int modules = 17 * columns + 69;
        ASSERT_EQ(pdf.ImageWidth(), modules);
        for (int r = 0; r < rows; ++r) {
            std::string ours;
            for (int x = 0; x < modules; ++x) ours += test::IsBlack(pdf.GetImage(), x, 4 * r) ? '1' : '0';
            EXPECT_EQ(ours, zint[r].substr(0, modules)) << c.code << " row " << r;
            for (int y = 4 * r + 1; y < 4 * r + 4; ++y)
                EXPECT_EQ(test::IsBlack(pdf.GetImage(), 20, y), test::IsBlack(pdf.GetImage(), 20, 4 * r));
        }
    }
}

}  // namespace
}  // namespace etikon
