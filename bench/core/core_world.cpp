// The core benchmarks' world: the working folder, the two product files, the start-up.
#include "core_world.h"

#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include <platform/database.h>
#include <platform/dialog.h>
#include <platform/testing.h>
#include <platform/text.h>
#include <platform/window.h>
#include <storage/dbmodule.h>
#include <uikit/MessageDialog.h>

#include "core/CZRManagerLumera.h"
#include "bare_sqlite.h"
#include "gui_bench_main.h"

namespace bench_core {
namespace fs = std::filesystem;

namespace {

using bench_sqlite::Check;
using bench_sqlite::OpenBare;

// Names that sort in another order than the codes, Cyrillic like a shop's.
std::string Name(int code) {
    static const char* const kWords[] = {"Сыр", "Колбаса", "Яблоки", "Хлеб", "Масло", "Конфеты", "Печенье",
                                         "Рыба", "Орехи", "Чай", "Кофе", "Сахар", "Крупа"};
    // The product wraps in 32 bits on purpose, which scatters neighbouring codes. Code 1 gives
    // 2654435761: modulo 13 is 3, so "Хлеб", and (mixed >> 8) % 100000 is 68889, so "Хлеб
    // 68889-1". The code at the end keeps every name unique.
    unsigned mixed = static_cast<unsigned>(code) * 2654435761u;
    char text[96];
    std::snprintf(text, sizeof text, "%s %05u-%d", kWords[mixed % 13], (mixed >> 8) % 100000, code);
    return text;
}

// One generated product file: products 1 to kProducts, at the root or in groups of 1,000.
void MakeProducts(const fs::path& file, Products which) {
    // The module makes the table, so its shape is the program's own; the rows then go in through a
    // bare connection.
    platform::Database::CreateFieldsTable(file.string());
    sqlite3* db = OpenBare(file, SQLITE_OPEN_READWRITE);
    std::string sql = "INSERT INTO FieldsTable (s00,s01,s02,s03,s04,s05,s06,s07,s08,s09,s10,s11,s12,s13,s21) "
                      "VALUES (?,?,?,?,?,?,'0','0','0','0',?,'5','0','1','Certificate 77.01')";
    sqlite3_stmt* insert = nullptr;
    Check(sqlite3_prepare_v2(db, sql.c_str(), -1, &insert, nullptr), db, "prepare");
    // One transaction holds all the rows; without it SQLite would commit each insert by itself.
    Check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db, "begin");
    auto add = [&](int code, int type, const std::string& name, int group) {
        char barcode[16], price[16];
        // Code 1234 gets barcode 4600000001234 and, from 10 + 234 and 34, the price 244.34.
        std::snprintf(barcode, sizeof barcode, "460%010d", code);
        std::snprintf(price, sizeof price, "%d.%02d", 10 + code % 500, code % 100);
        const std::string texts[] = {std::to_string(code), barcode, name, std::to_string(type), price,
                                     std::to_string(group), std::to_string(500000 + code)};
        // The texts follow the order of the seven question marks: s00 to s05, then s10. SQLite
        // copies each one, as the array ends with this call while the binding stays.
        for (int i = 0; i < 7; ++i) sqlite3_bind_text(insert, i + 1, texts[i].c_str(), -1, SQLITE_TRANSIENT);
        Check(sqlite3_step(insert), db, "insert");
        // A stepped statement takes new bindings only after a reset.
        sqlite3_reset(insert);
    };
    // A group's row carries its own code in s05, the column where a product has the code of its
    // group.
    if (which == Products::Grouped)
        for (int g = 0; g < kGroups; ++g) add(kFirstGroup + g, 2, "Группа " + std::to_string(g + 1), kFirstGroup + g);
    const int first = which == Products::Wide ? kFirstWideCode : 1;
    for (int code = first; code < first + kProducts; ++code) {
        // Codes 1 to 1000 fall in group 100001, 1001 starts 100002, and 100000 ends in 100100.
        int group = which == Products::Grouped ? kFirstGroup + (code - 1) / (kProducts / kGroups) : 0;
        add(code, code % 3 == 0 ? 1 : 0, Name(code), group);
    }
    Check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
    sqlite3_finalize(insert);
    sqlite3_close_v2(db);
}

fs::path FileOf(const fs::path& folder, Products which) {
    const char* name = which == Products::Flat ? "Flat.mdb" : which == Products::Grouped ? "Grouped.mdb" : "Wide.mdb";
    return folder / "Internal" / name;
}

// Ends every message box as soon as it is open (the start-up reports the missing devices).
platform::HWND MakeBoxCloser() {
    platform::HWND window = platform::CreatePopupWindow(
        platform::RECT{0, 0, 1, 1},
        [](platform::HWND h, platform::UINT m, platform::WPARAM w, platform::LPARAM l) -> platform::LRESULT {
            if (m == platform::WM_TIMER)
                for (platform::POINT p : {platform::POINT{512, 384}, platform::POINT{512, 600}}) {
                    // The cast gives null for any other kind of window under the point, so only a
                    // modal message box is ended.
                    auto* box =
                        dynamic_cast<CZRMessageDlg*>(platform::Dialog::FromHandle(platform::WindowFromPoint(p)));
                    if (box != nullptr && box->IsModal()) box->EndDialog(platform::IDOK);
                }
            return platform::DefWindowProc(h, m, w, l);
        });
    platform::SetTimer(window, 1, 10);
    return window;
}

}  // namespace

