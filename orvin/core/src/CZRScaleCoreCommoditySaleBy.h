// The shelf-life and sale-by texts of a product as the sale screen and the card show them.
#pragma once

#include <string>

#include <platform/clock.h>

struct SaleByTexts {
    std::string shelfLife;
    std::string saleBy;
};

// A shelf life "0" shows nothing; a stored sale-by date "0", "30.12.99" or "31.12.99" counts as
// none. With a shelf life the sale-by date is the stored date (or today) plus the shelf life in
// calendar days, written "dd.mm.yy".
SaleByTexts ComposeSaleBy(const std::string& shelfLife, const std::string& saleBy, const platform::LocalTime& today);
