// Helpers of the application-frame tests: a temporary working folder (SCALE_ROOT below it),
// an answerer of the program's message boxes that records what they said, a window that
// records what is posted to it, and a guarded wait for the quit message.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <platform/app.h>
#include <platform/dialog.h>
#include <platform/text.h>
#include <platform/window.h>
#include <uikit/MessageDialog.h>

#include "../../storage/tests/working_folder.h"

namespace core_test {

// The process works in a fresh folder (the storage tests' one); drive paths go below its
// "root".
class WorkFolder : public WorkingFolder {
public:
    std::filesystem::path Root() const { return Dir() / "root"; }

    // "Config.txt" with the given lines ("<N", the key in 4 characters, "; ", the value).
    void WriteConfig(const std::vector<std::pair<int, std::string>>& entries) const {
        std::string text;
        for (const auto& [key, value] : entries) {
            char line[300];
            std::snprintf(line, sizeof line, "<N %4d; %s\r\n", key, value.c_str());
            text += line;
        }
        Put(Dir() / "Config.txt", text);
    }
    static std::string Read(const std::filesystem::path& file) { return Get(file); }
};

struct ShownBox {
    std::string title;    // cp1251
    std::string message;  // cp1251
};

// Answers every message box of the program ("Продолжить" / "Да") as soon as it is open and
// records its title and text. It looks for the box on a short timer of a window of its own,
// which keeps ticking inside the box's modal loop.
class BoxAnswerer {
public:
    // whenShown, when given, runs as each box is found; the box is answered when it returns
    // true and left open otherwise.
    explicit BoxAnswerer(std::function<bool(const ShownBox&)> whenShown = {}) : whenShown_(std::move(whenShown)) {

        window_ = platform::CreatePopupWindow(
            platform::RECT{0, 0, 1, 1},
            [this](platform::HWND h, platform::UINT m, platform::WPARAM w, platform::LPARAM l) -> platform::LRESULT {
                if (m == platform::WM_TIMER) AnswerOpenBox();
                return platform::DefWindowProc(h, m, w, l);
            });
        platform::SetTimer(window_, 1, 10);
    }
    ~BoxAnswerer() { platform::DestroyWindow(window_); }
    BoxAnswerer(const BoxAnswerer&) = delete;
    BoxAnswerer& operator=(const BoxAnswerer&) = delete;

    const std::vector<ShownBox>& Shown() const { return shown_; }
    bool Saw(std::string_view title, std::string_view message) const {
        for (const ShownBox& b : shown_)
            if (b.title == title && b.message == message) return true;
        return false;
    }

private:
    void AnswerOpenBox() {
        // Centred and low boxes both cover one of these points.
        for (platform::POINT p : {platform::POINT{512, 384}, platform::POINT{512, 600}}) {
            auto* box = dynamic_cast<CZRMessageDlg*>(platform::Dialog::FromHandle(platform::WindowFromPoint(p)));
            if (box == nullptr || !box->IsModal() || box == left_) continue;
            shown_.push_back({box->GetDlgItemText(CZRMessageDlg::kTitleId),
                              box->GetDlgItemText(CZRMessageDlg::kMessageId)});
            if (whenShown_ && !whenShown_(shown_.back())) {
                left_ = box;
                return;
            }
            box->EndDialog(platform::IDOK);
            return;
        }
    }

    std::function<bool(const ShownBox&)> whenShown_;
    const CZRMessageDlg* left_ = nullptr;  // the box left open
    platform::HWND window_ = nullptr;
    std::vector<ShownBox> shown_;
};

// Records the messages posted to it; usable as the main window handle of a test.
class PostRecorder {
public:
    PostRecorder() {
        window_ = platform::CreatePopupWindow(
            platform::RECT{0, 0, 1, 1},
            [this](platform::HWND h, platform::UINT m, platform::WPARAM w, platform::LPARAM l) -> platform::LRESULT {
                if (m >= platform::WM_USER) posted_.push_back({m, w});
                return platform::DefWindowProc(h, m, w, l);
            });
    }
    ~PostRecorder() { platform::DestroyWindow(window_); }
    PostRecorder(const PostRecorder&) = delete;
    PostRecorder& operator=(const PostRecorder&) = delete;

    platform::HWND Handle() const { return window_; }
    struct Posted {
        platform::UINT message;
        platform::WPARAM wParam;
    };
    const std::vector<Posted>& Messages() const { return posted_; }

private:
    platform::HWND window_ = nullptr;
    std::vector<Posted> posted_;
};

// Runs the message loop until the quit that the program posted arrives; false when none came
// within timeoutMs. Every loop of a later test then runs normally again.
inline bool RunUntilQuit(int timeoutMs = 5000) {
    constexpr int kNoQuit = -77;
    platform::HWND guard = platform::CreatePopupWindow(
        platform::RECT{0, 0, 1, 1},
        [](platform::HWND h, platform::UINT m, platform::WPARAM w, platform::LPARAM l) -> platform::LRESULT {
            if (m == platform::WM_TIMER) platform::PostQuitMessage(kNoQuit);
            return platform::DefWindowProc(h, m, w, l);
        });
    platform::SetTimer(guard, 1, static_cast<platform::UINT>(timeoutMs));
    const int code = platform::RunMessageLoop();
    platform::DestroyWindow(guard);
    return code != kNoQuit;
}

}  // namespace core_test
