// Test helper: the person who answers the program's message boxes. Every 5 ms it answers the
// box open in the middle of the screen from a queue ("Да" when it runs out) and records what
// each box said.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include <platform/dialog.h>
#include <platform/window.h>
#include <uikit/MessageDialog.h>

struct ShownBox {
    std::string title;
    std::string message;
};

class BoxAnswerer {
public:
    BoxAnswerer() {
        window_ = platform::CreatePopupWindow(
            platform::RECT{0, 0, 1, 1},
            [this](platform::HWND h, platform::UINT m, platform::WPARAM w, platform::LPARAM l) -> platform::LRESULT {
                if (m == platform::WM_TIMER) AnswerOpenBox();
                return platform::DefWindowProc(h, m, w, l);
            });
        platform::SetTimer(window_, 1, 5);
    }
    ~BoxAnswerer() { platform::DestroyWindow(window_); }
    BoxAnswerer(const BoxAnswerer&) = delete;
    BoxAnswerer& operator=(const BoxAnswerer&) = delete;

    void Answer(bool yes) { answers_.push_back(yes); }
    std::vector<ShownBox>& Shown() { return shown_; }

private:
    void AnswerOpenBox() {
        auto* box = dynamic_cast<CZRMessageDlg*>(
            platform::Dialog::FromHandle(platform::WindowFromPoint(platform::POINT{512, 384})));
        if (box == nullptr || !box->IsModal()) return;
        shown_.push_back({box->GetDlgItemText(CZRMessageDlg::kTitleId), box->GetDlgItemText(CZRMessageDlg::kMessageId)});
        bool yes = true;
        if (!answers_.empty()) {
            yes = answers_.front();
            answers_.pop_front();
        }
        box->EndDialog(yes ? platform::IDOK : platform::IDCANCEL);
    }

    platform::HWND window_ = nullptr;
    std::deque<bool> answers_;
    std::vector<ShownBox> shown_;
};

