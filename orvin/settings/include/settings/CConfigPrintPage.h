// The print page: the label's title and shop name, automatic printing, the basket's
// settings, the label editor and the hidden date and time formats.
#pragma once

#include <string>

#include "settings/CConfigPage.h"

class CConfigPrintPage : public CConfigPage {
public:
    static constexpr int kTemplateId = 155;
    static constexpr int kAutoPrintGrams = 1028;
    static constexpr int kEditorCommand = 1026;
    static constexpr int kStartEditor = 1008;

    explicit CConfigPrintPage(CZRConfig* config);
    void Apply() override;

protected:
    platform::BOOL OnInitDialog() override;
    platform::BOOL OnMessage(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam,
                             platform::LRESULT* result) override;

private:
    void StartLabelEditor();

    std::string m_editorCommand;  // field 1026 as last taken into the page
};
