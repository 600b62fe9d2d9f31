// Orvin's manager: one event at a time. Every event of the main window's pump arrives here
// and goes to the core operation of its type; an event that arrives while another one runs
// is dropped (shut-down and commands excepted).
#include "core/CZRManagerLumera.h"

#include "core/MainWindowMessages.h"

namespace {

constexpr const char* kExecutePlace = "CZRManagerLumera::ExecuteZREvent";
constexpr unsigned kUnknownEvent = 4006;

// Key functions of the keyboard library.
enum : int { kKeyZero = 1, kKeyTare = 2, kKeyFeed = 4, kKeyPrint = 5 };

}  // namespace

platform::BOOL CZRManagerLumera::ExecuteZREvent(int type, int kind, int argument, platform::BOOL checkBusy) {
    if (m_bShutDown) return platform::FALSE;
    if (type == ZR_EVENT_STOP) {
        Shutdown(kind);
        return platform::TRUE;
    }
    if (m_bCreateFailed) return platform::FALSE;
    if (checkBusy && IsBusy()) {
        if (type == ZR_EVENT_SOCKET && kind == ZR_SOCKET_CLOSE) m_DeferredSocketCloses.insert(argument);
        return platform::FALSE;
    }
    platform::BOOL handled = platform::TRUE;
    {
        BusyScope busy(*this);
        switch (type) {
            case ZR_EVENT_TIMER: m_Core.OnGolTimer(static_cast<platform::UINT>(kind)); break;
            case ZR_EVENT_OBJECT: m_Core.OnObject(kind, platform::TRUE); break;
            case ZR_EVENT_KEY: m_Core.OnKey(kind, argument); break;
            case ZR_EVENT_COMMAND: ExecuteCommand(kind, argument); break;
            case ZR_EVENT_KEYBOARD: ExecuteKeyboard(kind); break;
            case ZR_EVENT_SOCKET: ExecuteSocket(kind, argument); break;
            default:
                ReportError(kExecutePlace, kUnknownEvent);
                handled = platform::FALSE;
                break;
        }
    }
    if (!IsBusy()) RunDeferredSocketCloses();
    return handled;
}

void CZRManagerLumera::ExecuteCommand(int kind, int argument) {
    switch (kind) {
        case ZR_COMMAND_ERROR_BOXES: m_bShowErrorBoxes = argument; break;
        case ZR_COMMAND_IMPORT:
            m_Core.ImportData(argument);
            m_Core.ApplyConfiguration(platform::TRUE, 0);
            break;
        case ZR_COMMAND_EXPORT_DATA: m_Core.ExportData(); break;
        case ZR_COMMAND_EXPORT_REPORT: m_Core.ExportReport(platform::TRUE, argument, 0); break;
        default: break;  // a kind without a row does nothing and counts as handled
    }
}

void CZRManagerLumera::ExecuteKeyboard(int keyFunction) {
    switch (keyFunction) {
        case kKeyZero: m_Core.Zero(); break;
        case kKeyTare: m_Core.Tare(); break;
        case kKeyFeed: m_Core.Feed(); break;
        case kKeyPrint: m_Core.PrintLabel(); break;
        default: break;
    }
}

void CZRManagerLumera::ExecuteSocket(int kind, int socketId) {
    switch (kind) {
        case ZR_SOCKET_ACCEPT: m_Core.AcceptClient(socketId); break;
        case ZR_SOCKET_RECEIVE: m_Core.ReceiveData(socketId); break;
        case ZR_SOCKET_CLOSE:
            m_DeferredSocketCloses.erase(socketId);
            m_Core.CloseClient(socketId);
            break;
        default: break;
    }
}

// Runs the close notifications dropped while the manager was busy, now that it is idle.
void CZRManagerLumera::RunDeferredSocketCloses() {
    while (!m_DeferredSocketCloses.empty() && !IsBusy() && !m_bShutDown) {
        const int socketId = *m_DeferredSocketCloses.begin();
        m_DeferredSocketCloses.erase(m_DeferredSocketCloses.begin());
        ExecuteZREvent(ZR_EVENT_SOCKET, ZR_SOCKET_CLOSE, socketId, platform::TRUE);
    }
}
