// The message and question dialogs: which buttons and icons they show, their texts, what each
// answer gives, and where they are placed.
#include <gtest/gtest.h>

#include <platform/dialog.h>
#include <platform/testing.h>
#include <platform/text.h>
#include <platform/window.h>

#include "DialogAnswer.h"
#include "uikit/AskYesNo.h"
#include "uikit/MessageDialog.h"
#include "uikit/ShowMessage.h"

using namespace platform::literals;

namespace {
// Clicks a button of the dialog.
DialogAnswer::Action Click(int id) {
    // The lambda keeps only the id and takes the window handle from the dialog it is given, so the
    // action can be built in a case table before there is a dialog.
    return [id](platform::Dialog& dlg) { platform::testing::ClickItem(dlg.GetSafeHwnd(), id); };
}
// Presses a key on the dialog's focused control.
DialogAnswer::Action Press(platform::UINT vk) {
    // The key goes to whichever control has the focus when the action runs, not to a chosen
    // button, so the Enter and Esc rows test the dialog's own key handling.
    return [vk](platform::Dialog&) { platform::testing::KeyPress(platform::GetFocus(), vk); };
}
}  // namespace

TEST(UikitAskYesNo, AnswersByButtonAndKey) {
    struct Case {
        const char* what;
        DialogAnswer::Action answer;
        platform::BOOL expected;
    };
    const Case cases[] = {
        {"Да", Click(CZRMessageDlg::kYesId), platform::TRUE},
        {"Нет", Click(CZRMessageDlg::kNoId), platform::FALSE},
        {"Enter", Press(platform::VK_RETURN), platform::TRUE},
        {"Esc", Press(platform::VK_ESCAPE), platform::FALSE},
    };
    for (const Case& c : cases) {
        // The answer has to exist before AskYesNo is called, because the question is answered
        // during that call. A new one for each case keeps Acted() about that case alone.
        DialogAnswer answer(c.answer);
        EXPECT_EQ(AskYesNo("Загрузить данные?"_cp1251.data(), "", 0), c.expected) << c.what;
        // Without this check a row that expects FALSE could pass although the dialog was never
        // answered.
        EXPECT_TRUE(answer.Acted()) << c.what;
    }
}

TEST(UikitMessageDialog, ModeChoosesButtonsIconsAndTexts) {
    struct Case {
        int mode;
        bool question;
    };
    for (const Case& c : {Case{CZRMessageDlg::kInformation, false}, Case{CZRMessageDlg::kQuestion, true}}) {
        CZRMessageDlg dlg("Заголовок"_cp1251.data(), "Сообщение"_cp1251.data(), c.mode, 0);
        bool seen = false;
        DialogAnswer answer([&](platform::Dialog& d) {
            seen = true;
            EXPECT_EQ(d.IsItemVisible(CZRMessageDlg::kContinueId), !c.question);
            EXPECT_EQ(d.IsItemVisible(CZRMessageDlg::kInformationIconId), !c.question);
            EXPECT_EQ(d.IsItemVisible(CZRMessageDlg::kYesId), c.question);
            EXPECT_EQ(d.IsItemVisible(CZRMessageDlg::kNoId), c.question);
            EXPECT_EQ(d.IsItemVisible(CZRMessageDlg::kQuestionIconId), c.question);
            EXPECT_EQ(d.GetDlgItemText(CZRMessageDlg::kTitleId), "Заголовок"_cp1251);
            EXPECT_EQ(d.GetDlgItemText(CZRMessageDlg::kMessageId), "Сообщение"_cp1251);
            // Ends the dialog directly, since no single button is visible in both modes.
            d.EndDialog(platform::IDCANCEL);
        });
        dlg.DoModal();
        // The checks above live in the action, so if it never ran they would be skipped without a
        // failure.
        EXPECT_TRUE(seen) << c.mode;
    }
}

TEST(UikitShowMessage, ContinueClosesTheBoxPlacedAsAsked) {
    struct Case {
        int placement;
        int bottomOrCentre;  // bottom edge when low, vertical centre when centred
        bool low;
    };
    // On a screen 768 high the centred box has its middle at 768 / 2 = 384, and the low box ends 8
    // above the lower edge, at 760.
    for (const Case& c : {Case{0, 384, false}, Case{1, 760, true}}) {
        platform::RECT r{};
        DialogAnswer answer([&](platform::Dialog& d) {
            // The rectangle is read before the click, because the click closes the box and its
            // window can then no longer be measured.
            platform::GetWindowRect(d.GetSafeHwnd(), &r);
            platform::testing::ClickItem(d.GetSafeHwnd(), CZRMessageDlg::kContinueId);
        });
        ShowMessage("ОШИБКА!"_cp1251.data(), "Инициализация"_cp1251.data(), c.placement);
        ASSERT_TRUE(answer.Acted());
        // A sum of 1024 puts the horizontal middle at 512 whatever the width of the box.
        EXPECT_EQ(r.left + r.right, 1024) << c.placement;
        if (c.low)
            EXPECT_EQ(r.bottom, c.bottomOrCentre);
        else
            EXPECT_EQ((r.top + r.bottom) / 2, c.bottomOrCentre);
    }
}
