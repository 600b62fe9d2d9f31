// Message boxes: a modal box with a text, a caption, OK / OK-Cancel / Yes-No buttons and an
// icon, run like a modal dialog (queued messages and timers keep flowing; the owner is
// disabled meanwhile). Texts are code page 1251.
//
// Keys: Enter presses the first button. Esc gives IDCANCEL when the box has a Cancel button,
// IDOK for a box with only OK, and nothing for Yes-No (as in Windows).
//
// Tests install a MessageBoxScript: while one exists no box is shown; each box is recorded
// and answered with the next scripted code at once, so a test never blocks.
#pragma once

#include <cstddef>
#include <deque>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace platform {

enum : UINT {
    MB_OK = 0x00000000u,
    MB_OKCANCEL = 0x00000001u,
    MB_YESNO = 0x00000004u,
    MB_TYPEMASK = 0x0000000Fu,
    MB_ICONERROR = 0x00000010u,
    MB_ICONHAND = MB_ICONERROR,
    MB_ICONSTOP = MB_ICONERROR,
    MB_ICONQUESTION = 0x00000020u,
    MB_ICONWARNING = 0x00000030u,
    MB_ICONEXCLAMATION = MB_ICONWARNING,
    MB_ICONINFORMATION = 0x00000040u,
    MB_ICONASTERISK = MB_ICONINFORMATION,
    MB_ICONMASK = 0x000000F0u,
};

// Shows the box and returns IDOK, IDCANCEL, IDYES or IDNO; -1 when the box could not be run
// (no application, or WM_QUIT arrived while it was open).
int MessageBox(HWND owner, std::string_view text, std::string_view caption, UINT type = MB_OK);

struct MessageBoxRecord {
    HWND owner = nullptr;
    std::string text;     // cp1251
    std::string caption;  // cp1251
    UINT type = MB_OK;
    int answer = 0;
    bool scripted = true;  // false: the script had run out and the first button answered
};

// While it lives, boxes are recorded and answered from its queue. When the queue is empty a
// box gets its first button's code (IDOK or IDYES) and is marked not scripted. Scripts nest:
// the newest one answers, and the one before comes back when it ends.
class MessageBoxScript {
public:
    MessageBoxScript(std::initializer_list<int> answers = {});
    ~MessageBoxScript();
    MessageBoxScript(const MessageBoxScript&) = delete;
    MessageBoxScript& operator=(const MessageBoxScript&) = delete;

    void Answer(int code) { answers_.push_back(code); }
    const std::vector<MessageBoxRecord>& Shown() const { return shown_; }
    std::size_t PendingAnswers() const { return answers_.size(); }

    // Used by MessageBox: records the box and gives its answer.
    int Take(HWND owner, std::string_view text, std::string_view caption, UINT type);

private:
    std::deque<int> answers_;
    std::vector<MessageBoxRecord> shown_;
    MessageBoxScript* previous_ = nullptr;
};

}  // namespace platform
