// Test helper: acts on the modal dialog that the code under test is about to run. The action is
// posted to a hidden helper window, so it is dispatched inside the dialog's modal loop; the
// dialog is found through the keyboard focus (its first control takes it when it starts).
#pragma once

#include <gtest/gtest.h>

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

// Test helper: while it lives, a modal dialog that stays open unanswered for boundMs (no
// DialogAnswer acted on it, so the code under test showed a box the test did not expect) is
// cancelled and the test fails with the text of its item messageId, instead of waiting for a
// person.
class UnansweredDialogs {
public:
    explicit UnansweredDialogs(int messageId, int boundMs = 10000)
        : messageId_(messageId), boundTicks_(boundMs / kTickMs) {
        helper_ = platform::CreatePopupWindow(
            platform::RECT{0, 0, 1, 1},
            [this](platform::HWND h, platform::UINT m, platform::WPARAM w, platform::LPARAM l) -> platform::LRESULT {
                if (m == platform::WM_TIMER && w == kTimerId) Tick();
                return platform::DefWindowProc(h, m, w, l);
            });
        platform::SetTimer(helper_, kTimerId, kTickMs);
    }
    ~UnansweredDialogs() {
        platform::KillTimer(helper_, kTimerId);
        platform::DestroyWindow(helper_);
    }
    UnansweredDialogs(const UnansweredDialogs&) = delete;
    UnansweredDialogs& operator=(const UnansweredDialogs&) = delete;

private:
    static constexpr platform::UINT_PTR kTimerId = 77;
    static constexpr int kTickMs = 500;

    void Tick() {
        platform::Dialog* dlg = platform::Dialog::FromHandle(platform::GetFocus());
        if (dlg == nullptr || !dlg->IsModal()) {
            open_ = nullptr;
            return;
        }
        if (dlg != open_) {
            open_ = dlg;
            ticks_ = 0;
        }
        if (++ticks_ < boundTicks_) return;
        ADD_FAILURE() << "a box nobody answered: " << dlg->GetDlgItemText(messageId_);
        open_ = nullptr;
        dlg->EndDialog(platform::IDCANCEL);
    }

    int messageId_, boundTicks_;
    platform::HWND helper_ = nullptr;
    platform::Dialog* open_ = nullptr;
    int ticks_ = 0;
};
