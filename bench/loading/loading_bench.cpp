// Loading the scale as a back office does, against the real program: `orvin` runs on a
// working folder of its own and is driven over the loading protocol on loopback. Each load has
// a bare twin in the same run: the same rows inserted straight into SQLite with one commit in
// all (the table's shape, its three indexes, the same write-ahead log with synchronous=FULL).
//
//  - Load: session begin, clear products, products frames of up to 65,536 bytes, session end
//    (the frames made beforehand, as the bare twin's rows are).
//  - Import: an import file with "$$$CLR" and one product a line, imported on the import frame
//    (the answer of the frame after it comes once the import is over).
//
// The goal: a ratio bare / program of 0.7 or more, for 10,000 and 100,000 products, by load and
// by import, printed at the end of the run, also for the load and the import less the refresh of the
// screens that ends both (measured on its own as an empty session). The program is started from beside this benchmark
// (build/bin/orvin), or from ORVIN_PROGRAM.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>

#include "platform/database.h"
#include "platform/text.h"
#include "process/orvin_process.h"

namespace {

namespace fs = std::filesystem;
using namespace orvin_process;

constexpr int kColumns = 41;
constexpr int kReplyMs = 600000;

std::string ProgramPath() {
    if (const char* p = std::getenv("ORVIN_PROGRAM")) return p;
    return (fs::read_symlink("/proc/self/exe").parent_path() / "orvin").string();
}

// The working folder with its database files and the program running on it, connected.
struct Scale {
    fs::path top, work;
    Program orvin;
    BackOffice office;

    Scale() {
        char tmpl[] = "/tmp/loading-benchXXXXXX";
        top = ::mkdtemp(tmpl);
        work = top / "work";
        fs::create_directories(work / "Internal");
        fs::create_directories(work / "Shared" / "Import");
        fs::create_directories(top / "root");
        for (const char* name : {"Resources", "Lumera", "Users", "Labels", "Help", "LumeraAdd"})
            platform::Database::CreateFieldsTable((work / "Internal" / (std::string(name) + ".mdb")).string());
        WriteText((work / "Config.txt").string(), "<N  817; 1\r\n");
        if (!orvin.Start(ProgramPath(), work, top / "root") || !office.Connect(120000))
            throw std::runtime_error("the program does not answer on the loading port: " + ProgramPath());
        Load(1, 100, 1);  // the first session builds what a session end applies
    }
    ~Scale() {
        office.Close();
        orvin.Terminate(20000);
        fs::remove_all(top);
    }

    int Answer(const Bytes& frame, std::size_t size = 4) {
        return BackOffice::Result(office.Exchange(frame, size, kReplyMs));
    }

    // A full load of the products in `frames`; false when a frame was not answered 0.
    bool Load(const std::vector<ProductsFrame>& frames) {
        bool ok = Answer(SessionFrame(0)) == 0 && Answer(ClearFrame(0x01)) == 0;
        for (const ProductsFrame& f : frames) ok = ok && Answer(f.frame, ProductsReplySize(f.records)) == 0;
        return ok && Answer(SessionFrame(2)) == 0;
    }
    bool Load(int first, int last, int cents) { return Load(ProductsFrames(first, last, cents)); }

    // The import of the file; the session-progress frame after it (answered 12, no session)
    // is answered once the import is over.
    // The import frame names the file as the program opens it: relative to its working folder.
    bool Import() { return Answer(ImportFrame("Shared\\Import\\Lumera.txt")) == 0 && Answer(SessionFrame(1)) == 12; }
    void PutImportFile(int products, int cents) {
        WriteText((work / "Shared" / "Import" / "Lumera.txt").string(), ImportFile(1, products, cents, true));
    }

    long StoredProducts() {
        platform::Database db;
        db.Open((work / "Internal" / "Lumera.mdb").string());
        platform::Recordset rs(db);
        rs.Open("SELECT count(*) AS n FROM FieldsTable");
        return std::atol(rs.GetFieldValue(0).c_str());
    }
};

Scale& TheScale() {
    static Scale scale;
    return scale;
}

// The columns the program stores for product `code`.
std::array<std::string, kColumns> StoredRow(int code, int cents) {
    std::array<std::string, kColumns> row;
    char price[32];
    std::snprintf(price, sizeof price, "%12.10f", cents / 100.0);
    row[0] = std::to_string(code);
    row[1] = Barcode(code);
    row[2] = platform::Cp1251ToUtf8(Name(code));
    row[3] = "0";
    row[4] = price;
    for (int i = 5; i <= 8; ++i) row[i] = "0";
    row[11] = "5";
    row[12] = "01.02.03";
    row[13] = "1";
    row[22] = "0.0000000000";
    row[29] = row[30] = row[31] = "0";
    return row;
}

// The columns the import stores for the same product (numbers as the file has them).
std::array<std::string, kColumns> ImportedRow(int code, int cents) {
    std::array<std::string, kColumns> row;
    row[0] = std::to_string(code);
    row[1] = Barcode(code);
    row[2] = platform::Cp1251ToUtf8(Name(code));
    row[3] = "0";
    row[4] = PriceText(cents);
    for (int i = 5; i <= 8; ++i) row[i] = "0";
    row[11] = "5";
    row[12] = "01.02.03";
    row[13] = "1";
    return row;
}

// The bare twin's file: the same table and indexes, SQLite's own NOCASE as the collation.
struct BareFile {
    fs::path path;
    sqlite3* db = nullptr;
    sqlite3_stmt* insert = nullptr;