BareStatement::BareStatement(sqlite3* db, const std::string& sql) {
    Check(sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt_, nullptr), db, "prepare");
}

World& World::Get() {
    // Built at the first call and deleted after the benchmarks, while the application still runs.
    // The pointer is not cleared then, so a teardown that runs later must not call this.
    static World* world = [] {
        auto* w = new World();
        AtBenchEnd([w] { delete w; });
        return w;
    }();
    return *world;
}

World::World() {
    // mkdtemp writes the final name into this array, so it cannot be a pointer to a literal.
    char pattern[] = "/tmp/core-benchXXXXXX";
    folder_ = ::mkdtemp(pattern);
    fs::copy(SCALE_DEMO_DIR, folder_, fs::copy_options::recursive);
    fs::create_directories(folder_ / "root");
    ::setenv("SCALE_ROOT", (folder_ / "root").c_str(), 1);
    fs::current_path(folder_);
    MakeProducts(FileOf(folder_, Products::Flat), Products::Flat);
    MakeProducts(FileOf(folder_, Products::Grouped), Products::Grouped);
    MakeProducts(FileOf(folder_, Products::Wide), Products::Wide);
    // The copied folder may hold a file of this name, and a symlink cannot be made over it.
    fs::remove(folder_ / "Internal" / "Lumera.mdb");
    fs::create_symlink(FileOf(folder_, Products::Flat), folder_ / "Internal" / "Lumera.mdb");
    Start();
    core_->SetMode(0);
    Settle();
}

double World::Start() {
    // Made before the window, so that it can end boxes during the start-up, and kept for later
    // restarts. Its making is not timed.
    if (!boxCloser_) boxCloser_ = MakeBoxCloser();
    const auto start = std::chrono::steady_clock::now();
    window_ = std::make_unique<CLumeraDlg>();
    if (!window_->Create(nullptr)) throw std::runtime_error("the main window was not made");
    bool started = platform::testing::PumpUntil(
        [&] {
            auto* m = dynamic_cast<CZRManagerLumera*>(window_->GetManager());
            return m != nullptr && m->m_Core.m_bStarted;
        },
        60000);
    if (!started) throw std::runtime_error("Orvin did not start");
    // The queued paints must be done before the clock is read, as the result includes the first
    // screen.
    Settle();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // This points into the window's manager, so it is valid only as long as this window.
    core_ = &dynamic_cast<CZRManagerLumera*>(window_->GetManager())->m_Core;
    return ms;
}

double World::Restart(double* firstViewMs) {
    // Cleared first because the window takes the core with it; Start sets it again.
    core_ = nullptr;
    window_.reset();
    Settle();
    // Closed only once the window is gone and its queue is empty, so the new start opens its files
    // afresh.
    DbCloseAll();
    const double ms = Start();
    const auto start = std::chrono::steady_clock::now();
    core_->SetMode(1);
    Settle();
    *firstViewMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    core_->SetMode(0);
    Settle();
    return ms;
}

World::~World() {
    window_.reset();
    platform::testing::WaitIdle();
    platform::DestroyWindow(boxCloser_);
    if (bare_) sqlite3_close_v2(bare_);
    // The process leaves the folder before it is deleted.
    fs::current_path("/");
    std::error_code ec;
    // With the error code a failed removal does not throw out of the destructor.
    fs::remove_all(folder_, ec);
}

void World::Use(Products which) {
    // The first call always enters, even for Flat, because there is no bare connection yet; a
    // repeated choice only resets the view.
    if (!bare_ || which != current_) {
        // The tables close before the link moves, or the module would go on reading the previous
        // file.
        DbCloseTables();
        fs::path link = folder_ / "Internal" / "Lumera.mdb";
        fs::remove(link);
        fs::create_symlink(FileOf(folder_, which), link);
        current_ = which;
        if (bare_) sqlite3_close_v2(bare_);
        bare_ = OpenBare(FileOf(folder_, which), SQLITE_OPEN_READONLY);
    }
    core_->ClearDbPath();
    core_->SetMode(1);
    core_->FillDbView(1, 0);
    core_->SelectDbRow(0, 0);
    Settle();
}

void World::Settle() { platform::testing::WaitIdle(); }

std::size_t World::HeapInUse() {
    struct mallinfo2 info = mallinfo2();
    // Large blocks are mapped outside the arenas and counted apart in hblkhd, so both are needed.
    return info.uordblks + info.hblkhd;
}

}  // namespace bench_core
