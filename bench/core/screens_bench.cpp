// The main screen as the real start-up builds it: a full repaint of every object (the hot-key
// screen with the commodity window and the control bar), and a screen switch (SetMode and the
// repaint it causes) between the hot keys, the database view and the search.
//
// The start-up with 100,000 products (the main window made to its first screen, the password
// screen, painted) beside a bare window of the platform made, shown and painted, and the first
// showing of the database view after it (its fill of the 100,000 products).
//
// A piece product shown (the card opens), touch to screen, and what the next clock tick still
// changes on the commodity window's screen (pixels; nothing when the product's screen was
// complete at once).
//
// The goals: a full repaint within 4 ms and a switch within 3 ms (under X), the start-up within
// 150 ms and the first database view within 150 ms, the product's screen complete at once,
// medians of the repetitions.
#include <benchmark/benchmark.h>

#include <gol/CGOL.h>
#include <platform/testing.h>
#include <storage/dbmodule.h>

#include "core/CZRScaleCoreObjects.h"
#include <platform/paint.h>
#include <platform/window.h>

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

void BM_StartUp_Module(benchmark::State& state) {
    World& w = World::Get();
    w.Use(bench_core::Products::Flat);
    double firstView = 0;
    for (auto _ : state) {
        double view = 0;
        const double ms = w.Restart(&view);
        state.SetIterationTime(ms / 1000.0);
        firstView += view;
    }
    state.counters["first_dbview_ms"] = firstView / static_cast<double>(state.iterations());
    w.Use(bench_core::Products::Flat);
}

// A bare window of the platform: made, shown and painted with a fill.
void BM_StartUp_BareWindow(benchmark::State& state) {
    for (auto _ : state) {
        platform::HWND window = platform::CreatePopupWindow(
            platform::RECT{0, 0, 1024, 768},
            [](platform::HWND h, platform::UINT m, platform::WPARAM wp, platform::LPARAM lp) -> platform::LRESULT {
                if (m == platform::WM_PAINT) {
                    platform::PAINTSTRUCT ps;
                    platform::CDC* dc = platform::BeginPaint(h, &ps);
                    if (dc) dc->FillSolidRect(platform::RECT{0, 0, 1024, 768}, 0x804020);
                    platform::EndPaint(h, &ps);
                    return 0;
                }
                return platform::DefWindowProc(h, m, wp, lp);
            },
            platform::WS_VISIBLE);
        World::Settle();
        state.PauseTiming();
        platform::DestroyWindow(window);
        World::Settle();
        state.ResumeTiming();
    }
}

void BM_ShowPieceProduct(benchmark::State& state) {
    World& w = World::Get();
    w.Use(bench_core::Products::Flat);
    const platform::HWND commodity = w.Gol().hWnd(w.Id(wndCommodity));
    int changed = 0, repainted = 0;
    int code = 3;  // every third code is piece goods
    for (auto _ : state) {
        state.PauseTiming();
        w.Core().SetMode(0);
        World::Settle();
        CZRRecordProduct product;
        DbFindProduct(&product, static_cast<unsigned long>(code));
        code = code % 3000 + 3;
        state.ResumeTiming();
        w.Core().ShowProduct(product, 1, 0);
        World::Settle();
        state.PauseTiming();
        const platform::CBitmap before = platform::testing::GrabWindow(commodity);
        w.Core().OnClockTimer();
        platform::RECT due{};
        if (platform::GetUpdateRect(commodity, &due)) repainted += (due.right - due.left) * (due.bottom - due.top);
        World::Settle();
        const platform::CBitmap after = platform::testing::GrabWindow(commodity);
        for (int y = 0; y < before.Height(); ++y)
            for (int x = 0; x < before.Width(); ++x) changed += before.GetPixel(x, y) != after.GetPixel(x, y);
        state.ResumeTiming();
    }
    state.counters["px_changed_by_next_tick"] = changed / static_cast<double>(state.iterations());
    state.counters["px_repainted_by_next_tick"] = repainted / static_cast<double>(state.iterations());
    w.Core().SetMode(0);
    World::Settle();
}

}  // namespace

BENCHMARK(BM_ShowPieceProduct)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StartUp_Module)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(BM_StartUp_BareWindow)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MainScreenFullRepaint)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_ScreenSwitch)->Unit(benchmark::kMillisecond)->MinTime(0.5);
