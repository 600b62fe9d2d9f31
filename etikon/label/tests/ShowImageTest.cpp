// The preview: a modal window with the drawn label above its button panel, closed by the
// button or by Escape (scripted here through the form's shown hook).
#include "TCreateLabel.h"
#include "TemplateWriter.h"
#include "TempFolder.h"
#include "TfrmImage.h"

#include "platform/testing.h"
#include "platform/window.h"

#include <gtest/gtest.h>

using namespace etikon;

namespace {

// Loads a template of one framed object, draws it with CreateImage and opens the preview with
// ShowImage. The preview is modal, so the shown hook has to close it from inside, by Escape or by
// a click on the button. What the hook sees is kept in locals and compared after ShowImage
// returns.
class ShowImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        TTemplateDescription d;
        d.widthMm = 43;   // 40 mm: 320 dots
        d.heightMm = 13;  // 10 mm: 80 dots
        TTemplateObject frame;
        frame.kind = fkItemCode; frame.width = 40; frame.height = 10; frame.frame = 1; frame.frameMode = 1;
        d.objects = {frame};
        ASSERT_TRUE(WriteTemplate(tmp / "P.lpr", d));
        ASSERT_EQ(label.LoadLabel(tmp / "P.lpr"), resOk);
    }
    // The hooks capture locals of a test by reference, so they must not outlive it.
    void TearDown() override { TfrmImage::SetShownHook({}); }

    test::TTempFolder tmp;
    TCreateLabel label{[] { return std::vector<std::string>{}; }};
};

TEST_F(ShowImageTest, EscapeClosesTheFormThatShowsTheLabel) {
    ASSERT_EQ(label.CreateImage(), resOk);
    platform::RECT client{};
    platform::COLORREF corner = 0, inside = 0;
    TfrmImage::SetShownHook([&](platform::HWND form, platform::HWND) {
        platform::GetClientRect(form, &client);
        // The window needs time to finish painting before its pixels are grabbed.
        platform::testing::WaitIdle(2000);
        const platform::CBitmap shown = platform::testing::GrabWindow(form);
        corner = shown.GetPixel(0, 0);
        // This point lies well within the label's 320 by 80 dots, away from the frame.
        inside = shown.GetPixel(200, 40);
        platform::testing::KeyPress(form, platform::VK_ESCAPE);
    });
    EXPECT_EQ(label.ShowImage(), resOk);
    EXPECT_EQ(client.Width(), 320);
    EXPECT_EQ(client.Height(), 80 + TfrmImage::kPanelHeight);
    EXPECT_EQ(corner & 0xFFFFFF, 0u);         // the label's frame
    EXPECT_EQ(inside & 0xFFFFFF, 0xFFFFFFu);  // its white inside
}

TEST_F(ShowImageTest, TheCloseButtonEndsThePreview) {
    ASSERT_EQ(label.CreateImage(), resOk);
    bool shown = false;
    TfrmImage::SetShownHook([&](platform::HWND, platform::HWND button) {
        shown = true;
        platform::testing::Click(button, 10, 10);
    });
    EXPECT_EQ(label.ShowImage(), resOk);
    EXPECT_TRUE(shown);
}

TEST_F(ShowImageTest, NoDrawnLabelShowsNothing) {
    bool shown = false;
    TfrmImage::SetShownHook([&](platform::HWND, platform::HWND) { shown = true; });
    // CreateImage was not called after the load, so there is no image and the hook must not run.
    EXPECT_EQ(label.ShowImage(), resNoImage);
    EXPECT_FALSE(shown);
}

}  // namespace
