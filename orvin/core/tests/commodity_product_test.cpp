// Showing a product on the sale screen and the card: piece goods with and without a stored
// unit weight, the label format shown, the sale-by date, the product's log events, and
// forgetting the product.
#include <gtest/gtest.h>

#include "commodity_fixture.h"

namespace {

// A failed ASSERT leaves only this helper; the calling test goes on and fails at its own checks.
void StoreUnitWeight(int code, int milligrams) {
    CZRRecordProductAdd add;
    add.SetInt(code, 0);
    add.SetInt(milligrams, 1);
    ASSERT_EQ(DbSaveProductAdd(&add, 0), 1);
}

}  // namespace

// The factor is 1000000 divided by the unit weight in milligrams: 2500 mg gives 400 pieces per kg,
// and 0.5 kg at 2000 mg gives 0.5 * 500 = 250. An empty platform shows 0 pieces but still sets the
// factor. Without a stored weight the quantity is 1 and the factor 0.
TEST_F(CommodityCore, PieceGoodsShowTheQuantityCountedByTheStoredUnitWeight) {
    struct Case {
        int unitWeightMg;  // 0: none stored
        double weightKg;
        double quantity;
        double unitFactor;
    };
    const Case cases[] = {
        {0, 1.0, 1, 0},
        {2500, 1.0, 400, 400},
        {2500, 0.0, 0, 400},
        {2000, 0.5, 250, 500},
    };
    int code = 100;
    for (const Case& c : cases) {
        // A fresh code per case, so a unit weight stored for one case cannot be found by another.
        ++code;
        if (c.unitWeightMg) StoreUnitWeight(code, c.unitWeightMg);
        // The product is current and shown again with the weight on the platform.
        core->m_Product = Product(code, "Булка", true, "10");
        // Factor and quantity text are reset so that the values checked must come from
        // ShowProduct, not from the previous case.
        core->m_dUnitFactor = 0;
        HealthyDevices(c.weightKg);
        Put(txtWeight, "0");
        core->ShowProduct(core->m_Product, 0, 1);
        EXPECT_EQ(Value(txtWeight), c.quantity) << c.unitWeightMg;
        EXPECT_EQ(Value(txtCardQuantity), c.quantity) << c.unitWeightMg;
        EXPECT_DOUBLE_EQ(core->m_dUnitFactor, c.unitFactor) << c.unitWeightMg;
        EXPECT_EQ(Text(txtWeightCaption), "КОЛИЧЕСТВО, шт");
        EXPECT_EQ(Text(txtCardType), "Штучный");
    }
}

// Unlike the test above, the product is not current beforehand: the second argument 1 makes it a
// new selection, and ShowProduct itself has to put it into m_Product.
TEST_F(CommodityCore, NewPieceSelectionWithoutUnitWeightShowsOnePiece) {
    CZRRecordProduct product = Product(77, "Булка", true, "10");
    Put(txtWeight, "0");
    core->ShowProduct(product, 1, 1);
    EXPECT_EQ(Value(txtWeight), 1);
    EXPECT_EQ(Value(txtCardQuantity), 1);
    EXPECT_EQ(Text(txtStatusLine), "Выбран штучный товар");
    EXPECT_EQ(core->m_Product.Field(0), "77");
}

TEST_F(CommodityCore, WeighedGoodsShowPriceNameAndDefaultLabelFormat) {
    struct Case {
        const char* labelKey;
        const char* shown;
    };
    const Case cases[] = {
        {"0", "Текущая"},
        {"99", "Текущая"},  // no such format: the default of key 213 stands in
    };
    for (const Case& c : cases) {
        CZRRecordProduct product = Product(5, "Сыр", false, "350.5");
        product.SetString(c.labelKey, 13);
        core->ShowProduct(product, 1, 1);
        EXPECT_EQ(Text(txtCardLabel), c.shown) << c.labelKey;
        EXPECT_EQ(Text(txtWeightCaption), "МАССА, кг");
        // Compared as a number, so the decimals the field displays do not matter.
        EXPECT_EQ(Value(txtPrice), 350.5);
        EXPECT_EQ(Text(txtProductName), "Сыр");
        EXPECT_EQ(Text(txtInfoSelfName), "Сыр");
        EXPECT_EQ(Value(txtCode), 5);
    }
}

TEST_F(CommodityCore, SaleByDateIsShownOnCardAndSelfServiceInformation) {
    // A fixed date makes the result predictable: 7 March plus the 5 days of field 11 is 12 March.
    world.clock.SetNow({2026, 3, 7, 8, 5, 9, 0, 6});
    CZRRecordProduct product = Product(8, "Молоко", false, "50");
    product.SetString("5", 11);
    product.SetString("", 12);
    core->ShowProduct(product, 1, 1);
    EXPECT_EQ(Text(txtCardShelfLife), "5");
    EXPECT_EQ(Text(txtCardSaleBy), "12.03.26");
    EXPECT_EQ(Text(txtInfoSelfSaleBy), "12.03.26");
}

TEST_F(CommodityCore, ShowingAndClearingAProductAreLoggedAndClearingForgetsIt) {
    CZRRecordProduct product = Product(42, "Чай", true, "10");
    core->ShowProduct(product, 1, 1);
    // Set after ShowProduct, so that clearing has values to reset whatever showing the product
    // left in them.
    core->m_dUnitFactor = 4;
    core->m_bLearnMode = core->m_bLearnRequest = core->m_bProductChosen = TRUE;
    core->ClearCommodity();
    EXPECT_EQ(core->m_Product.Field(0), "");
    EXPECT_EQ(core->m_dUnitFactor, 0);
    EXPECT_FALSE(core->m_bLearnMode || core->m_bLearnRequest || core->m_bProductChosen);
    EXPECT_EQ(Events(7), 1);
    EXPECT_EQ(Events(8), 1);
    core->ClearCommodity();  // nothing current: no second event
    EXPECT_EQ(Events(8), 1);
}

// Checks the screen side of forgetting a product: code, name and price must not keep the values
// shown before.
TEST_F(CommodityCore, ResetShowsTheEmptyProduct) {
    CZRRecordProduct product = Product(42, "Чай", false, "10");
    core->ShowProduct(product, 1, 1);
    core->ResetCommodity();
    EXPECT_EQ(Value(txtCode), 0);
    EXPECT_EQ(Text(txtProductName), "");
    EXPECT_EQ(Value(txtPrice), 0);
}

// The argument is m_Product itself. If a new selection emptied the current product before reading
// the argument, code and name would be lost.
TEST_F(CommodityCore, ShowingTheCurrentProductAsANewSelectionKeepsIt) {
    core->m_Product = Product(42, "Чай", false, "10");
    core->ShowProduct(core->m_Product, 1, 1);
    EXPECT_EQ(core->m_Product.Field(0), "42");
    EXPECT_EQ(Text(txtProductName), "Чай");
}
