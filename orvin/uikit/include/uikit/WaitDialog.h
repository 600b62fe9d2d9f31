// The modeless wait dialog (template 169): a text and a counter, always centred.
// At most one is open at a time; showing a new one replaces the one open so far.
#pragma once

#include <string>

#include <platform/dialog.h>
#include <platform/types.h>

class CZRWaitDlg : public platform::Dialog {
public:
    explicit CZRWaitDlg(const char* text);  // null or empty: "..."

    static constexpr int kTemplateId = 169;
    static constexpr int kTextId = 1000;
    static constexpr int kCounterId = 1002;

protected:
    platform::BOOL OnInitDialog() override;

private:
    std::string text_;
};

// Destroys any open wait dialog and opens a new one; TRUE when its window was made.
platform::BOOL ShowWaitDialog(const char* text);
// Shows the number (signed) as the counter of the open wait dialog.
void SetWaitCounter(int number);
// Destroys the wait dialog; nothing when none is open.
void CloseWaitDialog();
// The open wait dialog, or null.
CZRWaitDlg* CurrentWaitDialog();
