// The settings dialog: tab pages over the core's live settings store, with a backup taken when
// it opens. At the end the administrator keeps the changes ("Config.txt" is saved) or the
// backup is put back.
#pragma once

#include <array>
#include <memory>

#include <platform/dialog.h>

#include "settings/CConfigPage.h"

class CZRConfig;

class CConfigDlg : public platform::Dialog {
public:
    static constexpr int kTemplateId = 149;
    static constexpr int kPageArea = 1000;
    static constexpr int kTabs = 1005;
    static constexpr int kContinue = 1007;  // ends with kResultContinue
    static constexpr int kExitToSystem = 1008;  // ends with kResultExit
    static constexpr int kDefaults = 1009;
    static constexpr int kRestore = 1010;
    static constexpr int kResultContinue = 1;
    static constexpr int kResultExit = 2;

    enum PageIndex {
        kGeneral, kDatabase, kHotKeys, kBarcode, kPrint, kUsers, kReports, kSelfService, kAbout, kPageCount
    };

    explicit CConfigDlg(CZRConfig* config);
    ~CConfigDlg() override;

    // The page of an index; null when it does not exist.
    CConfigPage* Page(int index) const { return m_pages[index].get(); }

    void BuildPages(bool withAbout);
    void ApplyAll();

protected:
    platform::BOOL OnInitDialog() override;
    platform::BOOL OnMessage(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam,
                             platform::LRESULT* result) override;

private:
    void ShowPage(int index);
    void OnExitToSystem();
    void RebuildPages();
    void DestroyPages(bool keepAbout);
    void Close();

    int m_bSave = 1;
    std::array<std::unique_ptr<CConfigPage>, kPageCount> m_pages;
    CZRConfig* m_pConfig;                 // the live store (not owned)
    std::unique_ptr<CZRConfig> m_pBackup;  // the store as the dialog found it
    bool m_closed = false;
};
