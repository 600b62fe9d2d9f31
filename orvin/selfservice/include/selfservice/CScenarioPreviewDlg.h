// The preview: shows a scenario file of the scenario folder as the customer sees it. Screen
// buttons switch screens; nothing else happens and the keyboard is ignored.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <platform/dialog.h>
#include <platform/types.h>

class CGOL;
class CScenario;
class CZRConfig;

class CScenarioPreviewDlg : public platform::Dialog {
public:
    enum : int { kTemplate = 172, kClose = 1007 };

    CScenarioPreviewDlg(CZRConfig* config, const char* fileName);
    ~CScenarioPreviewDlg() override;

    platform::BOOL OnMessage(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam,
                             platform::LRESULT* result) override;

    void OnScenarioTouch(std::uint16_t golId);
    CScenario* Scenario() const { return m_pScenario.get(); }

private:
    void OpenScenario();
    void Destroy();

    CZRConfig* m_pConfig;
    std::string m_FileName;
    CGOL* m_pGol = nullptr;
    std::unique_ptr<CScenario> m_pScenario;
};
