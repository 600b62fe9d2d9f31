// The preview form of ShowImage (see TfrmImage.h).
#include "TfrmImage.h"

#include "TCreateLabel.h"

#include "platform/paint.h"
#include "platform/text.h"
#include "platform/window.h"

#include <algorithm>

namespace etikon {
namespace {

using namespace platform;
using namespace platform::literals;

// ShowImage puts the drawn label into a TfrmImage, whose ShowModal makes a form with one child
// button and stays in a modal loop until the user closes it. Both window procedures leave by
// ending the loop of the same form, with 1 from the button and 2 otherwise. ShowModal does not
// pass that number on: it answers true once the form could be made.
constexpr int kButtonRightGap = 8;
constexpr int kButtonTop = 8;

// One hook serves all forms; an empty function switches it off.
TfrmImage::TShownHook& ShownHook() {
    static TfrmImage::TShownHook hook;
    return hook;
}

}  // namespace

void TfrmImage::SetShownHook(TShownHook hook) { ShownHook() = std::move(hook); }

bool TfrmImage::ShowModal() {
    // A label of 320 x 80 dots gets a form of 320 x 120; one of 16 x 16 gets the smallest, 115 x
    // 90.
    const int width = std::max(image_.Width(), kMinWidth);
    const int height = std::max(image_.Height() + kPanelHeight, kMinHeight);
    const RECT screen = GetMonitorRect(0);
    const int x = screen.left + (screen.Width() - width) / 2;
    const int y = screen.top + (screen.Height() - height) / 2;
    form_ = CreatePopupWindow({x, y, x + width, y + height},
                              [this](HWND h, UINT m, WPARAM w, LPARAM l) { return FormProc(h, m, w, l); },
                              WS_VISIBLE, std::string("Просмотр этикетки"_cp1251));
    if (!form_) return false;
    // Counted from the form's size, not the image's, so the button stays in the bottom right
    // corner of a form held at its minimum. At 320 x 120 it starts at (231, 88).
    const int bx = width - kButtonWidth - kButtonRightGap;
    const int by = height - kPanelHeight + kButtonTop;
    HWND button = CreateChildWindow(form_, {bx, by, bx + kButtonWidth, by + kButtonHeight},
                                    [this](HWND h, UINT m, WPARAM w, LPARAM l) { return ButtonProc(h, m, w, l); });
    // Escape is handled only in FormProc, so the form has the focus and not the button.
    SetFocus(form_);
    InvalidateRect(form_, nullptr, TRUE);
    UpdateWindow(form_);
    if (ShownHook()) ShownHook()(form_, button);
    // Results 1 and 2 leave the window to be destroyed here; -1 skips that.
    if (RunModalLoop(form_) != -1) DestroyWindow(form_);
    form_ = nullptr;
    return true;
}

LRESULT TfrmImage::FormProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_PAINT: {
        CPaintDC dc(hwnd);
        if (!dc.IsValid()) return 0;
        RECT client;
        GetClientRect(hwnd, &client);
        // The grey goes down first over the whole client area, so it remains in the panel and
        // beside a label narrower than the form.
        dc->FillSolidRect(client, RGB(240, 240, 240));
        dc->BitBlt(0, 0, image_.Width(), image_.Height(), image_, 0, 0);
        return 0;
    }
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE) EndModalLoop(hwnd, 2);
        return 0;
    case WM_CHAR:
        if (wParam == 0x1B) EndModalLoop(hwnd, 2);
        return 0;
    case WM_CLOSE:
        EndModalLoop(hwnd, 2);
        return 0;
    default:
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

LRESULT TfrmImage::ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_PAINT: {
        CPaintDC dc(hwnd);
        if (!dc.IsValid()) return 0;
        RECT r;
        GetClientRect(hwnd, &r);
        dc->FillSolidRect(r, RGB(225, 225, 225));
        dc->FrameRect(r, CBrush(RGB(0, 0, 0)));
        dc->SetBkMode(TRANSPARENT);
        dc->DrawText(std::string("Закрыть"_cp1251), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        return 0;
    }
    case WM_LBUTTONUP:
        // The loop runs on the form, so form_ is ended here and not the button's own hwnd.
        EndModalLoop(form_, 1);  // modal result OK
        return 0;
    default:
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

int TCreateLabel::ShowImage() {
    if (workImage_.IsNull()) return resNoImage;
    TfrmImage form(workImage_);
    return form.ShowModal() ? resOk : resFailed;
}

}  // namespace etikon
