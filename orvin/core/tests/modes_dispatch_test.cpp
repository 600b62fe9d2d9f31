// Touches dispatched by the object's index: hot-key page steps, the sort marks of the
// database view, the self-service gestures and the digits typed into the barcode search.
#include <gtest/gtest.h>

#include "modes_fixture.h"

namespace {

using ModesDispatch = ModesCore;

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
        core->SetMode(5);
        Touch(c.button);
        EXPECT_EQ(core->m_nNavigation[CZRScaleCore::kNavHotKeyPage], c.to);
        EXPECT_EQ(core->m_nMode, 0);
    }
}

TEST_F(ModesDispatch, WithoutHotKeyPagesAPageStepChangesNothing) {
    core->m_Config.SetInt(402, 0);
    core->m_nNavigation[CZRScaleCore::kNavHotKeyPage] = 0;
    Touch(btnHotPagePlus1);
    EXPECT_EQ(core->m_nNavigation[CZRScaleCore::kNavHotKeyPage], 0);
}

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
        core->m_bWeighingOK = TRUE;
        core->m_bDatabaseOK = TRUE;
        core->m_nMode = 12;
        core->m_dwGestureTime = 0;
        Touch(txtWeightCaption);
        world.clock.Advance(c.waitMs);
        Touch(txtCostCaption);
        EXPECT_EQ(core->m_nMode == 9, c.leaves);
    }
}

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
