// Program start from a Windows command line, version numbers and memory load (process.h).
#include "platform/process.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "platform/paths.h"
#include "platform/text.h"
#include "process_run.h"

#ifndef SCALE_VERSION
// Used when the build defines no version.
#define SCALE_VERSION "0.0.0"
#endif

namespace platform {

// ---- program start -------------------------------------------------------------------------

std::vector<std::string> SplitCommandLine(std::string_view line) {
    std::vector<std::string> args;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        // Blanks at the end of the line must not add an empty argument.
        if (i >= line.size()) break;
        std::string arg;
        // Quotes may open and close inside an argument: a"b c"d becomes ab cd, and a bare pair of
        // quotes gives an empty argument.
        bool quoted = false;
        for (; i < line.size(); ++i) {
            char c = line[i];
            // A backslash is an escape just in front of a quote. Elsewhere it is kept, so C:\x\y
            // passes through unchanged.
            if (c == '\\' && i + 1 < line.size() && line[i + 1] == '"') {
                arg += '"';
                ++i;
            } else if (c == '"') {
                quoted = !quoted;
            } else if (!quoted && (c == ' ' || c == '\t')) {
                break;
            } else {
                arg += c;
            }
        }
        args.push_back(std::move(arg));
    }
    return args;
}

bool StartProgram(std::string_view commandLine) {
    std::vector<std::string> args = SplitCommandLine(commandLine);
    if (args.empty() || args[0].empty()) return false;
    // A program named with a folder part is a system path; a bare name is looked up on PATH.
    if (args[0].find_first_of("\\/:") != std::string::npos) {
        args[0] = MapPathString(args[0]);
    } else {
        args[0] = Cp1251ToUtf8(args[0]);
    }
    // Arguments change their encoding but are not mapped as paths: a Windows path given here
    // reaches the program as a Windows path.
    for (std::size_t k = 1; k < args.size(); ++k) args[k] = Cp1251ToUtf8(args[k]);
    return SpawnDetached(args);
}

// ---- versions ------------------------------------------------------------------------------

namespace {

// "C:\x\libEtikon.so" -> "etikon"
std::string ModuleKey(std::string_view name) {
    std::size_t slash = name.find_last_of("\\/");
    if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
    // The cut is at the first dot, so "libx.so.2" gives "x".
    std::size_t dot = name.find('.');
    if (dot != std::string_view::npos) name = name.substr(0, dot);
    std::string key = Cp1251ToLower(name);
    // The prefix goes after lower-casing, so "LIB" counts too. A module named just "lib" keeps its
    // name instead of getting an empty key.
    if (key.size() > 3 && key.compare(0, 3, "lib") == 0) key.erase(0, 3);
    return key;
}

struct VersionRegistry {
    std::mutex mutex;
    std::map<std::string, FileVersion> versions;
};

// Built at the first call, so a module may register its version from a static initialiser whatever
// the order of the files.
VersionRegistry& Versions() {
    static VersionRegistry registry;
    return registry;
}

}  // namespace

// Accepts one to four numbers from 0 to 65535 with dots between them. out is written on success
// alone.
bool ParseVersion(std::string_view text, FileVersion& out) {
    FileVersion v;
    std::size_t part = 0, i = 0;
    if (text.empty()) return false;
    while (true) {
        // Tested at the start of each number, which rejects a fifth part as well as "1..2" and
        // "1.".
        if (part >= 4 || i >= text.size() || text[i] < '0' || text[i] > '9') return false;
        unsigned value = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            value = value * 10 + static_cast<unsigned>(text[i++] - '0');
            // Checking after each digit keeps value small enough not to overflow, however long the
            // digits run.
            if (value > 0xFFFF) return false;
        }
        v.part[part++] = static_cast<WORD>(value);
        if (i == text.size()) break;
        if (text[i++] != '.') return false;
    }
    out = v;
    return true;
}

FileVersion ProjectVersion() {
    FileVersion v;
    ParseVersion(SCALE_VERSION, v);
    return v;
}

void RegisterModuleVersion(std::string_view moduleName, FileVersion version) {
    VersionRegistry& r = Versions();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.versions[ModuleKey(moduleName)] = version;
}

bool GetModuleVersion(std::string_view moduleName, FileVersion& out) {
    std::string key = ModuleKey(moduleName);
    {
        // The block releases the lock before the program name is looked up. A registered version
        // takes precedence over the project version.
        VersionRegistry& r = Versions();
        std::lock_guard<std::mutex> lock(r.mutex);
        auto it = r.versions.find(key);
        if (it != r.versions.end()) {
            out = it->second;
            return true;
        }
    }
    // ProgramName() is empty when it fails, and an empty key would then match it.
    if (!key.empty() && key == ModuleKey(ProgramName())) {
        out = ProjectVersion();
        return true;
    }
    return false;
}

std::string ProgramName() {
    char buf[4096];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    // readlink writes no terminating zero, so the length has to come from n.
    std::string path(buf, static_cast<std::size_t>(n));
    std::size_t slash = path.rfind('/');
    return Utf8ToCp1251(slash == std::string::npos ? path : path.substr(slash + 1));
}

// ---- memory --------------------------------------------------------------------------------

int MemoryLoadFromMeminfo(std::string_view text) {
    std::map<std::string, unsigned long long> kb;
    std::istringstream in{std::string(text)};
    std::string key;
    unsigned long long value = 0;
    std::string line;
    while (std::getline(in, line)) {
        char name[64];
        // The width 63 leaves room for the terminator in name. Lines without a name and a number
        // are skipped, and the unit after the number is ignored.
        if (std::sscanf(line.c_str(), "%63[^:]: %llu", name, &value) == 2) kb[name] = value;
    }
    auto has = [&](const char* k) { return kb.count(k) != 0; };
    if (!has("MemTotal") || kb["MemTotal"] == 0) return -1;
    unsigned long long total = kb["MemTotal"];
    unsigned long long avail;
    if (has("MemAvailable")) {
        avail = kb["MemAvailable"];
    } else if (has("MemFree")) {
        // Buffers or Cached may be missing: operator[] then adds an entry of 0.
        avail = kb["MemFree"] + kb["Buffers"] + kb["Cached"];
    } else {
        return -1;
    }
    // Without the limit the unsigned subtraction below could wrap to a huge number.
    if (avail > total) avail = total;
    // The fraction is dropped: total 8000 and avail 5990 give 201000 / 8000 = 25.
    return static_cast<int>((total - avail) * 100 / total);
}

int GetMemoryLoadPercent() {
    std::ifstream in("/proc/meminfo");
    std::stringstream ss;
    ss << in.rdbuf();
    int load = MemoryLoadFromMeminfo(ss.str());
    // An unreadable or incomplete file shows as a load of 0, so callers cannot tell it from an
    // idle machine.
    return load < 0 ? 0 : load;
}

}  // namespace platform
