// Loading shared libraries by their Windows names.
//
// LoadLibrary("Klavrin.dll") looks for libKlavrin.so (also Klavrin.so, and either name
// without regard to case) in these folders, in order:
//   1. the folder of the running program,
//   2. the program's ../lib folder (the build puts libraries there),
//   3. each folder of the environment variable SCALE_LIBRARY_PATH (separated by ':').
// A name that contains '/' is taken as a file path and opened as it stands.
// Every loaded library is counted: each successful LoadLibrary needs one FreeLibrary.
#pragma once

#include <string>
#include <string_view>

namespace platform {

struct ModuleTag;
using HMODULE = ModuleTag*;   // 0 is "no library"

// The file that LoadLibrary would open for this name, or "" when there is none.
std::string FindLibrary(std::string_view windowsName);

// Loads the library; 0 on failure, with LibraryLastError() saying why (not found: the
// folders searched; found but not loadable: the loader's text).
HMODULE LoadLibrary(std::string_view windowsName);

// Address of an exported function or object, 0 when the library has no such export
// (LibraryLastError() set).
void* GetProcAddress(HMODULE module, const char* name);

// Typed form: auto fn = GetProc<int (*)(int)>(module, "Start");
template <class F>
F GetProc(HMODULE module, const char* name) {
    return reinterpret_cast<F>(GetProcAddress(module, name));
}

// Unloads one reference; false for a null module.
bool FreeLibrary(HMODULE module);

// The full path of the loaded library's file.
std::string GetModuleFileName(HMODULE module);

// The full path of the library (or program) that contains the given address, "" if none:
// lets a library find its own file (for its registration) without a handle.
std::string ModulePathOfAddress(const void* address);

// Text of the last failure of a call above on this thread.
std::string LibraryLastError();

}  // namespace platform
