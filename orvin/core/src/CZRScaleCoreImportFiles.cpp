// The exchange files' paths: the name of a settings key appended to its folder, taken only
// while it stays inside the scale's own folders.
#include "CZRScaleCoreImportFiles.h"

#include <filesystem>

#include <platform/paths.h>
#include <storage/config.h>
#include <storage/dbmodule.h>

#include "core/CZRScaleCore.h"

namespace {

namespace fs = std::filesystem;

fs::path Normal(std::string_view systemPath) { return platform::MapPath(systemPath).lexically_normal(); }

// Whether `path` is `folder` or lies below it (both normalised, compared part by part).
bool Below(const fs::path& path, const fs::path& folder) {
    auto f = folder.begin(), p = path.begin();
    for (; f != folder.end(); ++f, ++p) {
        if (f->empty()) continue;  // the empty part after a trailing separator
        if (p == path.end() || *p != *f) return false;
    }
    return true;
}

}  // namespace

ExchangeFile ExchangeFileIn(const CZRConfig& config, int key, const std::string& folder) {
    ExchangeFile file;
    config.GetString(key, file.name);
    TrimSpaces(file.name);
    if (file.name.empty()) return file;
    for (char c : file.name)
        if (static_cast<unsigned char>(c) < 0x20) return {file.name, {}, true};
    const std::string joined = platform::JoinSystemPath(folder, file.name);
    const fs::path path = Normal(joined);
    if (!Below(path, Normal("")) && !Below(path, Normal(config.GetSharedFolder())) && !Below(path, Normal(folder)))
        return {file.name, {}, true};
    file.path = joined;
    return file;
}

ExchangeFile ExchangeFileOf(const CZRConfig& config, int key) {
    return ExchangeFileIn(config, key, config.GetSharedFolder());
}

std::string CZRScaleCore::ExchangePath(int key, int refusedCode, const std::string* folder) {
    constexpr unsigned kEventErrorCode = 21;
    const ExchangeFile file = folder ? ExchangeFileIn(m_Config, key, *folder) : ExchangeFileOf(m_Config, key);
    if (file.refused) Log(kEventErrorCode, 0, 0, 0, static_cast<unsigned long>(refusedCode), file.name.c_str());
    return file.path;
}
