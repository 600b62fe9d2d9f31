// The database module against a bare prepared SQLite statement, on a "Lumera.mdb" of
// 100,000 products: find one product by code, by barcode and by PLU, and import 10,000
// products (each an update of a stored product with a new price). Each "Module" benchmark
// has a "Bare" twin that does the same work straight on SQLite: one prepared statement,
// bound values, the 41 columns read as texts, one commit per stored row (the module's
// connection is synchronous=FULL, so the bare one is too). The finds by barcode and by PLU
// are the module's queries, which return the number of hits, so their twins step through
// every hit; the find by code reads the first row only.
//
// The goal: a find through the module within 1.5 times its bare twin, the import within
// 2 times.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "bare_sqlite.h"
#include "platform/database.h"
#include "storage/dbmodule.h"

namespace {

namespace fs = std::filesystem;

constexpr int kProducts = 100000;
constexpr int kImported = 10000;
constexpr int kColumns = CZRRecord::kFieldCount;

std::string Barcode(int code) {
    char text[16];
    std::snprintf(text, sizeof text, "460%010d", code);
    return text;
}
int Plu(int code) { return 500000 + code; }

// The columns of product `code` as the import hands them over (field 0 with its row tag).
DbImportFields ProductFields(int code, int priceCents) {
    DbImportFields f;
    char price[24];
    std::snprintf(price, sizeof price, "%d.%02d", priceCents / 100, priceCents % 100);
    f[0] = "<D" + std::to_string(code);
    f[1] = Barcode(code);
    f[2] = "Product number " + std::to_string(code);
    f[3] = std::to_string(code % 2);
    f[4] = price;
    for (int i = 5; i <= 8; ++i) f[i] = "0";
    f[10] = std::to_string(Plu(code));
    f[11] = "5";
    f[12] = "0";
    f[13] = "1";
    f[21] = "Certificate 77.01";
    return f;
}

using bench_sqlite::Check;

sqlite3_stmt* Prepare(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    Check(sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr), db, "prepare");
    return stmt;
}

std::string ColumnList(const char* separator, const char* suffix) {
    std::string list;
    for (int i = 0; i < kColumns; ++i) {
        char name[8];
        std::snprintf(name, sizeof name, "s%02d", i);
        list += (i ? separator : "") + std::string(name) + suffix;
    }
    return list;
}

std::string InsertStatement() {
    std::string marks;
    for (int i = 0; i < kColumns; ++i) marks += i ? ",?" : "?";
    return "INSERT INTO FieldsTable (" + ColumnList(",", "") + ") VALUES (" + marks + ")";
}

// A working folder with "Internal\Lumera.mdb" of 100,000 products, the module's products
// recordset opened on it, and a bare connection to the same file.
struct Setup {
    fs::path folder;
    sqlite3* db = nullptr;

    Setup() {
        char tmpl[] = "/tmp/storage-benchXXXXXX";
        folder = ::mkdtemp(tmpl);
        fs::create_directories(folder / "Internal");
        fs::create_directories(folder / "root");
        ::setenv("SCALE_ROOT", (folder / "root").c_str(), 1);
        fs::current_path(folder);
        platform::Database::CreateFieldsTable((folder / "Internal/Lumera.mdb").string());
        db = bench_sqlite::OpenBare(folder / "Internal/Lumera.mdb", SQLITE_OPEN_READWRITE);
        Fill();
        Check(sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr), db, "pragma");
        if (DbOpenProducts(kDbFileProducts) != 0) throw std::runtime_error("the module cannot open Lumera.mdb");
    }
    ~Setup() {
        DbCloseAll();
        sqlite3_close_v2(db);
        fs::current_path("/");
        fs::remove_all(folder);
    }

    void Fill() {
        sqlite3_stmt* insert = Prepare(db, InsertStatement());
        Check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db, "begin");
        for (int code = 1; code <= kProducts; ++code) {
            DbImportFields f = ProductFields(code, 1000 + code % 5000);
            f[0] = f[0].substr(2);
            for (int i = 0; i < kColumns; ++i) sqlite3_bind_text(insert, i + 1, f[i].c_str(), -1, SQLITE_TRANSIENT);
            Check(sqlite3_step(insert), db, "insert");
            sqlite3_reset(insert);
        }
        Check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
        sqlite3_finalize(insert);
    }
};

Setup& TheSetup() {
    static Setup setup;
    return setup;
}

// Product codes in a fixed scattered order, the same for both twins.
struct Codes {
    unsigned state = 12345;
    int Next() {
        state = state * 1103515245u + 12345u;
        return static_cast<int>((state >> 8) % kProducts) + 1;
    }
};

