// Small process facilities: starting a program, version numbers of our own programs and
// libraries, free memory, beep and sound, the single-instance lock and the end of the
// session (SIGTERM delivered as the session-end messages).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace platform {

// ---------------------------------------------------------------------------------------------
// Program start
// ---------------------------------------------------------------------------------------------

// Splits a Windows command line into arguments: blanks separate, double quotes group
// ("C:\Program Files\x.exe" "a b" c), \" is a literal quote, backslashes otherwise literal.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);

// Starts a program from a command line (cp1251), without a shell: the first argument is the
// program (a system path with a folder part is mapped through MapPath, a bare name is found
// on PATH), the others are passed as they stand (converted to UTF-8). The program runs on
// its own; it is not waited for. False when the line is empty or the program cannot be
// started (not found, not executable).
bool StartProgram(std::string_view commandLine);

// ---------------------------------------------------------------------------------------------
// Version numbers
// ---------------------------------------------------------------------------------------------

// A file version of four parts (major high, major low, minor high, minor low).
struct FileVersion {
    std::array<WORD, 4> part{};
    bool operator==(const FileVersion&) const = default;
};

// The project's version from the build ("1.0.0" becomes 1.0.0.0).
FileVersion ProjectVersion();
// Parses "a.b.c.d" (missing parts 0). False on anything else.
bool ParseVersion(std::string_view text, FileVersion& out);

// Registers a module's version under its name; the name is matched case-insensitively with
// any folder and extension removed ("Etikon.dll", "libEtikon.so" and "etikon" are one).
void RegisterModuleVersion(std::string_view moduleName, FileVersion version);

// Version of a registered module or of the running program (always known, with the project
// version). False for a module nobody registered.
bool GetModuleVersion(std::string_view moduleName, FileVersion& out);

// File name of the running program, without folder ("orvin").
std::string ProgramName();

// ---------------------------------------------------------------------------------------------
// Memory
// ---------------------------------------------------------------------------------------------

// Memory load in percent (0 to 100): the share of physical memory in use, from /proc/meminfo
// (MemAvailable, or MemFree + Buffers + Cached on old kernels). 0 when it cannot be read.
int GetMemoryLoadPercent();
// The same from a meminfo text (for tests). -1 when the text lacks the fields.
int MemoryLoadFromMeminfo(std::string_view meminfoText);

// ---------------------------------------------------------------------------------------------
// Sound
// ---------------------------------------------------------------------------------------------

// A short beep (the application's beep when a GUI exists; nothing headless).
void Beep();

// Plays a WAV file (system path). Synchronous waits until the sound has ended (at most a
// minute) in a local event loop that keeps timers and posted messages going but takes no
// user input; otherwise the call returns at once and a sound already playing is replaced,
// not waited for. False when
// the file is missing or is not a WAV file. Without a GUI application (headless), the file is
// checked and nothing is played.
bool PlaySoundFile(std::string_view systemPath, bool synchronous);

// Stops any sound that is playing.
void StopSound();

// ---------------------------------------------------------------------------------------------
// Single instance
// ---------------------------------------------------------------------------------------------

// A named lock held by at most one process at a time (a flock on a file in the folder
// "<root>/run/"), released by the operating system when the process ends, however it ends.
class InstanceLock {
public:
    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // True when this process now holds the lock; false when another process holds it or the
    // name is not a plain name (letters, digits, '_', '-', '.').
    bool Acquire(std::string_view name);
    bool Held() const { return fd_ >= 0; }
    void Release();

private:
    int fd_ = -1;
};

// ---------------------------------------------------------------------------------------------
// End of the session
// ---------------------------------------------------------------------------------------------

// Turns SIGTERM into the session-end messages for `target` (a window of the GUI thread):
// on the GUI thread, WM_QUERYENDSESSION is sent; then WM_ENDSESSION with wParam TRUE when the
// window agreed (nonzero result) or FALSE when it refused; after an agreed end the GUI loop
// is asked to quit (PostQuitMessage(0)). With no live window registered (null or destroyed)
// SIGTERM just ends the loop. The signal handler itself only writes one byte to a pipe.
// Call on the GUI thread once the application exists; a later call replaces the target.
// False when the application is missing or the handler cannot be installed.
bool RegisterEndSessionWindow(HWND target);

}  // namespace platform
