// The wizard shell: placement, the step list and navigation, the live-voltage timer, the exit
// question, the message dialog, and a start without the label control.
#include "TagrexTestSupport.h"

#include <DialogAnswer.h>

#include <platform/testing.h>
#include <platform/text.h>
#include <platform/window.h>

#include "CMessageDlg.h"
#include "CServiceApp.h"

using namespace platform;
using namespace platform::literals;
using namespace tagrex_test;
using W = CServiceWizardDlg;

namespace {

class TagrexWizardTest : public TWizardTest {
protected:
    // The monitors are set for the platform and not for one wizard, so they are taken back here,
    // which also happens when a test ends early at a failed assertion.
    ~TagrexWizardTest() override { platform::testing::SetMonitors({}); }
    int Selected() { return wizard->GetCurSel(W::kStepListId); }
    bool PageShown(int step) { return IsWindowVisible(Page(step).GetSafeHwnd()) != FALSE; }
};

TEST_F(TagrexWizardTest, DialogIsCentredAsOnAScreenThreeQuartersAsHighAsWide) {
    struct Case {
        RECT screen;
    };
    // The two screens tell the rule from plain centring. At 1024x768 both agree; at 1280x1024 the
    // height used is 1280 * 3 / 4 = 960, so the dialog lies 32 pixels higher than the middle of
    // the real screen.
    const Case cases[] = {{{0, 0, 1024, 768}}, {{0, 0, 1280, 1024}}};
    for (const Case& c : cases) {
        // Must come before OpenWizard, since the dialog is placed when it is made. For the same
        // reason the wizard is destroyed at the end of each case.
        platform::testing::SetMonitors({c.screen});
        OpenWizard();
        RECT r{};
        GetWindowRect(wizard->GetSafeHwnd(), &r);
        const int width = c.screen.right;
        EXPECT_EQ(r.left, (width - (r.right - r.left)) / 2) << width;
        EXPECT_EQ(r.top, (width * 3 / 4 - (r.bottom - r.top)) / 2) << width;
        wizard.reset();
    }
}

TEST_F(TagrexWizardTest, StepListNamesTheElevenStepsAndStartsOnTheFirst) {
    OpenWizard();
    ASSERT_EQ(wizard->GetCount(W::kStepListId), W::kSteps);
    EXPECT_EQ(wizard->GetItemString(W::kStepListId, 0), std::string("Проверка связи"_cp1251));
    EXPECT_EQ(wizard->GetItemString(W::kStepListId, 10), std::string("Настройка смещения"_cp1251));
    EXPECT_EQ(Selected(), 0);
    // Checks every page, so that a second page left visible beside the first is noticed too.
    for (int step = 0; step < W::kSteps; ++step) EXPECT_EQ(PageShown(step), step == 0) << step;
    EXPECT_FALSE(wizard->IsItemEnabled(W::kBackId));
    EXPECT_TRUE(wizard->IsItemEnabled(W::kNextId));
}

TEST_F(TagrexWizardTest, NextAndBackWalkTheStepsAndStopAtTheEnds) {
    OpenWizard();
    // Starts at 1 because step 0 is selected when the wizard opens; each press must then move on
    // by exactly one step.
    for (int step = 1; step < W::kSteps; ++step) {
        platform::testing::ClickItem(wizard->GetSafeHwnd(), W::kNextId);
        platform::testing::WaitIdle(1000);
        ASSERT_EQ(Selected(), step);
        EXPECT_TRUE(PageShown(step));
        EXPECT_FALSE(PageShown(step - 1));
    }
    EXPECT_FALSE(wizard->IsItemEnabled(W::kNextId));
    EXPECT_TRUE(wizard->IsItemEnabled(W::kBackId));
    // The button is disabled on the last step and takes no click, so the handler is called
    // directly to show that it also stays within the list by itself. OnBack is tried the same way
    // on the first step.
    wizard->OnNext();
    EXPECT_EQ(Selected(), W::kOffsetStep);

    Select(W::kHeadUpStep);
    platform::testing::ClickItem(wizard->GetSafeHwnd(), W::kBackId);
    platform::testing::WaitIdle(1000);
    EXPECT_EQ(Selected(), W::kHeadUpStep - 1);
    Select(0);
    wizard->OnBack();
    EXPECT_EQ(Selected(), 0);
    EXPECT_FALSE(wizard->IsItemEnabled(W::kBackId));
}

TEST_F(TagrexWizardTest, VoltageTimerAsksThePrinterOnlyOnTheSensorSteps) {
    OpenWizard();
    Select(W::kTmStep);
    // Taken after the step is selected, so that frames sent by the change of step are not counted
    // against the timer.
    const std::size_t before = emu.Frames().size();
    platform::testing::PumpMessages(350);
    EXPECT_EQ(emu.Frames().size(), before);
    Select(W::kRulStep);
    // Two new frames are asked for, so that a single request, such as one made on showing the
    // page, is not taken for the timer. The pump stops as soon as they have come.
    EXPECT_TRUE(platform::testing::PumpUntil([&] { return emu.Frames().size() >= before + 2; }, 2000));
}

TEST_F(TagrexWizardTest, ExitAsksAndEndsOnlyOnYes) {
    struct Case {
        int button;
        bool ends;
    };
    // No has to come first: both cases use the same wizard, and Yes closes it.
    const Case cases[] = {{CMessageDlg::kNoId, false}, {CMessageDlg::kYesId, true}};
    OpenWizard();
    for (const Case& c : cases) {
        TBoxSeen box;
        box.Arm(c.button);
        wizard->OnExit();
        EXPECT_EQ(box.text, std::string("Уверены, что хотите выйти?"_cp1251));
        EXPECT_EQ(box.title, std::string("Подтверждение выхода"_cp1251));
        // OnExit returns after the question is answered, so whether the wizard is still visible
        // tells if it has ended.
        EXPECT_EQ(IsWindowVisible(wizard->GetSafeHwnd()) == FALSE, c.ends) << c.button;
    }
}

TEST_F(TagrexWizardTest, MessageDialogShowsTheButtonsOfItsKind) {
    struct Case {
        bool question;
        int press;
        bool answer;
    };
    const Case cases[] = {
        {false, CMessageDlg::kContinueId, true},
        {true, CMessageDlg::kYesId, true},
        {true, CMessageDlg::kNoId, false},
    };
    for (const Case& c : cases) {
        bool continueShown = false, yesShown = false, noShown = false;
        DialogAnswer answer([&](Dialog& box) {
            // Dialogs of another type are left alone, so only the message dialog is looked at and
            // answered.
            if (dynamic_cast<CMessageDlg*>(&box) == nullptr) return;
            // The buttons are read before the click, while the box is still open; the click ends
            // it.
            continueShown = box.IsItemVisible(CMessageDlg::kContinueId);
            yesShown = box.IsItemVisible(CMessageDlg::kYesId);
            noShown = box.IsItemVisible(CMessageDlg::kNoId);
            platform::testing::ClickItem(box.GetSafeHwnd(), c.press);
        });
        // ShowInfo gives no answer to compare, so its case passes with this starting value, which
        // is why its expected answer is true.
        bool result = true;
        if (c.question)
            result = CMessageDlg::AskYesNo("?", "Q");
        else
            CMessageDlg::ShowInfo("i", "I");
        EXPECT_TRUE(answer.Acted());
        EXPECT_EQ(continueShown, !c.question);
        EXPECT_EQ(yesShown, c.question);
        EXPECT_EQ(noShown, c.question);
        EXPECT_EQ(result, c.answer);
    }
}

// A box that a page opens (the LAB feed's fault, a count that is no number) holds the whole
// wizard: while it is open the step list and "Далее >>" take no touch.
TEST_F(TagrexWizardTest, BoxOfAPageDisablesTheWholeWizardWhileItIsOpen) {
    struct Case {
        int step;
        std::function<void()> run;
        int answer;
    };
    OpenWizard();
    // The fault is what makes the LAB feed open its box. The second case does not depend on it, as
    // the count "x" is refused before anything is printed.
    emu.SetFault(3);
    const Case cases[] = {
        {W::kLabStep, [&] { static_cast<CLabSensorPage&>(Page(W::kLabStep)).RunFeed(); }, CMessageDlg::kContinueId},
        {W::kTestPrintStep,
         [&] {
             Page(W::kTestPrintStep).SetDlgItemText(CTestPrintPage::kCountId, "x");
             static_cast<CTestPrintPage&>(Page(W::kTestPrintStep)).RunTestPrint();
         },
         IDOK},
    };
    for (const Case& c : cases) {
        Select(c.step);
        // Starts as true so that a callback that did not run cannot look like a disabled wizard.
        bool wizardEnabled = true;
        DialogAnswer answer([&](Dialog& box) {
            // Has to be read inside the callback, because the wizard is enabled again by the time
            // run() returns.
            wizardEnabled = IsWindowEnabled(wizard->GetSafeHwnd()) != FALSE;
            platform::testing::ClickItem(box.GetSafeHwnd(), c.answer);
        });
        c.run();
        EXPECT_TRUE(answer.Acted()) << c.step;
        EXPECT_FALSE(wizardEnabled) << c.step;
        EXPECT_TRUE(IsWindowEnabled(wizard->GetSafeHwnd())) << c.step;
    }
}

// Does not use the TWizardTest fixture, which registers the label control in its root; here the
// root stays empty.
TEST(TagrexStartTest, WithoutTheLabelControlTheProgramEndsAtOnce) {
    devices_test::TTempRoot root;  // nothing registered in it
    CServiceApp app;
    EXPECT_FALSE(app.InitInstance());
    EXPECT_EQ(app.WizardResult(), -1);
    // The failed start leaves no counters object behind.
    EXPECT_EQ(g_pServiceCounters, nullptr);
}

}  // namespace
