// Fixture of the printing tests: the core with the commodity window's figures, the product
// card's texts, the status line and the basket screen's lists as objects of the main CGOL,
// the label and sales databases open, and a shared folder for the label templates.
#pragma once

#include <filesystem>
#include <string>

#include <platform/text.h>
#include <storage/dbmodule.h>

#include "scalecore_fixture.h"

class PrintingCore : public ::testing::Test {
protected:
    void SetUp() override {
        world.MakeDatabases();
        ASSERT_EQ(DbOpenLabels(kDbFileLabels), 0);
        ASSERT_EQ(DbOpenSells(kDbFileSells), 0);
        std::filesystem::create_directories(world.Dir() / "Shared");
        world.InitGol();
        core = &world.MakeCore();
        core->m_Config.SetString(kKeySharedFolder, "Shared");
        core->m_bStarted = TRUE;
        core->m_Log.Attach(&core->m_Config, 0, 0);
        std::uint16_t window = world.AddWindow(wndCommodity);
        for (int index : {txtCode, txtBarcode, txtWeight, txtPrice, txtCost, txtTare, txtProductName,
                          txtCardShelfLife, txtCardSaleBy, txtCardDescription, txtStatusLine, txtBasketTotal,
                          txtStickLabel})
            world.AddText(index, window);
        for (int index : {btnBasketUp, btnBasketDown, picStickLabel}) world.AddText(index, window);
        core->m_Objects[sldBasket] = world.gol->NewSlider(window, 0, 0, 20, 200, 0);
        std::uint16_t font = world.gol->NewFont("Arial", 16, 2);
        for (int index : {lstBasketCode, lstBasketHidden, lstBasketQuantity, lstBasketPrice, lstBasketCost,
                          lstBasketName, lstLabels})
            core->m_Objects[static_cast<std::size_t>(index)] =
                world.gol->NewList(window, 0, 0, 200, 200, font, 0, 0, 0xFFFFFF, 0);
        world.gol->SetStatus(core->ObjectId(txtWeight), 3);
        world.gol->SetStatus(core->ObjectId(txtPrice), 2);
        world.gol->SetStatus(core->ObjectId(txtCost), 2);
        world.gol->SetStatus(core->ObjectId(txtBasketTotal), 2);
    }

    // The commodity window showing a sale of the product (piece goods show a quantity).
    void ShowSale(int code, const std::string& barcode, const std::string& name, bool pieceGoods, const char* weight,
                  const char* price, const char* cost) {
        core->m_Product.SetString(std::to_string(code), 0);
        core->m_Product.SetString(barcode, 1);
        core->m_Product.SetString(name, 2);
        core->m_Product.SetString(pieceGoods ? "1" : "0", 3);
        Put(txtCode, std::to_string(code));
        Put(txtBarcode, barcode);
        Put(txtProductName, name);
        Put(txtWeight, weight);
        Put(txtPrice, price);
        Put(txtCost, cost);
    }
    // A label format whose template is the file below the shared folder.
    void AddLabelFormat(int key, const std::string& name, const std::string& file, bool hidden = false) {
        CZRRecordLabel label;
        label.SetString(std::to_string(key), 0);
        label.SetString(name, 1);
        label.SetString(hidden ? "1" : "0", 2);
        label.SetString(file, 21);
        ASSERT_EQ(DbSaveLabel(&label, 1), 1);
    }

    void Put(int index, const std::string& text) { world.gol->SetText(core->ObjectId(index), text.c_str()); }
    std::string Text(int index) { return platform::Cp1251ToUtf8(world.gol->GetText(core->ObjectId(index))); }
    std::string Setting(int key) {
        std::string value;
        core->m_Config.GetString(key, value);
        return value;
    }
    // The print errors logged (event 10 with a code), in order.
    std::vector<unsigned> LoggedPrintErrors() {
        std::vector<unsigned> codes;
        for (const ScaleCoreLogEntry& e : ScaleCoreWorld::LogEntries())
            if (e.event == 10 && e.error != 0) codes.push_back(e.error);
        return codes;
    }
    // The sales stored, each as its fields code, quantity, price, cost and label number.
    std::vector<std::vector<std::string>> Sales() {
        std::vector<std::vector<std::string>> out;
        CZRRecordSale sale;
        const long n = DbCountSells();
        for (long i = 0; i < n && DbStepSells(&sale, i == 0 ? 1 : 0); ++i)
            if (!sale.Field(4).empty())
                out.push_back({sale.Field(4), sale.Field(23), sale.Field(24), sale.Field(25), sale.Field(22)});
        return out;
    }

    static constexpr int kKeySharedFolder = 6;
    ScaleCoreWorld world;
    CZRScaleCore* core = nullptr;
};
