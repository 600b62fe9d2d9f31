// The basket: items as the commodity window showed them, the total of their costs, the six
// lists of the basket screen, the row buttons, removing and emptying, and the list text of
// the basket label.
#include <gtest/gtest.h>

#include <gol/CGOL.h>

#include "../src/CZRScaleCoreBasket.h"
#include "printing_fixture.h"

using namespace platform::literals;

namespace {

// Over-long fields are shortened rather than refused: 30 characters of code keep 19, and 300 of
// name keep 254.
TEST(PrintingBasketItems, FieldsAreCutAndTheTotalAddsTheCostsReadAsNumbers) {
    CZRBasket basket;
    const std::string longText(30, '7');
    EXPECT_EQ(basket.Add(longText, "2200123005120", "0.512", "450.00", "230,40", std::string(300, 'n')), 1);
    basket.Add("5", "4600000000005", "3", "10.00", "30.00", "Хлеб");
    ASSERT_EQ(basket.Count(), 2);
    EXPECT_EQ(basket.Item(0).code, std::string(19, '7'));
    EXPECT_EQ(basket.Item(0).name.size(), 254u);
    // The comma in "230,40" counts as a decimal point, so 230.40 + 30.00 gives 260.40; a reading
    // that stopped at the comma would give 260.00.
    EXPECT_NEAR(basket.Total(), 260.40, 1e-9);
    basket.Remove(0);
    basket.Remove(5);  // no such row: nothing happens
    EXPECT_EQ(basket.Count(), 1);
    basket.Clear();
    EXPECT_EQ(basket.Count(), 0);
    EXPECT_EQ(basket.Total(), 0);
}

class PrintingBasketScreen : public PrintingCore {
protected:
    // Goes through the window's texts, because AddToBasket takes the item from what is shown
    // there. Code 1 gets barcode "220001", and with a weight of 1.000 the price equals the cost.
    void AddSale(int code, const char* cost) {
        ShowSale(code, "22000" + std::to_string(code), "Item " + std::to_string(code), false, "1.000", cost, cost);
        core->AddToBasket();
    }
    std::vector<std::string> Rows(int list) {
        // The cast is unchecked, so the index must be one of the objects the fixture made with
        // NewList.
        CGOLList* l = static_cast<CGOLList*>(world.gol->pObject(core->ObjectId(list)));
        std::vector<std::string> rows;
        for (int i = 0; i < l->RowCount(); ++i) rows.push_back(l->RowText(i));
        return rows;
    }
    // For a list the status is its selected row, counted from 0.
    int Selected(int list) { return world.gol->GetStatus(core->ObjectId(list)); }
    bool Enabled(int index) { return world.gol->pObject(core->ObjectId(index))->Descriptor().disabled == 0; }
};

TEST_F(PrintingBasketScreen, AddingAppendsTheShownTextsToEveryListAndSelectsTheLastRow) {
    AddSale(1, "10.50");
    AddSale(2, "20.25");
    EXPECT_EQ(Rows(lstBasketCode), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(Rows(lstBasketHidden), (std::vector<std::string>{"220001", "220002"}));
    EXPECT_EQ(Rows(lstBasketCost), (std::vector<std::string>{"10.50", "20.25"}));
    EXPECT_EQ(Rows(lstBasketName).size(), 2u);
    EXPECT_DOUBLE_EQ(world.gol->GetValue(core->ObjectId(txtBasketTotal)), 30.75);
    EXPECT_EQ(Selected(lstBasketName), 1);
    EXPECT_TRUE(Enabled(btnBasketUp));
}

TEST_F(PrintingBasketScreen, RowButtonsMoveTheSelectionAndRemovingRebuildsTheListsAndTotal) {
    // Each add selects the new row, so the moves below start from row 2 and two steps up reach row
    // 0.
    for (int code : {1, 2, 3}) AddSale(code, "10.00");
    core->BasketUp();
    core->BasketUp();
    EXPECT_EQ(Selected(lstBasketName), 0);
    EXPECT_FALSE(Enabled(btnBasketUp));
    core->BasketUp();  // already at the top
    EXPECT_EQ(Selected(lstBasketName), 0);
    core->BasketDown();
    // Read from the code list, where the checks above used the name list: the selection has to
    // move in both.
    EXPECT_EQ(Selected(lstBasketCode), 1);

    // Row 1, holding code 2, is selected here, so codes 1 and 3 remain and the total falls from 30
    // to 20.
    core->RemoveBasketItem();
    EXPECT_EQ(Rows(lstBasketCode), (std::vector<std::string>{"1", "3"}));
    EXPECT_EQ(Rows(lstBasketPrice).size(), 2u);
    EXPECT_DOUBLE_EQ(core->Basket().Total(), 20.0);
    EXPECT_DOUBLE_EQ(world.gol->GetValue(core->ObjectId(txtBasketTotal)), 20.0);

    core->ClearBasket();
    EXPECT_TRUE(Rows(lstBasketName).empty());
    EXPECT_EQ(core->Basket().Count(), 0);
    core->RemoveBasketItem();  // an empty basket: nothing to remove
    EXPECT_EQ(core->Basket().Count(), 0);
}

TEST_F(PrintingBasketScreen, ListTextIsThePrefixAndTheBarcodesAndStopsBeforeItWouldExceedTheField) {
    core->m_Config.SetString(309, "77");
    AddSale(1, "1.00");
    AddSale(2, "1.00");
    // Adding left row 1 selected; moving to row 0 lets the check below tell a restored selection
    // from one left on the last row.
    core->ShowBasketRows(0);
    std::string text;
    EXPECT_TRUE(core->ComposeListText(&text));
    EXPECT_EQ(text, "77;220001;220002;");
    EXPECT_EQ(Selected(lstBasketHidden), 0);  // the selection is given back

    // 19-character barcodes: the prefix, and twelve of them, fit in 256 characters.
    core->ClearBasket();
    const std::string barcode(19, '4');
    for (int i = 0; i < 14; ++i) {
        // Only the barcode is replaced; the other texts stay as the last AddSale put them.
        Put(txtBarcode, barcode);
        core->AddToBasket();
    }
    EXPECT_FALSE(core->ComposeListText(&text));
    EXPECT_LE(text.size(), 256u);
    // Each entry takes 19 characters and a semicolon: 3 + 12 * 20 = 243, while a thirteenth would
    // make 263. The result is false, yet the text keeps the entries that fitted.
    EXPECT_EQ(text.size(), 3u + 12u * 20u);

    // After those twelve (243 characters) a last entry may fill the 256 exactly, never 257.
    for (const auto& [last, fits] : {std::pair{12, true}, {13, false}}) {
        core->ClearBasket();
        for (int i = 0; i < 12; ++i) {
            Put(txtBarcode, barcode);
            core->AddToBasket();
        }
        // The semicolon counts too: 243 + 12 + 1 = 256 fits, but 243 + 13 + 1 = 257 does not, and
        // that entry is then left out whole.
        Put(txtBarcode, std::string(static_cast<std::size_t>(last), '5'));
        core->AddToBasket();
        EXPECT_EQ(core->ComposeListText(&text), fits ? platform::TRUE : platform::FALSE) << last;
        EXPECT_EQ(text.size(), fits ? 256u : 243u) << last;
    }
}

TEST_F(PrintingBasketScreen, SelfServicePromptShowsItsTextAndHidesForNone) {
    // The prompt is passed in CP1251; Text() converts it back to UTF-8 for the comparison.
    core->ShowSelfServicePrompt(std::string("Наклейте этикетку"_cp1251).c_str());
    EXPECT_EQ(Text(txtStickLabel), "Наклейте этикетку");
    EXPECT_TRUE(world.gol->GetShow(core->ObjectId(picStickLabel)));
    core->ShowSelfServicePrompt(nullptr);
    EXPECT_FALSE(world.gol->GetShow(core->ObjectId(picStickLabel)));
    EXPECT_FALSE(world.gol->GetShow(core->ObjectId(txtStickLabel)));
}

}  // namespace
