// The error reporter: the composed text, the post to the main window with or without a box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <platform/testing.h>
#include <platform/text.h>
#include <platform/window.h>

#include "DialogAnswer.h"
#include "uikit/MessageDialog.h"
#include "uikit/ReportErrorCode.h"

using namespace platform::literals;

namespace {
class ReporterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The window is only created here and not recorded in g_hMainWindow, so each test decides
        // whether the reporter has a main window. The handler stores codes through the fixture,
        // which therefore has to outlive the window.
        main = platform::CreatePopupWindow(RECT{0, 0, 10, 10},
                                           [this](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
                                               if (m == WM_SCALE_ERRORCODE) codes.push_back(w);
                                               return platform::DefWindowProc(h, m, w, l);
                                           });
    }
    void TearDown() override {
        // The global goes first, so nothing can be reported to the window while it is being
        // destroyed.
        g_hMainWindow = nullptr;
        platform::DestroyWindow(main);
        platform::testing::WaitIdle();
    }
    using HWND = platform::HWND;
    using UINT = platform::UINT;
    using WPARAM = platform::WPARAM;
    using LPARAM = platform::LPARAM;
    using LRESULT = platform::LRESULT;
    using RECT = platform::RECT;
    HWND main = nullptr;
    std::vector<WPARAM> codes;
};
}  // namespace

TEST_F(ReporterTest, TextCarriesTheCodeWithFourDigits) {
    // Four digits is a minimum width: 7 is padded to 0007, while 12345 keeps all five digits. A
    // null source leaves the first line empty and the rest of the text unchanged.
    EXPECT_EQ(FormatErrorText("CGOL::pObject", 7), "CGOL::pObject\n\nКод ошибки: 0007\n\n"_cp1251);
    EXPECT_EQ(FormatErrorText("X", 12345), "X\n\nКод ошибки: 12345\n\n"_cp1251);
    EXPECT_EQ(FormatErrorText(nullptr, 1), "\n\nКод ошибки: 0001\n\n"_cp1251);
}

TEST_F(ReporterTest, WithoutBoxPostsTheCode) {
    g_hMainWindow = main;
    EXPECT_TRUE(ReportErrorCode("CGOL::pObject", 1037, "Ошибка GOL"_cp1251.data(), platform::FALSE));
    // The code is posted, not sent, so it reaches the window only when the queue is worked
    // through; the check has to come after this call.
    platform::testing::WaitIdle();
    // The braces make a list with the single element 1037, so a code posted twice would fail as
    // well.
    EXPECT_EQ(codes, std::vector<WPARAM>{1037});
}

TEST_F(ReporterTest, WithoutMainWindowNothingIsPosted) {
    g_hMainWindow = nullptr;
    EXPECT_FALSE(ReportErrorCode("CGOL::pObject", 1037, "Ошибка GOL"_cp1251.data(), platform::FALSE));
    platform::testing::WaitIdle();
    EXPECT_TRUE(codes.empty());
}

TEST_F(ReporterTest, WithBoxShowsTheTextUnderTheCaptionThenPosts) {
    g_hMainWindow = main;
    std::string title, message;
    DialogAnswer answer([&](platform::Dialog& d) {
        // The texts are copied out while the box is open, because its controls are gone by the
        // time ReportErrorCode returns.
        title = d.GetDlgItemText(CZRMessageDlg::kTitleId);
        message = d.GetDlgItemText(CZRMessageDlg::kMessageId);
        EXPECT_TRUE(codes.empty());  // the code is posted only once the box is closed
        platform::testing::ClickItem(d.GetSafeHwnd(), CZRMessageDlg::kContinueId);
    });
    EXPECT_TRUE(ReportErrorCode("CZRManagerLumera::Create", 4003, "ZRM Error", platform::TRUE));
    ASSERT_TRUE(answer.Acted());
    EXPECT_EQ(title, "ZRM Error");
    EXPECT_EQ(message, "CZRManagerLumera::Create\n\nКод ошибки: 4003\n\n"_cp1251);
    platform::testing::WaitIdle();
    // Together with the empty list seen inside the action, this fixes the order: first the box is
    // closed, then the code arrives, once.
    EXPECT_EQ(codes, std::vector<WPARAM>{4003});
}
