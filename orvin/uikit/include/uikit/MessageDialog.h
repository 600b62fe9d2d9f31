// The modal message dialog (template 167) behind ShowMessage and AskYesNo: a title, a message,
// and either "Продолжить" with the information icon (mode 0) or "Да" / "Нет" with the
// question icon (mode 1).
#pragma once

#include <string>

#include <platform/dialog.h>
#include <platform/types.h>

class CZRMessageDlg : public platform::Dialog {
public:
    enum Mode { kInformation = 0, kQuestion = 1 };

    // Null texts are empty; placement 0 centred, other values low on the screen.
    CZRMessageDlg(const char* title, const char* message, int mode, int placement);

    static constexpr int kTemplateId = 167;
    static constexpr int kTitleId = 1000;
    static constexpr int kMessageId = 1002;
    static constexpr int kInformationIconId = 1003;
    static constexpr int kYesId = 1007;
    static constexpr int kNoId = 1008;
    static constexpr int kContinueId = 1009;
    static constexpr int kQuestionIconId = 1010;

protected:
    platform::BOOL OnInitDialog() override;
    platform::BOOL OnMessage(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam,
                             platform::LRESULT* result) override;

private:
    std::string title_;
    std::string message_;
    int mode_;
    int placement_;
};
