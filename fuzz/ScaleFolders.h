// A check the harnesses share: the folders the settings derive must stay below the shared
// folder, whatever a settings or import file said.
#pragma once

#include <cstdlib>
#include <string>

#include "platform/paths.h"
#include "storage/config.h"

inline void RequireScenarioFolderBelowShared(const CZRConfig& config) {
    const std::string folder = config.GetScenarioFolder();
    if (folder.empty()) return;
    const std::string shared = platform::MapPath(config.GetSharedFolder()).lexically_normal().string();
    const std::string mapped = platform::MapPath(folder).lexically_normal().string();
    if (mapped.compare(0, shared.size(), shared) != 0) std::abort();
}
