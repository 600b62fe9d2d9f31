// The main of a harness in the test build: runs the harness's entry point once on every file
// named on the command line or found in a folder named there (the kept inputs), as libFuzzer
// would run them, and fails when the harness does.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzWorld.h"

namespace {
// Far above what any kept input takes in a sanitizer build; the fuzzer's own limit is 10 s.
constexpr unsigned kSecondsPerInput = 60;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
    std::vector<std::filesystem::path> inputs;
    for (int i = 1; i < argc; ++i) {
        // Absolute: a harness may change the current folder.
        const std::filesystem::path arg = std::filesystem::absolute(argv[i]);
        if (std::filesystem::is_directory(arg)) {
            for (const auto& entry : std::filesystem::directory_iterator(arg))
                if (entry.is_regular_file()) inputs.push_back(entry.path());
        } else if (std::filesystem::is_regular_file(arg)) {
            inputs.push_back(arg);
        }
    }
    std::sort(inputs.begin(), inputs.end());
    for (const auto& path : inputs) {
        std::ifstream in(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::fprintf(stderr, "replay %s (%zu bytes)\n", path.string().c_str(), bytes.size());
        ::alarm(kSecondsPerInput);  // a hang ends the replay (SIGALRM) instead of stalling it
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        ::alarm(0);
    }
    std::fprintf(stderr, "replayed %zu inputs\n", inputs.size());
    // As at the end of a fuzzing run, the objects a harness keeps for the run (windows, a
    // dispatcher's poll threads) are not torn down: the process ends here.
    fuzzworld::EndRun(inputs.empty() ? 1 : 0);
}
