// The device-state evaluation: printer conditions in the printer slot and the print
// permissions, the one-second spacing of prints, the scale not mattering for piece goods
// counted by hand, the full basket; automatic printing once per load; the self-service
// automatic zero; learning the unit weight of piece goods.
#include <gtest/gtest.h>

#include "../src/CZRScaleCoreBasket.h"
#include "commodity_fixture.h"

namespace {

// Feeds printer flags, weighing flags and a weight straight into a core without a driver, then
// checks what one evaluation makes of them. Most tests follow one path: HealthyDevices resets the
// device state, a table row changes it, EvaluateStatus runs, and the outcome is read back from the
// permissions, the message slots, the screen texts or the event log. Slot 0 carries general
// messages, slot 1 weighing and slot 2 the printer. Core, product, operator and settings live
// through a whole test, so a row must rewrite whatever an earlier row changed. SetUp provides a
// priced product and a load of 0.5 kg that may be printed.
class CommodityState : public CommodityCore {
protected:
    void SetUp() override {
        CommodityCore::SetUp();
        core->m_Product = Product(12, "Сыр", false, "300");
        Put(txtBarcode, "2200012005005");
        Put(txtCost, "150.00");
        HealthyDevices(0.5);
        // With the clock at 100000 ms and the last print at 0, the spacing between prints cannot
        // withhold printing unless a test moves one of the two.
        world.clock.SetTick(100000);
        core->m_dwLastPrint = 0;
    }
    // Basket mode on with a product shown and nine items in the basket.
    void FillBasket() {
        core->m_Config.SetInt(13, 1);
        core->m_bBasketMode = TRUE;
        // The loop tops the basket up rather than adding nine, so a test that removed one item can
        // call this again and is back at nine.
        Put(txtCode, "12");
        while (core->Basket().Count() < 9) core->Basket().Add("12", "2200012005005", "0.500", "300", "150", "Сыр");
    }
};

}  // namespace

TEST_F(CommodityState, PrinterConditionsFillThePrinterSlotAndWithholdPrinting) {
    struct Case {
        const char* name;
        // The pairs are applied after the reset, which leaves bits 0, 2 and 4 set and the others
        // clear; a row names just its differences.
        std::vector<std::pair<int, bool>> bits;  // printer bits changed from a healthy printer
        const char* slot;
        int code;
        // The three results are separate: a missing copy bit withholds the copy but not the print,
        // and missing paper stops both while the printer still counts as working.
        bool print, copy, printerOK;
    };
    // Two rows fix a choice between conditions. Bit 5 can stand in for bit 2 as the sign of a
    // positioned label, and an open head hides the missing paper, because one slot shows one text.
    const Case cases[] = {
        {"healthy", {}, "", 0, true, true, true},
        {"no copy", {{4, false}}, "", 0, true, false, true},
        {"label waiting", {{6, true}, {1, true}}, "Снимите этикетку!", 0, false, false, true},
        {"not positioned", {{5, false}, {2, false}}, "Этикетка не спозиционирована! Нажмите клавишу промотки!", 0,
         false, false, true},
        {"positioned by bit 5 alone", {{5, true}, {2, false}}, "", 0, true, true, true},
        {"no paper", {{0, false}}, "Нет бумаги! Установите новый рулон!", 0, false, false, true},
        {"head open and no paper", {{0, false}, {3, true}}, "Закройте головку принтера!", 0, false, false, true},
        {"power circuit", {{7, true}}, "Ошибка схемы контроля питания принтера!", 5029, false, false, false},
    };
    for (const Case& c : cases) {
        // The reset has to come first in each pass: the evaluation itself can clear m_bPrinterOK,
        // as the power circuit row expects, and that would leak into the next row.
        HealthyDevices(0.5);
        for (auto [bit, value] : c.bits) core->m_bPrinterFlags[bit] = value;
        core->EvaluateStatus();
        EXPECT_EQ(Slot(2), c.slot) << c.name;
        EXPECT_EQ(core->m_nErrorCode[2], c.code) << c.name;
        EXPECT_EQ(core->m_bPrintAllowed == TRUE, c.print) << c.name;
        EXPECT_EQ(core->m_bCopyAllowed == TRUE, c.copy) << c.name;
        EXPECT_EQ(core->m_bPrinterOK == TRUE, c.printerOK) << c.name;
        EXPECT_EQ(Enabled(btnPrint), c.print) << c.name;
    }
    HealthyDevices(0.5);
    // Here m_bPrinterOK is an input. The bits are still those of a healthy printer, so text and
    // code 5073 can come only from the flag, and the feed is withheld too.
    core->m_bPrinterOK = FALSE;
    core->EvaluateStatus();
    EXPECT_EQ(Slot(2), "Принтер не подключен!");
    EXPECT_EQ(core->m_nErrorCode[2], 5073);
    EXPECT_FALSE(core->m_bFeedAllowed);
}

