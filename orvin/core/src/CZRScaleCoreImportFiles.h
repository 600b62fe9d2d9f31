// Where the exchange files with the back office lie: the name a settings key holds, blanks
// trimmed, confined below a folder (the shared folder, or the scenario folder for the reload
// flag). The names come from the settings file and from settings lines of the import file, so
// a name that would leave its folder is refused like any name from outside.
#pragma once

#include <string>

class CZRConfig;

// The file's path, or empty when the key holds no name or a name that leaves the folder.
std::string ExchangeFilePath(const CZRConfig& config, int key);
std::string ExchangeFilePathIn(const CZRConfig& config, int key, const std::string& folder);
