// Entry points of the import, built in their own files later. They do the least that keeps the
// program running; the feature's code replaces this file.
#include <uikit/LoadResString.h>

#include "core/CZRScaleCore.h"

// Import: nothing is due.
platform::BOOL CZRScaleCore::ImportData(platform::BOOL) { return TRUE; }
int CZRScaleCore::ReloadScenarioScreens(platform::BOOL) { return m_pScenario ? 1 : 0; }

// Import on request, as the loading protocol's import frame uses it: the import file is read
// whatever its marks say and the settings are applied again.
namespace {

constexpr unsigned kTextImportFailed = 754;
constexpr int kErrImportFailed = 5091;

}  // namespace

void CZRScaleCore::ImportNow() {
    if (!ImportData(FALSE)) {
        char text[256];
        LoadResString(text, kTextImportFailed, sizeof text);
        ShowError(text, kErrImportFailed, kSlotGeneral);
    }
    ApplyConfiguration(TRUE, 0);
}