TEST_F(CommodityState, NoTwoPrintsWithinOneSecond) {
    struct Case {
        std::uint32_t sinceLastPrintMs;
        bool allowed;
    };
    // The limit is exclusive. With the clock at 100000, a last print at 99000 is exactly 1000 ms
    // ago and still refused, while 98999 gives 1001 ms and is allowed. Paper feed obeys the same
    // spacing.
    for (const Case& c : {Case{800, false}, Case{1000, false}, Case{1001, true}}) {
        core->m_dwLastPrint = 100000 - c.sinceLastPrintMs;
        core->EvaluateStatus();
        EXPECT_EQ(core->m_bPrintAllowed == TRUE, c.allowed) << c.sinceLastPrintMs;
        EXPECT_EQ(core->m_bFeedAllowed == TRUE, c.allowed) << c.sinceLastPrintMs;
    }
}

TEST_F(CommodityState, OverloadMattersOnlyWhenTheScaleCounts) {
    struct Case {
        bool piece;
        double unitFactor;
        const char* slot;
        bool print;
    };
    // A piece product with unit factor 0 is not counted by the scale, so the overload leaves slot
    // and print alone. With factor 4 the quantity comes from the load, and the overload counts as
    // it does for weighed goods.
    const Case cases[] = {
        {false, 0, "Перегрузка по весу!", false},
        {true, 0, "", true},    // counted by hand: the scale does not matter
        {true, 4, "Перегрузка по весу!", false},
    };
    for (const Case& c : cases) {
        core->m_Product = Product(12, "Сыр", c.piece, "300");
        core->m_dUnitFactor = c.unitFactor;
        HealthyDevices(20);
        core->m_bWeighingFlags[6] = TRUE;
        // The stable bit goes as well, so the row counted by hand also shows that such goods print
        // without a stable load.
        core->m_bWeighingFlags[0] = FALSE;
        core->EvaluateStatus();
        EXPECT_EQ(Slot(1), c.slot) << c.piece << " " << c.unitFactor;
        EXPECT_EQ(core->m_bPrintAllowed == TRUE, c.print) << c.piece << " " << c.unitFactor;
    }
}

TEST_F(CommodityState, WeighingFaultsFillTheWeighingSlotWithTheirCodes) {
    struct Case {
        int bit;
        const char* slot;
        int code;
        bool weighingOK;
    };
    // A failed automatic zero leaves m_bWeighingOK set, while a failed measurement clears it;
    // printing and readiness are refused in all three rows.
    const Case cases[] = {
        {5, "Ошибка автонуля при включении!", 5003, true},
        {7, "Ошибка при получении измерения!", 5001, false},
        {-1, "Ошибка получения состояния весового модуля!", 5002, false},  // no state read
    };
    for (const Case& c : cases) {
        HealthyDevices(0.5);
        // The value -1 is a marker and not an index: it selects the missing state and must not
        // reach the flag array.
        if (c.bit >= 0)
            core->m_bWeighingFlags[c.bit] = TRUE;
        else
            core->m_bWeighingOK = FALSE;
        core->EvaluateStatus();
        EXPECT_EQ(Slot(1), c.slot) << c.bit;
        EXPECT_EQ(core->m_nErrorCode[1], c.code) << c.bit;
        EXPECT_EQ(core->m_bWeighingOK == TRUE, c.weighingOK) << c.bit;
        EXPECT_FALSE(core->m_bPrintAllowed) << c.bit;
        EXPECT_FALSE(core->m_bDevicesReady) << c.bit;
    }
}

