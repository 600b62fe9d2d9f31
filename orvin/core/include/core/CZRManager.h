// CZRManager: the abstract application manager. It owns the main CGOL instance, the device
// holder CZRDriver and the open text files, and executes one event at a time.
//
// Busy: the manager is busy while an event executes or while one of its own error reports is
// open. The flag it shows to the GOL layer is the main CGOL's input-suspended flag, so no
// touch or timer event is produced meanwhile. Beside it the manager counts the events that are
// executing, so a report of the GOL layer inside a handler, which clears that flag when its
// box closes, does not let dropped-while-busy events run inside the handler.
#pragma once

#include <memory>
#include <vector>

#include <common/textfile.h>
#include <devices/CZRDriver.h>
#include <gol/CGOL.h>
#include <platform/types.h>

class CZRManager {
public:
    CZRManager();
    virtual ~CZRManager() = 0;
    CZRManager(const CZRManager&) = delete;
    CZRManager& operator=(const CZRManager&) = delete;

    virtual platform::BOOL Create();
    // Closes the text files, releases the devices, deletes every screen object, keeps the
    // power-off decision for the destructor and posts WM_QUIT when a main window exists.
    virtual void Shutdown(platform::BOOL powerOff);
    virtual void ShowErrorCode(unsigned code);
    virtual platform::BOOL ExecuteZREvent(int type, int kind, int argument, platform::BOOL checkBusy);

    // Reports an error of the manager under the caption "ZRM Error": a box only when the
    // error boxes are on or the creation failed; the code always reaches the event log through
    // WM_SCALE_ERRORCODE. The manager is busy while the report is open.
    void ReportError(const char* place, unsigned code);

    // Busy as the event rule sees it: the GOL flag, or an event still executing.
    platform::BOOL IsBusy() const;

    CGOL m_Gol;                          // the main instance
    platform::BOOL m_bCreateFailed = platform::FALSE;
    CZRDriver m_Driver;
    std::vector<std::unique_ptr<CZRTextFile>> m_TextFiles;
    platform::BOOL m_bShowErrorBoxes = platform::TRUE;
    platform::BOOL m_bPowerOff = platform::FALSE;

protected:
    // Marks the manager busy for one event (or report) and gives the previous state back at
    // its end, so an event nested in another one leaves the outer one busy.
    class BusyScope {
    public:
        explicit BusyScope(CZRManager& manager);
        ~BusyScope();
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

    private:
        CZRManager& m_Manager;
        platform::BOOL m_bWasSuspended;
    };

    int m_nBusyDepth = 0;  // events and reports running now (nested ones counted too)
};
