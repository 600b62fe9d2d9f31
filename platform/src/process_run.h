// Starting programs without a shell: the two ways the platform layer needs (internal).
#pragma once

#include <string>
#include <vector>

namespace platform {

// Runs a program (argv[0] searched on PATH when it has no '/') and waits for it. Returns its
// exit status, or -1 when it could not be started or did not exit normally.
int RunAndWait(const std::vector<std::string>& argv);

// Starts a program detached (not waited for, never left a zombie). False when it could not
// be started (the exec failed).
bool SpawnDetached(const std::vector<std::string>& argv);

}  // namespace platform
