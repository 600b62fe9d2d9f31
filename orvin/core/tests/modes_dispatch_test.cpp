// Touches dispatched by the object's index: hot-key page steps, the sort marks of the
// database view, the self-service gestures and the digits typed into the barcode search.
#include <gtest/gtest.h>

#include <uikit/MessageDialog.h>

#include "../../uikit/tests/DialogAnswer.h"
#include "modes_fixture.h"

namespace {

using ModesDispatch = ModesCore;

// A step wraps around the page count in key 402, here 20: from page 18 five forward is 23, less 20
// gives 3, and from page 2 five back gives 17. Each touch must also open the hot keys, mode 0.
TEST_F(ModesDispatch, HotKeyPageButtonsStepAroundThePages) {
    struct Case {
        int button, from, to;
    };
    const Case cases[] = {{btnHotPageMinus1, 0, 19}, {btnHotPagePlus5, 18, 3}, {btnHotPageMinus5, 2, 17},
                          {btnHotPagePlus1, 19, 0}};
    core->m_Config.SetInt(402, 20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        core->m_nNavigation[CZRScaleCore::kNavHotKeyPage] = c.from;
        // Starting outside the hot keys lets the check of mode 0 below show that the page button
        // itself changed the mode.
        core->SetMode(5);
        Touch(c.button);
        EXPECT_EQ(core->m_nNavigation[CZRScaleCore::kNavHotKeyPage], c.to);
        EXPECT_EQ(core->m_nMode, 0);
    }
}

// With key 402 at 0 there is no page count to wrap by, so a step has to leave the page number at
// 0.
TEST_F(ModesDispatch, WithoutHotKeyPagesAPageStepChangesNothing) {
    core->m_Config.SetInt(402, 0);
    core->m_nNavigation[CZRScaleCore::kNavHotKeyPage] = 0;
    Touch(btnHotPagePlus1);
    EXPECT_EQ(core->m_nNavigation[CZRScaleCore::kNavHotKeyPage], 0);
}

// The column touched decides the order: coming from the name order 8, the code mark gives 2.
// Touched again it alternates between 1 and 2, and the name mark then returns to 8.
TEST_F(ModesDispatch, ASortMarkTogglesItsColumnsOrders) {
    core->m_nDbSortOrder = 8;
    Touch(picDbSortCode);
    EXPECT_EQ(core->m_nDbSortOrder, 2);
    Touch(picDbSortCode);
    EXPECT_EQ(core->m_nDbSortOrder, 1);
    Touch(picDbSortCode);
    EXPECT_EQ(core->m_nDbSortOrder, 2);
    Touch(picDbSortName);
    EXPECT_EQ(core->m_nDbSortOrder, 8);
}

// The gesture is two touches, the weight caption and then the cost caption, and leaving is seen as
// mode 9. With the printer in order 500 ms is soon enough and 1500 ms is too late; with the
// printer not in order 1500 ms still leaves. Outside self-service even no wait at all does not
// leave.
TEST_F(ModesDispatch, TheLeaveGestureNeedsTheWeightCaptionInSelfServiceWithinTheLimit) {
    core->m_Config.SetInt(27, 1);
    struct Case {
        bool selfService;
        unsigned waitMs;
        bool printerOk;
        bool leaves;
    };
    const Case cases[] = {{true, 500, true, true}, {true, 1500, true, false}, {true, 1500, false, true},
                          {false, 0, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.waitMs);
        core->m_bSelfService = c.selfService;
        core->m_bPrinterOK = c.printerOk;
        // Weighing and database stay good in each row, so the printer flag is the one device state
        // that differs.
        core->m_bWeighingOK = TRUE;
        core->m_bDatabaseOK = TRUE;
        core->m_nMode = 12;
        // Without this reset the touches of the row before could count as the first half of this
        // row's gesture.
        core->m_dwGestureTime = 0;
        Touch(txtWeightCaption);
        world.clock.Advance(c.waitMs);
        Touch(txtCostCaption);
        EXPECT_EQ(core->m_nMode == 9, c.leaves);
    }
}

TEST_F(ModesDispatch, EscAsksToLeaveForTheSystemAndLeavesWithoutSwitchingOff) {
    for (int answer : {CZRMessageDlg::kNoId, CZRMessageDlg::kYesId}) {
        SCOPED_TRACE(answer);
        // Stop messages from earlier are taken out first, so the count below belongs to this
        // answer alone.
        world.Take(WM_SCALE_STOP);
        std::string question;
        // The reply must exist before OnKey, because the box is shown and answered while OnKey
        // runs. The text is read before the click, while the box is still there.
        DialogAnswer reply([&](platform::Dialog& d) {
            question = platform::Cp1251ToUtf8(d.GetDlgItemText(CZRMessageDlg::kMessageId));
            platform::testing::ClickItem(d.GetSafeHwnd(), answer);
        });
        core->OnKey(27, 0);
        EXPECT_EQ(question, "Вы хотите выйти из программы в ОПЕРАЦИОННУЮ СИСТЕМУ?");
        const auto stop = world.Take(WM_SCALE_STOP);
        ASSERT_EQ(stop.size(), answer == CZRMessageDlg::kYesId ? 1u : 0u);
        if (!stop.empty()) {
            EXPECT_EQ(stop[0].w, 0u);  // no power-off
        }
    }
}

TEST_F(ModesDispatch, ScenarioCommandsReachTheirOperations) {
    CZRRecordProduct product;
    product.SetString("31", 0);
    product.SetString("Bread", 2);
    product.SetString("1", 3);  // piece goods: the card opens on the quantity
    // The command is given just the number 31, so the product has to be in the table before it is
    // called.
    ASSERT_NE(DbSaveProduct(&product, 1), 0);
    core->ScenarioCommand(1, 31);
    EXPECT_EQ(core->m_Product.Field(0), "31");
    EXPECT_EQ(core->m_nMode, 4);
    EXPECT_EQ(core->m_nCardEntryField, 3);
    EXPECT_TRUE(core->m_bProductChosen);  // the customer is not asked to choose it once more
    core->ScenarioCommand(1, 999);        // a button whose product is gone chooses nothing
    EXPECT_FALSE(core->m_bProductChosen);

    core->m_bSelfService = TRUE;
    core->ScenarioCommand(8, 0b0010);  // the search with the barcode kind only
    EXPECT_EQ(core->m_nMode, 2);
    EXPECT_EQ(core->m_nSearchKinds, 0b0010);
    EXPECT_EQ(Rows(lstSearchKind), (std::vector<std::string>{platform::Utf8ToCp1251("Штрих-код")}));

    // Mode 2 is left from the search above, so a mode change made by one of these commands would
    // show.
    for (int ignored : {2, 9, 0}) {
        core->ScenarioCommand(ignored, 31);
        EXPECT_EQ(core->m_nMode, 2) << ignored;
    }
}

// A product the scenario chooses is named on the customer's card by the hot-key page that
// holds it, as a page-group button names the page it shows.
TEST_F(ModesDispatch, AScenarioProductNamesItsHotKeyPageAsItsGroup) {
    for (const char* code : {"31", "41", "51"}) {
        CZRRecordProduct product;
        product.SetString(code, 0);
        product.SetString("0", 3);
        ASSERT_NE(DbSaveProduct(&product, 1), 0);
    }
    core->m_Config.SetInt(402, 2);
    core->m_Config.SetString(450, "Bread");
    core->m_Config.SetString(451, "Vegetables");
    // Each page takes 18 keys counted from 2001: key 2006 is on page 0, and 2001 + 18 + 2 = 2021
    // is on page 1.
    core->m_Config.SetInt(2001 + 5, 31);        // page 0
    core->m_Config.SetInt(2001 + 18 + 2, 41);   // page 1
    world.gol->SetText(core->ObjectId(txtInfoSelfText), "Group 1");
    struct Case {
        int code;
        const char* group;
    };
    // The order of the rows matters. Code 41 replaces "Group 1" and 31 replaces "Vegetables", so
    // both are seen to write the caption; 51 and the unsaved 999 must then leave "Bread" showing.
    const Case cases[] = {{41, "Vegetables"}, {31, "Bread"}, {51, "Bread"} /* on no hot key */, {999, "Bread"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        core->ScenarioCommand(1, c.code);
        EXPECT_EQ(Text(txtInfoSelfText), c.group);
    }
}

// The row chosen in lstSearchKind decides: on row 1 both digits are taken, with 1 or 0 as OnKey's
// second argument, and on row 0 the '5' is dropped while "42" stays.
TEST_F(ModesDispatch, DigitsReachTheSearchEntryOnlyInTheBarcodeSearch) {
    core->SetMode(2);
    world.gol->SetStatus(core->ObjectId(lstSearchKind), 1);
    core->OnKey('4', 1);
    core->OnKey('2', 0);
    EXPECT_EQ(Text(txtSearchEntry), "42");
    world.gol->SetStatus(core->ObjectId(lstSearchKind), 0);
    core->OnKey('5', 1);
    EXPECT_EQ(Text(txtSearchEntry), "42");
}

}  // namespace
