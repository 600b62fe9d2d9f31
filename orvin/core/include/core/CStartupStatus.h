// The start-up status window (dialog 162): one line per start-up step, "+" for a step that
// went well and "ОШИБКА!" for one that failed, and the program version. It is shown by the
// manager's Create, filled by Create and the core's start-up, and hidden (not destroyed) at
// the end of Create.
#pragma once

#include <memory>
#include <string>

#include <platform/dialog.h>

// The dialog of template 162; no fields of its own.
class CStartupDlg : public platform::Dialog {
public:
    static constexpr platform::UINT kTemplateId = 162;
    CStartupDlg();
};

class CStartupStatus {
public:
    static constexpr int kLines = 11;
    // Lines the start-up marks.
    enum : int { kLineWeighing = 2, kLinePrinter = 3, kLineDatabase = 5, kLineImport = 6,
                 kLineLog = 7, kLineConfig = 8, kLineLoadConfig = 9, kLineFilter = 10 };

    CStartupStatus() = default;
    ~CStartupStatus();
    CStartupStatus(const CStartupStatus&) = delete;
    CStartupStatus& operator=(const CStartupStatus&) = delete;

    // Destroys a dialog shown before, creates it from template 162, centres it, shows it
    // and writes "v.<program version>" into control 1027. TRUE when the dialog exists.
    platform::BOOL Show();
    // Marks line 0 to 10 "+" (ok) or "ОШИБКА!" and writes lines 1 to 10 to their controls;
    // repaints the dialog at once; nothing more when its lines show that already. Nothing
    // when no dialog is shown.
    void SetLine(int line, platform::BOOL ok);
    // Shows or hides the dialog and repaints it; nothing when no dialog exists.
    void ShowWindow(platform::BOOL show);

    // For tests and the core: the text kept for a line (empty when never set).
    const std::string& Line(int line) const;
    CStartupDlg* Dialog() const { return m_pDialog.get(); }

private:
    std::unique_ptr<CStartupDlg> m_pDialog;
    std::string m_Lines[kLines];
    bool m_bLinesShown = false;  // the dialog's line controls hold m_Lines
};

// The one start-up status of the program; it lives for the whole run.
extern CStartupStatus g_StartupStatus;