TEST_F(CommodityState, PrintingNeedsAStableLoadOrTheRightForLowWeightsAndAnAdministratorForABlockedProduct) {
    struct Case {
        const char* name;
        bool stable0, steady;  // weighing bits 0 and 4
        double weightKg;
        const char* belowMinimum;  // right s28
        const char* role;          // operator field 2: 0 administrator
        const char* blocked;       // product field 14
        bool print;
    };
    // Right 28 replaces the need for bit 0 with a steady weight of at least 0: 0.0 passes, -0.002
    // does not, and a moving 0.0 does not either. The blocked rows have a stable load, so only the
    // operator's role decides between them.
    const Case cases[] = {
        {"stable load", true, true, 0.5, "0", "1", "0", true},
        {"without s28 bit 0 is needed", false, true, 0.5, "0", "1", "0", false},
        {"s28: a steady weight of exactly 0", false, true, 0.0, "1", "1", "0", true},
        {"s28: a steady weight below 0", false, true, -0.002, "1", "1", "0", false},
        {"s28: a changing weight", false, false, 0.0, "1", "1", "0", false},
        {"blocked product, operator", true, true, 0.5, "1", "1", "1", false},
        {"blocked product, administrator", true, true, 0.5, "1", "0", "1", true},
    };
    for (const Case& c : cases) {
        // HealthyDevices does not touch product or operator, so each row writes all three fields;
        // otherwise the block or the role of the row before would remain.
        core->m_Product.SetString(c.blocked, 14);
        core->m_Operator.SetString(c.belowMinimum, 28);
        core->m_Operator.SetString(c.role, 2);
        HealthyDevices(c.weightKg);
        // These bits must be set after HealthyDevices, which turns both of them on.
        core->m_bWeighingFlags[0] = c.stable0;
        core->m_bWeighingFlags[4] = c.steady;
        core->EvaluateStatus();
        EXPECT_EQ(core->m_bPrintAllowed == TRUE, c.print) << c.name;
        EXPECT_EQ(Enabled(btnPrint), c.print) << c.name;
    }
}

TEST_F(CommodityState, FullBasketInBasketModeDisablesPrintAndSaysSo) {
    FillBasket();
    core->EvaluateStatus();
    EXPECT_FALSE(Enabled(btnPrint));
    EXPECT_EQ(Slot(0), " Корзина заполнена!");
    // Nine items are full and eight are not, so removing one is enough to bring the button back
    // and empty the slot.
    core->Basket().Remove(0);
    core->EvaluateStatus();
    EXPECT_TRUE(Enabled(btnPrint));
    EXPECT_EQ(Slot(0), "");
}

// The full-basket message comes back after a touch empties the line while the basket stays
// full; when the basket has room again only that message goes, not an error another
// operation put into the general slot or onto the line meanwhile.
TEST_F(CommodityState, FullBasketMessageStandsAndGoesAlone) {
    FillBasket();
    core->EvaluateStatus();
    EXPECT_EQ(Text(txtStatusLine), " Корзина заполнена!");
    core->SetStatusLine(nullptr, 0, 0);  // what a touch does first
    core->EvaluateStatus();
    EXPECT_EQ(Text(txtStatusLine), " Корзина заполнена!");

    struct Case {
        const char* name;
        int code;  // 0: nothing else happens while the basket is full
        const char* slotAfter;
        const char* lineAfter;
    };
    // The code serves twice: it selects whether an error is raised, and it is the value expected
    // in slot 0 afterwards. The slot keeps the bare text, while the line adds the code for an
    // administrator.
    const Case cases[] = {
        {"alone", 0, "", ""},
        {"import error meanwhile", 5092, "Ошибка записи!", "Ошибка записи! (Код 5092)"},
    };
    for (const Case& c : cases) {
        FillBasket();
        core->EvaluateStatus();
        if (c.code != 0) {
            core->m_Operator.SetString("0", 2);  // an administrator sees the code
            core->ShowError(platform::Utf8ToCp1251("Ошибка записи!").c_str(), c.code, 0);
            core->EvaluateStatus();
            // The evaluation runs again with the basket still full, and the error must keep the
            // line. The streamed text describes the failure, not the expected state.
            EXPECT_EQ(Text(txtStatusLine), c.lineAfter) << c.name << ": the basket message covers the error";
        }
        core->Basket().Remove(0);
        core->EvaluateStatus();
        EXPECT_EQ(Slot(0), c.slotAfter) << c.name;
        EXPECT_EQ(core->m_nErrorCode[0], c.code) << c.name;
        EXPECT_EQ(Text(txtStatusLine), c.lineAfter) << c.name;
        // Puts the operator back to a non-administrator for the row that follows.
        core->m_Operator.SetString("1", 2);
    }
}

