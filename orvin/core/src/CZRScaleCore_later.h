// Stand-ins for the classes of the self-service scenario and of the settings dialogs, with
// the operations the core calls on them. They show nothing and change nothing: they are the
// entry points that the scenario runtime, the scenario editor and the settings dialog fill;
// their code replaces this header with its own classes.
#pragma once

#include <cstdint>
#include <string>

#include <platform/types.h>

class CGOL;
class CZRConfig;

// The self-service scenario on a base window of a CGOL.
class CScenario {
public:
    CScenario(std::uint16_t baseWindow, double scale, platform::BOOL useDatabase, CGOL* gol);
    virtual ~CScenario();

    void SetPictureFolder(const char* folder);
    platform::BOOL Load(const char* fileName);
    platform::BOOL CreateAll();
    void RefreshButtons();
    void RefreshTexts();
    void RefreshPictures();
    platform::BOOL ShowScreen(int screenId);

private:
    std::uint16_t m_wBaseWindow;
    double m_dScale;
    platform::BOOL m_bUseDatabase;
    CGOL* m_pGol;
    std::string m_sPictureFolder;
};

// The settings dialog on the core's settings store.
class CConfigDlg {
public:
    explicit CConfigDlg(CZRConfig* config);
    int DoModal();

private:
    CZRConfig* m_pConfig;
};

// The scenario's button-assignment editor on the core's settings store.
class CScenarioAssignDlg {
public:
    explicit CScenarioAssignDlg(CZRConfig* config);
    int DoModal();

private:
    CZRConfig* m_pConfig;
};
