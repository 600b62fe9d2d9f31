// Test helper: a person working through the program's full-screen modal dialogs step by step.
#pragma once

#include <deque>
#include <functional>
#include <vector>

#include <platform/dialog.h>
#include <platform/window.h>

// The person in front of the modal dialogs a test opens: every 5 ms the dialog seen in the
// screen's bottom left corner is offered to the first step left; a step that acts on it
// returns true and is done. On<Dlg> makes a step that acts on a dialog of that class.
class ModalPerson {
public:
    using Step = std::function<bool(platform::Dialog&)>;
    explicit ModalPerson(std::vector<Step> steps) : steps_(steps.begin(), steps.end()) {
        window_ = platform::CreatePopupWindow(
            platform::RECT{0, 0, 1, 1},
            [this](platform::HWND h, platform::UINT m, platform::WPARAM w, platform::LPARAM l) -> platform::LRESULT {
                if (m == platform::WM_TIMER) Act();
                return platform::DefWindowProc(h, m, w, l);
            });
        platform::SetTimer(window_, 1, 5);
    }
    ~ModalPerson() { platform::DestroyWindow(window_); }
    ModalPerson(const ModalPerson&) = delete;
    ModalPerson& operator=(const ModalPerson&) = delete;
    bool Done() const { return steps_.empty(); }

private:
    // The dialog seen at the point: the window there, or the dialog that owns it (a scenario
    // dialog's screens lie above it).
    static platform::Dialog* DialogAt(platform::POINT point) {
        for (platform::HWND h = platform::WindowFromPoint(point); h != nullptr;) {
            if (platform::Dialog* dialog = platform::Dialog::FromHandle(h)) return dialog;
            platform::HWND parent = platform::GetParent(h);
            h = parent != nullptr ? parent : platform::GetWindowOwner(h);
        }
        return nullptr;
    }
    void Act() {
        platform::Dialog* shown = DialogAt(platform::POINT{4, 764});
        if (shown != nullptr && shown->IsModal() && !steps_.empty() && steps_.front()(*shown)) steps_.pop_front();
    }
    platform::HWND window_ = nullptr;
    std::deque<Step> steps_;
};

template <class Dlg>
ModalPerson::Step On(std::function<void(Dlg&)> act) {
    return [act](platform::Dialog& shown) {
        auto* dialog = dynamic_cast<Dlg*>(&shown);
        if (dialog == nullptr) return false;
        act(*dialog);
        return true;
    };
}

