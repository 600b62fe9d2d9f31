// CZRManagerLumera: Orvin's application manager. It adds the core object to the base and
// executes every event of the main window's pump (ExecuteZREvent), starts the program
// (Create) and shuts it down (Shutdown).
#pragma once

#include <set>

#include "core/CZRManager.h"
#include "core/CZRScaleCore.h"
#include "core/MainWindowMessages.h"

class CZRManagerLumera : public CZRManager {
public:
    CZRManagerLumera();
    ~CZRManagerLumera() override;

    platform::BOOL Create() override;
    void Shutdown(platform::BOOL powerOffRequest) override;
    void ShowErrorCode(unsigned code) override;
    platform::BOOL ExecuteZREvent(int type, int kind, int argument, platform::BOOL checkBusy) override;

    // The end of the session: what an orderly exit keeps is saved ("Config.txt"), as the
    // core's Exit does, when the core has started.
    void SaveAtSessionEnd();

    platform::BOOL IsShutDown() const { return m_bShutDown; }
    // A close notification of the socket dropped while busy and not yet executed.
    bool IsSocketCloseDeferred(int socketId) const { return m_DeferredSocketCloses.count(socketId) != 0; }

    CZRScaleCore m_Core;

private:
    void ExecuteCommand(int kind, int argument);
    void ExecuteKeyboard(int keyFunction);
    void ExecuteSocket(int kind, int socketId);
    void RunDeferredSocketCloses();

    // Set by Shutdown: every later event is dropped; only the quit is left to come.
    platform::BOOL m_bShutDown = platform::FALSE;
    // Close notifications dropped while busy: the socket layer tells a close only once, so
    // they are executed as soon as the manager is idle again.
    std::set<int> m_DeferredSocketCloses;
};
