// The main screen as the real start-up builds it: a full repaint of every object (the hot-key
// screen with the commodity window and the control bar), and a screen switch (SetMode and the
// repaint it causes) between the hot keys, the database view and the search.
//
// The goals: a full repaint within 4 ms and a switch within 8 ms, medians of the repetitions.
#include <benchmark/benchmark.h>

#include <gol/CGOL.h>

#include "core_world.h"

namespace {

using bench_core::World;

void BM_MainScreenFullRepaint(benchmark::State& state) {
    World& w = World::Get();
    w.Core().SetMode(0);
    World::Settle();
    for (auto _ : state) {
        w.Gol().RedrawAll();  // every window's background and objects, painted at once
        World::Settle();
    }
    state.counters["objects"] = static_cast<double>(w.Gol().Objects().size());
}

void BM_ScreenSwitch(benchmark::State& state) {
    World& w = World::Get();
    static constexpr int kModes[] = {0, 1, 2};
    int next = 0;
    for (auto _ : state) {
        w.Core().SetMode(kModes[next++ % 3]);
        World::Settle();
    }
    w.Core().SetMode(0);
    World::Settle();
}

}  // namespace

BENCHMARK(BM_MainScreenFullRepaint)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_ScreenSwitch)->Unit(benchmark::kMillisecond)->MinTime(0.5);
