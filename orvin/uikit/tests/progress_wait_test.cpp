// The modeless progress and wait dialogs: one of each at a time, their texts, the bar and the
// counter, and the calls that do nothing when none is open.
#include <gtest/gtest.h>

#include <string>

#include <platform/dialog.h>
#include <platform/testing.h>
#include <platform/text.h>
#include <platform/window.h>

#include "uikit/ProgressDialog.h"
#include "uikit/WaitDialog.h"

using namespace platform::literals;

namespace {
// Opens the dialogs through free functions and reads the outcome back from the windows themselves:
// texts, bar position, rectangle and grabbed pixels. The open dialogs are state shared by the
// tests, reached through CurrentProgressDialog and CurrentWaitDialog, so the fixture closes both
// after each test. Its static helpers turn a dialog into values that can be compared, an image or
// a rectangle.
class UikitProgressWait : public ::testing::Test {
protected:
    void TearDown() override {
        // Needs no check for an open dialog, since closing when none is open does nothing.
        CloseProgressDialog();
        CloseWaitDialog();
        platform::testing::WaitIdle();
    }
    // The program icon as the dialog shows it (PNG bytes); empty when it shows no picture.
    static std::string IconShown(const platform::Dialog* dlg) {
        constexpr int kIconId = 1003;
        const platform::CBitmap icon = platform::testing::GrabWindow(dlg->GetDlgItem(kIconId));
        // A picture counts as present once one pixel differs from the top left one; an area of a
        // single colour gives the empty string.
        for (int y = 0; y < icon.Height(); ++y)
            for (int x = 0; x < icon.Width(); ++x)
                if (icon.GetPixel(x, y) != icon.GetPixel(0, 0)) return icon.EncodePng();
        return std::string();
    }
    static platform::RECT WindowRect(const platform::Dialog* dlg) {
        platform::RECT r{};
        platform::GetWindowRect(dlg->GetSafeHwnd(), &r);
        return r;
    }
};
}  // namespace

TEST_F(UikitProgressWait, ProgressBarRunsWithinItsRange) {
    ASSERT_TRUE(ShowProgressDialog(28, 1, "Настройка весового модуля..."_cp1251.data()));
    CZRProgressDlg* dlg = CurrentProgressDialog();
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(platform::IsWindowVisible(dlg->GetSafeHwnd()));
    EXPECT_EQ(dlg->GetDlgItemText(CZRProgressDlg::kTextId), "Настройка весового модуля..."_cp1251);
    EXPECT_EQ(WindowRect(dlg).bottom, 760);  // placed low
    // ProgressStep returns the position before the step: 18 calls return 0 to 17 and leave the bar
    // at 18.
    for (int i = 0; i < 18; ++i) EXPECT_EQ(ProgressStep(), i);
    EXPECT_EQ(dlg->GetProgressPos(CZRProgressDlg::kBarId), 18);
    ProgressSetPos(100);  // kept inside the range
    EXPECT_EQ(dlg->GetProgressPos(CZRProgressDlg::kBarId), 28);
}

TEST_F(UikitProgressWait, ShowingAgainReplacesTheOpenDialog) {
    ASSERT_TRUE(ShowProgressDialog(6, 0, nullptr));
    // Keeps the handle, not the dialog pointer, because the next show destroys this window and
    // IsWindow can still be asked about a handle.
    platform::HWND first = CurrentProgressDialog()->GetSafeHwnd();
    EXPECT_EQ(CurrentProgressDialog()->GetDlgItemText(CZRProgressDlg::kTextId), "...");
    const std::string icon = IconShown(CurrentProgressDialog());
    // Without this check two dialogs with no picture would both give an empty string and pass the
    // comparison below.
    EXPECT_FALSE(icon.empty());
    ASSERT_TRUE(ShowProgressDialog(9, 0, "Подождите..."_cp1251.data()));
    EXPECT_FALSE(platform::IsWindow(first));
    EXPECT_NE(CurrentProgressDialog()->GetSafeHwnd(), first);
    // The new dialog shows the same icon (decoded once, shown by every dialog built after).
    EXPECT_EQ(IconShown(CurrentProgressDialog()), icon);

    ASSERT_TRUE(ShowWaitDialog("Первый"_cp1251.data()));
    platform::HWND firstWait = CurrentWaitDialog()->GetSafeHwnd();
    ASSERT_TRUE(ShowWaitDialog(nullptr));
    EXPECT_FALSE(platform::IsWindow(firstWait));
    EXPECT_EQ(CurrentWaitDialog()->GetDlgItemText(CZRWaitDlg::kTextId), "...");
}

TEST_F(UikitProgressWait, WaitCounterShowsSignedNumbersInTheCentredDialog) {
    ASSERT_TRUE(ShowWaitDialog("Загрузка"_cp1251.data()));
    CZRWaitDlg* dlg = CurrentWaitDialog();
    EXPECT_EQ(dlg->GetDlgItemText(CZRWaitDlg::kCounterId), "0");
    platform::RECT r = WindowRect(dlg);
    // Left plus right is twice the centre, so 1024 puts the centre at x = 512 whatever the
    // dialog's width; 768 likewise gives y = 384.
    EXPECT_EQ(r.left + r.right, 1024);
    EXPECT_EQ(r.top + r.bottom, 768);
    // Zero comes last so that it must replace "-3"; at the start it would match the initial "0"
    // even if nothing were written.
    for (int n : {17, -3, 0}) {
        SetWaitCounter(n);
        EXPECT_EQ(dlg->GetDlgItemText(CZRWaitDlg::kCounterId), std::to_string(n));
    }
}

TEST_F(UikitProgressWait, CallsWithoutAnOpenDialogDoNothing) {
    CloseProgressDialog();
    CloseWaitDialog();
    // A newly opened dialog's first step also returns 0, so the result alone does not tell whether
    // a dialog is open.
    EXPECT_EQ(ProgressStep(), 0);
    ProgressSetPos(5);
    SetWaitCounter(5);
    CloseProgressDialog();
    CloseWaitDialog();
    EXPECT_EQ(CurrentProgressDialog(), nullptr);
    EXPECT_EQ(CurrentWaitDialog(), nullptr);

    ASSERT_TRUE(ShowProgressDialog(3, 0, "x"));
    platform::HWND h = CurrentProgressDialog()->GetSafeHwnd();
    CloseProgressDialog();
    EXPECT_FALSE(platform::IsWindow(h));
    EXPECT_EQ(ProgressStep(), 0);
}
