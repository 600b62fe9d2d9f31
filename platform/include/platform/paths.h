// The one place where the system's Windows paths become paths of this machine.
//
// The system names files as Windows does ("c:\Windows\scpc.dat", "Internal\Resources1\",
// "Config.txt"), in code page 1251. MapPath turns such a name into a native path:
//   - backslashes become slashes;
//   - a drive path ("C:\Tessmar\", "c:/x") lands below the root folder, the drive letter
//     becoming a lower-case folder: "<root>/c/Tessmar/";
//   - the root folder is $SCALE_ROOT, else $HOME/.local/share/scale/root (read at every call,
//     so tests set SCALE_ROOT to a temporary folder);
//   - a relative path is taken against the working folder (the current directory);
//   - an absolute native path ("/tmp/x") is kept as it is;
//   - the cp1251 bytes become UTF-8, the encoding of file names here;
//   - each component that does not exist under its exact name is looked up case-insensitively
//     in its folder (Windows names are case-insensitive); components that do not exist at all
//     are kept as written, so a path of a file still to be created maps predictably.
// A trailing separator is kept ("Internal\Resources1\" maps to ".../Internal/Resources1/").
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// Root folder for drive paths (native, absolute).
std::filesystem::path ScaleRoot();

// Native path of a system path (see above). An empty path maps to the working folder.
std::filesystem::path MapPath(std::string_view systemPath);

// MapPath as a native (UTF-8) string.
std::string MapPathString(std::string_view systemPath);

// The system's form of a native name: UTF-8 to cp1251 (for names listed from a folder).
std::string NativeNameToSystem(const std::filesystem::path& name);

// Joins a folder and a name with one backslash between them (either may already carry one).
std::string JoinSystemPath(std::string_view folder, std::string_view name);

// Why ConfineName refused a name.
enum class NameError {
    None,
    Empty,        // empty name
    Absolute,     // starts with a slash or backslash
    Drive,        // carries a drive letter or any ':' ("c:x", "a:b")
    Parent,       // a "." or ".." component (or one made only of dots)
    EmptyPart,    // "a\\b", "a//b", a trailing separator
    BadChar,      // a NUL or another control character
};

// A name from outside confined below a folder: `path` is the folder joined with the
// cleaned-up name (system form, backslashes), set only when error is NameError::None.
struct ConfinedName {
    NameError error = NameError::None;
    std::string path;
    explicit operator bool() const { return error == NameError::None; }
};

// Checks a relative name that came from outside (a loading-protocol frame, an import file)
// and joins it below `folder`. Both slashes and backslashes separate components. Returns an
// error rather than a path for every name that could leave the folder or is not a plain
// relative name.
ConfinedName ConfineName(std::string_view folder, std::string_view name);

// Text of a NameError for logs and error messages.
const char* NameErrorText(NameError error);

}  // namespace platform
