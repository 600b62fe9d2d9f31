// Mapping of the system's Windows paths to native paths, and the confinement of names that
// come from outside (see paths.h).
#include "platform/paths.h"

#include <cstdlib>
#include <system_error>

#include "platform/text.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsDriveLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool HasDrive(std::string_view p) { return p.size() >= 2 && IsDriveLetter(p[0]) && p[1] == ':'; }

// Component of `folder` whose name equals `name` ignoring case (cp1251 rules), or empty.
fs::path FindNoCase(const fs::path& folder, const std::string& nameUtf8) {
    // An unreadable or missing folder sets ec, which ends the loop, so the caller sees no match
    // instead of an exception.
    std::error_code ec;
    std::string wanted = Utf8ToCp1251(nameUtf8);
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string candidate = it->path().filename().string();
        if (Cp1251EqualNoCase(Utf8ToCp1251(candidate), wanted)) return candidate;
    }
    return {};
}

// Appends the components of `rest` (slash-separated UTF-8) to `base`, resolving each that
// does not exist exactly by a case-insensitive match in its folder.
fs::path AppendResolved(fs::path base, std::string_view rest) {
    bool searching = true;  // once a component is missing, later ones cannot exist either
    std::size_t i = 0;
    while (i <= rest.size()) {
        std::size_t j = rest.find('/', i);
        if (j == std::string_view::npos) j = rest.size();
        std::string part(rest.substr(i, j - i));
        i = j + 1;
        // A leading, doubled or trailing slash gives an empty part. MapPath notes a trailing one
        // beforehand and puts it back itself.
        if (part.empty()) continue;
        if (part == "." || part == "..") {
            base /= part;
            continue;
        }
        fs::path next = base / part;
        std::error_code ec;
        // symlink_status does not follow links, so a dangling link counts as present. The exact
        // name wins over one that differs in case, and the folder is scanned just when the exact
        // name is missing.
        if (searching && !fs::exists(fs::symlink_status(next, ec))) {
            fs::path found = FindNoCase(base, part);
            if (!found.empty()) {
                next = base / found;
            } else {
                // From here the parts are appended as spelled, so the path of a file still to be
                // created keeps the caller's case.
                searching = false;
            }
        }
        base = std::move(next);
    }
    return base;
}

}  // namespace

// The environment is read at each call. A variable that is set but empty counts as unset.
fs::path ScaleRoot() {
    const char* root = std::getenv("SCALE_ROOT");
    if (root && *root) return fs::path(root);
    const char* home = std::getenv("HOME");
    fs::path base = home && *home ? fs::path(home) : fs::temp_directory_path();
    return base / ".local/share/scale/root";
}

fs::path MapPath(std::string_view systemPath) {
    // "\x" is the root of the current drive on Windows: drive c here.
    bool driveRoot = !systemPath.empty() && systemPath[0] == '\\';
    // driveRoot has to be taken before the slashes are turned: afterwards "\x" and "/x" look the
    // same, yet the first belongs below drive c and the second is a native path.
    std::string p = Cp1251ToUtf8(systemPath);
    for (char& c : p)
        if (c == '\\') c = '/';
    bool trailing = !p.empty() && p.back() == '/';
    fs::path base;
    std::string_view rest = p;
    if (HasDrive(p)) {
        // The drive letter becomes a lower-case folder name: "D:\Data" is looked up as "d/Data"
        // below ScaleRoot().
        base = ScaleRoot() / std::string(1, static_cast<char>(Cp1251Lower(p[0])));
        rest.remove_prefix(2);
    } else if (driveRoot) {
        base = ScaleRoot() / "c";
    } else if (!p.empty() && p[0] == '/') {
        // The leading slash stays in rest, where it yields an empty part that AppendResolved
        // skips.
        base = "/";
    } else {
        std::error_code ec;
        base = fs::current_path(ec);
    }
    fs::path mapped = AppendResolved(base, rest);
    // Appending an empty name adds the final separator again, so a folder path stays recognisable
    // as one.
    if (trailing) mapped /= "";
    return mapped;
}

std::string MapPathString(std::string_view systemPath) { return MapPath(systemPath).string(); }

std::string NativeNameToSystem(const fs::path& name) { return Utf8ToCp1251(name.string()); }

std::string JoinSystemPath(std::string_view folder, std::string_view name) {
    std::string out(folder);
    while (!name.empty() && IsSeparator(name.front())) name.remove_prefix(1);
    // The separators in front of name are already gone, so "C:\Data" and "\a.txt" give
    // "C:\Data\a.txt". An empty name returns folder unchanged, and an empty folder adds no
    // separator.
    if (!out.empty() && !IsSeparator(out.back()) && !name.empty()) out += '\\';
    out += name;
    return out;
}

// The first rule that fails decides the error, and the path is then left empty. On success
// "a/b.txt" in "C:\In" gives "C:\In\a\b.txt".
ConfinedName ConfineName(std::string_view folder, std::string_view name) {
    if (name.empty()) return {NameError::Empty, {}};
    if (IsSeparator(name.front())) return {NameError::Absolute, {}};
    for (char c : name) {
        // Where char is signed, Cyrillic letters of code page 1251 are negative and would pass for
        // control characters without the cast.
        if (static_cast<unsigned char>(c) < 0x20) return {NameError::BadChar, {}};
        if (c == ':') return {NameError::Drive, {}};
    }
    std::string clean;
    std::size_t i = 0;
    // The bound includes name.size(), so a trailing separator yields one last empty part: "a\"
    // ends as EmptyPart.
    while (i <= name.size()) {
        std::size_t j = i;
        while (j < name.size() && !IsSeparator(name[j])) ++j;
        std::string_view part = name.substr(i, j - i);
        if (part.empty()) return {NameError::EmptyPart, {}};
        // "." and "..", and names Windows would trim to them ("...", ". .").
        if (part.find_first_not_of(". ") == std::string_view::npos) return {NameError::Parent, {}};
        if (!clean.empty()) clean += '\\';
        clean += part;
        i = j + 1;
    }
    return {NameError::None, JoinSystemPath(folder, clean)};
}

const char* NameErrorText(NameError error) {
    switch (error) {
        case NameError::None: return "ok";
        case NameError::Empty: return "empty name";
        case NameError::Absolute: return "absolute name";
        case NameError::Drive: return "name with a drive or ':'";
        case NameError::Parent: return "name with a '.' or '..' part";
        case NameError::EmptyPart: return "name with an empty part";
        case NameError::BadChar: return "name with a control character";
    }
    // Reached for a value outside the enumeration. The switch has no default.
    return "bad name";
}

}  // namespace platform
