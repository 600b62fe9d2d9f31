// Fixture of the mode, login and dispatch tests: a started core without a driver, the product
// and users tables open, the operator and search-kind lists as lists, the mode windows as
// windows and every other object of the table as a text of the main CGOL.
#pragma once

#include <string>

#include <gol/CGOL.h>
#include <gol/CGOLList.h>
#include <platform/text.h>
#include <storage/dbmodule.h>

#include "scalecore_fixture.h"

// Builds the world a test needs in a fixed order: databases, GOL, core, then one GOL object for
// each entry of m_Objects. Tests name objects by table index, and the helpers turn it into the GOL
// id through ObjectId. The core begins in mode 5 and marked as started, so a test of the start
// itself has to clear m_bStarted.
class ModesCore : public ::testing::Test {
protected:
    void SetUp() override {
        world.MakeDatabases();
        // The files must have been made before they are opened. A failed ASSERT in SetUp also
        // keeps the test body from running.
        ASSERT_EQ(DbOpenProducts(kDbFileProducts), 0);
        ASSERT_EQ(DbOpenUsers(kDbFileUsers), 0);
        world.InitGol();
        core = &world.MakeCore();
        core->m_bStarted = TRUE;
        core->m_nMode = 5;
        core->m_Log.Attach(&core->m_Config, 0, 0);
        for (int index : {wndHotKeys, wndDbView, wndSearch, wndBasket, wndCard, wndInfoSelf, wndSystem, wndPassword,
                          wndHelp, wndSelfService, wndControl})
            world.AddWindow(index);
        // The window's id exists only after the loop above, and the objects made below are placed
        // on this window.
        const std::uint16_t window = core->ObjectId(wndSystem);
        const std::uint16_t font = world.gol->NewFont("Arial", 16, 2);
        for (int index : {btnModeHotKeys, btnModeSystem})
            Put(index, world.gol->NewButton(window, 0, 0, 50, 50, "GOLEmpty.bmp", "GOLEmpty.bmp", "GOLEmpty.bmp",
                                            "GOLEmpty.bmp", 1));
        Put(sldBrightness, world.gol->NewSlider(window, 0, 0, 20, 200, 0));
        // These indexes must be real lists, because List() dereferences a cast to CGOLList. Use
        // List() and Rows() for these indexes alone.
        for (int index : {lstOperators, lstSearchKind, lstLabels, lstHelpTopics, lstSearchHidden, lstSearchCode,
                          lstSearchName})
            Put(index, world.gol->NewList(window, 0, 0, 200, 200, font, 0, 0, 0xFFFFFF, 0));
        // This loop comes last: it fills entries still at 0, so an index that needs another kind
        // of object must be put before it.
        for (int index = 1; index < kObjectCount; ++index)
            if (core->m_Objects[static_cast<std::size_t>(index)] == 0) world.AddText(index, window);
    }

    void Put(int index, std::uint16_t id) { core->m_Objects[static_cast<std::size_t>(index)] = id; }

    static void AddUser(int number, const std::string& name, int role, const std::string& password,
                        bool autoLogin = false, bool selfServiceOnly = false) {
        CZRRecordUser user;
        user.SetString(std::to_string(number), 0);
        user.SetString(name, 1);
        user.SetString(std::to_string(role), 2);
        user.SetString(password, 3);
        user.SetString(autoLogin ? "1" : "0", 32);
        user.SetString(selfServiceOnly ? "1" : "0", 33);
        ASSERT_NE(DbSaveUser(&user, 1), 0);
    }

    // The text is turned into UTF-8 to compare with literals in the tests. Rows() leaves its
    // strings in the code page, so a Cyrillic row has to be compared with a Utf8ToCp1251 value.
    std::string Text(int index) { return platform::Cp1251ToUtf8(world.gol->GetText(core->ObjectId(index))); }
    bool Shown(int index) { return world.gol->GetShow(core->ObjectId(index)) != FALSE; }
    int Status(int index) { return world.gol->GetStatus(core->ObjectId(index)); }
    CGOLList& List(int index) { return *dynamic_cast<CGOLList*>(world.gol->pObject(core->ObjectId(index))); }
    std::vector<std::string> Rows(int index) {
        std::vector<std::string> rows;
        for (int row = 0; row < List(index).RowCount(); ++row) rows.emplace_back(List(index).RowText(row));
        return rows;
    }
    std::string OperatorField(int index) {
        // One byte more than the longest value leaves room for the terminating zero, and the empty
        // start makes an unwritten buffer read as "".
        char buffer[CZRRecord::kMaxGetLength + 1] = "";
        core->m_Operator.GetString(buffer, index);
        return buffer;
    }
    void Touch(int index) { core->OnObject(core->ObjectId(index), TRUE); }

    ScaleCoreWorld world;
    // Null until SetUp has run, and then the core that the world made.
    CZRScaleCore* core = nullptr;
};
