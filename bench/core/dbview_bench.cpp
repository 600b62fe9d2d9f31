// The database view and the search with 100,000 products, each beside its bare twin: one
// prepared SQLite statement on the same file reading the rows and columns the operator is
// shown, in the same order (the view's five columns; the search's code and name).
//
// The goals: a fill of the root level of 100,000 products within 150 ms and 30 MB more heap
// than before it; a tap in a group of 1,000 (entering it, a sort, a row down) within 20 ms;
// a search by code prefix with 11,112, 10,000 and 100,000 hits within 2 times the quickest
// bare reading of the same rows (through the code's index; the statement with LIKE is the
// other twin). Each figure takes
// the repaint that the change causes; run with --benchmark_repetitions and quote medians.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <string>
#include <vector>

#include <gol/CGOL.h>
#include <storage/dbmodule.h>
#include <storage/recordset.h>

#include "core/CZRScaleCoreObjects.h"
#include "core_world.h"

namespace {

using bench_core::BareStatement;
using bench_core::Products;
using bench_core::World;

constexpr int kSortByName = 8;

// The columns the view shows, read as texts by the bare twins.
struct ShownRow {
    std::string code, barcode, name, type, plu;
};

int Rows(World& w, int list) { return w.Gol().GetSize(w.Id(list)); }

void BM_DbViewFillRoot_Module(benchmark::State& state) {
    World& w = World::Get();
    w.Use(Products::Flat);
    // The heap with the view empty and nothing of the table read (as after a load), then that
    // of the filled level; the first fill reads the table.
    w.Core().m_nDbSortOrder = kSortByName;
    w.Core().ClearDbPath();
    for (int index : {lstDbCode, lstDbPlu, lstDbType, lstDbBarcode, lstDbName}) w.Gol().SetSize(w.Id(index), 0);
    DbCloseTables();
    World::Settle();
    const std::size_t before = World::HeapInUse();
    const auto start = std::chrono::steady_clock::now();
    w.Core().FillDbView(1, 0);
    w.Core().SelectDbRow(0, 0);
    World::Settle();
    const double firstMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const std::size_t after = World::HeapInUse();
    for (auto _ : state) {
        w.Core().FillDbView(1, 0);
        w.Core().SelectDbRow(0, 0);
        World::Settle();
    }
    state.counters["rows"] = Rows(w, lstDbName);
    state.counters["heap_MB"] = (static_cast<double>(after) - static_cast<double>(before)) / 1e6;
    state.counters["first_fill_ms"] = firstMs;
}

void BM_DbViewFillRoot_Bare(benchmark::State& state) {
    World& w = World::Get();
    w.Use(Products::Flat);
    const unsigned long root[4] = {0, 0, 0, 0};
    std::vector<std::string> params;
    std::string sql = CZRRecordsetLumera::GroupStatement(root, kSortByName, &params);
    sql.replace(0, sql.find(" FROM"), "SELECT s00, s10, s03, s01, s02");
    BareStatement stmt(w.Bare(), sql);
    std::vector<ShownRow> rows;
    for (auto _ : state) {
        rows.clear();
        for (std::size_t i = 0; i < params.size(); ++i)
            sqlite3_bind_text(stmt.get(), static_cast<int>(i + 1), params[i].c_str(), -1, SQLITE_STATIC);
        while (sqlite3_step(stmt.get()) == SQLITE_ROW) {
            auto text = [&](int column) { return reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), column)); };
            rows.push_back({text(0), text(3), text(4), text(2), text(1)});
        }
        sqlite3_reset(stmt.get());
        benchmark::DoNotOptimize(rows.data());
    }
    state.counters["rows"] = static_cast<double>(rows.size());
}

// A tap in the grouped file: `prepare` (untimed) sets the view up, `tap` is the touch.
template <class Prepare, class Tap>
void TapBench(benchmark::State& state, Prepare prepare, Tap tap) {
    World& w = World::Get();
    w.Use(Products::Grouped);
    w.Core().m_nDbSortOrder = kSortByName;
    for (auto _ : state) {
        state.PauseTiming();
        prepare(w);
        World::Settle();
        state.ResumeTiming();
        tap(w);
        World::Settle();
    }
    state.counters["rows"] = Rows(w, lstDbName);
}

// Entering a group of 1,000 from the root (a touch on its name row).
void BM_DbViewTapEnterGroup(benchmark::State& state) {
    int group = 0;
    TapBench(
        state,
        [&](World& w) {
            w.Core().GoToDbLevel(0);
            w.Gol().SetStatus(w.Id(lstDbName), group++ % bench_core::kGroups);
        },
        [](World& w) { w.Core().OnObject(w.Id(lstDbName), TRUE); });
}

