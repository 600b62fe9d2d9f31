// The cost of the current sale: the price shown times the weight shown (the piece quantity for
// piece goods), rounded half up at the money decimals, and the overflow marks of the commodity
// window's figures. The figures are read from the objects that show them, so the label and the
// sale carry what the customer saw.
#include <algorithm>
#include <cmath>

#include <storage/decimal.h>

#include "core/CZRScaleCore.h"
#include "CZRScaleCoreCost.h"
#include "CZRScaleCoreStatusObjects.h"
#include "CZRScaleCoreText.h"

namespace {

constexpr int kKeyMoneyDecimals = 12;
// A figure is too long for its field beyond these lengths.
constexpr std::size_t kWeightChars = 8;
constexpr std::size_t kPriceChars = 7;
constexpr std::size_t kCostChars = 10;
constexpr std::size_t kTareChars = 6;
// The screen's texts show at most 6 decimals; more money decimals round as 6 do.
constexpr int kMaxMoneyDecimals = 6;

constexpr platform::UINT kStrOverflowMark = 82;    // "-----"
constexpr platform::UINT kStrOverflowAdvice = 200;  // "Переполнение! Снимите товар с платформы весов!"
constexpr platform::COLORREF kWhite = 0xFFFFFF;
constexpr platform::COLORREF kMagenta = 0xFF00FF;

// A number as the screen shows it: its digits as a whole number and the count of decimals,
// read as the figures are read everywhere (blanks first, one sign, one "." or ",", digits;
// anything else ends it).
struct ShownNumber {
    unsigned __int128 digits = 0;
    int decimals = 0;
    bool negative = false;
    bool fits = true;  // at most 18 digits: a product of two stays exact
};

ShownNumber ReadShown(const std::string& text) {
    constexpr int kMaxDigits = 18;
    ShownNumber n;
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) n.negative = text[i++] == '-';
    bool separator = false;
    int count = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if ((c == '.' || c == ',') && !separator) {
            separator = true;
        } else if (c >= '0' && c <= '9') {
            if (++count > kMaxDigits) n.fits = false;
            n.digits = n.digits * 10 + static_cast<unsigned>(c - '0');
            if (separator) ++n.decimals;
        } else {
            break;
        }
    }
    return n;
}

// Price times weight rounded half up at `decimals` decimals, computed on the decimal digits
// the screen shows (33.33 x 0.500 is 16.665 exactly and gives 16.67). A negative product is
// 0. Figures too long to multiply exactly (they overflow their fields anyway) are multiplied
// as numbers.
double ComputeCost(const std::string& priceText, const std::string& weightText, int decimals) {
    const int n = std::clamp(decimals, 0, kMaxMoneyDecimals);
    const ShownNumber price = ReadShown(priceText), weight = ReadShown(weightText);
    double scale = 1;
    for (int k = 0; k < n; ++k) scale *= 10;
    if (!price.fits || !weight.fits) {
        const double amount = std::max(ParseDecimal(priceText) * ParseDecimal(weightText), 0.0);
        return std::floor(amount * scale + 0.5) / scale;
    }
    unsigned __int128 product = price.digits * weight.digits;
    if (product == 0 || price.negative != weight.negative) return 0;
    int places = price.decimals + weight.decimals;
    for (; places < n; ++places) product *= 10;
    unsigned __int128 divisor = 1;
    for (; places > n; --places) divisor *= 10;
    const unsigned __int128 whole = product / divisor + (product % divisor * 2 >= divisor ? 1 : 0);
    return static_cast<double>(whole) / scale;
}

// The tare is shown for weighed goods while it fits its field and is above 0; piece goods
// never show it.
void ShowTareValue(CZRScaleCore& core) {
    CoreObject tare(core, txtTare);
    if (IsPieceGoods(core.m_Product)) {
        tare.Show(FALSE);
        return;
    }
    std::string text = tare.Text();
    core.m_bTareOverflow |= text.size() > kTareChars;
    platform::BOOL shown = text.size() <= kTareChars && tare.Value() > 0;
    tare.Show(shown);
    CoreObject(core, txtTareCaption).Show(shown);
    CoreObject(core, txtBuyerTareCaption).Show(shown);
}

// Each overflowing figure shows "-----"; in self-service the customer is asked to clear the
// platform.
void MarkOverflows(CZRScaleCore& core) {
    const std::string mark = CoreString(kStrOverflowMark);
    if (core.m_bWeightOverflow) CoreObject(core, txtWeight).SetText(mark);
    if (core.m_bPriceOverflow) CoreObject(core, txtPrice).SetText(mark);
    if (core.m_bCostOverflow) CoreObject(core, txtCost).SetText(mark);
    if (core.m_bTareOverflow) CoreObject(core, txtTare).SetText(mark);
    if (core.m_bWeightOverflow || core.m_bPriceOverflow || core.m_bCostOverflow || core.m_bTareOverflow)
        core.SetSelfServiceLine(CoreString(kStrOverflowAdvice).c_str(), kWhite, kMagenta);
}

}  // namespace

void CZRScaleCore::UpdateCost() {
    CoreObject weight(*this, txtWeight), price(*this, txtPrice), cost(*this, txtCost);
    m_bWeightOverflow |= weight.Text().size() > kWeightChars;
    m_bPriceOverflow |= price.Text().size() > kPriceChars;

    const double amount = ComputeCost(price.Text(), weight.Text(), m_Config.GetIntValue(kKeyMoneyDecimals));
    cost.SetValue(amount);
    m_bCostOverflow |= cost.Text().size() > kCostChars;
    cost.Show(!m_bCostOverflow && amount > 0);

    ShowTareValue(*this);
    MarkOverflows(*this);
}

