// The main of benchmarks that paint or draw text: the application (offscreen unless a display
// is chosen) first, then the benchmarks, then what they registered to undo, then an orderly
// end.
#include "gui_bench_main.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/app.h"

namespace {
std::vector<std::function<void()>>& Teardowns() {
    static std::vector<std::function<void()>> teardowns;
    return teardowns;
}
}  // namespace

void AtBenchEnd(std::function<void()> teardown) { Teardowns().push_back(std::move(teardown)); }

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    platform::InitApplication(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    while (!Teardowns().empty()) {
        std::function<void()> teardown = std::move(Teardowns().back());
        Teardowns().pop_back();
        teardown();
    }
    platform::ExitApplication();
    return 0;
}