// A touch on the name column's sort mark inside a group of 1,000.
void BM_DbViewTapSort(benchmark::State& state) {
    TapBench(
        state,
        [](World& w) {
            if (w.Core().m_nNavigation[CZRScaleCore::kNavGroupPath] == 0) {
                w.Core().SelectDbRow(3, 1);
            }
        },
        [](World& w) { w.Core().OnObject(w.Id(picDbSortName), TRUE); });
}

// The row-down button inside a group of 1,000.
void BM_DbViewTapRowDown(benchmark::State& state) {
    TapBench(
        state,
        [](World& w) {
            if (w.Core().m_nNavigation[CZRScaleCore::kNavGroupPath] == 0) w.Core().SelectDbRow(5, 1);
            if (w.Gol().GetStatus(w.Id(lstDbName)) >= Rows(w, lstDbName) - 1) w.Core().SelectDbRow(0, 0);
        },
        [](World& w) { w.Core().OnObject(w.Id(btnDbRowDown), TRUE); });
}

// The searches by code prefix, by the benchmarks' argument: the entry, the text just above
// the prefix (for the index twin) and the file.
struct SearchCase {
    Products file;
    const char* entry;
    const char* above;
};
constexpr SearchCase kSearchCases[] = {
    {Products::Flat, "1", "2"},   // 11,112 hits among 1 to 100,000
    {Products::Wide, "12", "13"}, // 10,000 hits among 100,000 to 199,999
    {Products::Wide, "1", "2"},   // 100,000 hits: every product
};

// The search by code: the entry typed, then the touch on the start button.
void BM_SearchCodePrefix_Module(benchmark::State& state) {
    World& w = World::Get();
    const SearchCase& c = kSearchCases[state.range(0)];
    w.Use(c.file);
    w.Core().SetMode(2);
    World::Settle();
    w.Gol().SetStatus(w.Id(lstSearchKind), 0);
    double searchMs = 0, paintMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        w.Gol().SetText(w.Id(txtSearchEntry), c.entry);
        state.ResumeTiming();
        const auto touched = std::chrono::steady_clock::now();
        w.Core().OnObject(w.Id(btnSearchStart), TRUE);
        const auto listed = std::chrono::steady_clock::now();
        World::Settle();
        searchMs += std::chrono::duration<double, std::milli>(listed - touched).count();
        paintMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - listed).count();
    }
    // The touch's own work (the find, the lists, the first hit shown) and the paints after it.
    state.counters["search_ms"] = searchMs / static_cast<double>(state.iterations());
    state.counters["paint_ms"] = paintMs / static_cast<double>(state.iterations());
    state.counters["rows"] = Rows(w, lstSearchHidden);
    w.Core().SetMode(0);
    World::Settle();
}

// The bare twin reading the rows with `sql` and its two values.
void BareSearch(benchmark::State& state, const char* sql, const char* first, const char* second) {
    World& w = World::Get();
    w.Use(kSearchCases[state.range(0)].file);
    BareStatement stmt(w.Bare(), sql);
    std::vector<std::array<std::string, 2>> rows;
    for (auto _ : state) {
        rows.clear();
        sqlite3_bind_text(stmt.get(), 1, "2", -1, SQLITE_STATIC);
        sqlite3_bind_text(stmt.get(), 2, first, -1, SQLITE_STATIC);
        if (second) sqlite3_bind_text(stmt.get(), 3, second, -1, SQLITE_STATIC);
        while (sqlite3_step(stmt.get()) == SQLITE_ROW)
            rows.push_back({reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0)),
                            reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 1))});
        sqlite3_reset(stmt.get());
        benchmark::DoNotOptimize(rows.data());
    }
    state.counters["rows"] = static_cast<double>(rows.size());
}

// The search's statement as it stands, with the engine's own LIKE.
void BM_SearchCodePrefix_Bare(benchmark::State& state) {
    const std::string like = std::string(kSearchCases[state.range(0)].entry) + "%";
    BareSearch(state, "SELECT s00, s02 FROM FieldsTable WHERE (s03<>?) AND (s00 LIKE ?) ORDER BY s00 ASC", like.c_str(),
               nullptr);
}

// The quickest bare reading of the same rows: the range of the code column's index.
void BM_SearchCodePrefix_BareIndex(benchmark::State& state) {
    const SearchCase& c = kSearchCases[state.range(0)];
    BareSearch(state, "SELECT s00, s02 FROM FieldsTable WHERE (s03<>?) AND (s00>=? AND s00<?) ORDER BY s00 ASC",
               c.entry, c.above);
}

}  // namespace

BENCHMARK(BM_DbViewFillRoot_Module)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DbViewFillRoot_Bare)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DbViewTapEnterGroup)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_DbViewTapSort)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_DbViewTapRowDown)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_SearchCodePrefix_Module)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SearchCodePrefix_Bare)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SearchCodePrefix_BareIndex)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(5);
