// The product card used by touch: the screens built, products chosen on their hot keys, the
// card's panels opened by touching its objects, numbers typed on the card's keypad and taken
// with its Enter button, and tares set on the weighing-module stand-in. Every touch is a
// press and release where the object shows; its events reach the core as the manager hands
// them over.
#include <gtest/gtest.h>

#include <string>

#include <devices/CZRDriver.h>
#include <gol/CGOLKeyboard.h>
#include <gol/CGOLList.h>
#include <platform/testing.h>
#include <platform/text.h>
#include <storage/dbmodule.h>

#include "DevicesTestSupport.h"
#include "WeighingModuleSim.h"
#include "scalecore_fixture.h"

namespace weighing = standins::weighing;

namespace {

constexpr int kPieceCode = 25, kWeighedCode = 26;
constexpr int kCardPanels[] = {wndCardTare, wndCardEdit, wndCardDescription, wndCardType};

class CardByTouch : public ::testing::Test {
protected:
    void SetUp() override {
        world.MakeDatabases();
        const std::pair<int (*)(const char*), const char*> databases[] = {
            {DbOpenResources, kDbFileResources}, {DbOpenProducts, kDbFileProducts}, {DbOpenUsers, kDbFileUsers},
            {DbOpenLabels, kDbFileLabels},       {DbOpenHelp, kDbFileHelp}};
        for (const auto& [open, file] : databases) ASSERT_EQ(open(file), 0) << file;
        world.InitGol();
        core = &world.MakeCore();
        core->m_Log.Attach(&core->m_Config, 0, 0);
        ASSERT_TRUE(core->BuildScreens());

        std::string reason;
        ASSERT_TRUE(devices_test::RegisterServerLibrary(weighing::kLibraryName, &reason)) << reason;
        weighing::ResetModule();
        driver.SetShowErrors(FALSE);
        ASSERT_EQ(driver.Connect(world.owner, 0, DRIVER_SCALE), 0);
        core->SetDriver(&driver);
        core->m_bPrinterOK = FALSE;  // no label control: nothing is printed here

        AddProduct(kPieceCode, "1", "12.50", {"0", "0", "0"});
        AddProduct(kWeighedCode, "0", "100.00", {"0.1", "7", "0"});  // 7 kg is above the module's tare limit
        core->m_Config.SetInt(402, 1);
        core->m_Config.SetInt(401, 1);  // operators may put products on hot keys
        core->m_Config.SetInt(2001, kPieceCode);
        core->m_Config.SetInt(2002, kWeighedCode);
        // An operator with every right but no administrator, so the toolkit shows no error box
        // for the pictures these screens lack.
        core->m_Operator.SetString("5", 0);
        core->m_Operator.SetString("1", 2);
        for (int right = 23; right <= 31; ++right) core->m_Operator.SetString("1", right);
        core->m_Operator.SetString("1", 34);
        core->m_bStarted = TRUE;
        core->m_bConfigChanged = TRUE;
        core->ApplyConfiguration(FALSE, 0);
        core->SetMode(0);
        Deliver();
    }
    void TearDown() override {
        driver.Release();
        weighing::ResetModule();
    }

    static void AddProduct(int code, const char* type, const char* price, std::array<const char*, 3> tares) {
        CZRRecordProduct product;
        product.SetString(std::to_string(code), 0);
        product.SetString("Product " + std::to_string(code), 2);
        product.SetString(type, 3);
        product.SetString(price, 4);
        for (int i = 0; i < 3; ++i) product.SetString(tares[static_cast<std::size_t>(i)], 22 + i);
        ASSERT_NE(DbSaveProduct(&product, 1), 0);
    }

