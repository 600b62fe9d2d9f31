// Fixture of the cost and barcode tests: the commodity window's figures (weight, price, cost,
// tare with its two captions, barcode) and the self-service line as texts of the main CGOL in
// the core's table, with the decimals the screen gives them.
#pragma once

#include <string>

#include <platform/text.h>

#include "scalecore_fixture.h"

class CostingCommodity : public ::testing::Test {
protected:
    void SetUp() override {
        world.InitGol();
        core = &world.MakeCore();
        std::uint16_t window = world.AddWindow(wndCommodity);
        for (int index : {txtWeight, txtPrice, txtCost, txtTare, txtTareCaption, txtBuyerTareCaption, txtBarcode,
                          txtSelfServiceLine})
            world.AddText(index, window);
        SetDecimals(txtWeight, 3);
        SetDecimals(txtPrice, 2);
        SetDecimals(txtCost, 2);
        SetDecimals(txtTare, 3);
    }

    void SetDecimals(int index, int decimals) { world.gol->SetStatus(core->ObjectId(index), decimals); }
    void Put(int index, const char* text) { world.gol->SetText(core->ObjectId(index), text); }
    std::string Text(int index) { return platform::Cp1251ToUtf8(world.gol->GetText(core->ObjectId(index))); }
    bool Shown(int index) { return world.gol->GetShow(core->ObjectId(index)) != 0; }
    void Hide(int index) { world.gol->SetShow(core->ObjectId(index), FALSE); }
    platform::COLORREF Colour(int index) { return world.gol->pObject(core->ObjectId(index))->Descriptor().color; }
    platform::COLORREF Back(int index) { return world.gol->pObject(core->ObjectId(index))->Descriptor().backColor; }

    void SetProduct(const char* code, const char* barcode, bool pieceGoods) {
        core->m_Product.SetString(code, 0);
        core->m_Product.SetString(barcode, 1);
        core->m_Product.SetString(pieceGoods ? "1" : "0", 3);
    }

    ScaleCoreWorld world;
    CZRScaleCore* core = nullptr;
};
