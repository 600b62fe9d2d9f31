// The operator's device requests without working devices: print, copy and feed when they are
// not allowed, and zero and tare whose module does not answer; each failure lands in its error
// slot with its code, and only what happened is logged.
#include <gtest/gtest.h>

#include <devices/CZRDriver.h>
#include <platform/text.h>

#include "printing_fixture.h"

using namespace platform::literals;

namespace {

class PrintingWithoutDevices : public PrintingCore {
protected:
    std::vector<unsigned> Events() {
        std::vector<unsigned> events;
        for (const ScaleCoreLogEntry& e : ScaleCoreWorld::LogEntries()) events.push_back(e.event);
        return events;
    }
};

TEST_F(PrintingWithoutDevices, RequestsThatAreNotAllowedDoNothing) {
    core->m_bPrintAllowed = FALSE;
    core->m_bCopyAllowed = FALSE;
    core->m_bFeedAllowed = FALSE;
    core->m_bWeighingOK = FALSE;
    EXPECT_FALSE(core->PrintLabel());
    core->PrintCopy();
    core->Feed();
    core->Zero();
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(core->m_dwLastPrint, 0u);
    for (int slot = 0; slot < CZRScaleCore::kErrorSlots; ++slot) EXPECT_EQ(core->m_nErrorCode[slot], 0);
}

TEST_F(PrintingWithoutDevices, PrintCopyAndFeedWithoutALabelControlAreErrorsNotSuccess) {
    world.clock.SetTick(5000);
    ShowSale(12, "2200123005120", "Item", false, "0.512", "450.00", "230.40");
    core->m_Config.SetInt(608, 1);
    const int counter = core->m_nNavigation[CZRScaleCore::kNavLabelCounter];
    EXPECT_FALSE(core->PrintLabel());
    EXPECT_EQ(core->m_dwLastPrint, 5000u);
    EXPECT_EQ(core->m_nErrorCode[CZRScaleCore::kSlotPrinter], 5031);  // the first field failed
    EXPECT_TRUE(Sales().empty());
    EXPECT_EQ(core->m_nNavigation[CZRScaleCore::kNavLabelCounter], counter);

    core->m_nErrorCode[CZRScaleCore::kSlotPrinter] = 0;
    core->PrintCopy();
    EXPECT_EQ(core->m_nErrorCode[CZRScaleCore::kSlotPrinter], DRV_NO_LABEL);
    core->m_nErrorCode[CZRScaleCore::kSlotPrinter] = 0;
    core->Feed();
    EXPECT_EQ(core->m_nErrorCode[CZRScaleCore::kSlotPrinter], DRV_NO_LABEL);
    // Events: the failed print (10), the feed request (12); no copy (11).
    EXPECT_EQ(Events(), (std::vector<unsigned>{10, 12}));
}

TEST_F(PrintingWithoutDevices, FailedZeroAndTareShowTheirMessagesInTheWeighingSlot) {
    // Before start-up the device reads and the evaluation leave the cases' values alone.
    core->m_bStarted = FALSE;
    struct Case {
        const char* request;
        double weight;
        int code;             // in slot 1
        const char* message;  // kept in slot 1
        unsigned event;       // logged first
        bool tareActive;      // weighing status bit 3: a zero also clears the tare
        bool autoTareKept;
    };
    const Case cases[] = {
        {"zero at 0 kg", 0.0, 5020, "Ноль не установлен!", 13, false, true},
        {"zero under load", 0.25, 0, "Ноль не установлен! Освободите платформу!", 13, false, true},
        {"zero with a tare", 0.0, 5020, "Ноль не установлен!", 13, true, false},
        {"tare", 0.25, 5005, "Тара не установлена!", 0, false, false},
    };
    for (const Case& c : cases) {
        std::filesystem::remove("Log.txt");
        core->m_dWeight = c.weight;
        core->m_bAutoTare = TRUE;
        core->m_bWeighingFlags[3] = c.tareActive;
        if (std::string_view(c.request) == "tare")
            core->Tare();
        else
            core->Zero();
        EXPECT_EQ(core->m_nErrorCode[CZRScaleCore::kSlotWeighing], c.code) << c.request;
        EXPECT_EQ(world.Utf8(core->m_sErrorText[CZRScaleCore::kSlotWeighing].c_str()), c.message) << c.request;
        EXPECT_EQ(core->m_bAutoTare == TRUE, c.autoTareKept) << c.request;
        const std::vector<unsigned> events = Events();
        if (c.event != 0)
            EXPECT_EQ(events, std::vector<unsigned>{c.event}) << c.request;
        else
            EXPECT_TRUE(events.empty()) << c.request;  // no tare event for a failed tare
    }
}

}  // namespace
