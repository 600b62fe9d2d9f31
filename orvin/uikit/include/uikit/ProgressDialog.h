// The modeless progress dialog (template 168): a text, a bar from 0 to n and the program icon.
// At most one is open at a time; showing a new one replaces the one open so far.
#pragma once

#include <string>

#include <platform/dialog.h>
#include <platform/types.h>

class CZRProgressDlg : public platform::Dialog {
public:
    // text null or empty: "..."; placement 0 centred, other values low on the screen.
    CZRProgressDlg(const char* text, platform::WORD range, int placement);

    static constexpr int kTemplateId = 168;
    static constexpr int kTextId = 1000;
    static constexpr int kBarId = 1001;

protected:
    platform::BOOL OnInitDialog() override;

private:
    std::string text_;
    platform::WORD range_;
    int placement_;
};

// Destroys any open progress dialog and opens a new one; TRUE when its window was made.
platform::BOOL ShowProgressDialog(platform::WORD range, int placement, const char* text);
// Advances the bar by 1; the bar's previous position, 0 when no dialog is open.
int ProgressStep();
// Sets the bar; nothing when no dialog is open.
void ProgressSetPos(int position);
// Destroys the progress dialog; nothing when none is open.
void CloseProgressDialog();
// The open progress dialog, or null.
CZRProgressDlg* CurrentProgressDialog();
