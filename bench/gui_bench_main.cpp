// The main of benchmarks that paint or draw text: the application (offscreen unless a display
// is chosen) first, then the benchmarks, then an orderly end.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/app.h"

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    platform::InitApplication(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    platform::ExitApplication();
    return 0;
}
