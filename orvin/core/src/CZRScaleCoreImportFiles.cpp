// The exchange files' paths below their folders.
#include "CZRScaleCoreImportFiles.h"

#include <platform/paths.h>
#include <storage/config.h>
#include <storage/dbmodule.h>

std::string ExchangeFilePathIn(const CZRConfig& config, int key, const std::string& folder) {
    std::string name;
    config.GetString(key, name);
    TrimSpaces(name);
    if (name.empty()) return {};
    platform::ConfinedName confined = platform::ConfineName(folder, name);
    return confined ? confined.path : std::string();
}

std::string ExchangeFilePath(const CZRConfig& config, int key) {
    return ExchangeFilePathIn(config, key, config.GetSharedFolder());
}
