// The check and sensor pages (steps 0 to 7) against the printer emulator: link, memory, head
// temperature and switch, the live sensor voltages and the feeds, with what they count.
#include "TagrexTestSupport.h"

#include <thread>

#include <platform/testing.h>
#include <platform/text.h>

#include "CMessageDlg.h"
#include "CheckPages.h"
#include "ServiceTexts.h"

using namespace platform;
using namespace tagrex_test;
using W = CServiceWizardDlg;

namespace {

// Each test sets the emulated printer, opens the wizard, works a page and compares its text, often
// with the counter file as well. Changes made through SetPrinter reach a page only with its next
// request, so a test clicks again or pumps messages until the timer has refreshed the page. Most
// tests unplug last, because nothing here plugs the printer back in. The counter words checked
// hold tests in the low half and failures in the high half.
class TagrexCheckPagesTest : public TWizardTest {};

TEST_F(TagrexCheckPagesTest, LinkTestOfAnsweringPrinterCountsOneTestAndShowsTheVersion) {
    SetPrinter([](auto& s) { s.major = 2; s.minor = 7; });
    OpenWizard();
    // Taken after the wizard is open, so requests made while opening do not count towards the
    // 1000.
    const std::size_t framesBefore = emu.Frames().size();
    Click(W::kLinkStep, CLinkTestPage::kTestId);
    EXPECT_EQ(Text(W::kLinkStep, CLinkTestPage::kResultId), kNoErrors);
    EXPECT_EQ(Text(W::kLinkStep, CLinkTestPage::kVersionId), "2.7");
    EXPECT_EQ(emu.Frames().size() - framesBefore, std::size_t{CLinkTestPage::kRequests});
    EXPECT_EQ(FileWord(CServiceCounters::kLinkTests), 1u);
}

TEST_F(TagrexCheckPagesTest, LinkTestWithoutPrinterStopsAfterTenFailures) {
    Unplug();
    OpenWizard();
    Click(W::kLinkStep, CLinkTestPage::kTestId);
    EXPECT_EQ(Text(W::kLinkStep, CLinkTestPage::kResultId), kNoLink);
    EXPECT_EQ(Text(W::kLinkStep, CLinkTestPage::kVersionId), "");
    // Ten failures are one more than kMaxFailures allows. They add 0xA0000 and the test itself
    // adds 1, giving 0xA0001.
    EXPECT_EQ(FileWord(CServiceCounters::kLinkTests), 10u * 0x10000u + 1u);
    // A second test adds to the first.
    Click(W::kLinkStep, CLinkTestPage::kTestId);
    // Counters add up across runs: twice 0xA0001 is 0x140002, with 20 failures and 2 tests.
    EXPECT_EQ(FileWord(CServiceCounters::kLinkTests), 2u * (10u * 0x10000u + 1u));
}

TEST_F(TagrexCheckPagesTest, OneUnansweredRequestAmongThousandIsNoLink) {
    OpenWizard();
    const std::size_t before = emu.Frames().size();
    // Midway the printer cuts one reply short; the request after it is answered again.
    std::thread cut([&] {
        // The click below blocks the test's thread until all requests are done, so the reply mode
        // has to be changed from a second thread. On a timeout it leaves the printer answering
        // normally, and the expectations below then fail.
        if (!emu.WaitFrames(before + 500, 10000)) return;
        emu.SetReplyMode(printeremu::TReplyMode::Short);
        // Waiting for one more frame than at the switch makes sure a request has met the short
        // mode before it is turned off.
        const std::size_t shortened = emu.Frames().size() + 1;
        emu.WaitFrames(shortened, 10000);
        emu.SetReplyMode(printeremu::TReplyMode::Normal);
    });
    Click(W::kLinkStep, CLinkTestPage::kTestId);
    // The thread uses locals of this test and must end before they go; destroying a joinable
    // std::thread would also terminate the program.
    cut.join();
    EXPECT_EQ(Text(W::kLinkStep, CLinkTestPage::kResultId), kNoLink);
    // The version still appears, as the other requests were answered.
    EXPECT_EQ(Text(W::kLinkStep, CLinkTestPage::kVersionId), "3.0");
    // A single failure does not end the test early: all 1000 requests are sent.
    EXPECT_EQ(emu.Frames().size() - before, std::size_t{CLinkTestPage::kRequests});
    EXPECT_EQ(FileWord(CServiceCounters::kLinkTests), 0x10001u);
}

TEST_F(TagrexCheckPagesTest, MemoryTestCountsOnlyWithALink) {
    OpenWizard();
    Click(W::kSramStep, CSramTestPage::kTestId);
    EXPECT_EQ(Text(W::kSramStep, CSramTestPage::kResultId), kNoErrors);
    EXPECT_EQ(FileWord(CServiceCounters::kMemoryTests), 1u);

    Unplug();
    Click(W::kSramStep, CSramTestPage::kTestId);
    EXPECT_EQ(Text(W::kSramStep, CSramTestPage::kResultId), kNoLink);
    // Still 1 from the first run: RunMemoryTest returns before the counters when the call fails.
    EXPECT_EQ(FileWord(CServiceCounters::kMemoryTests), 1u);
}

TEST_F(TagrexCheckPagesTest, HeadTemperatureLimitsPassAndTheirNeighboursFail) {
    struct Case {
        std::uint8_t degrees;
        std::string text;
    };
    // Each limit is paired with the value just outside it, so a comparison that is off by one
    // fails here.
    const Case cases[] = {
        {4, std::string("Ошибка! Температура 4 С"_cp1251)},
        {5, std::string("Ошибок нет (5 C)"_cp1251)},
        {65, std::string("Ошибок нет (65 C)"_cp1251)},
        {66, std::string("Ошибка! Температура 66 С"_cp1251)},
    };
    OpenWizard();
    for (const Case& c : cases) {
        SetPrinter([&](auto& s) { s.snsrTM = c.degrees; });
        Click(W::kTmStep, CTmSensorPage::kTestId);
        // The cast prints the degrees as a number; a uint8_t would be streamed as a character.
        EXPECT_EQ(Text(W::kTmStep, CTmSensorPage::kResultId), c.text) << int(c.degrees);
    }
    Unplug();
    Click(W::kTmStep, CTmSensorPage::kTestId);
    EXPECT_EQ(Text(W::kTmStep, CTmSensorPage::kResultId), kNoLink);
}

TEST_F(TagrexCheckPagesTest, HeadSwitchChecksCompareTheHeadWithWhatEachCheckWants) {
    struct Case {
        bool headOpen;
        int button, resultId;
        std::string text;
    };
    // Each check runs with the head both ways, as the same switch state is right for one and wrong
    // for the other.
    const Case cases[] = {
        {false, CHeadUpSensorPage::kCheck1Id, CHeadUpSensorPage::kResult1Id,
         std::string("Ошибок нет (головка принтера закрыта)"_cp1251)},
        {true, CHeadUpSensorPage::kCheck1Id, CHeadUpSensorPage::kResult1Id,
         std::string("ОШИБКА! Головка принтера открыта."_cp1251)},
        {true, CHeadUpSensorPage::kCheck2Id, CHeadUpSensorPage::kResult2Id,
         std::string("Ошибок нет (головка принтера открыта)"_cp1251)},
        {false, CHeadUpSensorPage::kCheck2Id, CHeadUpSensorPage::kResult2Id,
         std::string("ОШИБКА! Головка принтера закрыта."_cp1251)},
    };
    OpenWizard();
    for (const Case& c : cases) {
        SetPrinter([&](auto& s) { s.headOpen = c.headOpen; });
        Click(W::kHeadUpStep, c.button);
        EXPECT_EQ(Text(W::kHeadUpStep, c.resultId), c.text) << c.headOpen << " " << c.button;
    }
    Unplug();
    Click(W::kHeadUpStep, CHeadUpSensorPage::kCheck2Id);
    EXPECT_EQ(Text(W::kHeadUpStep, CHeadUpSensorPage::kResult2Id), kNoLink);
    // The failed check may write only to its own result field, so the first one must not say that
    // the link is lost.
    EXPECT_NE(Text(W::kHeadUpStep, CHeadUpSensorPage::kResult1Id), kNoLink);
}

TEST_F(TagrexCheckPagesTest, SensorPagesShowTheirLiveVoltageAndBulb) {
    struct Case {
        int step;
        std::function<void(printeremu::TPrinterState&)> set;
        std::string voltage;
    };
    const Case cases[] = {
        {W::kRulStep, [](auto& s) { s.snsrRUL = 37; s.rulActive = true; }, std::string("3.7 В"_cp1251)},
        {W::kPeStep, [](auto& s) { s.snsrPE = 4; s.peActive = false; }, std::string("0.4 В"_cp1251)},
        {W::kLabStep, [](auto& s) { s.snsrLAB = 50; s.labActive = true; }, std::string("5.0 В"_cp1251)},
    };
    OpenWizard();
    for (const Case& c : cases) {
        SetPrinter(c.set);
        Select(c.step);
        // The voltage comes from the wizard's timer, so the test pumps messages until it appears.
        // The printer sends tenths of a volt: 37 is shown as 3.7.
        EXPECT_TRUE(platform::testing::PumpUntil([&] { return Text(c.step, CSensorVoltagePage::kVoltageId) == c.voltage; }))
            << c.step << ": " << Text(c.step, CSensorVoltagePage::kVoltageId);
        EXPECT_TRUE(Page(c.step).IsItemVisible(CSensorVoltagePage::kBulbId));
    }
    // The LAB page from the last case is still current, so the timer goes on refreshing it and
    // finds the link gone.
    Unplug();
    EXPECT_TRUE(platform::testing::PumpUntil(
        [&] { return Text(W::kLabStep, CSensorVoltagePage::kVoltageId) == std::string("нет связи"_cp1251); }));
    EXPECT_FALSE(Page(W::kLabStep).IsItemVisible(CSensorVoltagePage::kBulbId));
}

TEST_F(TagrexCheckPagesTest, LitBulbFollowsTheSensorBit) {
    OpenWizard();
    SetPrinter([](auto& s) { s.peActive = false; s.snsrPE = 11; });
    Select(W::kPeStep);
    // Seeing 1.1 V proves that a reply from the new state has been shown; only then can the bulb's
    // picture serve as the unlit reference.
    ASSERT_TRUE(platform::testing::PumpUntil(
        [&] { return Text(W::kPeStep, CSensorVoltagePage::kVoltageId) == std::string("1.1 В"_cp1251); }));
    const HWND bulb = Page(W::kPeStep).GetDlgItem(CSensorVoltagePage::kBulbId);
    const CBitmap unlit = platform::testing::GrabWindow(bulb);
    ASSERT_FALSE(unlit.IsNull());
    const auto differs = [&](const CBitmap& other) {
        // Comparing sizes first keeps the pixel loop inside both pictures.
        if (other.Width() != unlit.Width() || other.Height() != unlit.Height()) return true;
        for (int y = 0; y < unlit.Height(); ++y)
            for (int x = 0; x < unlit.Width(); ++x)
                if (other.GetPixel(x, y) != unlit.GetPixel(x, y)) return true;
        return false;
    };
    SetPrinter([](auto& s) { s.peActive = true; });
    EXPECT_TRUE(platform::testing::PumpUntil([&] { return differs(platform::testing::GrabWindow(bulb)); }));
    // Back to the first state: the bulb must match the reference pixel for pixel, so the change
    // works in both directions.
    SetPrinter([](auto& s) { s.peActive = false; });
    EXPECT_TRUE(platform::testing::PumpUntil([&] { return !differs(platform::testing::GrabWindow(bulb)); }));
}

TEST_F(TagrexCheckPagesTest, NewerFirmwareTextsAppearFrom24AndStay) {
    const std::string rulTemplatePart1(
        "ЧАСТЬ 1. Проверьте, что паз датчика RUL пуст. Установите напряжение на датчике RUL в пределах 0..1,5В с "
        "помощью резистора VR2."_cp1251);
    const std::string peNewerPart2(
        "ЧАСТЬ 2. Установите в паз датчика PE этикетку. Убедитесь, что напряжение на датчике в пределах 4,4..5,0В."_cp1251);
    // 2.3 is the last version with the template texts, and it is set before the wizard opens so
    // that the first reading already finds it.
    SetPrinter([](auto& s) { s.major = 2; s.minor = 3; });
    OpenWizard();
    Select(W::kRulStep);
    EXPECT_EQ(Text(W::kRulStep, CRulSensorPage::kPart1Id), rulTemplatePart1);
    EXPECT_FALSE(Page(W::kRulStep).IsItemVisible(CRulSensorPage::kThresholdId));
    Select(W::kPeStep);
    EXPECT_NE(Text(W::kPeStep, CPeSensorPage::kPart2Id), peNewerPart2);

    SetPrinter([](auto& s) { s.major = 2; s.minor = 4; });
    // The PE page is already current, so the test leaves it and comes back to have it shown anew
    // with the changed version.
    Select(W::kPeStep - 1);
    Select(W::kPeStep);
    EXPECT_EQ(Text(W::kPeStep, CPeSensorPage::kPart2Id), peNewerPart2);
    EXPECT_TRUE(Page(W::kPeStep).IsItemVisible(CPeSensorPage::kThresholdId));
    // The RUL page is read while PE is current: one newer version switches the texts of both.
    EXPECT_EQ(Text(W::kRulStep, CRulSensorPage::kThresholdId),
              std::string("Датчик RUL определяет наличие подложки этикеточной бумаги в принтере. Порог срабатывания "
                          "0,9В."_cp1251));

    // Going back to 2.3 must not bring the old text back, as the switch works one way only.
    SetPrinter([](auto& s) { s.major = 2; s.minor = 3; });
    Select(W::kFeedStep);
    Select(W::kPeStep);
    EXPECT_EQ(Text(W::kPeStep, CPeSensorPage::kPart2Id), peNewerPart2);
}

TEST_F(TagrexCheckPagesTest, FeedShowsThePrinterResult) {
    struct Case {
        std::uint8_t fault;
        std::string text;
    };
    // The emulator's fault comes back as the printer's result code, for which the page shows the
    // message of PrinterResultText.
    const Case cases[] = {
        {0, kNoErrors},
        {1, std::string("Нет бумаги"_cp1251)},
        {2, std::string("Этикетка не спозиционирована"_cp1251)},
        {7, ""},  // no text for this code: the cleared result stays empty
        {11, std::string("Ошибка схемы питания принтера"_cp1251)},
    };
    OpenWizard();
    for (const Case& c : cases) {
        emu.SetFault(c.fault);
        Click(W::kFeedStep, CFeedTestPage::kFeedId);
        EXPECT_EQ(Text(W::kFeedStep, CFeedTestPage::kResultId), c.text) << int(c.fault);
    }
    Unplug();
    Click(W::kFeedStep, CFeedTestPage::kFeedId);
    EXPECT_EQ(Text(W::kFeedStep, CFeedTestPage::kResultId), kNoLink);
}

TEST_F(TagrexCheckPagesTest, LabFeedShowsFaultsInABoxAndACleanFeedNot) {
    struct Case {
        std::uint8_t fault;
        bool unplugged;
        std::string boxText;  // empty: no box
    };
    // Code 3 has a message and opens a box. Code 8 has none, so it stays as silent as a feed
    // without a fault. The unplugged case has to be last.
    const Case cases[] = {
        {0, false, ""},
        {3, false, std::string("Поднят рычаг прижима"_cp1251)},
        {8, false, ""},
        {0, true, kNoLink},
    };
    OpenWizard();
    Select(W::kLabStep);
    for (const Case& c : cases) {
        emu.SetFault(c.fault);
        if (c.unplugged) Unplug();
        // A new recorder for each case starts with shown false, so a box from an earlier case
        // cannot count for this one.
        TBoxSeen box;
        box.Arm();
        // Called directly with the recorder already armed, because a box runs its own loop and
        // this call returns only after the box is closed.
        static_cast<CLabSensorPage&>(Page(W::kLabStep)).RunFeed();
        platform::testing::WaitIdle(1000);
        EXPECT_EQ(box.shown, !c.boxText.empty()) << int(c.fault);
        if (box.shown) {
            EXPECT_EQ(box.text, c.boxText) << int(c.fault);
            EXPECT_EQ(box.title, std::string("ОШИБКА!"_cp1251));
        }
    }
}

// The stand-in control: a memory test that finds an error, and a status call that fails.
class TagrexFakeControlTest : public TWizardTest {
protected:
    // Set in the constructor because SetUp, which runs before the test body, already registers the
    // library.
    TagrexFakeControlTest() { controlLibrary = "TagrexFakeLabel.dll"; }
};

TEST_F(TagrexFakeControlTest, MemoryErrorShowsAddressAndValuesAndIsCounted) {
    OpenWizard();
    Click(W::kSramStep, CSramTestPage::kTestId);
    EXPECT_EQ(Text(W::kSramStep, CSramTestPage::kResultId),
              std::string("Ошибка! Адрес: 0x56781234, прочитали 0xaa, ожидали 0x55"_cp1251));
    // One test in the low half plus one found error in the high half.
    EXPECT_EQ(FileWord(CServiceCounters::kMemoryTests), 0x10001u);
}

TEST_F(TagrexFakeControlTest, FailingControlCallIsNoLink) {
    OpenWizard();
    Click(W::kTmStep, CTmSensorPage::kTestId);
    EXPECT_EQ(Text(W::kTmStep, CTmSensorPage::kResultId), kNoLink);
}

}  // namespace
