// The exchange with the back office, ready in the demonstration folder: every folder that the
// settings' exchange files lie in, and an import file.
#pragma once

#include <filesystem>

class CZRConfig;

namespace demo {

// Creates below `shared` the folder of each exchange file the settings name (data export and
// import, report and the flag files), and writes the import file (key 801) with the rows of
// the open product and help tables, its second line marked "@" (imported already), so that a
// flagged import leaves it alone and an import on request loads the demonstration data again.
bool PrepareExchange(const CZRConfig& config, const std::filesystem::path& shared);

}  // namespace demo
