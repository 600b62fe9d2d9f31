// CLumeraDlg: Orvin's main window (dialog 102, a popup without controls) and its event pump.
// Its pre-translation sees every queued message of the program, in the main loop and in every
// nested modal loop, and turns the messages of the pump table into one ExecuteZREvent call of
// the manager each. It creates the manager on WM_SCALE_START and deletes it when destroyed or
// when the session ends.
#pragma once

#include <memory>

#include <platform/dialog.h>
#include <platform/types.h>
#include <platform/window.h>

class CZRManager;
class CZRUsageCounters;

// The one usage-counter object of the running program, created and deleted by the main window.
extern CZRUsageCounters* g_pUsageCounters;

class CLumeraDlg : public platform::Dialog {
public:
    CLumeraDlg();
    ~CLumeraDlg() override;

    // The event pump: TRUE when the message was taken (it is then not dispatched).
    platform::BOOL PreTranslateMessage(platform::MSG& msg);

    CZRManager* GetManager() const { return m_pManager.get(); }

protected:
    platform::BOOL OnMessage(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam,
                             platform::LRESULT* result) override;
    platform::BOOL OnInitDialog() override;
    // The manager to start (Orvin's CZRManagerLumera; tests give one of their own).
    virtual std::unique_ptr<CZRManager> NewManager();

private:
    void OnDestroy();
    platform::BOOL OnQueryEndSession();
    void OnRaise();
    platform::BOOL StartManager();
    void DeleteManagerAndCounters();
    // Calls the manager's ExecuteZREvent when a manager exists; the message is taken in
    // either case.
    platform::BOOL Execute(int type, int kind, int argument, platform::BOOL checkBusy);
    platform::BOOL IsForAnotherDialog(platform::HWND hwnd) const;

    // Counts a call into the manager for its duration.
    class ManagerCall {
    public:
        explicit ManagerCall(CLumeraDlg& dlg) : m_Dlg(dlg) { ++m_Dlg.m_nManagerCalls; }
        ~ManagerCall() { --m_Dlg.m_nManagerCalls; }
        ManagerCall(const ManagerCall&) = delete;
        ManagerCall& operator=(const ManagerCall&) = delete;

    private:
        CLumeraDlg& m_Dlg;
    };

    std::unique_ptr<CZRManager> m_pManager;
    // Calls into the manager that have not returned yet (a handler's dialog runs nested
    // loops, in which the session can end). While one runs, the manager is not deleted.
    int m_nManagerCalls = 0;
    platform::PreTranslateHook m_PreviousHook;
};
