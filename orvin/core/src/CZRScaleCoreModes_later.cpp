// Entry points of the modes, the settings application and the object and key dispatch, built in
// their own files later. They do the least that keeps the program running; the feature's code
// replaces this file.
#include "core/CStartupStatus.h"
#include "core/CZRScaleCore.h"

// The settings application, as far as start-up and the timers rely on it: the version keys,
// the copy of the settings and the paths derived from them, the timers, the error boxes by
// the operator's role and the event log attached to the settings and the operator.
void CZRScaleCore::ApplyConfiguration(platform::BOOL, int) {
    if (!m_bConfigChanged) return;
    m_bConfigChanged = FALSE;
    StoreVersions();
    m_Config.Save("ConfigCopy.txt");
    m_Config.ResolvePaths();
    SetTimers(TRUE);
    m_bSlideshowEnabled = m_Config.GetIntValue(700) != 0;
    int number = 0, role = 0;
    m_Operator.GetInt(&number, 0);
    m_Operator.GetInt(&role, 2);
    SetAdminMode(role == 0);
    g_StartupStatus.SetLine(CStartupStatus::kLineLog,
                            m_Log.Attach(&m_Config, static_cast<unsigned>(number), role) != 0);
}

void CZRScaleCore::ApplyOperatorRights() {}

void CZRScaleCore::SetMode(int mode) {
    m_nMode = mode;
    SetIdleTimer(FALSE);
}

platform::BOOL CZRScaleCore::OnObject(int, platform::BOOL) { return FALSE; }
void CZRScaleCore::OnKey(int, int) {}
