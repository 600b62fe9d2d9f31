/*
 * Checks RoundDecimals on a table of halves, negatives and capped decimals, then on a negative
 * zero and a null pointer.
 */
#include "common/rounddecimals.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(RoundDecimals, RoundsHalfAwayFromZero) {
    struct Case {
        double value;
        unsigned n;
        double expected;
    } cases[] = {
        {2.5, 0, 3.0},      {-2.5, 0, -3.0},   {-0.5, 0, -1.0},    {2.345, 2, 2.35},
        {2.344, 2, 2.34},   {1.0000005, 9, 1.000001}, {0.4, 0, 0.0}, {-0.004, 2, 0.0},
        {123.456789, 3, 123.457}, {0.0, 6, 0.0},
    };
    for (const Case& c : cases) {
        double v = c.value;
        RoundDecimals(&v, c.n);
        EXPECT_DOUBLE_EQ(v, c.expected) << c.value << " to " << c.n;
    }
    // EXPECT_DOUBLE_EQ takes -0.0 and 0.0 as equal, so the table cannot show the sign; signbit
    // does.
    double negZero = -0.004;
    RoundDecimals(&negZero, 2);
    EXPECT_FALSE(std::signbit(negZero));  // never "-0.00" on a label
    RoundDecimals(nullptr, 2);
}

}  // namespace
