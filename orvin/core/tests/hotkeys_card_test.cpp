// The product card: the entries of price, quantity and hot key, the preset tares and the
// product type, all on the current product only.
#include "hotkeys_fixture.h"

namespace {

// Product 25 is current in each test, and the type list has a weighed row 0 and a piece-goods row
// 1.
class HotKeysCard : public HotKeysCore {
protected:
    void SetUp() override {
        HotKeysCore::SetUp();
        AddProduct(25, "Сыр");
        MakeCurrent(25);
        // The order matters: each text becomes the next row, and the type test picks a type by its
        // row number alone.
        for (const char* type : {"Весовой", "Штучный"})
            world.gol->SetText(core->ObjectId(lstCardType), platform::Utf8ToCp1251(type).c_str());
    }
    // One entry control serves all three fields, so the field number has to be set before
    // CommitEntry reads the text: 2 is the price, 3 the quantity, 4 the hot key.
    void Commit(int field, const std::string& text) {
        core->m_nCardEntryField = field;
        world.gol->SetText(core->ObjectId(txtCardEditEntry), text.c_str());
        core->CommitEntry();
    }
    bool Enabled(int index) { return Object(index).disabled == FALSE; }
};

TEST_F(HotKeysCard, QuantityEntryKeepsAtMostFiveLeadingDigits) {
    // Leading zeros do not use up the five digits: "00123456" gives 12345, not 123. Reading stops
    // at the first character that is no digit, so "12a4" gives 12.
    const std::pair<const char*, double> cases[] = {
        {"0012", 12}, {"1234567", 12345}, {"12a4", 12}, {"00123456", 12345}};
    core->m_Product.SetString("1", 3);  // piece goods
    for (const auto& [entry, count] : cases) {
        Commit(3, entry);
        EXPECT_EQ(Value(txtWeight), count) << entry;
        EXPECT_EQ(Value(txtCardQuantity), count) << entry;
        EXPECT_EQ(core->m_dUnitFactor, -1);
        EXPECT_EQ(Text(txtCardEditEntry), "");
    }
}

TEST_F(HotKeysCard, PriceEntryIsReadFromItsFirstSevenCharacters) {
    core->m_Config.SetInt(12, 2);
    // The text is cut, not rounded: the first seven characters of "1234.5678" are "1234.56", where
    // rounding would give 1234.57. A comma counts as the decimal point, and text without a number
    // gives zero.
    const std::pair<const char*, const char*> cases[] = {{"12,5", "12.50"}, {"1234.5678", "1234.56"}, {"abc", "0.00"}};
    for (const auto& [entry, price] : cases) {
        Commit(2, entry);
        EXPECT_EQ(core->m_Product.Field(4), price) << entry;
    }
}

TEST_F(HotKeysCard, HotKeyEntryMovesTheProductToTheKeyOrIsRefused) {
    core->m_Config.SetInt(402, 2);
    // PutOnKey counts keys from 0 and FindHotKey from 1, so index 8 is found as key 9.
    PutOnKey(8, 25);
    Commit(4, "37");  // 36 keys on two pages
    EXPECT_EQ(core->m_Config.GetIntValue(2001 + 8), 25);
    EXPECT_EQ(core->FindHotKey(25), 9);
    Commit(4, "0");
    EXPECT_EQ(core->FindHotKey(25), 9);

    // Key 5 is index 4. The move has to change the saved setting and the loaded m_HotKeys record
    // of both keys; otherwise a product would stay on its old key or a tile would disagree with
    // its setting.
    Commit(4, "5");
    EXPECT_EQ(core->m_Config.GetIntValue(2001 + 8), 0);
    EXPECT_TRUE(core->m_HotKeys[8].Field(0).empty());
    EXPECT_EQ(core->m_Config.GetIntValue(2001 + 4), 25);
    EXPECT_EQ(core->m_HotKeys[4].Field(2), platform::Utf8ToCp1251("Сыр"));
}

TEST_F(HotKeysCard, TarePanelEnablesAPresetOnlyWhenTheOnesBeforeItAreSet) {
    // Preset 1 belongs to btnCardTare2, preset 2 to btnCardTare3 and preset 3 to btnCardTare4. In
    // the first case preset 3 is 0.3, yet its button stays disabled because preset 2 is zero.
    struct Case {
        const char *tare1, *tare2, *tare3;
        bool second, third;
    } cases[] = {{"0.1", "0", "0.3", false, false}, {"0.1", "0.2", "0", true, false}, {"0.1", "0.2", "0.3", true, true}};
    for (const Case& c : cases) {
        core->m_Product.SetString(c.tare1, 22);
        core->m_Product.SetString(c.tare2, 23);
        core->m_Product.SetString(c.tare3, 24);
        core->ShowTareChoice();
        EXPECT_TRUE(Enabled(btnCardTare2));
        EXPECT_EQ(Enabled(btnCardTare3), c.second) << c.tare2;
        EXPECT_EQ(Enabled(btnCardTare4), c.third) << c.tare3;
    }
}

TEST_F(HotKeysCard, TakenPresetTareMarksItsButton) {
    world.gol->SetStatus(core->ObjectId(txtCardTareValue3), 3);
    world.gol->SetValue(core->ObjectId(txtCardTareValue3), 0.2);
    core->ApplyPresetTare(txtCardTareValue3);
    EXPECT_TRUE(core->m_bAutoTare);
    EXPECT_EQ(world.gol->GetStatus(core->ObjectId(btnCardTare3)), 1);
    EXPECT_EQ(world.gol->GetStatus(core->ObjectId(btnCardTare2)), 0);

    core->m_bWeighingOK = TRUE;  // without a driver the evaluation finds no module
    core->ApplyPresetTare(txtCardTareValue1);  // the typed tare
    EXPECT_FALSE(core->m_bAutoTare);
    EXPECT_EQ(world.gol->GetStatus(core->ObjectId(btnCardTare3)), 0);

    // The flag is set again by hand, because a typed tare that was taken would clear it, as in the
    // step before.
    core->m_bAutoTare = TRUE;
    core->m_bWeighingOK = FALSE;  // no module: nothing is taken
    core->ApplyPresetTare(txtCardTareValue1);
    EXPECT_TRUE(core->m_bAutoTare);
}

TEST_F(HotKeysCard, TypeRowSwitchesTheProductTypeOnlyWhenItDiffers) {
    // ToggleProductType works from the row selected in the list, so the status has to be set
    // before the call.
    world.gol->SetStatus(core->ObjectId(lstCardType), 1);
    core->ToggleProductType();
    EXPECT_EQ(core->m_Product.Field(3), "1");
    EXPECT_EQ(Value(txtWeight), 1);

    core->m_dWeight = 0.75;
    world.gol->SetStatus(core->ObjectId(lstCardType), 0);
    core->ToggleProductType();
    EXPECT_EQ(core->m_Product.Field(3), "0");

    // The row already chosen changes nothing, but the touch is still written as event 19.
    core->ToggleProductType();
    EXPECT_EQ(core->m_Product.Field(3), "0");
    int written = 0;
    for (const ScaleCoreLogEntry& e : ScaleCoreWorld::LogEntries()) written += e.event == 19;
    // Three calls give three events: two that switched the type and one that did not.
    EXPECT_EQ(written, 3);
}

}  // namespace