TEST_F(CommodityState, AutoPrintGivesOneLabelPerLoad) {
    core->m_Config.SetString(203, "0.05");
    core->m_Config.SetInt(210, 1);
    int attempts = 0;
    struct Step {
        double weightKg;
        bool prints;
    };
    // A load of at least the minimum prints; only a weight below the minimum arms it again.
    const Step steps[] = {{0.0, false},  {0.05, true}, {0.05, false}, {1.2, false}, {1.3, false},
                          {0.01, false}, {1.2, true},  {0.05, false}, {1.2, false}};
    for (const Step& s : steps) {
        // Two seconds per step keep the one-second spacing out of the result and give every print
        // a new tick, which the comparison of m_dwLastPrint below relies on.
        world.clock.Advance(2000);
        HealthyDevices(s.weightKg);
        core->EvaluateStatus();
        const std::uint32_t before = core->m_dwLastPrint;
        core->AutoPrint();
        const bool printed = core->m_dwLastPrint != before;
        attempts += printed;
        EXPECT_EQ(printed, s.prints) << s.weightKg << " after " << attempts;
    }
    EXPECT_EQ(Text(txtSysAutoPrintValue), "Да");

    // Key 210 still asks for automatic printing, so the missing right alone turns it off.
    core->m_Operator.SetString("0", 29);  // without the right auto-print is off
    core->AutoPrint();
    EXPECT_EQ(Text(txtSysAutoPrintValue), "Нет");
    EXPECT_FALSE(core->m_bAutoPrintOn);
}

TEST_F(CommodityState, SelfServiceZeroesASteadySmallLoadOnTheSetEvaluation) {
    core->m_bSelfService = TRUE;
    core->m_nMode = 0;
    core->m_Config.SetInt(28, 3);
    struct Step {
        double weightKg;
        bool steady;
        int zeroes;  // zero requests logged so far
    };
    // With key 28 at 3, the third steady evaluation requests the zero. The fourth does not repeat
    // it, and after the unsteady one a single steady evaluation is not enough for another. The
    // counts are running totals.
    const Step steps[] = {{0.004, true, 0}, {0.004, true, 0}, {0.004, true, 1},
                          {0.004, true, 1}, {0.004, false, 1}, {0.004, true, 1}};
    for (const Step& s : steps) {
        HealthyDevices(s.weightKg);
        core->m_bWeighingFlags[0] = FALSE;
        core->m_bWeighingFlags[4] = s.steady;
        core->EvaluateStatus();
        EXPECT_EQ(Events(13), s.zeroes) << s.weightKg << " " << s.steady;
    }
}

