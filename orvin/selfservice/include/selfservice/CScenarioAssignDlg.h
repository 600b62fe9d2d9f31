// The assignment dialog: shows a scenario with every product button and lets the
// administrator give a touched button its product code and a screen its title, then save.
// It fills the screen and shows the scenario through a CGOL of its own, with a code window
// whose keypad types the touched button's code.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <platform/dialog.h>
#include <platform/types.h>

class CGOL;
class CScenario;
class CZRConfig;

class CScenarioAssignDlg : public platform::Dialog {
public:
    enum : int { kTemplate = 173, kCode = 1014, kTitle = 1015, kSave = 1007, kClose = 1008 };

    // With no file name the configured scenario file is edited; otherwise the file of that
    // name in the scenario folder.
    explicit CScenarioAssignDlg(CZRConfig* config, const char* fileName = nullptr);
    ~CScenarioAssignDlg() override;

    platform::BOOL OnMessage(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam,
                             platform::LRESULT* result) override;

    // A touch on the GOL object of the given id.
    void OnScenarioTouch(std::uint16_t golId);

    // The GOL objects of the code window.
    struct CodeWindow {
        std::uint16_t window = 0;
        std::uint16_t value = 0;
        std::uint16_t keypad = 0;
        std::uint16_t clear = 0;
        std::uint16_t enter = 0;
    };
    const CodeWindow& Code() const { return m_Code; }
    CGOL* Gol() const { return m_pGol; }

    CScenario* Scenario() const { return m_pScenario.get(); }
    const std::string& FileName() const { return m_FileName; }
    int CurrentButton() const { return m_nCurrentButton; }
    platform::BOOL IsChanged() const { return m_bChanged; }

private:
    void OpenScenario();
    void CreateCodeWindow();
    void ShowCodeWindow(platform::BOOL show);
    void OnGolEvent(std::uint16_t golId);
    void OnEnterButton();
    void OnClearButton();
    void HandleCommand(int id, int code);
    void ShowTitle();
    void LeaveFields();
    void AssignCurrentCode();
    void ApplyTitle();
    void Save();
    void Close();
    void Destroy();

    CZRConfig* m_pConfig;
    std::string m_FileName;
    CGOL* m_pGol = nullptr;
    std::uint16_t m_nWindow = 0;
    CodeWindow m_Code;
    std::unique_ptr<CScenario> m_pScenario;
    int m_nCurrentButton = 0;
    platform::BOOL m_bChanged = platform::FALSE;
    platform::BOOL m_bTitleEdited = platform::FALSE;
};
