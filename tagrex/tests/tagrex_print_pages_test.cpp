// The printing pages (steps 8 to 10) against the printer emulator: test labels with cooling,
// the stability test through lost links, overheating and an untaken label, the print offset,
// and what the two print tests count.
#include "TagrexTestSupport.h"

#include <functional>
#include <memory>

#include <platform/msgbox.h>
#include <platform/testing.h>
#include <platform/text.h>

#include "CMessageDlg.h"
#include "PrintPages.h"
#include "ServiceTexts.h"

using namespace platform;
using namespace tagrex_test;
using W = CServiceWizardDlg;

namespace {

// The helpers call a page's test method directly rather than pressing its button. The method
// blocks until the whole test is over, but its waits are recorded and not slept, so a test can
// read the result text, the counters and the waits on the very next line.
class TagrexPrintPagesTest : public TWizardTest {
protected:
    void SetCount(int step, const std::string& count) {
        Page(step).SetDlgItemText(CPrintTestPageBase::kCountId, count);
    }
    void RunTestPrint(const std::string& count) {
        Select(W::kTestPrintStep);
        SetCount(W::kTestPrintStep, count);
        // The recorder must be pointed at this page before the run, because each wait copies the
        // result text of that step at the moment the wait begins.
        waitResultStep = W::kTestPrintStep;
        waitResultId = CPrintTestPageBase::kResultId;
        static_cast<CTestPrintPage&>(Page(W::kTestPrintStep)).RunTestPrint();
    }
    void RunStabilityTest(const std::string& count, TBoxSeen* box = nullptr) {
        Select(W::kStabilityStep);
        SetCount(W::kStabilityStep, count);
        // Armed last, after the step is selected and the count is set, so that the answer stands
        // ready for the test method alone.
        if (box != nullptr) box->Arm();
        waitResultStep = W::kStabilityStep;
        waitResultId = CPrintTestPageBase::kResultId;
        static_cast<CStabilityTestPage&>(Page(W::kStabilityStep)).RunStabilityTest();
    }
    std::string PrintResult(int step) { return Text(step, CPrintTestPageBase::kResultId); }
    // The length of a wait tells what it was for: 100 ms is the pause between test labels, 500 ms
    // the one that goes with each stability label, and 1000 ms one second of cooling or of link
    // recovery. Each comparison adds 0 or 1 to the sum.
    int WaitsOf(DWORD ms) const {
        int n = 0;
        for (const auto& w : waits) n += w.ms == ms;
        return n;
    }
    // The head cools to the given temperature at the first cooling wait.
    void CoolAtFirstWait(std::uint8_t degrees) {
        // The temperature is captured by value because the function is kept in onWait and runs
        // after this helper has returned.
        onWait = [this, degrees](DWORD ms) {
            // Only the one-second waits cool the head; the 100 and 500 ms pauses leave the printer
            // as it is. A later one-second wait would set the same temperature again, which
            // changes nothing.
            if (ms == 1000) SetPrinter([&](auto& s) { s.snsrTM = degrees; });
        };
    }
};

// EffectiveCount turns the entered 0 into 1, and the usage counter gets this effective count, not
// the entered one.
TEST_F(TagrexPrintPagesTest, TestPrintOfCountZeroPrintsOneLabel) {
    OpenWizard();
    RunTestPrint("0");
    EXPECT_EQ(PrintedLabels(), 1u);
    EXPECT_EQ(PrintResult(W::kTestPrintStep), kNoErrors);
    EXPECT_EQ(FileWord(CServiceCounters::kTestPrintLabels), 1u);
}

TEST_F(TagrexPrintPagesTest, TestPrintPrintsTheCountWithShortPausesBetween) {
    OpenWizard();
    RunTestPrint("3");
    EXPECT_EQ(PrintedLabels(), 3u);
    // Three labels have two pauses, as none follows the last label. The second pause begins when
    // two labels are out, hence the 2 in its text.
    ASSERT_EQ(waits.size(), 2u);
    EXPECT_EQ(waits[0].ms, 100u);
    EXPECT_EQ(waits[1].text, std::string("Идет тестовая печать. Напечатано 2. Подождите..."_cp1251));
    EXPECT_EQ(PrintResult(W::kTestPrintStep), kNoErrors);
    // The printer's own test label: a hatch of dots.
    const auto labels = emu.Labels();
    EXPECT_TRUE(labels.back().Dot(0, 0));
    EXPECT_FALSE(labels.back().Dot(1, 0));
    EXPECT_EQ(FileWord(CServiceCounters::kTestPrintLabels), 3u);
}

TEST_F(TagrexPrintPagesTest, TestPrintWaitsOutAnOverheatedHead) {
    // 75 degrees is above the limit of 60, so the first label is refused. After one second the
    // head is at 50, which ends the cooling, and the test goes on with the second label.
    SetPrinter([](auto& s) { s.snsrTM = 75; });
    CoolAtFirstWait(50);
    OpenWizard();
    RunTestPrint("2");
    ASSERT_GE(waits.size(), 1u);
    EXPECT_EQ(waits[0].ms, 1000u);
    EXPECT_EQ(waits[0].text, std::string("Перегрев печатной головки (75 C). Идет охлаждение..."_cp1251));
    EXPECT_EQ(WaitsOf(1000), 1);
    EXPECT_EQ(PrintResult(W::kTestPrintStep), kNoErrors);
    // The overheated label was refused; the next one came out.
    EXPECT_EQ(PrintedLabels(), 1u);
    // The counter takes the labels asked for, so it says 2 although the printer gave out one.
    EXPECT_EQ(FileWord(CServiceCounters::kTestPrintLabels), 2u);
}

TEST_F(TagrexPrintPagesTest, TestPrintGivesUpCoolingAfterAMinute) {
    // Without an onWait function nothing cools the head, so it stays at 75 degrees through every
    // wait.
    SetPrinter([](auto& s) { s.snsrTM = 75; });
    OpenWizard();
    RunTestPrint("5");
    // Sixty waits of 1000 ms make the minute. That there are no more of them shows that the other
    // four labels were not tried: a second label would have met the same hot head and waited
    // again.
    EXPECT_EQ(WaitsOf(1000), 60);
    EXPECT_EQ(PrintResult(W::kTestPrintStep), std::string("Перегрев печатной головки"_cp1251));
    EXPECT_EQ(PrintedLabels(), 0u);
}

TEST_F(TagrexPrintPagesTest, TestPrintWithoutLinkPrintsNothingButCountsTheLabels) {
    Unplug();
    OpenWizard();
    RunTestPrint("4");
    EXPECT_EQ(PrintResult(W::kTestPrintStep), kNoLink);
    // All four labels are counted though the link failed, because the count follows the request
    // and not the printer's success.
    EXPECT_EQ(FileWord(CServiceCounters::kTestPrintLabels), 4u);
}

TEST_F(TagrexPrintPagesTest, TestPrintStopsAtAPrinterFault) {
    emu.SetFault(1);
    OpenWizard();
    RunTestPrint("3");
    EXPECT_EQ(PrintResult(W::kTestPrintStep), std::string("Нет бумаги"_cp1251));
    // The fault ends the test at the first label. It is no overheating, so there is no cooling
    // wait either, and no pause before a second label.
    EXPECT_TRUE(waits.empty());
}

TEST_F(TagrexPrintPagesTest, CountThatIsNoNumberIsRefusedAndNothingIsPrinted) {
    OpenWizard();
    MessageBoxScript boxes({IDOK});
    RunTestPrint("");
    RunStabilityTest("");
    ASSERT_EQ(boxes.Shown().size(), 2u);
    // The upper limit in each text is the page's own maximum, given to the shared base class by
    // its constructor: 999 for the test print and 99999 for the stability test.
    EXPECT_EQ(boxes.Shown()[0].text, std::string("Введите целое число от 0 до 999."_cp1251));
    EXPECT_EQ(boxes.Shown()[1].text, std::string("Введите целое число от 0 до 99999."_cp1251));
    EXPECT_EQ(PrintedLabels(), 0u);
    // The count is checked before anything is counted, so a refused run leaves both words at 0.
    EXPECT_FALSE(FileWord(CServiceCounters::kTestPrintLabels) || FileWord(CServiceCounters::kStabilityLabels));
}

TEST_F(TagrexPrintPagesTest, StabilityTestOfAWorkingPrinterPrintsEveryLabel) {
    OpenWizard();
    TBoxSeen box;
    RunStabilityTest("3", &box);
    EXPECT_EQ(PrintedLabels(), 3u);
    // Unlike the test print, which pauses only between labels, the stability test has one pause
    // for each label, the last one included.
    EXPECT_EQ(WaitsOf(500), 3);
    EXPECT_FALSE(box.shown);
    EXPECT_EQ(PrintResult(W::kStabilityStep), std::string("Напечатано этикеток: 3 из 3\r\nОшибок: 0"_cp1251));
    EXPECT_EQ(FileWord(CServiceCounters::kStabilityLabels), 3u);
    EXPECT_EQ(FileWord(CServiceCounters::kStabilityMissed), 0u);
}

TEST_F(TagrexPrintPagesTest, StabilityTestOfAnUnpluggedPrinterTriesToRecoverAfterEveryLabel) {
    Unplug();
    OpenWizard();
    RunStabilityTest("3");
    EXPECT_EQ(WaitsOf(500), 3);
    // Each failed label starts its own recovery, and with the printer still unplugged all 30 tries
    // are used up: 3 labels give 90 waits of a second.
    EXPECT_EQ(WaitsOf(1000), 3 * CStabilityTestPage::kRecoveryTries);
    // The second recorded wait already belongs to the recovery, which shows its own text in place
    // of the progress.
    EXPECT_EQ(waits[1].text,
              std::string("Восстановление связи с принтером\r\nпосле ошибки\r\nПодождите..."_cp1251));
    // Nothing was printed: every attempt is an error, none a printed label.
    EXPECT_EQ(PrintResult(W::kStabilityStep), std::string("Напечатано этикеток: 0 из 3\r\nОшибок: 3"_cp1251));
    EXPECT_EQ(FileWord(CServiceCounters::kStabilityLabels), 3u);
    // The word holds two numbers: the errors in its upper 16 bits and the labels left untried in
    // its lower 16 bits. Here 3 errors and no untried label give 0x30000.
    EXPECT_EQ(FileWord(CServiceCounters::kStabilityMissed), 3u * 0x10000u);
}

TEST_F(TagrexPrintPagesTest, StabilityTestEndsAfterMoreThanFifteenErrors) {
    Unplug();
    OpenWizard();
    RunStabilityTest("20");
    // The test ends when the errors exceed kMaxErrors, not when they reach it: after the 15th
    // error it still tries a label, and the 16th ends it.
    EXPECT_EQ(WaitsOf(500), 16);
    EXPECT_EQ(PrintResult(W::kStabilityStep), std::string("Напечатано этикеток: 0 из 20\r\nОшибок: 16"_cp1251));
    // Of the 20 labels asked for 16 were tried and failed, which leaves 4 in the lower half and 16
    // in the upper half.
    EXPECT_EQ(FileWord(CServiceCounters::kStabilityMissed), 4u + 16u * 0x10000u);
}

TEST_F(TagrexPrintPagesTest, StabilityTestGoesOnOnceTheHeadHasCooled) {
    SetPrinter([](auto& s) { s.snsrTM = 75; });
    // 55 degrees is within the limit of 60, so one wait is enough and the test goes on without a
    // box.
    CoolAtFirstWait(55);
    OpenWizard();
    TBoxSeen box;
    RunStabilityTest("2", &box);
    EXPECT_FALSE(box.shown);
    EXPECT_EQ(PrintedLabels(), 1u);
    // The first label met the hot head and was not printed.
    EXPECT_EQ(PrintResult(W::kStabilityStep), std::string("Напечатано этикеток: 1 из 2\r\nОшибок: 0"_cp1251));
}

TEST_F(TagrexPrintPagesTest, StabilityTestEndsWithABoxWhenThePrinterStillReportsAFault) {
    struct Case {
        std::function<void()> fault;
        std::string text;
    };
    // Both cases work on the same emulator, so the second has to clear the first one's fault
    // before it heats the head. They are functions because each must change the printer just
    // before its own run.
    const Case cases[] = {
        {[this] { emu.SetFault(4); },
         std::string("Не снята отпечатанная этикетка\r\nВыключите датчик этикетки\r\nПовторите тест!!!"_cp1251)},
        // A head that stays hot through a minute of cooling.
        {[this] { emu.SetFault(0); SetPrinter([](auto& s) { s.snsrTM = 75; }); },
         std::string("Перегрев печатной головки"_cp1251)},
    };
    OpenWizard();
    for (const Case& c : cases) {
        c.fault();
        // A new recorder for each case, so that the box of the case before cannot pass for this
        // one's.
        TBoxSeen box;
        RunStabilityTest("10", &box);
        EXPECT_TRUE(box.shown) << c.text;
        EXPECT_EQ(box.title, std::string("Внимание!"_cp1251));
        EXPECT_EQ(box.text, c.text);
        // A fault that the printer itself reports ends the test but is not counted as an error;
        // the errors of the unplugged printer above were lost links.
        EXPECT_EQ(PrintResult(W::kStabilityStep), std::string("Напечатано этикеток: 0 из 10\r\nОшибок: 0"_cp1251));
    }
    EXPECT_EQ(FileWord(CServiceCounters::kStabilityLabels), 20u);
    // Each run of 10 ended at its first label and left 9 untried. The counter adds up over the
    // runs, so the lower half is 9 + 9 = 18, and the upper half stays 0 as there were no errors.
    EXPECT_EQ(FileWord(CServiceCounters::kStabilityMissed), 18u);
}

TEST_F(TagrexPrintPagesTest, LabelSensorBoxSwitchesThePrinterSensorAndFollowsIt) {
    SetPrinter([](auto& s) { s.labelSensor = true; });
    OpenWizard();
    Select(W::kOffsetStep);  // asks the printer: the box shows its last reply
    Select(W::kStabilityStep);
    EXPECT_EQ(Page(W::kStabilityStep).IsDlgButtonChecked(CStabilityTestPage::kLabelSensorId), BST_CHECKED);
    // The box is checked at this point, so the press clears it and switches the printer's sensor
    // off.
    Click(W::kStabilityStep, CStabilityTestPage::kLabelSensorId);
    Select(W::kOffsetStep);  // the printer works its commands in order: the switch has taken effect
    EXPECT_FALSE(emu.State().labelSensor);
    Select(W::kStabilityStep);
    EXPECT_EQ(Page(W::kStabilityStep).IsDlgButtonChecked(CStabilityTestPage::kLabelSensorId), BST_UNCHECKED);
}

TEST_F(TagrexPrintPagesTest, OffsetPageReadsTheOffsetWhenShown) {
    struct Case {
        std::uint8_t major, minor, offset;
        bool enabled;
        int position;
        std::string text;
    };
    // Version 2.6 disables the slider and puts it at 8, although the printer holds 10. Version 3.0
    // passes although its minor number is below 7, as the major number decides first. A reported 0
    // is shown as 8. The millimetres are (offset - 8) * 0.25, so 10 gives 0.50 and 1 gives -1.75.
    const Case cases[] = {
        {2, 6, 10, false, 8, std::string("Версия принтера ниже 2.7. Установка смещения не поддерживается."_cp1251)},
        {2, 7, 10, true, 10, std::string("Смещение печати 10 (0.50 мм)"_cp1251)},
        {3, 0, 0, true, 8, std::string("Смещение печати 8 (0.00 мм)"_cp1251)},
        {3, 0, 1, true, 1, std::string("Смещение печати 1 (-1.75 мм)"_cp1251)},
    };
    OpenWizard();
    for (const Case& c : cases) {
        SetPrinter([&](auto& s) { s.major = c.major; s.minor = c.minor; s.offset = c.offset; });
        // The page reads the printer when it is shown, so another step is selected first; from the
        // second case on the offset step would otherwise be selected already.
        Select(W::kStabilityStep);
        Select(W::kOffsetStep);
        const auto& page = static_cast<COffsetPage&>(Page(W::kOffsetStep));
        EXPECT_EQ(page.IsItemEnabled(COffsetPage::kSliderId), c.enabled ? TRUE : FALSE) << int(c.minor);
        EXPECT_EQ(page.GetSliderPos(COffsetPage::kSliderId), c.position);
        EXPECT_EQ(page.GetDlgItemText(COffsetPage::kResultId), c.text);
    }
    // The last case left a printer whose version supports the offset, so it is the lost link alone
    // that disables the slider here.
    Unplug();
    Select(W::kStabilityStep);
    Select(W::kOffsetStep);
    EXPECT_EQ(Text(W::kOffsetStep, COffsetPage::kResultId), kNoLink);
    EXPECT_FALSE(Page(W::kOffsetStep).IsItemEnabled(COffsetPage::kSliderId));
}

TEST_F(TagrexPrintPagesTest, MovingTheSliderSetsTheOffsetAndShowsWhatThePrinterKeeps) {
    OpenWizard();
    Select(W::kOffsetStep);
    platform::testing::SlideItem(Page(W::kOffsetStep).GetSafeHwnd(), COffsetPage::kSliderId, 10);
    // Lets the wizard handle the slider's move before the emulator and the page are looked at.
    platform::testing::WaitIdle(1000);
    EXPECT_EQ(emu.State().offset, 10);
    EXPECT_EQ(static_cast<COffsetPage&>(Page(W::kOffsetStep)).CurrentOffset(), 10);
    EXPECT_EQ(Text(W::kOffsetStep, COffsetPage::kResultId), std::string("Смещение печати 10 (0.50 мм)"_cp1251));

    // A link lost after the setting keeps the offset shown before.
    Unplug();
    // Called directly with a position the slider was not moved to. Since the printer cannot
    // confirm the 3, the slider and the text stay at 10, and the no-link message does not replace
    // the text as it does when the page is shown without a link.
    static_cast<COffsetPage&>(Page(W::kOffsetStep)).OnSliderMoved(3);
    EXPECT_EQ(Page(W::kOffsetStep).GetSliderPos(COffsetPage::kSliderId), 10);
    EXPECT_EQ(Text(W::kOffsetStep, COffsetPage::kResultId), std::string("Смещение печати 10 (0.50 мм)"_cp1251));
}

// A touch on the slider's track beside the thumb moves the offset one step that way (the
// page size of the slider), not to the end of the range.
TEST_F(TagrexPrintPagesTest, TouchOnTheSliderTrackMovesTheOffsetOneStep) {
    struct Case {
        bool nearEnd;  // beside the "15" end, else beside the "1" end
        int offset;
        std::string text;
    };
    // The touches build on each other, so the order of the cases matters: from no shift at 8 up to
    // 9, back to 8, then down to 7, which is (7 - 8) * 0.25 = -0.25 mm.
    const Case cases[] = {
        {true, 9, std::string("Смещение печати 9 (0.25 мм)"_cp1251)},
        {false, 8, std::string("Смещение печати 8 (0.00 мм)"_cp1251)},
        {false, 7, std::string("Смещение печати 7 (-0.25 мм)"_cp1251)},
    };
    OpenWizard();
    Select(W::kOffsetStep);
    for (const Case& c : cases) {
        platform::testing::TouchSliderTrack(Page(W::kOffsetStep).GetSafeHwnd(), COffsetPage::kSliderId, c.nearEnd);
        platform::testing::WaitIdle(1000);
        EXPECT_EQ(emu.State().offset, c.offset);
        EXPECT_EQ(Page(W::kOffsetStep).GetSliderPos(COffsetPage::kSliderId), c.offset);
        EXPECT_EQ(Text(W::kOffsetStep, COffsetPage::kResultId), c.text);
    }
}

TEST_F(TagrexPrintPagesTest, FeedOfThePrintPagesShowsThePrinterResult) {
    struct Case {
        int step, feedId, resultId;
    };
    // The ids belong to the case because the offset page numbers its items differently: its feed
    // button is 1007, which is the button that starts the test on the other two pages, where feed
    // is 1005.
    const Case cases[] = {
        {W::kTestPrintStep, CPrintTestPageBase::kFeedId, CPrintTestPageBase::kResultId},
        {W::kStabilityStep, CPrintTestPageBase::kFeedId, CPrintTestPageBase::kResultId},
        {W::kOffsetStep, COffsetPage::kFeedId, COffsetPage::kResultId},
    };
    OpenWizard();
    for (const Case& c : cases) {
        // Set anew for each page, as the pass before left the emulator with fault 7.
        emu.SetFault(2);
        Click(c.step, c.feedId);
        EXPECT_EQ(Text(c.step, c.resultId), std::string("Этикетка не спозиционирована"_cp1251)) << c.step;
        // A code without a text leaves the last result.
        emu.SetFault(7);
        Click(c.step, c.feedId);
        EXPECT_EQ(Text(c.step, c.resultId), std::string("Этикетка не спозиционирована"_cp1251)) << c.step;
    }
}

}  // namespace
