// The base of the application manager: ownership, the error report and the common part of
// the shut-down.
#include "core/CZRManager.h"

#include <platform/app.h>
#include <uikit/PlaySoundFile.h>
#include <uikit/PowerOffComputer.h>
#include <uikit/ReportErrorCode.h>

// Supplies what managers share: error reports, a nestable busy state and a two-stage end, in which
// Shutdown releases resources and posts the quit, and the destructor later powers off if asked.
CZRManager::CZRManager() = default;

CZRManager::~CZRManager() {
    PlaySoundFile(nullptr, platform::FALSE);
    if (m_bPowerOff) PowerOffComputer();
    m_TextFiles.clear();
    m_Driver.Release();
}

platform::BOOL CZRManager::Create() { return platform::FALSE; }

void CZRManager::Shutdown(platform::BOOL powerOff) {
    m_TextFiles.clear();
    m_Driver.Release();
    m_Gol.DeleteAll();
    m_bPowerOff = powerOff;
    if (g_hMainWindow != nullptr) platform::PostQuitMessage(0);
}

void CZRManager::ShowErrorCode(unsigned) {}

platform::BOOL CZRManager::ExecuteZREvent(int, int, int, platform::BOOL) { return platform::FALSE; }

void CZRManager::ReportError(const char* place, unsigned code) {
    // An open error box still pumps messages, so input stays suspended until it closes.
    BusyScope busy(*this);
    ReportErrorCode(place, code, "ZRM Error", m_bShowErrorBoxes || m_bCreateFailed);
}

platform::BOOL CZRManager::IsBusy() const {
    return m_Gol.m_bInputSuspended || m_nBusyDepth > 0;
}

// Remembers the earlier flag so scopes can nest: starting from false, an inner scope restores true
// and the outer one false, as the depth goes 2, 1, 0.
CZRManager::BusyScope::BusyScope(CZRManager& manager)
    : m_Manager(manager), m_bWasSuspended(manager.m_Gol.m_bInputSuspended) {
    m_Manager.m_Gol.m_bInputSuspended = platform::TRUE;
    ++m_Manager.m_nBusyDepth;
}

CZRManager::BusyScope::~BusyScope() {
    --m_Manager.m_nBusyDepth;
    m_Manager.m_Gol.m_bInputSuspended = m_bWasSuspended;
}
