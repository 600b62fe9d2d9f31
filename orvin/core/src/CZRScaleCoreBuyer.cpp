// The customer window repeats the commodity window's figures: the product name, the captions
// and the values of weight, price, cost and tare, with whether each of them is shown. While
// the scale reads no weight, the figures that come from the pan are not repeated as if current.
#include <gol/CGOL.h>

#include "core/CZRScaleCore.h"
#include "CZRScaleCoreDeviceState.h"
#include "CZRScaleCoreText.h"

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

constexpr platform::UINT kStrNoFigureMark = 82;  // "-----"

// The customer's figures that the load on the pan decides: the weight (or the pieces counted
// by weight), the cost and the tare.
constexpr int kPanFigures[] = {txtBuyerWeight, txtBuyerCost, txtBuyerTare};

// The customer's zero and tare marks, which tell the state of the last reading too.
constexpr int kPanMarks[] = {picBuyerZero, picBuyerTare};

// On the password screens, in help, under the settings dialog and while a loading session
// holds the clock the scale reads no weight, and the commodity window keeps the figures of the
// last reading while the load may have changed. The customer, who judges the sale by them,
// reads the mark of a figure the scale cannot show in their place (an empty figure stays
// empty) and sees no zero or tare mark, until the sale screen's evaluation is back. Piece
// goods not counted by weight show figures the pan does not decide, and keep them.
void MarkFiguresNotRead(CZRScaleCore& core, CGOL& gol) {
    using namespace commodity;
    const bool reading = ReadsDevices(core.m_nMode) && !core.m_bLoadSession;
    if (reading || (IsPiece(core) && !(core.m_dUnitFactor > 0))) return;
    const std::string mark = CoreString(kStrNoFigureMark);
    for (int index : kPanFigures) {
        const std::uint16_t id = core.ObjectId(index);
        const char* text = id != 0 ? gol.GetText(id) : nullptr;
        if (text && *text) gol.SetText(id, mark.c_str());
    }
    for (int index : kPanMarks)
        if (core.ObjectId(index) != 0) gol.SetShow(core.ObjectId(index), platform::FALSE);
}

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
    MarkFiguresNotRead(*this, *gol);
}
