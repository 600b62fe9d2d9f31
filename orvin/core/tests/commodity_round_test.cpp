// Rounding half away from zero, and the sale-by date of a product counted in calendar days.
#include <gtest/gtest.h>

#include <common/rounddecimals.h>

#include "../src/CZRScaleCoreCommoditySaleBy.h"

TEST(CommodityRound, HalfAwayFromZeroAtUpToSixDecimals) {
    struct Case {
        double value;
        unsigned decimals;
        double expected;
    };
    const Case cases[] = {
        {2.5, 0, 3},          {-2.5, 0, -3},        {-0.5, 0, -1},       {2.345, 2, 2.35},
        {-2.345, 2, -2.35},   {2.344, 2, 2.34},     {1.23456789, 9, 1.234568},  // 9 is taken as 6
        {0.0, 3, 0.0},        {1234.4999, 0, 1234},
    };
    for (const Case& c : cases) {
        double value = c.value;
        RoundDecimals(&value, c.decimals);
        EXPECT_NEAR(value, c.expected, 1e-9) << c.value << " at " << c.decimals;
    }
    RoundDecimals(nullptr, 2);  // nothing to round: no crash
}

TEST(CommoditySaleBy, StoredDateOrTodayPlusShelfLifeInCalendarDays) {
    struct Case {
        const char* shelfLife;
        const char* saleBy;
        const char* shownShelfLife;
        const char* shownSaleBy;
    };
    const platform::LocalTime today{2026, 3, 27, 23, 30, 0, 0, 5};
    const Case cases[] = {
        {"5", "01.02.03", "5", "06.02.03"},
        {"5", "", "5", "01.04.26"},         // today plus 5 days, across the month's end
        {"5", "0", "5", "01.04.26"},        // "0" is no stored date
        {"2", "31.12.99", "2", "29.03.26"},  // a placeholder date is no stored date
        {"0", "01.02.03", "", "01.02.03"},  // no shelf life: the stored text as it stands
        {"0", "30.12.99", "", ""},
        {"", "", "", ""},
        {"30", "28.02.24", "30", "29.03.24"},  // a leap year's February
    };
    for (const Case& c : cases) {
        SaleByTexts texts = ComposeSaleBy(c.shelfLife, c.saleBy, today);
        EXPECT_EQ(texts.shelfLife, c.shownShelfLife) << c.shelfLife << " " << c.saleBy;
        EXPECT_EQ(texts.saleBy, c.shownSaleBy) << c.shelfLife << " " << c.saleBy;
    }
}
