// Fixture of the commodity-screen and device-state tests: a started core without a driver, the
// sale screen's, card's and control bar's objects as texts of the main CGOL, the product,
// label and unit-weight databases open and the event log attached.
#pragma once

#include <string>

#include <platform/text.h>
#include <storage/dbmodule.h>

#include "scalecore_fixture.h"

class CommodityCore : public ::testing::Test {
protected:
    void SetUp() override {
        world.MakeDatabases();
        ASSERT_EQ(DbOpenLabels(kDbFileLabels), 0);
        ASSERT_EQ(DbOpenProducts(kDbFileProducts), 0);
        ASSERT_EQ(DbOpenProductAdd(kDbFileProductAdd), 0);
        world.InitGol();
        core = &world.MakeCore();
        core->m_bStarted = TRUE;
        core->m_Log.Attach(&core->m_Config, 0, 0);
        std::uint16_t window = world.AddWindow(wndCommodity);
        for (int index = txtTick; index < kObjectCount; ++index)
            if (index != wndCommodity && core->m_Objects[static_cast<std::size_t>(index)] == 0) world.AddText(index, window);
        world.gol->SetStatus(core->ObjectId(txtWeight), 3);
        world.gol->SetStatus(core->ObjectId(txtPrice), 2);
        world.gol->SetStatus(core->ObjectId(txtCost), 2);
        // An operator with every right, not an administrator.
        core->m_Operator.SetString("1", 0);
        core->m_Operator.SetString("1", 2);
        for (int right = 16; right <= 40; ++right) core->m_Operator.SetString("1", right);
    }

    // A product record: code, name, type (1 piece goods), price.
    static CZRRecordProduct Product(int code, const std::string& name, bool piece, const char* price) {
        CZRRecordProduct product;
        product.SetString(std::to_string(code), 0);
        product.SetString(platform::Utf8ToCp1251(name), 2);
        product.SetString(piece ? "1" : "0", 3);
        product.SetString(price, 4);
        return product;
    }
    // A healthy printer (paper, positioned, head closed, copies possible) and a steady scale.
    void HealthyDevices(double weightKg) {
        core->m_bWeighingOK = core->m_bPrinterOK = core->m_bDatabaseOK = TRUE;
        for (auto& bit : core->m_bPrinterFlags) bit = FALSE;
        core->m_bPrinterFlags[0] = core->m_bPrinterFlags[2] = core->m_bPrinterFlags[4] = TRUE;
        for (auto& bit : core->m_bWeighingFlags) bit = FALSE;
        core->m_bWeighingFlags[0] = core->m_bWeighingFlags[4] = TRUE;
        core->m_dWeight = weightKg;
    }
    void Put(int index, const std::string& text) { world.gol->SetText(core->ObjectId(index), text.c_str()); }
    std::string Text(int index) { return platform::Cp1251ToUtf8(world.gol->GetText(core->ObjectId(index))); }
    double Value(int index) { return world.gol->GetValue(core->ObjectId(index)); }
    bool Enabled(int index) { return world.gol->pObject(core->ObjectId(index))->Descriptor().disabled == FALSE; }
    std::string Slot(int slot) { return platform::Cp1251ToUtf8(core->m_sErrorText[slot].c_str()); }
    int Events(unsigned event) {
        int n = 0;
        for (const ScaleCoreLogEntry& e : ScaleCoreWorld::LogEntries()) n += e.event == event;
        return n;
    }

    ScaleCoreWorld world;
    CZRScaleCore* core = nullptr;
};
