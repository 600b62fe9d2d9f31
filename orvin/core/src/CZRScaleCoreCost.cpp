// The cost of the current sale: the price shown times the weight shown (the piece quantity for
// piece goods), rounded half up at the money decimals, and the overflow marks of the commodity
// window's figures. The figures are read from the objects that show them, so the label and the
// sale carry what the customer saw.
#include <algorithm>
#include <cmath>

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

// Half up at `decimals` decimals by scaling to a whole number; the cost is never negative here.
// The whole part is taken with floor, which for a cost beyond 32-bit whole numbers keeps its
// size (the cost field then overflows) instead of wrapping.
double RoundCost(double cost, int decimals) {
    int n = std::clamp(decimals, 0, kMaxMoneyDecimals);
    for (int k = 0; k < n; ++k) cost *= 10;
    double whole = std::floor(cost);
    if (cost - whole >= 0.5) whole += 1;
    cost = whole;
    for (int k = 0; k < n; ++k) cost *= 0.1;
    return cost;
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

    double amount = std::max(price.Value() * weight.Value(), 0.0);
    amount = RoundCost(amount, m_Config.GetIntValue(kKeyMoneyDecimals));
    cost.SetValue(amount);
    m_bCostOverflow |= cost.Text().size() > kCostChars;
    cost.Show(!m_bCostOverflow && amount > 0);

    ShowTareValue(*this);
    MarkOverflows(*this);
}

