// CZRBasket: the basket's items and their total.
#include "CZRScaleCoreBasket.h"

#include <common/rounddecimals.h>
#include <storage/decimal.h>

namespace {

std::string Cut(const std::string& text, std::size_t length) { return text.substr(0, length); }

}  // namespace

int CZRBasket::Add(const std::string& code, const std::string& barcode, const std::string& quantity,
                   const std::string& price, const std::string& cost, const std::string& name) {
    constexpr std::size_t n = CZRBasketItem::kFieldLength;
    CZRBasketItem item{Cut(code, n), Cut(barcode, n), Cut(quantity, n), Cut(price, n), Cut(cost, n),
                       Cut(name, CZRBasketItem::kNameLength)};
    // The cost is taken from the cut text, so a later sum of CostOf over the stored items counts
    // the same figures. It must precede the push, which moves the item away.
    m_dTotal += CostOf(item);
    m_Items.push_back(std::move(item));
    return 1;
}

// An index out of range is ignored. The total keeps the removed cost until SetTotal is called, as
// RefreshBasket does when it rebuilds.
void CZRBasket::Remove(int index) {
    if (index < 0 || index >= Count()) return;
    m_Items.erase(m_Items.begin() + index);
}

void CZRBasket::Clear() {
    m_Items.clear();
    m_dTotal = 0;
}

double CZRBasket::CostOf(const CZRBasketItem& item) {
    double cost = ParseDecimal(item.cost);
    RoundDecimals(&cost, 6);
    return cost;
}
