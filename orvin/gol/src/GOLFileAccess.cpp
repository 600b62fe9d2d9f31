// Confinement of the toolkit's file names below the allowed folders.
#include "gol/GOLFileAccess.h"

#include <filesystem>
#include <string_view>
#include <vector>

#include <platform/paths.h>

namespace fs = std::filesystem;

namespace {

// Maps and normalises file names and lets through those that lie below a registered folder.
// Folders and files pass through the same Normal, which makes their path elements comparable. As
// long as no folder is registered, GOLConfinedFile returns an empty string for every name.
std::vector<fs::path>& AllowedFolders() {
    static std::vector<fs::path> folders;
    return folders;
}

// Links and ".." are resolved for the part of the path that exists, so a file not yet written
// still gets a usable path. On an error the path is tidied by its text alone.
fs::path Normal(const fs::path& p) {
    std::error_code ec;
    fs::path r = fs::weakly_canonical(p, ec);
    if (ec) r = p.lexically_normal();
    return r;
}

// Compares whole path elements, so /pics2/a is not below /pics, and a folder is not below itself.
bool IsBelow(const fs::path& file, const fs::path& folder) {
    auto f = file.begin();
    for (auto it = folder.begin(); it != folder.end(); ++it, ++f) {
        if (it->empty()) continue;  // trailing separator
        if (f == file.end() || *f != *it) return false;
    }
    return f != file.end();
}

}  // namespace

void GOLAllowFolder(const char* systemFolder) {
    if (systemFolder == nullptr) return;
    fs::path folder = Normal(platform::MapPath(systemFolder));
    for (const fs::path& f : AllowedFolders())
        if (f == folder) return;
    AllowedFolders().push_back(folder);
}

void GOLClearAllowedFolders() { AllowedFolders().clear(); }

// The result is the normalised path and not the name passed in; an empty string means refused.
std::string GOLConfinedFile(const char* systemPath) {
    if (systemPath == nullptr || *systemPath == '\0') return {};
    std::string_view name(systemPath);
    if (name.find("://") != std::string_view::npos) return {};
    fs::path file = Normal(platform::MapPath(name));
    for (const fs::path& folder : AllowedFolders())
        if (IsBelow(file, folder)) return file.string();
    return {};
}
