// The registry file: both roots in one text file below the root folder.
//
// Format (one entry a line, fields separated by tabs, \\ \t \n \r escaped):
//   scale-registry 1
//   K <root> <key>                       a key (also one without values)
//   V <root> <key> <name> S <text>       a text value ("" name: the default value)
//   V <root> <key> <name> D <number>     a 32-bit number
//   end <count of K and V lines>
// A file that breaks this form, or whose end line is missing or disagrees, is damaged.
#include "platform/registry.h"

#include <sys/file.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "platform/paths.h"

namespace platform {
namespace {

// Kept per thread, so a failure in one thread does not change what RegistryLastError() returns in
// another.
thread_local std::string t_lastError;

// isText chooses which of text and number counts.
struct Value {
    std::string name;   // as created
    bool isText = true;
    std::string text;
    std::uint32_t number = 0;
};

struct Key {
    std::string path;                      // as created, no leading or trailing backslash
    std::map<std::string, Value> values;   // by lower-case name
};

// Keys by "<root>:<lower-case path>".
using Hive = std::map<std::string, Key>;

// Folds ASCII letters only and keeps the length, which RegSubKeys relies on. Names that differ in
// the case of other letters stay distinct.
std::string Lower(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}

// Both names have four characters. Serialise cuts the root out of an id by that length.
const char* RootName(RegistryRoot root) { return root == RegistryRoot::CurrentUser ? "HKCU" : "HKCR"; }

// "\Software\\Korvent\" -> "Software\Korvent".
std::string CleanKey(std::string_view key) {
    std::string r;
    for (char c : key) {
        if (c == '/') c = '\\';
        if (c == '\\' && (r.empty() || r.back() == '\\')) continue;
        r += c;
    }
    while (!r.empty() && r.back() == '\\') r.pop_back();
    return r;
}

// The form of the map keys: "\Software\Korvent" of the current user becomes
// "HKCU:software\korvent". A root itself is "HKCU:".
std::string Id(const std::string& root, const std::string& cleanKey) { return root + ":" + Lower(cleanKey); }
std::string Id(RegistryRoot root, std::string_view key) { return Id(RootName(root), CleanKey(key)); }

// Tabs separate fields and newlines separate entries, so neither may appear raw in a name or text.
// The backslash is doubled to keep Unescape unambiguous.
std::string Escape(std::string_view s) {
    std::string r;
    for (char c : s) {
        switch (c) {
            case '\\': r += "\\\\"; break;
            case '\t': r += "\\t"; break;
            case '\n': r += "\\n"; break;
            case '\r': r += "\\r"; break;
            default: r += c;
        }
    }
    return r;
}

bool Unescape(std::string_view s, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            out += s[i];
            continue;
        }
        // A lone backslash at the end is damage, as is an unknown escape below. out then holds the
        // part read so far.
        if (++i == s.size()) return false;
        switch (s[i]) {
            case '\\': out += '\\'; break;
            case 't': out += '\t'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            default: return false;
        }
    }
    return true;
}

// Empty fields are kept, so a line with five tabs gives six fields even when the name of the
// default value is empty.
std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t tab = line.find('\t', start);
        parts.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) return parts;
        start = tab + 1;
    }
}

// Adds the key and all its parents.
Key& Touch(Hive& hive, const std::string& root, const std::string& cleanKey) {
    // For "A\B\C" this adds "A" and "A\B" before the key itself. RegSubKeys depends on it, as it
    // lists a child by the child's own entry.
    std::size_t pos = 0;
    while ((pos = cleanKey.find('\\', pos)) != std::string::npos) {
        std::string parent = cleanKey.substr(0, pos);
        hive.try_emplace(Id(root, parent), Key{parent, {}});
        ++pos;
    }
    // An existing key keeps its values and its first spelling. The reference stays valid while
    // other keys are added, since map nodes do not move.
    return hive.try_emplace(Id(root, cleanKey), Key{cleanKey, {}}).first->second;
}

