// Test helper: acts on the modal dialog that the code under test is about to run. The action is
// posted to a hidden helper window, so it is dispatched inside the dialog's modal loop; the
// dialog is found through the keyboard focus (its first control takes it when it starts).
#pragma once

#include <functional>

#include <platform/dialog.h>
#include <platform/window.h>

class DialogAnswer {
public:
    using Action = std::function<void(platform::Dialog&)>;

    explicit DialogAnswer(Action action) : action_(std::move(action)) {
        helper_ = platform::CreatePopupWindow(
            platform::RECT{0, 0, 1, 1},
            [this](platform::HWND h, platform::UINT m, platform::WPARAM w, platform::LPARAM l) -> platform::LRESULT {
                if (m == kAct) Act();
                return platform::DefWindowProc(h, m, w, l);
            });
        platform::PostMessage(helper_, kAct);
    }
    ~DialogAnswer() { platform::DestroyWindow(helper_); }
    DialogAnswer(const DialogAnswer&) = delete;
    DialogAnswer& operator=(const DialogAnswer&) = delete;

    // True once the action found an open dialog.
    bool Acted() const { return acted_; }

private:
    static constexpr platform::UINT kAct = platform::WM_USER + 77;

    void Act() {
        platform::Dialog* dlg = platform::Dialog::FromHandle(platform::GetFocus());
        if (dlg == nullptr) return;
        acted_ = true;
        action_(*dlg);
    }

    Action action_;
    platform::HWND helper_ = nullptr;
    bool acted_ = false;
};
