// The basket: up to nine sales kept in memory, each as the texts the commodity window showed,
// with the total of their costs. It is printed as one label that lists the items' barcodes.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct CZRBasketItem {
    static constexpr std::size_t kFieldLength = 19;  // code, barcode, quantity, price, cost
    static constexpr std::size_t kNameLength = 254;
    std::string code, barcode, quantity, price, cost, name;
};

class CZRBasket {
public:
    // A basket holds at most this many items; the print button stops adding before.
    static constexpr int kMaxItems = 9;

    // Appends an item, each text cut to its field, and adds its cost (read as a number and
    // rounded to 6 decimals) to the total. Always 1.
    int Add(const std::string& code, const std::string& barcode, const std::string& quantity,
            const std::string& price, const std::string& cost, const std::string& name);
    void Remove(int index);
    void Clear();
    void SetTotal(double total) { m_dTotal = total; }

    // The cost of an item as the total counts it.
    static double CostOf(const CZRBasketItem& item);

    int Count() const { return static_cast<int>(m_Items.size()); }
    const CZRBasketItem& Item(int index) const { return m_Items[static_cast<std::size_t>(index)]; }
    double Total() const { return m_dTotal; }

private:
    std::vector<CZRBasketItem> m_Items;
    double m_dTotal = 0;
};
