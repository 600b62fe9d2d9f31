// CMessageDlg: the service program's message dialog (template 140): a title and a text with
// "Продолжить" (information) or "Да" / "Нет" (question), placed like the wizard.
#pragma once

#include <string>
#include <string_view>

#include <platform/dialog.h>
#include <platform/types.h>

class CMessageDlg : public platform::Dialog {
public:
    static constexpr int kTemplateId = 140;
    static constexpr int kTitleId = 1011, kTextId = 1002, kYesId = 1005, kNoId = 1004, kContinueId = 1008;

    CMessageDlg(std::string_view text, std::string_view title, bool question);

    // Shows the text with "Продолжить" and waits until it is pressed.
    static void ShowInfo(std::string_view text, std::string_view title, platform::HWND owner = nullptr);
    // Asks with "Да" and "Нет"; true for "Да".
    static bool AskYesNo(std::string_view text, std::string_view title, platform::HWND owner = nullptr);

protected:
    platform::BOOL OnInitDialog() override;
    platform::BOOL OnMessage(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam,
                             platform::LRESULT* result) override;

private:
    std::string m_title;
    std::string m_text;
    bool m_question;
};

// Places a dialog as the wizard is placed: centred across the screen's width, and vertically
// within a screen three quarters as high as it is wide.
void PlaceServiceDialog(platform::HWND dialog);
