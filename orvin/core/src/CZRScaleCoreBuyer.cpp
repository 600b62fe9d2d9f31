// The customer window repeats the commodity window's figures: the product name, the captions
// and the values of weight, price, cost and tare, with whether each of them is shown.
#include <gol/CGOL.h>

#include "core/CZRScaleCore.h"

namespace {

struct BuyerPair {
    int source;
    int target;
};

// The product name comes first: it is copied as text only, its shown state stays the
// customer window's own.
constexpr BuyerPair kBuyerPairs[] = {
    {txtProductName, txtBuyerProductName},
    {txtWeightCaption, txtBuyerWeightCaption},
    {txtCostCaption, txtBuyerCostCaption},
    {txtPriceCaption, txtBuyerPriceCaption},
    {txtTareCaption, txtBuyerTareCaption},
    {txtWeight, txtBuyerWeight},
    {txtPrice, txtBuyerPrice},
    {txtCost, txtBuyerCost},
    {txtTare, txtBuyerTare},
};

}  // namespace

void CZRScaleCore::MirrorToBuyerWindow() {
    CGOL* gol = CGOL::Main();
    if (!gol) return;
    for (const BuyerPair& pair : kBuyerPairs) {
        // A pair whose objects are not built (yet) has nothing to repeat.
        if (ObjectId(pair.source) == 0 || ObjectId(pair.target) == 0) continue;
        const char* text = gol->GetText(ObjectId(pair.source));
        gol->SetText(ObjectId(pair.target), text ? text : "");
    }
    for (const BuyerPair& pair : kBuyerPairs) {
        if (pair.source == txtProductName || ObjectId(pair.source) == 0 || ObjectId(pair.target) == 0) continue;
        gol->SetShow(ObjectId(pair.target), gol->GetShow(ObjectId(pair.source)));
    }
}