bool ParseLine(const std::string& line, Hive& hive) {
    std::vector<std::string> f = SplitTabs(line);
    if (f.size() < 3 || (f[1] != "HKCU" && f[1] != "HKCR")) return false;
    std::string key;
    // A key is accepted just in the form CleanKey produces, so a doubled, leading or trailing
    // backslash makes the line bad.
    if (!Unescape(f[2], key) || CleanKey(key) != key) return false;
    if (f[0] == "K") {
        if (f.size() != 3) return false;
        Touch(hive, f[1], key);
        return true;
    }
    if (f[0] != "V" || f.size() != 6) return false;
    Value v;
    if (!Unescape(f[3], v.name)) return false;
    if (f[4] == "S") {
        if (!Unescape(f[5], v.text)) return false;
    } else if (f[4] == "D") {
        char* end = nullptr;
        // strtoul reports overflow through errno but does not clear it on success, so an older
        // error would look like a bad number.
        errno = 0;
        unsigned long n = std::strtoul(f[5].c_str(), &end, 10);
        // The empty field needs its own test, because strtoul stops at its terminator as after a
        // good number. The upper limit matters where unsigned long has 64 bits.
        if (f[5].empty() || *end != '\0' || errno != 0 || n > 0xFFFFFFFFul) return false;
        v.isText = false;
        v.number = static_cast<std::uint32_t>(n);
    } else {
        return false;
    }
    // If a name occurs twice, whatever its ASCII case, the later line wins.
    Touch(hive, f[1], key).values[Lower(v.name)] = v;
    return true;
}

// Reports a damaged file once per state of the file (not at every query).
void ReportDamage(const std::string& path, const std::string& why) {
    static std::mutex mutex;
    static std::string lastReported;
    struct stat st {};
    ::stat(path.c_str(), &st);
    // Size and modification time stand for the contents: a rewritten file that is damaged again is
    // reported anew.
    std::string state = path + ":" + std::to_string(st.st_size) + ":" + std::to_string(st.st_mtim.tv_sec) + "." +
                        std::to_string(st.st_mtim.tv_nsec);
    // Set before the repeat check, so the caller learns of the damage even when nothing is
    // printed.
    t_lastError = "registry file " + path + " is damaged (" + why + "); it reads as empty";
    std::lock_guard<std::mutex> lock(mutex);
    if (state == lastReported) return;
    lastReported = state;
    std::fprintf(stderr, "platform: %s\n", t_lastError.c_str());
}

struct Loaded {
    Hive hive;
    bool damaged = false;
};

// The result is all or nothing: one bad line makes the whole file read as empty. The caller can
// tell damage from a new registry by the damaged flag.
Loaded Load(const std::string& path) {
    Loaded result;
    std::ifstream in(path, std::ios::binary);
    if (!in) return result;   // no file yet: empty and sound
    std::string line;
    std::size_t entries = 0;
    bool ended = false;
    std::string why;
    if (!std::getline(in, line) || line != "scale-registry 1") why = "unknown header";
    while (why.empty() && std::getline(in, line)) {
        if (ended) {
            why = "data after the end line";
        } else if (line.rfind("end\t", 0) == 0) {
            ended = true;
            // Compared as text, so "end" with "03" does not match a count of 3.
            if (line.substr(4) != std::to_string(entries)) why = "entry count does not match";
        } else if (ParseLine(line, result.hive)) {
            ++entries;
        } else {
            why = "bad line " + std::to_string(entries + 2);
        }
    }
    // A file cut off between two lines has sound entries up to the cut, and just the missing end
    // line gives it away.
    if (why.empty() && !ended) why = "end line missing";
    if (!why.empty()) {
        result.hive.clear();
        result.damaged = true;
        ReportDamage(path, why);
    }
    return result;
}

