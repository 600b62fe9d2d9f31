// The self-service page: the scenario folder and the scenario file chosen from the ".ssc"
// files in it, the buttons that self-service allows, the returns to the main screen and the
// reload after an import; and the scenario editor: a new scenario made with the wizard, a
// scenario deleted, its buttons assigned or previewed.
#pragma once

#include <string>

#include "settings/CConfigPage.h"

class CConfigSelfServicePage : public CConfigPage {
public:
    static constexpr int kTemplateId = 171;
    static constexpr int kFolder = 1024;
    static constexpr int kFiles = 1021;
    static constexpr int kReload = 1030;
    static constexpr int kReloadFlag = 1022;
    static constexpr int kIdleReturn = 1018;
    static constexpr int kIdleSeconds = 1014;
    static constexpr int kCreate = 1007;
    static constexpr int kDelete = 1010;
    static constexpr int kAssign = 1009;
    static constexpr int kPreview = 1008;

    explicit CConfigSelfServicePage(CZRConfig* config);
    void Apply() override;

protected:
    platform::BOOL OnInitDialog() override;
    platform::BOOL OnMessage(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam,
                             platform::LRESULT* result) override;

private:
    void FillFiles();
    void EnableDependents();
    // The chosen entry of the file list; empty when none is chosen.
    std::string SelectedFile() const;
    void CreateScenario();
    void DeleteScenario();
    void AssignButtons();
    void Preview();
};