// The bare twin of a find: bind the text, step onto the first row and read its 41 columns;
// with `countHits` step on to the end and count the rows, as a query does.
void BareFind(benchmark::State& state, const char* column, std::string (*value)(int), bool countHits) {
    Setup& s = TheSetup();
    sqlite3_stmt* stmt = Prepare(s.db, std::string("SELECT * FROM FieldsTable WHERE ") + column + "=?");
    std::array<std::string, kColumns> row;
    Codes codes;
    for (auto _ : state) {
        std::string text = value(codes.Next());
        sqlite3_bind_text(stmt, 1, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(stmt) != SQLITE_ROW) {
            state.SkipWithError("bare find missed a product");
            break;
        }
        for (int i = 0; i < kColumns; ++i) row[i] = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
        long hits = 1;
        if (countHits)
            while (sqlite3_step(stmt) == SQLITE_ROW) ++hits;
        sqlite3_reset(stmt);
        benchmark::DoNotOptimize(row);
        benchmark::DoNotOptimize(hits);
    }
    sqlite3_finalize(stmt);
}

std::string CodeText(int code) { return std::to_string(code); }
std::string PluText(int code) { return std::to_string(Plu(code)); }

// A find through the module: `find` fills the product for a code, false when it missed.
void ModuleFind(benchmark::State& state, bool (*find)(int code, CZRRecordProduct& product)) {
    TheSetup();
    CZRRecordProduct product;
    Codes codes;
    for (auto _ : state) {
        if (!find(codes.Next(), product) || product.Field(0).empty()) {
            state.SkipWithError("module find missed a product");
            break;
        }
        benchmark::DoNotOptimize(product);
    }
}

bool FindByCode(int code, CZRRecordProduct& product) {
    return DbFindProduct(&product, static_cast<unsigned long>(code)) == 1;
}
bool FindByBarcode(int code, CZRRecordProduct& product) {
    return DbQueryByBarcode(Barcode(code).c_str(), 0) == 1 && DbStepProducts(&product, 1) == 1;
}
bool FindByPlu(int code, CZRRecordProduct& product) {
    return DbQueryByPlu(static_cast<unsigned long>(Plu(code)), 0) == 1 && DbStepProducts(&product, 1) == 1;
}

void BM_FindByCode_Module(benchmark::State& state) { ModuleFind(state, FindByCode); }
void BM_FindByCode_Bare(benchmark::State& state) { BareFind(state, "s00", CodeText, false); }
void BM_FindByBarcode_Module(benchmark::State& state) { ModuleFind(state, FindByBarcode); }
void BM_FindByBarcode_Bare(benchmark::State& state) { BareFind(state, "s01", Barcode, true); }
void BM_FindByPlu_Module(benchmark::State& state) { ModuleFind(state, FindByPlu); }
void BM_FindByPlu_Bare(benchmark::State& state) { BareFind(state, "s10", PluText, true); }

// The 10,000 rows of one import: every tenth product with a price of this round.
std::vector<DbImportFields> ImportRows(int round) {
    std::vector<DbImportFields> rows;
    rows.reserve(kImported);
    for (int i = 1; i <= kImported; ++i) rows.push_back(ProductFields(i * (kProducts / kImported), 2000 + round));
    return rows;
}

void BM_Import_Module(benchmark::State& state) {
    TheSetup();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<DbImportFields> rows = ImportRows(++round);
        state.ResumeTiming();
        DbLoadProductKeys();
        for (DbImportFields& row : rows)
            if (DbImportProduct(0, row) != 0) {
                state.SkipWithError("module import refused a row");
                return;
            }
    }
    state.SetItemsProcessed(state.iterations() * kImported);
}

void BM_Import_Bare(benchmark::State& state) {
    Setup& s = TheSetup();
    sqlite3_stmt* update = Prepare(s.db, "UPDATE FieldsTable SET " + ColumnList(",", "=?") + " WHERE s00=?");
    sqlite3_stmt* insert = Prepare(s.db, InsertStatement());
    int round = 1000;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<DbImportFields> rows = ImportRows(++round);
        state.ResumeTiming();
        for (DbImportFields& row : rows) {
            std::string key = row[0].substr(2);
            sqlite3_bind_text(update, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            for (int i = 1; i < kColumns; ++i) sqlite3_bind_text(update, i + 1, row[i].c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(update, kColumns + 1, key.c_str(), -1, SQLITE_TRANSIENT);
            Check(sqlite3_step(update), s.db, "update");
            sqlite3_reset(update);
            if (sqlite3_changes(s.db) == 0) {
                sqlite3_bind_text(insert, 1, key.c_str(), -1, SQLITE_TRANSIENT);
                for (int i = 1; i < kColumns; ++i)
                    sqlite3_bind_text(insert, i + 1, row[i].c_str(), -1, SQLITE_TRANSIENT);
                Check(sqlite3_step(insert), s.db, "insert");
                sqlite3_reset(insert);
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * kImported);
    sqlite3_finalize(update);
    sqlite3_finalize(insert);
}

}  // namespace

BENCHMARK(BM_FindByCode_Module)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindByCode_Bare)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindByBarcode_Module)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindByBarcode_Bare)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindByPlu_Module)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindByPlu_Bare)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Import_Module)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Import_Bare)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
