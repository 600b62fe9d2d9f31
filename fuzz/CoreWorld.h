// The scale core for the harnesses of the import file and the loading protocol: one core on a
// temporary working folder with its databases open, the main CGOL, a listener for the loading
// protocol whose notifications reach the core, and a clock setter that only records.
#pragma once

#include "core/CZRScaleCore.h"

namespace coreworld {

// The core, made once for the whole run.
CZRScaleCore& Core();

// Before each input: the default settings (with `keys` changed) and the shared folder's
// exchange folders, so that one input's settings do not carry over to the next. The tables keep
// what earlier inputs put there, as on a scale, and are emptied every 64 inputs.
void Reset(const std::vector<std::pair<int, std::string>>& keys = {});

}  // namespace coreworld
