// DeleteFolderTree: a folder with everything below it. Entries are removed by name: a symbolic
// link is deleted as a link, never entered, so nothing outside the folder is touched.
#include "uikit/DeleteFolderTree.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include <platform/files.h>
#include <platform/paths.h>

namespace {
// True when the path names a symbolic link itself (not what it points to).
bool IsSymbolicLink(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_symlink(std::filesystem::symlink_status(platform::MapPath(path), ec));
}

bool FitsPathLimit(const std::string& path) { return path.size() <= kMaxFolderPath; }

platform::BOOL DeleteTree(const std::string& folder) {
    // The listing pattern is the folder followed by "\*": it must fit the path limit as well.
    if (!FitsPathLimit(folder + "\\*") || IsSymbolicLink(folder)) return platform::FALSE;
    bool listed = false;
    const std::vector<platform::FolderEntry> entries = platform::ListFolder(folder, "*", &listed);
    if (!listed) return platform::FALSE;
    for (const platform::FolderEntry& entry : entries) {
        const std::string path = platform::JoinSystemPath(folder, entry.name);
        if (!FitsPathLimit(path)) continue;  // refused, never cut short to another name
        if (entry.isFolder && !IsSymbolicLink(path))
            DeleteTree(path);
        else
            platform::RemoveFile(path);
    }
    platform::RemoveFolder(folder);
    return platform::TRUE;
}
}  // namespace

platform::BOOL DeleteFolderTree(const char* folder) {
    if (folder == nullptr) return platform::FALSE;
    // Without trailing separators, so that a link given as "link\" is seen as the link itself.
    std::string path = folder;
    while (path.size() > 1 && (path.back() == '\\' || path.back() == '/')) path.pop_back();
    // An empty name would mean the working folder itself.
    if (path.empty()) return platform::FALSE;
    return DeleteTree(path);
}
