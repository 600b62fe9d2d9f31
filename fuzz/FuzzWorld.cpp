// The harnesses' shared working folder and application (see FuzzWorld.h).
#include "FuzzWorld.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/app.h"

namespace fuzzworld {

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
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(WorkingFolder(), ec);
        });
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
    // At the normal end of a run the process ends here, without tearing the toolkit down: the
    // objects the harnesses keep for the run hold windows, and the toolkit's own state is half
    // gone by then. Failures never come this way (libFuzzer and the sanitizers end the process
    // themselves with their own codes).
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(WorkingFolder(), ec);
        std::fflush(nullptr);
        std::_Exit(0);
    });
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