// Counts lines, not keys: one key with two values makes three entries, the number Load compares
// with its own count.
std::string Serialise(const Hive& hive) {
    std::ostringstream out;
    out << "scale-registry 1\n";
    std::size_t entries = 0;
    for (const auto& [id, key] : hive) {
        std::string root = id.substr(0, 4);
        out << "K\t" << root << '\t' << Escape(key.path) << '\n';
        ++entries;
        for (const auto& [lname, v] : key.values) {
            out << "V\t" << root << '\t' << Escape(key.path) << '\t' << Escape(v.name) << '\t'
                << (v.isText ? "S\t" + Escape(v.text) : "D\t" + std::to_string(v.number)) << '\n';
            ++entries;
        }
    }
    out << "end\t" << entries << '\n';
    return out.str();
}

// write may take less than it was given, so the loop goes on from done. An interrupted call is
// repeated.
bool WriteAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Returns false so that callers can report and leave in one statement.
bool Fail(const std::string& text) {
    t_lastError = text;
    std::fprintf(stderr, "platform: %s\n", text.c_str());
    return false;
}

// Replaces the file by a temporary one (atomic for readers).
bool Store(const std::string& path, const Hive& hive) {
    // The temporary file lies in the same folder because rename cannot cross file systems. The
    // process id keeps two processes from sharing it.
    std::string temp = path + ".tmp." + std::to_string(::getpid());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Fail("cannot write " + temp + ": " + std::strerror(errno));
    // The data is forced to disk before the rename, so that a crash does not leave the real name
    // on a file with missing contents.
    bool ok = WriteAll(fd, Serialise(hive)) && ::fsync(fd) == 0;
    // close and unlink may change errno, so the cause is saved for the message. If the rename is
    // what failed, its errno replaces this one.
    int saved = errno;
    ::close(fd);
    if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) {
        if (ok) saved = errno;
        ::unlink(temp.c_str());
        return Fail("cannot write " + path + ": " + std::strerror(saved));
    }
    return true;
}

// Runs change() on the current contents under the writers' lock and stores the result.
template <class F>
bool Change(F&& change) {
    t_lastError.clear();
    std::string path = RegistryFilePath();
    std::error_code ec;
    // The error is not looked at here: without the folder, opening the lock file fails and is
    // reported.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    // The lock needs a file of its own. Store replaces the registry file by rename, so a lock on
    // that file would stay with the old one while the next writer locks the new one.
    int lockFd = ::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lockFd < 0) return Fail("cannot lock " + path + ": " + std::strerror(errno));
    while (::flock(lockFd, LOCK_EX) != 0 && errno == EINTR) {
    }
    // Loaded after the lock is taken, so a change another writer has just stored is not lost.
    Loaded current = Load(path);
    bool ok = true;
    // The hive is empty in this case, so the change starts a new registry. A damaged file kept
    // earlier is replaced, and RegistryLastError() still tells of the damage when the change
    // succeeds.
    if (current.damaged) {
        // Keep the damaged file for inspection rather than overwrite it silently.
        std::string kept = path + ".damaged";
        if (::rename(path.c_str(), kept.c_str()) != 0)
            ok = Fail("cannot set the damaged registry file aside: " + std::string(std::strerror(errno)));
        else
            std::fprintf(stderr, "platform: damaged registry file kept as %s\n", kept.c_str());
    }
    if (ok) {
        change(current.hive);
        ok = Store(path, current.hive);
    }
    ::flock(lockFd, LOCK_UN);
    ::close(lockFd);
    return ok;
}

// The result points into hive, so hive must outlive it. Null means that the key or the value is
// missing.
const Value* FindValue(const Hive& hive, RegistryRoot root, std::string_view key, std::string_view name) {
    auto k = hive.find(Id(root, key));
    if (k == hive.end()) return nullptr;
    auto v = k->second.values.find(Lower(name));
    return v == k->second.values.end() ? nullptr : &v->second;
}

// Reads the file anew for each query and takes no lock: the rename in Store lets a reader see
// either the old or the new file whole.
Hive Read() {
    t_lastError.clear();
    return Load(RegistryFilePath()).hive;
}

}  // namespace

std::string RegistryFilePath() { return (ScaleRoot() / "registry.dat").string(); }

