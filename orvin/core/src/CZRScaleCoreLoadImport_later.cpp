// Import on request, as the loading protocol's import frame uses it: the import file is read
// whatever its marks say and the settings are applied again. The import feature's code
// replaces this file (with the check of the current product against the new data).
#include <uikit/LoadResString.h>

#include "core/CZRScaleCore.h"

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
