// The sale-by date counts calendar days, so a change of summer time in between never moves
// the date by one.
#include "CZRScaleCoreCommoditySaleBy.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include <storage/eventlog.h>

namespace {

// Works out the shelf-life and sale-by texts of a product. ComposeSaleBy blanks the values that
// mean none, picks a base day, adds the shelf life and formats the sum. DateOf turns a stored text
// into a local calendar date for that step, and DateText writes the result with a two-digit year.
platform::LocalTime DateOf(const std::string& text) {
    const std::time_t at = ParseLogDate(text.c_str());
    std::tm parts{};
    localtime_r(&at, &parts);
    platform::LocalTime date;
    date.year = parts.tm_year + 1900;
    date.month = parts.tm_mon + 1;
    date.day = parts.tm_mday;
    return date;
}

std::string DateText(const platform::LocalTime& date) {
    char text[16];
    std::snprintf(text, sizeof text, "%02u.%02u.%02u", static_cast<unsigned>(date.day),
                  static_cast<unsigned>(date.month), static_cast<unsigned>(date.year % 100));
    return text;
}

}  // namespace

SaleByTexts ComposeSaleBy(const std::string& shelfLife, const std::string& saleBy, const platform::LocalTime& today) {
    SaleByTexts texts{shelfLife, saleBy};
    if (texts.shelfLife == "0") texts.shelfLife.clear();
    if (texts.saleBy == "0" || texts.saleBy == "30.12.99" || texts.saleBy == "31.12.99") texts.saleBy.clear();
    // Without a shelf life the stored date is returned as written, unparsed.
    if (texts.shelfLife.empty()) return texts;
    const platform::LocalTime base = texts.saleBy.empty() ? today : DateOf(texts.saleBy);
    // Text that is not a number counts as 0 days. Shelf life "5" from 28.02.23 gives 05.03.23.
    const int days = std::atoi(texts.shelfLife.c_str());
    texts.saleBy = DateText(platform::AddDays(base, days));
    return texts;
}