std::string RegistryLastError() { return t_lastError; }

std::optional<std::string> RegGetString(RegistryRoot root, std::string_view key, std::string_view name) {
    Hive hive = Read();
    const Value* v = FindValue(hive, root, key, name);
    // A number is not converted to text: it counts as missing, just as RegGetDword treats a text.
    if (!v || !v->isText) return std::nullopt;
    return v->text;
}

std::optional<std::uint32_t> RegGetDword(RegistryRoot root, std::string_view key, std::string_view name) {
    Hive hive = Read();
    const Value* v = FindValue(hive, root, key, name);
    if (!v || v->isText) return std::nullopt;
    return v->number;
}

bool RegKeyExists(RegistryRoot root, std::string_view key) {
    Hive hive = Read();
    // A root exists even when the file has no entry for it.
    return CleanKey(key).empty() || hive.count(Id(root, key)) != 0;
}

std::vector<std::string> RegSubKeys(RegistryRoot root, std::string_view key) {
    Hive hive = Read();
    std::string prefix = Id(root, key);
    if (!CleanKey(key).empty()) prefix += '\\';
    std::vector<std::string> names;
    // The map is sorted by id, so the ids that share the prefix stand together from lower_bound
    // on, and the loop can stop at the first that differs.
    for (auto it = hive.lower_bound(prefix); it != hive.end() && it->first.compare(0, prefix.size(), prefix) == 0;
         ++it) {
        // Takes the child's name from path to keep its spelling. For "HKCU:software\korvent" the
        // prefix has 14 of 21 characters, so the last 7 of "Software\Korvent" remain: "Korvent".
        std::string rest = it->second.path.substr(it->second.path.size() - (it->first.size() - prefix.size()));
        // rest is empty for the entry of the root itself, and a backslash marks a deeper
        // descendant. Both are left out.
        if (!rest.empty() && rest.find('\\') == std::string::npos) names.push_back(rest);
    }
    return names;
}

bool RegCreateKey(RegistryRoot root, std::string_view key) {
    std::string clean = CleanKey(key);
    return Change([&](Hive& hive) { Touch(hive, RootName(root), clean); });
}

bool RegSetString(RegistryRoot root, std::string_view key, std::string_view name, std::string_view value) {
    std::string clean = CleanKey(key);
    return Change([&](Hive& hive) {
        Value v{std::string(name), true, std::string(value), 0};
        // Replaces the whole value, so a former number becomes text and the name takes the new
        // spelling. An empty name sets the default value.
        Touch(hive, RootName(root), clean).values[Lower(name)] = v;
    });
}

bool RegSetDword(RegistryRoot root, std::string_view key, std::string_view name, std::uint32_t value) {
    std::string clean = CleanKey(key);
    return Change([&](Hive& hive) {
        Value v{std::string(name), false, {}, value};
        Touch(hive, RootName(root), clean).values[Lower(name)] = v;
    });
}

bool RegDeleteValue(RegistryRoot root, std::string_view key, std::string_view name) {
    return Change([&](Hive& hive) {
        auto k = hive.find(Id(root, key));
        // A missing key or value is no error, and the file is still rewritten. The key stays even
        // when its last value goes.
        if (k != hive.end()) k->second.values.erase(Lower(name));
    });
}

bool RegDeleteTree(RegistryRoot root, std::string_view key) {
    std::string id = Id(root, key);
    // Below a root the ids go on without a backslash ("HKCU:" + "software").
    std::string prefix = CleanKey(key).empty() ? id : id + '\\';
    return Change([&](Hive& hive) {
        for (auto it = hive.begin(); it != hive.end();) {
            // The id test catches the key itself and the prefix its descendants. The backslash in
            // the prefix spares a neighbour: deleting "Soft" leaves "Software" alone. An empty key
            // clears the whole root.
            bool inside = it->first == id || it->first.compare(0, prefix.size(), prefix) == 0;
            // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
            it = inside ? hive.erase(it) : std::next(it);
        }
    });
}

}  // namespace platform
