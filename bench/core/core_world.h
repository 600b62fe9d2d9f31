// The world of the core benchmarks: Orvin started in-process by its real start-up (the main
// window, the manager and the core with every screen) on a copy of the demonstration working
// folder, with three generated product files of 100,000 products each: "flat" (all at the root
// of the database view), "grouped" (100 groups of 1,000 products at the root) and "wide" (at
// the root, every code starting with 1, for searches of many hits). Product codes run from 1
// to 100,000 in the first two, groups are 100,001 to 100,100; from 100,000 to 199,999 in the
// third. A bare SQLite
// connection (with the files' text collation, nothing else) reads the same file as the module.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>

#include <gol/CGOL.h>

#include "core/CLumeraDlg.h"
#include "core/CZRScaleCore.h"

namespace bench_core {

constexpr int kProducts = 100000;
constexpr int kGroups = 100;
constexpr int kFirstGroup = 100001;

enum class Products { Flat, Grouped, Wide };
constexpr int kFirstWideCode = 100000;

class World {
public:
    static World& Get();

    // Makes `which` the module's "Internal\Lumera.mdb" (the tables are closed and reopen at
    // their next statement, as after a load) and the database view's level the root.
    void Use(Products which);
    // Dispatches what is queued: the paints that the last change caused.
    static void Settle();

    CZRScaleCore& Core() { return *core_; }
    CGOL& Gol() { return *CGOL::Main(); }
    sqlite3* Bare() { return bare_; }
    std::uint16_t Id(int index) const { return core_->ObjectId(index); }
    // Bytes of the heap in use.
    static std::size_t HeapInUse();
    // Ends the program's main window and starts it again on the current product file: the
    // milliseconds from its creation to its first screen painted, and those of the first
    // showing of the database view after it (with `firstView`).
    double Restart(double* firstViewMs);

    ~World();

private:
    World();
    // The start-up up to the first screen painted, in milliseconds.
    double Start();

    std::filesystem::path folder_;
    std::unique_ptr<CLumeraDlg> window_;
    CZRScaleCore* core_ = nullptr;
    sqlite3* bare_ = nullptr;
    Products current_ = Products::Flat;
    platform::HWND boxCloser_ = nullptr;
};

// A prepared statement on the bare connection, finalised at the end of the scope.
class BareStatement {
public:
    BareStatement(sqlite3* db, const std::string& sql);
    ~BareStatement() { sqlite3_finalize(stmt_); }
    BareStatement(const BareStatement&) = delete;
    BareStatement& operator=(const BareStatement&) = delete;
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace bench_core