    CGOLObject* Object(int index) { return world.gol->pObject(core->ObjectId(index)); }
    void Touch(int index) {
        ASSERT_NE(Object(index), nullptr) << index;
        ASSERT_TRUE(Shown(index)) << "object " << index << " is not shown";
        TouchObject(*Object(index));
    }
    void TouchObject(CGOLObject& object) {
        platform::RECT area{};
        object.GetArea(area);
        platform::testing::Click(WindowOf(object), (area.left + area.right) / 2, (area.top + area.bottom) / 2);
        Deliver();
    }
    // The GOL window an object lies in (a window is its own).
    platform::HWND WindowOf(CGOLObject& object) {
        CGOLObject* at = &object;
        while (at && !at->Descriptor().hWnd) at = world.gol->pObject(at->Descriptor().parent);
        return at ? at->Descriptor().hWnd : nullptr;
    }
    // What the touches raised, handed to the core in order (as the manager does).
    void Deliver() {
        for (auto events = world.Take(WM_GOL_EVENT); !events.empty(); events = world.Take(WM_GOL_EVENT))
            for (const ScaleCorePosted& e : events) core->OnObject(static_cast<int>(e.w), TRUE);
    }
    // Keys of the card's keypad, by their labels.
    void Type(const std::string& keys) {
        auto* keypad = dynamic_cast<CGOLKeyboard*>(Object(kpdCardEdit));
        ASSERT_NE(keypad, nullptr);
        const int layer = keypad->Descriptor().status;
        for (char key : keys) {
            int found = -1;
            for (int k = 0; k < CGOLKeyboard::kKeys && found < 0; ++k)
                if (CGOLText* label = keypad->Label(layer, k); label && label->GetText() == std::string(1, key))
                    found = k;
            ASSERT_GE(found, 0) << "no key " << key;
            TouchObject(*keypad->KeyButton(found));
        }
    }
    // A hot-key tile by its picture, or by its name while the page shows names.
    void TouchTile(int tile) { Touch(Shown(picHotKey1 + tile) ? picHotKey1 + tile : txtHotKeyName1 + tile); }
    void TouchRow(int listIndex, int row) {
        auto* list = dynamic_cast<CGOLList*>(Object(listIndex));
        ASSERT_NE(list, nullptr);
        ASSERT_LT(row, list->RowCount());
        TouchObject(*list->Row(row));
    }

    bool Shown(int index) {
        for (std::uint16_t id = core->ObjectId(index); id != 0;) {  // shown with every window around it
            CGOLObject* object = world.gol->pObject(id);
            if (!object || object->Descriptor().hidden) return false;
            id = object->Descriptor().parent;
        }
        return true;
    }
    std::string Text(int index) { return platform::Cp1251ToUtf8(world.gol->GetText(core->ObjectId(index))); }
    int ShownPanel() {
        int shown = 0;
        for (int panel : kCardPanels)
            if (Shown(panel)) shown = shown == 0 ? panel : -1;
        return shown;
    }
    int WeighingError() const { return core->m_nErrorCode[CZRScaleCore::kSlotWeighing]; }

