// The harnesses' shared working folder and application (see FuzzWorld.h).
#include "FuzzWorld.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/app.h"

namespace fuzzworld {
namespace {

std::vector<std::string>& FoldersToRemove() {
    static auto* folders = new std::vector<std::string>();  // never destroyed: used at exit
    return *folders;
}

}  // namespace

void RemoveAtEnd(const std::string& folder) { FoldersToRemove().push_back(folder); }

// At the normal end of a fuzzing run libFuzzer calls exit(0), which comes here first; failures
// never come this way (libFuzzer and the sanitizers end the process with their own codes).
void EndRun(int code) {
    for (const std::string& folder : FoldersToRemove()) {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::fflush(nullptr);
    std::_Exit(code);
}

const std::string& WorkingFolder() {
    // Kept for the whole run (never destroyed), so that the clean-up at exit can still read it.
    static const std::string& folder = *new std::string([] {
        char pattern[] = "/tmp/scalefuzzXXXXXX";
        const std::string dir = ::mkdtemp(pattern);
        std::filesystem::create_directories(dir + "/root");
        ::setenv("SCALE_ROOT", (dir + "/root").c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        ::setenv("SCALE_MACHINE_ACTIONS", "off", 1);
        std::filesystem::current_path(dir);
        RemoveAtEnd(dir);
        std::atexit([] { EndRun(0); });
        return dir;
    }());
    return folder;
}

void Application() {
    WorkingFolder();
    if (platform::IsApplicationInitialised()) return;
    static char name[] = "scale-fuzz";
    static char* argv[] = {name, nullptr};
    platform::InitApplication(1, argv);
    // Again after the application exists: a handler runs before what was made ahead of it is
    // destroyed, so the toolkit is never torn down at exit.
    std::atexit([] { EndRun(0); });
}

void Put(const std::string& relativeName, const std::string& bytes) {
    const std::filesystem::path path = std::filesystem::absolute(relativeName);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

void Remove(const std::string& relativeName) {
    std::error_code ec;
    std::filesystem::remove_all(std::filesystem::absolute(relativeName), ec);
}

}  // namespace fuzzworld
