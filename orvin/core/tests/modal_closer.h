// A stand-in for the person in front of a modal run: every 10 ms it closes a message box
// with Cancel, or else presses `buttonId` of the dialog of type TDialog found at `where`.
#pragma once

#include <platform/dialog.h>
#include <platform/testing.h>
#include <platform/window.h>
#include <uikit/MessageDialog.h>

template <class TDialog>
class ModalCloser {
public:
    ModalCloser(platform::POINT where, int buttonId) {
        window_ = platform::CreatePopupWindow(
            platform::RECT{0, 0, 1, 1},
            [where, buttonId](platform::HWND h, platform::UINT m, platform::WPARAM w,
                              platform::LPARAM l) -> platform::LRESULT {
                if (m != platform::WM_TIMER) return platform::DefWindowProc(h, m, w, l);
                platform::Dialog* shown = platform::Dialog::FromHandle(platform::WindowFromPoint({512, 384}));
                if (auto* box = dynamic_cast<CZRMessageDlg*>(shown)) {
                    box->EndDialog(platform::IDCANCEL);
                } else if (auto* dialog = dynamic_cast<TDialog*>(
                               platform::Dialog::FromHandle(platform::WindowFromPoint(where)))) {
                    platform::testing::ClickItem(dialog->GetSafeHwnd(), buttonId);
                }
                return 0;
            });
        platform::SetTimer(window_, 1, 10);
    }
    ~ModalCloser() { platform::DestroyWindow(window_); }
    ModalCloser(const ModalCloser&) = delete;
    ModalCloser& operator=(const ModalCloser&) = delete;

private:
    platform::HWND window_ = nullptr;
};
