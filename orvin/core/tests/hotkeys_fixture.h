// Fixture of the hot-key and search tests: a started core without a driver, the product table
// open, the hot-key tiles as pictures and texts, the search results as lists with a slider and
// every other object of the table as a text of the main CGOL.
#pragma once

#include <string>

#include <gol/CGOL.h>
#include <gol/CGOLList.h>
#include <platform/text.h>
#include <storage/dbmodule.h>

#include "scalecore_fixture.h"

// Builds a core over an open product table and a CGOL window, so that tests can drive it by its
// own methods and read the outcome back from the screen objects. Data goes in through AddProduct,
// AddRow, PutOnKey and MakeCurrent, and the read helpers look up an object by its table index
// through ObjectId. A list, button, slider or picture must be registered in SetUp before the
// closing loop, which turns each index still empty into a text.
class HotKeysCore : public ::testing::Test {
protected:
    void SetUp() override {
        world.MakeDatabases();
        ASSERT_EQ(DbOpenProducts(kDbFileProducts), 0);
        world.InitGol();
        core = &world.MakeCore();
        core->m_bStarted = TRUE;
        core->m_Log.Attach(&core->m_Config, 0, 0);
        const std::uint16_t window = world.AddWindow(wndHotKeys);
        const std::uint16_t font = world.gol->NewFont("Arial", 16, 2);
        // Tile n starts at x = 100 * n, y = 10 and is 90 by 80; the test of the mark computes its
        // expected corner from these numbers.
        for (int tile = 0; tile < 18; ++tile)
            Put(picHotKey1 + tile, world.gol->NewPicture(window, 100 * tile, 10, 90, 80, "GOLEmpty.bmp"));
        Put(picHotKeyMark, world.gol->NewPicture(window, 0, 0, 56, 56, "GOLEmpty.bmp"));
        for (int index : {lstSearchHidden, lstSearchCode, lstSearchName, lstSearchKind, lstDbCode, lstDbPlu, lstDbType,
                          lstDbBarcode, lstDbName, lstCardType, lstHelpTopics})
            Put(index, world.gol->NewList(window, 0, 0, 200, 200, font, 0, 0, 0xFFFFFF, 0));
        for (int index : {btnHotKeyNames, btnPageGroup1, btnPageGroup2, btnPageGroup3, btnHotPagePlus1, btnCardTare2,
                          btnCardTare3, btnCardTare4})
            Put(index, world.gol->NewButton(window, 0, 0, 50, 50, "GOLEmpty.bmp", "GOLEmpty.bmp", "GOLEmpty.bmp",
                                            "GOLEmpty.bmp", 1));
        Put(sldSearch, world.gol->NewSlider(window, 0, 0, 20, 200, 0));
        Put(sldDbView, world.gol->NewSlider(window, 0, 0, 20, 200, 0));
        for (int index : {picDbSortCode, picDbSortPlu, picDbSortType, picDbSortBarcode, picDbSortName})
            Put(index, world.gol->NewPicture(window, 0, 0, 20, 20, "GOLEmpty.bmp"));
        // This has to come last: it fills only entries that are still 0, and an object registered
        // after it would replace a text already made. Index 0 is left out.
        for (int index = 1; index < kObjectCount; ++index)
            if (index != wndHotKeys && core->m_Objects[static_cast<std::size_t>(index)] == 0) world.AddText(index, window);
    }

    void Put(int index, std::uint16_t id) { core->m_Objects[static_cast<std::size_t>(index)] = id; }

    // A product in the table: code, name, barcode, PLU.
    static void AddProduct(int code, const std::string& name, const std::string& barcode = "", int plu = 0) {
        // Source literals are UTF-8 while the table holds CP1251, so the name is converted here
        // and Text and Row convert it back. A failed ASSERT leaves only this helper, and the test
        // goes on.
        CZRRecordProduct product;
        product.SetString(std::to_string(code), 0);
        product.SetString(barcode, 1);
        product.SetString(platform::Utf8ToCp1251(name), 2);
        product.SetString("0", 3);
        product.SetString(std::to_string(plu), 10);
        ASSERT_NE(DbSaveProduct(&product, 1), 0);
    }
    // A row of the product table: code, type (2 a group), name and group path.
    static void AddRow(int code, int type, const std::string& name, std::initializer_list<int> path) {
        CZRRecordProduct row;
        row.SetString(std::to_string(code), 0);
        row.SetString(std::to_string(type), 3);
        row.SetString(platform::Utf8ToCp1251(name), 2);
        // The path fills fields 5 to 8 and the rest become "0": {100, 200} gives 100, 200, 0, 0.
        // It may hold at most four groups, or the loop would write beyond field 8.
        int level = 5;
        for (int group : path) row.SetString(std::to_string(group), level++);
        for (; level <= 8; ++level) row.SetString("0", level);
        ASSERT_NE(DbSaveProduct(&row, 1), 0);
    }
    // Product `code` put on hot key k (setting and cache).
    void PutOnKey(int key, int code) {
        // The key counts from 0, so key 7 is setting 2008. Setting and cache are written together
        // to keep them in step; the lookup's result is ignored, so a code without a table row can
        // be used too.
        core->m_Config.SetInt(2001 + key, code);
        DbFindProduct(&core->m_HotKeys[static_cast<std::size_t>(key)], static_cast<unsigned long>(code));
    }
    void MakeCurrent(int code) { DbFindProduct(&core->m_Product, static_cast<unsigned long>(code)); }

    GOLD& Object(int index) { return world.gol->pObject(core->ObjectId(index))->Descriptor(); }
    std::string Text(int index) { return platform::Cp1251ToUtf8(world.gol->GetText(core->ObjectId(index))); }
    double Value(int index) { return world.gol->GetValue(core->ObjectId(index)); }
    bool Shown(int index) { return world.gol->GetShow(core->ObjectId(index)) != FALSE; }
    std::string Picture(int index) { return Object(index).picture; }
    // The index must be one of the lists made in SetUp: for another kind of object the cast gives
    // null, which is dereferenced here.
    CGOLList& List(int index) { return *dynamic_cast<CGOLList*>(world.gol->pObject(core->ObjectId(index))); }
    std::string Row(int index, int row) {
        // A null row text reads as an empty string, so a comparison fails normally instead of
        // building a string from null.
        const char* text = List(index).RowText(row);
        return platform::Cp1251ToUtf8(text ? text : "");
    }

    static bool EndsWith(const std::string& text, const std::string& end) {
        return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
    }

    ScaleCoreWorld world;
    CZRScaleCore* core = nullptr;
};