    ScaleCoreWorld world;
    CZRDriver driver;
    CZRScaleCore* core = nullptr;
};

TEST_F(CardByTouch, APieceQuantityIsTypedOnTheCardAndCosted) {
    TouchTile(0);
    ASSERT_EQ(core->m_Product.Field(0), std::to_string(kPieceCode));
    Touch(btnModeCard);
    EXPECT_EQ(core->m_nMode, 4);
    EXPECT_TRUE(Shown(wndCard));
    EXPECT_TRUE(Shown(wndControl));
    EXPECT_FALSE(Shown(wndHotKeys));
    EXPECT_EQ(ShownPanel(), wndCardEdit);  // piece goods open the quantity entry
    EXPECT_EQ(Text(txtCardEditField), "Количество");

    Type("0012");
    EXPECT_EQ(Text(txtCardEditEntry), "0012");
    Touch(btnCardEditEnter);
    EXPECT_EQ(Text(txtWeight), "12");
    EXPECT_EQ(Text(txtCost), "150.00");
    EXPECT_EQ(Text(txtCardEditEntry), "");

    Touch(txtCardPrice);
    EXPECT_EQ(Text(txtCardEditField), "Цена");
    Type("7.5.5");  // the keypad keeps one point in a price
    EXPECT_EQ(Text(txtCardEditEntry), "7.55");
    Touch(btnCardEditEnter);
    EXPECT_EQ(Text(txtPrice), "7.55");
    EXPECT_EQ(Text(txtCost), "90.60");
}

TEST_F(CardByTouch, EachCardObjectOpensItsPanel) {
    TouchTile(1);  // weighed goods with preset tares
    Touch(btnModeCard);
    EXPECT_EQ(ShownPanel(), wndCardDescription);
    struct Case {
        int touched;
        int panel;
        const char* field;  // the entry's name, for the entry panel
    } cases[] = {
        {txtCardTare, wndCardTare, nullptr},    {txtCardHotKey, wndCardEdit, "Клавиша"},
        {txtCardType, wndCardType, nullptr},    {txtCardPrice, wndCardEdit, "Цена"},
        {btnCardEditDescription, wndCardDescription, nullptr}, {txtCardTareName1, wndCardEdit, "Тара"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.touched);
        if (c.touched == txtCardTareName1) Touch(txtCardTare);
        Touch(c.touched);
        EXPECT_EQ(ShownPanel(), c.panel);
        EXPECT_TRUE(Shown(wndCard));
        EXPECT_TRUE(Shown(wndControl));
        if (c.field) {
            EXPECT_EQ(Text(txtCardEditField), c.field);
        }
    }
}

TEST_F(CardByTouch, TheTypeRowSwitchesTheProductType) {
    TouchTile(1);
    Touch(btnModeCard);
    Touch(txtCardType);
    EXPECT_EQ(world.gol->GetStatus(core->ObjectId(lstCardType)), 0);  // the product's own type
    TouchRow(lstCardType, 1);
    EXPECT_EQ(core->m_Product.Field(3), "1");
    EXPECT_EQ(Text(txtWeight), "1");
    EXPECT_TRUE(Shown(txtCardQuantity));
}

TEST_F(CardByTouch, TaresAreTakenFromTheCardAndARefusedOneIsReported) {
    TouchTile(1);
    Touch(btnModeCard);
    Touch(txtCardTare);
    ASSERT_EQ(ShownPanel(), wndCardTare);

    Touch(btnCardTare3);  // 7 kg: the module refuses it
    EXPECT_EQ(WeighingError(), 5014);
    Touch(btnCardTare2);
    EXPECT_DOUBLE_EQ(weighing::GetModuleState().tare, 0.1);
    EXPECT_EQ(world.gol->GetStatus(core->ObjectId(btnCardTare2)), 1);
    EXPECT_TRUE(core->m_bAutoTare);

    Touch(txtCardTareName1);
    Type("0.25");
    Touch(btnCardEditEnter);
    EXPECT_DOUBLE_EQ(weighing::GetModuleState().tare, 0.25);
    EXPECT_FALSE(core->m_bAutoTare);

    core->m_nErrorCode[CZRScaleCore::kSlotWeighing] = 0;
    Touch(txtCardTare);
    Touch(txtCardTareName1);
    Type("7");
    Touch(btnCardEditEnter);
    EXPECT_EQ(WeighingError(), 5009);
    EXPECT_DOUBLE_EQ(weighing::GetModuleState().tare, 0.0);  // a refused typed tare is cleared
}

// Choosing a product takes its first preset tare unless the operator keeps a tare in effect
// (right s25); clearing the product takes an automatic tare off the module again, never one
// the operator set.
TEST_F(CardByTouch, APresetTareIsTakenOnlyOverNoKeptTareAndLeavesWithItsProduct) {
    struct Case {
        const char* what;
        const char* rightS25;
        double tareBefore, tareChosen, tareCleared;
    };
    const Case cases[] = {
        {"no tare in effect", "1", 0.0, 0.1, 0.0},
        {"the operator keeps a tare", "1", 0.25, 0.25, 0.25},
        {"a tare without the right to keep it", "0", 0.25, 0.1, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        core->m_Operator.SetString(c.rightS25, 25);
        weighing::UpdateModule([&](weighing::ModuleState& s) { s.tare = c.tareBefore; });
        core->PollDevices(0);
        TouchTile(1);  // weighed goods with the preset tares 0.1 and 7
        ASSERT_EQ(core->m_Product.Field(0), std::to_string(kWeighedCode));
        EXPECT_DOUBLE_EQ(weighing::GetModuleState().tare, c.tareChosen);
        EXPECT_EQ(core->m_bAutoTare == TRUE, c.tareChosen != c.tareBefore);
        Touch(btnClearProduct);
        EXPECT_EQ(core->m_Product.Field(0), "");
        EXPECT_DOUBLE_EQ(weighing::GetModuleState().tare, c.tareCleared);
    }
}

TEST_F(CardByTouch, AProductChosenInSelfServiceShowsItsInformationWithTheControls) {
    core->m_bSelfService = TRUE;  // as entering self-service leaves it, without a scenario file
    core->SetMode(12);
    core->m_bPrinterOK = TRUE;  // every device ready: the scenario screen's evaluation says so
    core->ScenarioCommand(1, kPieceCode);  // a product button of the scenario
    Deliver();
    EXPECT_EQ(core->m_nMode, 4);
    EXPECT_TRUE(Shown(wndInfoSelf));
    EXPECT_TRUE(Shown(wndSelfServiceBar));
    EXPECT_TRUE(Shown(wndControl));
    EXPECT_FALSE(Shown(wndSelfService));
    EXPECT_FALSE(Shown(wndCard));
    EXPECT_FALSE(core->m_bSelfServiceReady);
    ASSERT_EQ(ShownPanel(), wndCardEdit);
    Type("3");
    Touch(btnCardEditEnter);
    EXPECT_EQ(Text(txtWeight), "3");
}

}  // namespace
