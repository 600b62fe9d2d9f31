// The shared main of the painting benchmarks: what a benchmark built on windows must undo
// while the application still runs.
#pragma once

#include <functional>

// Runs `teardown` after the benchmarks, before the application ends (last registered first).
void AtBenchEnd(std::function<void()> teardown);