TEST_F(CommodityState, LearningStoresTheUnitWeightFromTheTypedQuantity) {
    core->m_Product = Product(31, "Гайка", true, "2");
    struct Case {
        const char* typed;
        bool steady;
        int storedMg;         // -1: nothing stored
        double unitFactor;
        bool requestKept;
    };
    // For the first row, 2.0 kg is 2,000,000 mg, and divided by 8 pieces that is 250,000 mg each.
    // The factor is pieces per kilogram, computed with half a milligram added to the unit weight.
    // The leading blank in the typed text does no harm.
    const Case cases[] = {
        {" 8", true, 250000, 1000000.0 / 250000.5, false},
        {"8", false, -1, 0, true},   // the load moves: tried again later
        {"0", true, 0, -1.0, false},  // a quantity 0 forgets the unit weight
    };
    for (const Case& c : cases) {
        CZRRecordProductAdd none;
        none.SetInt(31, 0);
        // Storing -1 beforehand makes an untouched record distinguishable from a stored 0, and
        // wipes what the previous row learnt.
        none.SetInt(-1, 1);
        ASSERT_EQ(DbSaveProductAdd(&none, 0), 1);
        core->m_bLearnMode = core->m_bLearnRequest = TRUE;
        core->m_dUnitFactor = 0;
        HealthyDevices(2.0);
        core->m_bWeighingFlags[4] = c.steady;
        Put(txtWeight, c.typed);
        core->PieceCounting();
        CZRRecordProductAdd stored;
        ASSERT_TRUE(DbFindProductAdd(&stored, 31));
        EXPECT_EQ(stored.Field(1), std::to_string(c.storedMg)) << c.typed;
        EXPECT_DOUBLE_EQ(core->m_dUnitFactor, c.unitFactor) << c.typed;
        EXPECT_EQ(core->m_bLearnRequest == TRUE, c.requestKept) << c.typed;
        EXPECT_EQ(Text(txtStatusRight), c.typed) << c.typed;
    }
    // Counted by the learnt weight, 2.000 kg shows the 8 pieces typed.
    core->m_dUnitFactor = 1000000.0 / 250000.5;
    HealthyDevices(2.0);
    core->EvaluateStatus();
    // 2.0 times the factor of about 3.999992 is 7.999984, so the shown quantity has to be rounded
    // to reach a whole 8.
    EXPECT_EQ(Value(txtWeight), 8);
    EXPECT_EQ(Value(txtCardQuantity), 8);
}

// The customer's hint follows the pan and the choice; with chosen goods on the pan there is
// nothing to ask, so no earlier hint stays on the line.
TEST_F(CommodityState, SelfServiceHintFollowsThePanAndTheChoice) {
    core->m_bSelfService = TRUE;
    core->m_nMode = 0;
    // The rows run on one core, so each empty line follows a row that left a hint and proves that
    // the hint is removed. An empty pan asks for goods even when a product is already chosen.
    const struct {
        bool zeroSeen, atZero, chosen;
        double weight;
        const char* line;
    } steps[] = {
        {false, false, false, 0.5, "Снимите товар с платформы весов"},
        {true, true, false, 0.0, "Положите товар на платформу весов"},
        {true, false, false, 0.5, "Для выбора товара нажмите на картинку товара"},
        {true, false, true, 0.5, ""},
        {true, true, true, 0.0, "Положите товар на платформу весов"},
        {true, false, true, 0.7, ""},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.line);
        HealthyDevices(s.weight);
        core->m_bWeighingFlags[1] = s.atZero;  // bit 1: at zero
        // Written in every row, so the expected hint does not depend on what earlier evaluations
        // noted about the zero.
        core->m_bZeroSeen = s.zeroSeen;
        core->m_bProductChosen = s.chosen;
        core->EvaluateStatus();
        EXPECT_EQ(Text(txtSelfServiceLine), s.line);
    }
}

TEST_F(CommodityState, SelfServiceReportsAPrinterConditionWhenItStartsAndWhenItEnds) {
    core->m_bSelfService = TRUE;
    core->m_nMode = 0;
    auto reports = [](unsigned code) {
        int n = 0;
        // Adds one for each entry where both event and code match; the sum covers the whole log,
        // so the expected numbers never fall.
        for (const ScaleCoreLogEntry& e : ScaleCoreWorld::LogEntries()) n += e.event == 34 && e.error == code;
        return n;
    };
    struct Step {
        bool paper;
        const char* line;
        int lasting, ended;
    };
    // Each state is evaluated twice to show that only the change is logged: 9201 once when the
    // paper goes, 9202 once when it returns. The line then goes back to the hint for the load on
    // the pan.
    const Step steps[] = {
        {false, "Обслуживание невозможно! Обратитесь к администратору!", 1, 0},
        {false, "Обслуживание невозможно! Обратитесь к администратору!", 1, 0},  // reported once
        {true, "Снимите товар с платформы весов", 1, 1},
        {true, "Снимите товар с платформы весов", 1, 1},
    };
    for (const Step& s : steps) {
        HealthyDevices(0.5);
        core->m_bPrinterFlags[0] = s.paper;
        core->EvaluateStatus();
        EXPECT_EQ(Text(txtSelfServiceLine), s.line) << s.paper;
        EXPECT_EQ(reports(9201), s.lasting) << s.paper;
        EXPECT_EQ(reports(9202), s.ended) << s.paper;
    }
}
