// The basket screen: adding the current sale, the six lists that show the items, the row
// buttons, removing and emptying, and the text of the basket label's list barcode.
#include "CZRScaleCoreBasket.h"

#include <gol/CGOL.h>

#include "core/CZRScaleCore.h"
#include "CZRScaleCoreStatusObjects.h"

namespace {

constexpr int kKeyBasketPrefix = 309;
// The longest list text the basket label's barcode field takes.
constexpr std::size_t kListTextLength = 256;

// The six lists of the basket screen, one per item field, in the order of CZRBasketItem.
constexpr int kBasketLists[] = {lstBasketCode, lstBasketHidden, lstBasketQuantity,
                                lstBasketPrice, lstBasketCost,   lstBasketName};

// Row count, selection and size of a list or slider of the core's table (nothing without
// the main CGOL or the object).
class RowObject {
public:
    // m_wId stays 0 without a main CGOL, so testing the id alone also keeps the methods below from
    // using a null m_pGol.
    RowObject(const CZRScaleCore& core, int index) : m_pGol(CGOL::Main()) {
        if (m_pGol) m_wId = core.ObjectId(index);
    }
    int Selected() const { return m_wId ? m_pGol->GetStatus(m_wId) : 0; }
    void Select(int row) const {
        if (m_wId) m_pGol->SetStatus(m_wId, row);
    }
    int Rows() const { return m_wId ? m_pGol->GetSize(m_wId) : 0; }
    void SetSize(int size) const {
        if (m_wId) m_pGol->SetSize(m_wId, size);
    }
    std::string Text() const {
        const char* text = m_wId ? m_pGol->GetText(m_wId) : nullptr;
        return text ? text : "";
    }

private:
    CGOL* m_pGol = nullptr;
    std::uint16_t m_wId = 0;
};

// Fields and lists pair by position, so the order of fields[] must follow kBasketLists; the
// barcode, for one, goes into lstBasketHidden, which ComposeListText reads back. SetText on a list
// is relied on here to add a row.
void AppendItem(const CZRScaleCore& core, const CZRBasketItem& item) {
    const std::string* fields[] = {&item.code, &item.barcode, &item.quantity, &item.price, &item.cost, &item.name};
    for (std::size_t i = 0; i < std::size(kBasketLists); ++i) CoreObject(core, kBasketLists[i]).SetText(*fields[i]);
}

}  // namespace

// The basket is created at first use, so go through this method rather than m_pBasket, which may
// still be null.
CZRBasket& CZRScaleCore::Basket() {
    if (!m_pBasket) m_pBasket = std::make_shared<CZRBasket>();
    return *m_pBasket;
}

// Takes the texts as the commodity window shows them at this moment. Add has already counted the
// cost, so the refresh needs to append only the new row.
void CZRScaleCore::AddToBasket() {
    auto text = [this](int index) { return CoreObject(*this, index).Text(); };
    Basket().Add(text(txtCode), text(txtBarcode), text(txtWeight), text(txtPrice), text(txtCost),
                 text(txtProductName));
    RefreshBasket(FALSE);
}

// With rebuild the lists are emptied and filled again, as needed after a removal or clearing;
// without it only the last item is appended, which is right just after one Add. Either way the
// last row ends up selected.
void CZRScaleCore::RefreshBasket(platform::BOOL rebuild) {
    CZRBasket& basket = Basket();
    const int items = basket.Count();
    if (rebuild) {
        for (int list : kBasketLists) RowObject(*this, list).SetSize(0);
        // CZRBasket::Remove leaves the total as it was, so it is summed again here: costs 10.50,
        // 3.20 and 1.30 with the first removed give 4.50.
        double total = 0;
        for (int i = 0; i < items; ++i) {
            AppendItem(*this, basket.Item(i));
            total += CZRBasket::CostOf(basket.Item(i));
        }
        basket.SetTotal(total);
    } else if (items > 0) {
        AppendItem(*this, basket.Item(items - 1));
    }
    RowObject(*this, sldBasket).SetSize(items - 1);
    CoreObject(*this, txtBasketTotal).SetValue(basket.Total());
    ShowBasketRows(items - 1);
}

// Selects the same zero-based row in the six lists and the slider, so that the fields on one line
// belong to one item.
void CZRScaleCore::ShowBasketRows(int row) {
    const int items = Basket().Count();
    for (int list : kBasketLists) RowObject(*this, list).Select(row);
    RowObject(*this, sldBasket).Select(row);
    CoreObject(*this, btnBasketUp).SetEnable(row > 0);
    if (items > 1) RowObject(*this, sldBasket).SetSize(items - 1);
    CoreObject(*this, sldBasket).Show(items > CZRBasket::kMaxItems);
    CoreObject(*this, btnBasketDown).SetEnable(row < items);
}

void CZRScaleCore::BasketUp() {
    // ShowBasketRows keeps the lists in step, so the name list's selection stands for them all.
    int row = RowObject(*this, lstBasketName).Selected();
    if (row > 0) ShowBasketRows(row - 1);
}

void CZRScaleCore::BasketDown() { ShowBasketRows(RowObject(*this, lstBasketName).Selected() + 1); }

void CZRScaleCore::RemoveBasketItem() {
    CZRBasket& basket = Basket();
    if (basket.Count() == 0) return;
    int row = RowObject(*this, lstBasketName).Selected();
    // The selection is brought into 0 to Count() - 1 first, because Remove silently ignores an
    // index outside it.
    if (row >= basket.Count()) row = basket.Count() - 1;
    if (row < 0) row = 0;
    basket.Remove(row);
    RefreshBasket(TRUE);
    // RefreshBasket has selected the last row; this returns to the old position. After removing
    // row 2 of five, row 2 holds the former row 3.
    ShowBasketRows(row);
}

void CZRScaleCore::ClearBasket() {
    Basket().Clear();
    RefreshBasket(TRUE);
}

// Replaces the buffer with the prefix and the barcodes, each followed by ";". Only whole entries
// are added, and FALSE means that at least one was left out. Nine barcodes of 19 characters take
// 180, which leaves room for a prefix of up to 75.
platform::BOOL CZRScaleCore::ComposeListText(std::string* buffer) {
    std::string prefix;
    m_Config.GetString(kKeyBasketPrefix, prefix);
    *buffer = prefix + ";";
    RowObject barcodes(*this, lstBasketHidden);
    // A row's text can be read only while it is selected, so the loop moves the selection and the
    // user's row is put back afterwards.
    const int previous = barcodes.Selected();
    platform::BOOL fitted = TRUE;
    for (int row = 0; row < barcodes.Rows(); ++row) {
        barcodes.Select(row);
        std::string entry = barcodes.Text() + ";";
        if (buffer->size() + entry.size() > kListTextLength) {
            fitted = FALSE;
            break;
        }
        *buffer += entry;
    }
    barcodes.Select(previous);
    return fitted;
}
