// Loading shared libraries by their Windows names (see library.h for the search order).
#include "platform/library.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace platform {

// Finds shared libraries on disk by Windows-style names and wraps the system loader in
// Windows-style calls. FindLibrary tries the candidate file names in the search folders, and
// LoadLibrary opens the result and returns a heap-allocated tag with the handle and path.
// GetProcAddress and GetModuleFileName read that tag until FreeLibrary deletes it. Failures in
// loading, lookup and unloading leave a text for LibraryLastError.
struct ModuleTag {
    void* handle;
    std::string path;
};

namespace {

namespace fs = std::filesystem;

// One text per thread, so it must be read on the thread where the call failed. A successful
// LoadLibrary clears it, but a successful GetProcAddress or FreeLibrary leaves older text, so
// check the call's result first.
thread_local std::string t_lastError;

// Folds ASCII letters only and ignores the locale; other bytes must match exactly.
bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

bool EndsWithNoCase(std::string_view s, std::string_view tail) {
    // The length test comes first because the subtraction would wrap for a short s.
    return s.size() >= tail.size() && EqualNoCase(s.substr(s.size() - tail.size()), tail);
}

fs::path ProgramFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

// The order is the priority. A program in /opt/app/bin gives /opt/app/bin, then /opt/app/lib, then
// the folders of the environment variable.
std::vector<fs::path> SearchFolders() {
    std::vector<fs::path> folders;
    fs::path program = ProgramFolder();
    if (!program.empty()) {
        folders.push_back(program);
        folders.push_back(program.parent_path() / "lib");
    }
    if (const char* env = std::getenv("SCALE_LIBRARY_PATH")) {
        std::string_view list(env);
        while (!list.empty()) {
            std::size_t colon = list.find(':');
            std::string_view part = list.substr(0, colon);
            // Empty parts are skipped, so "/a::/b" gives two folders.
            if (!part.empty()) folders.emplace_back(std::string(part));
            // The last part has no colon. npos + 1 would wrap to 0 and start the same list again
            // without end.
            list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
        }
    }
    return folders;
}

// "Klavrin.dll" -> {"libKlavrin.so", "Klavrin.so"}.
std::vector<std::string> FileNames(std::string_view windowsName) {
    std::string base(windowsName);
    // The ending is compared without case, so "KLAVRIN.DLL" also loses it; a name without a known
    // ending stays whole.
    if (EndsWithNoCase(base, ".dll")) base.resize(base.size() - 4);
    else if (EndsWithNoCase(base, ".so")) base.resize(base.size() - 3);
    return {"lib" + base + ".so", base + ".so"};
}

// The file of that name in the folder, exact name first, then without regard to case.
fs::path FindInFolder(const fs::path& folder, const std::string& name) {
    std::error_code ec;
    // An exact match also decides between files whose names differ only in case.
    if (fs::is_regular_file(folder / name, ec)) return folder / name;
    // A folder that cannot be read sets ec, which skips the loop and gives an empty path.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (EqualNoCase(it->path().filename().string(), name) && it->is_regular_file(ec)) return it->path();
    }
    return {};
}

}  // namespace

std::string FindLibrary(std::string_view windowsName) {
    if (windowsName.empty()) return {};
    // A name with a slash is a path: it is checked as it stands, with no change of ending and no
    // search.
    if (windowsName.find('/') != std::string_view::npos) {
        std::error_code ec;
        return fs::is_regular_file(fs::path(std::string(windowsName)), ec) ? std::string(windowsName) : std::string();
    }
    // Folders are the outer loop, so "Klavrin.so" in an earlier folder wins over "libKlavrin.so"
    // in a later one.
    for (const fs::path& folder : SearchFolders())
        for (const std::string& name : FileNames(windowsName)) {
            fs::path found = FindInFolder(folder, name);
            if (!found.empty()) return fs::absolute(found).lexically_normal().string();
        }
    return {};
}

HMODULE LoadLibrary(std::string_view windowsName) {
    std::string path = FindLibrary(windowsName);
    if (path.empty() && windowsName.find('/') != std::string_view::npos) {
        t_lastError = "library file " + std::string(windowsName) + " not found";
        return nullptr;
    }
    if (path.empty()) {
        t_lastError = "library " + std::string(windowsName) + " not found (looked for";
        for (const std::string& name : FileNames(windowsName)) t_lastError.append(1, ' ').append(name);
        t_lastError += " in";
        for (const fs::path& folder : SearchFolders()) t_lastError.append(1, ' ').append(folder.string());
        t_lastError += ")";
        return nullptr;
    }
    ::dlerror();
    // RTLD_NOW makes unresolved functions fail here rather than at their first call; RTLD_LOCAL
    // keeps the library's symbols from serving libraries loaded later.
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        // dlerror clears its message when read, so it is fetched once and kept.
        const char* why = ::dlerror();
        t_lastError = "cannot load " + path + ": " + (why ? why : "unknown error");
        return nullptr;
    }
    t_lastError.clear();
    // The caller owns the tag and gives it back through FreeLibrary.
    return new ModuleTag{handle, path};
}

void* GetProcAddress(HMODULE module, const char* name) {
    if (!module || !name) {
        t_lastError = "no library or no function name";
        return nullptr;
    }
    ::dlerror();
    void* address = ::dlsym(module->handle, name);
    // A null address counts as not found.
    if (!address) t_lastError = "function " + std::string(name) + " not found in " + module->path;
    return address;
}

bool FreeLibrary(HMODULE module) {
    if (!module) return false;
    bool ok = ::dlclose(module->handle) == 0;
    if (!ok) {
        const char* why = ::dlerror();
        t_lastError = "cannot unload " + module->path + ": " + (why ? why : "unknown error");
    }
    // The tag goes even when dlclose fails, so the module must not be used again after either
    // result. The error text above needs its path, hence the order.
    delete module;
    return ok;
}

std::string GetModuleFileName(HMODULE module) { return module ? module->path : std::string(); }

std::string ModulePathOfAddress(const void* address) {
    Dl_info info{};
    // dladdr looks up the loaded object that contains the address; an address outside all of them
    // gives an empty path.
    if (!address || ::dladdr(address, &info) == 0 || !info.dli_fname || !*info.dli_fname) return {};
    std::error_code ec;
    fs::path file(info.dli_fname);
    // The main program may be named without a folder; its own link gives the full path.
    if (!file.has_parent_path()) return fs::read_symlink("/proc/self/exe", ec).string();
    return fs::absolute(file, ec).lexically_normal().string();
}

std::string LibraryLastError() { return t_lastError; }

}  // namespace platform
