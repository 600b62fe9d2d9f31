// CZRScaleCore: construction, destruction and the object table.
#include "core/CZRScaleCore.h"

#include <platform/clock.h>
#include <platform/window.h>

#include "core/CNotifySocket.h"
#include "CZRScaleCoreDialogs.h"

CZRScaleCore::CZRScaleCore() {
    // The settings store starts with its defaults and "Неизвестна!" in the version keys.
    m_dwCreationTime = platform::GetTickCount();
    m_dwLastActivity = m_dwCreationTime;
    m_dwGestureTime = m_dwCreationTime;
    m_nNavigation[kNavHotKeyPage] = -1;
    m_nNavigation[kNavNamesMode] = 1;
    m_nNavigation[kNavLabelCounter] = 1;
    ClearDbPath();
    // The customer window takes the second monitor's geometry when there is one.
    m_bSecondMonitor = platform::GetMonitorCount() > 1;
}

// Sockets first, then the scenario; the records, the event log (its file is open only while
// a line is written) and the settings store go with the members, in reverse order.
CZRScaleCore::~CZRScaleCore() {
    m_pListenSocket.reset();
    m_pConnectionSocket.reset();
    DeleteScenario();
}

std::uint16_t CZRScaleCore::ObjectId(int index) const {
    if (index < 0 || index >= kObjectCount) return 0;
    return m_Objects[static_cast<std::size_t>(index)];
}

int CZRScaleCore::FindObject(std::uint16_t id) const {
    for (int index = 0; index < kObjectCount; ++index)
        if (m_Objects[static_cast<std::size_t>(index)] == id) return index;
    return -1;
}

void CZRScaleCore::ClearDbPath() {
    for (int i = kNavGroupPath; i < kNavHotKeyPage; ++i) m_nNavigation[i] = 0;
}

void CZRScaleCore::DeleteScenario() {
    delete m_pScenario;
    m_pScenario = nullptr;
}