    BareFile() {
        path = TheScale().top / "Bare.db";
        fs::remove(path);
        Open();
        std::string schema = "CREATE TABLE FieldsTable (";
        for (int i = 0; i < kColumns; ++i) {
            char column[64];
            std::snprintf(column, sizeof column, "%ss%02d TEXT(255) NOT NULL DEFAULT '' COLLATE NOCASE", i ? ", " : "", i);
            schema += column;
        }
        schema += ");CREATE INDEX FieldsTable_s00 ON FieldsTable(s00);CREATE INDEX FieldsTable_s01 ON FieldsTable(s01);"
                  "CREATE INDEX FieldsTable_s10 ON FieldsTable(s10);PRAGMA journal_mode=WAL;";
        Exec(schema);
        Prepare();
    }
    void Open() {
        sqlite3_open(path.c_str(), &db);
        Exec("PRAGMA synchronous=FULL");
    }
    void Prepare() {
        std::string marks;
        for (int i = 0; i < kColumns; ++i) marks += i ? ",?" : "?";
        if (sqlite3_prepare_v2(db, ("INSERT INTO FieldsTable VALUES (" + marks + ")").c_str(), -1, &insert, nullptr) !=
            SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
    }
    // The file closed and opened again, as the session before a load left the program's file.
    void Reopen() {
        sqlite3_finalize(insert);
        sqlite3_close(db);
        Open();
        Prepare();
    }
    ~BareFile() {
        sqlite3_finalize(insert);
        sqlite3_close(db);
        fs::remove(path);
    }
    void Exec(const std::string& sql) {
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
    }
    // The rows inserted with one commit in all.
    void InsertAll(const std::vector<std::array<std::string, kColumns>>& rows) {
        Exec("BEGIN");
        for (const auto& row : rows) {
            for (int i = 0; i < kColumns; ++i)
                sqlite3_bind_text(insert, i + 1, row[i].data(), static_cast<int>(row[i].size()), SQLITE_STATIC);
            if (sqlite3_step(insert) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
            sqlite3_reset(insert);
        }
        Exec("COMMIT");
    }
    // The rows as the load stores them: the old rows emptied in a commit of their own, each
    // frame's rows in a commit of their own, and the file closed at the end (its write-ahead log
    // merged into it), as the session's end closes the tables. The file was opened afresh
    // before, as the end of the session before left it, so its log starts empty.
    void LoadFramed(const std::vector<std::array<std::string, kColumns>>& rows, const std::vector<int>& frames) {
        Exec("BEGIN;DELETE FROM FieldsTable;COMMIT");
        std::size_t next = 0;
        for (int records : frames) {
            Exec("BEGIN");
            for (int i = 0; i < records && next < rows.size(); ++i, ++next) {
                for (int c = 0; c < kColumns; ++c)
                    sqlite3_bind_text(insert, c + 1, rows[next][c].data(), static_cast<int>(rows[next][c].size()),
                                      SQLITE_STATIC);
                if (sqlite3_step(insert) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
                sqlite3_reset(insert);
            }
            Exec("COMMIT");
        }
        sqlite3_finalize(insert);
        insert = nullptr;
        sqlite3_close(db);
        db = nullptr;
    }
};

// Seconds per iteration of each benchmark, for the ratios at the end.
std::map<std::string, double> g_seconds;

void Note(benchmark::State& state, const std::string& name, double seconds) {
    g_seconds[name + "/" + std::to_string(state.range(0))] = seconds / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

using Clock = std::chrono::steady_clock;
double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

void BM_Load_Orvin(benchmark::State& state) {
    Scale& scale = TheScale();
    const int products = static_cast<int>(state.range(0));
    double seconds = 0;
    int round = 0;
    for (auto _ : state) {
        // The back office's frames are made before, as the bare twin's rows are.
        state.PauseTiming();
        const std::vector<ProductsFrame> frames = ProductsFrames(1, products, 1000 + ++round);
        state.ResumeTiming();
        const auto start = Clock::now();
        if (!scale.Load(frames)) {
            state.SkipWithError("a frame was not answered 0");
            break;
        }
        seconds += Since(start);
    }
    if (scale.StoredProducts() != products) state.SkipWithError("the products are not all stored");
    Note(state, "Load_Orvin", seconds);
}

// The bare twin's rows stored with one commit; or, given the frames, stored over the same rows
// as the load stores them (BareFile::LoadFramed).
void Bare(benchmark::State& state, const char* name, std::array<std::string, kColumns> (*rowOf)(int, int),
          const std::vector<int>* frames = nullptr) {
    const int products = static_cast<int>(state.range(0));
    double seconds = 0;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        BareFile bare;
        std::vector<std::array<std::string, kColumns>> rows;
        ++round;
        for (int code = 1; code <= products; ++code) rows.push_back(rowOf(code, 1000 + round));
        if (frames) {
            bare.InsertAll(rows);
            bare.Reopen();
        }
        state.ResumeTiming();
        const auto start = Clock::now();
        if (frames)
            bare.LoadFramed(rows, *frames);
        else
            bare.InsertAll(rows);
        seconds += Since(start);
    }
    Note(state, name, seconds);
}

void BM_Load_Bare(benchmark::State& state) { Bare(state, "Load_Bare", StoredRow); }

// The bare twin bound by the load's own rules (one commit a frame, the old rows emptied first,
// the file closed at the end): the engine's share of a load, without any of the program's work.
void BM_Load_BareFramed(benchmark::State& state) {
    std::vector<int> frames;
    for (const ProductsFrame& f : ProductsFrames(1, static_cast<int>(state.range(0)), 1000))
        frames.push_back(f.records);
    Bare(state, "Load_BareFramed", StoredRow, &frames);
}

void BM_Import_Orvin(benchmark::State& state) {
    Scale& scale = TheScale();
    const int products = static_cast<int>(state.range(0));
    double seconds = 0;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scale.PutImportFile(products, 2000 + ++round);
        state.ResumeTiming();
        const auto start = Clock::now();
        if (!scale.Import()) {
            state.SkipWithError("the import frame was not answered");
            break;
        }
        seconds += Since(start);
    }
    if (scale.StoredProducts() != products) state.SkipWithError("the products are not all stored");
    Note(state, "Import_Orvin", seconds);
}

// The session's end alone (a session without records) on the table a load of the same size
// left: the refresh of the screens that both the load and the import end with.
void BM_Refresh_Orvin(benchmark::State& state) {
    Scale& scale = TheScale();
    const int products = static_cast<int>(state.range(0));
    if (scale.StoredProducts() != products && !scale.Load(1, products, 999)) state.SkipWithError("no load");
    double seconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        if (scale.Answer(SessionFrame(0)) != 0 || scale.Answer(SessionFrame(2)) != 0)
            state.SkipWithError("the session was not answered 0");
        seconds += Since(start);
    }
    Note(state, "Refresh_Orvin", seconds);
}

void BM_Import_Bare(benchmark::State& state) { Bare(state, "Import_Bare", ImportedRow); }

// The ratio of a load or import; with withoutRefresh, of its time less that of the refresh.
void Ratio(const std::string& what, int products, bool withoutRefresh) {
    const std::string n = "/" + std::to_string(products);
    const auto bare = g_seconds.find(what + "_Bare" + n);
    const auto program = g_seconds.find(what + "_Orvin" + n);
    const auto refresh = g_seconds.find("Refresh_Orvin" + n);
    if (bare == g_seconds.end() || program == g_seconds.end()) return;
    if (withoutRefresh && refresh == g_seconds.end()) return;
    const double seconds = program->second - (withoutRefresh ? refresh->second : 0);
    std::printf("%-6s %6d products%s: program %8.3f s, bare %8.3f s, ratio bare/program %.3f (goal 0.7)\n",
                what.c_str(), products, withoutRefresh ? " less the refresh" : "", seconds, bare->second,
                bare->second / seconds);
}

// How near the bare twin the engine alone comes under the load's rules: the program's ratio
// cannot pass it.
void FramedRatio(int products) {
    const std::string n = "/" + std::to_string(products);
    const auto bare = g_seconds.find("Load_Bare" + n);
    const auto framed = g_seconds.find("Load_BareFramed" + n);
    if (bare == g_seconds.end() || framed == g_seconds.end()) return;
    std::printf("Load   %6d products, the engine alone under the load's rules: %8.3f s, ratio bare/that %.3f\n",
                products, framed->second, bare->second / framed->second);
}

}  // namespace

BENCHMARK(BM_Load_Orvin)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Load_Bare)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Load_BareFramed)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Import_Orvin)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Import_Bare)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Refresh_Orvin)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Load_Orvin)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Load_Bare)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Load_BareFramed)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Import_Orvin)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Import_Bare)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Refresh_Orvin)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    // The fixed loading port in a network of this run's own, so another run's program is never
    // the one answering (taken before any thread starts).
    if (!EnterOwnNetwork()) std::fprintf(stderr, "loading_bench: sharing the machine's network\n");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (int products : {10000, 100000}) {
        for (const char* what : {"Load", "Import"}) {
            Ratio(what, products, false);
            Ratio(what, products, true);
        }
        FramedRatio(products);
    }
    return 0;
}
