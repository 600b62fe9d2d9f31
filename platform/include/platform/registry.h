// The registry: a small typed key/value store standing in for the current user's and the
// classes' keys of the Windows registry.
//
// Keys are Windows-style paths ("\Software\Korvent\Etikon", "\CLSID\{...}\InprocServer32");
// a leading backslash is optional, names compare without regard to ASCII case, and the
// value name "" is a key's default value. Values are 8-bit texts (code page 1251, kept as
// given) or unsigned 32-bit numbers.
//
// Everything lives in one file, RegistryFilePath(), below the root folder (SCALE_ROOT).
// Every query reads the file again, since another process (a register tool, a second
// program) may have changed it; every change rewrites it atomically (temporary file and
// rename) under an exclusive lock, so two writers never lose each other's values.
// A damaged file reads as empty; the damage is reported (RegistryLastError() and one line
// on stderr), and the first change after that keeps the damaged file beside the new one
// as "<file>.damaged" instead of silently replacing it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class RegistryRoot {
    CurrentUser,   // HKEY_CURRENT_USER
    ClassesRoot,   // HKEY_CLASSES_ROOT
};

constexpr RegistryRoot HKEY_CURRENT_USER = RegistryRoot::CurrentUser;
constexpr RegistryRoot HKEY_CLASSES_ROOT = RegistryRoot::ClassesRoot;

// The file that holds both roots: <root folder>/registry.dat.
std::string RegistryFilePath();

// Text of the last failure or damage met by a registry call on this thread ("" if none).
std::string RegistryLastError();

// Reads. A missing key, a missing value or a value of the other type gives nullopt.
std::optional<std::string> RegGetString(RegistryRoot root, std::string_view key, std::string_view name = {});
std::optional<std::uint32_t> RegGetDword(RegistryRoot root, std::string_view key, std::string_view name = {});
bool RegKeyExists(RegistryRoot root, std::string_view key);
// Names of the direct subkeys of a key, in the case they were created with.
std::vector<std::string> RegSubKeys(RegistryRoot root, std::string_view key);

// Changes. Each creates the key and its parents as needed and returns false (with
// RegistryLastError() set) when the file cannot be written; nothing is changed then.
bool RegCreateKey(RegistryRoot root, std::string_view key);
bool RegSetString(RegistryRoot root, std::string_view key, std::string_view name, std::string_view value);
bool RegSetDword(RegistryRoot root, std::string_view key, std::string_view name, std::uint32_t value);
// Removing what does not exist succeeds.
bool RegDeleteValue(RegistryRoot root, std::string_view key, std::string_view name);
// Removes the key with all its subkeys and values.
bool RegDeleteTree(RegistryRoot root, std::string_view key);

}  // namespace platform
