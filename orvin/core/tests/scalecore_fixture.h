// Shared fixture of the core object's tests: a temporary working folder (the current folder and
// the root of system paths), a fake calendar clock, a main window that records what is posted
// to it, the main CGOL on the picture folder, and the event log read back as entries.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gol/gol.h>
#include <platform/clock.h>
#include <platform/database.h>
#include <platform/paint.h>
#include <platform/testing.h>
#include <platform/text.h>
#include <platform/window.h>
#include <storage/config.h>
#include <storage/dbmodule.h>
#include <uikit/ReportErrorCode.h>

#include "core/CZRScaleCore.h"
#include "core/MainWindowMessages.h"

struct ScaleCorePosted {
    platform::UINT msg;
    platform::WPARAM w;
    platform::LPARAM l;
};

// One line of "Log.txt": its event number, error code and free text.
struct ScaleCoreLogEntry {
    unsigned event;
    unsigned error;
    std::string text;
    std::string date;
    std::string time;
};

class ScaleCoreWorld {
public:
    static constexpr const char* kDatabaseNames[8] = {"Resources.mdb", "Lumera.mdb", "Users.mdb", "Labels.mdb",
                                                      "Help.mdb",      "Sells.mdb",  "Reports.mdb", "LumeraAdd.mdb"};

    ScaleCoreWorld() {
        namespace fs = std::filesystem;
        old_ = fs::current_path();
        char pattern[] = "/tmp/scalecoreXXXXXX";
        dir_ = ::mkdtemp(pattern);
        fs::current_path(dir_);
        fs::create_directories(dir_ / "root");
        ::setenv("SCALE_ROOT", (dir_ / "root").c_str(), 1);
        fs::create_directories(dir_ / "Internal" / "Resources1");
        platform::CBitmap empty(8, 8, platform::RGB(128, 128, 128));
        empty.SaveBmp((dir_ / "Internal" / "Resources1" / "GOLEmpty.bmp").string());
        platform::SetClock(&clock);
        owner = platform::CreatePopupWindow(
            platform::RECT{0, 0, 10, 10},
            [this](platform::HWND h, platform::UINT m, platform::WPARAM w, platform::LPARAM l) -> platform::LRESULT {
                if (m >= platform::WM_USER) posted.push_back({m, w, l});
                return platform::DefWindowProc(h, m, w, l);
            },
            0);
        g_hMainWindow = owner;
        gol = std::make_unique<CGOL>();
        gol->m_bShowErrorBoxes = FALSE;
    }

    ~ScaleCoreWorld() {
        core.reset();
        DbCloseAll();
        DbCloseProductAdd();
        gol.reset();
        g_hMainWindow = nullptr;
        platform::DestroyWindow(owner);
        platform::testing::WaitIdle(2000);
        platform::SetClock(nullptr);
        std::filesystem::current_path(old_);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
        ::unsetenv("SCALE_ROOT");
    }

    // The database files, all eight but those named in `missing`.
    void MakeDatabases(const std::vector<std::string>& missing = {}) {
        for (const char* name : kDatabaseNames) {
            bool skip = false;
            for (const std::string& m : missing) skip = skip || m == name;
            if (!skip) platform::Database::CreateFieldsTable((dir_ / "Internal" / name).string());
        }
    }

    // "Config.txt" of the defaults with the given keys changed (the log is on by default).
    void WriteConfig(const std::vector<std::pair<int, std::string>>& keys) {
        CZRConfig config;
        for (const auto& [key, value] : keys) config.SetString(key, value);
        ASSERT_EQ(config.Save("Config.txt"), 1);
    }

    // The core dates its log lines with the fake clock's day, as start-up does; the log's
    // pruning in every settings application would drop undated lines.
    CZRScaleCore& MakeCore() {
        core = std::make_unique<CZRScaleCore>();
        core->m_sDate.Assign("07.03.26");
        return *core;
    }

    // The main CGOL on the working folder's picture folder (Init does this itself).
    void InitGol() { gol->Init(owner, "Internal\\Resources1\\"); }

    // A GOL window (or text) put into the core's table at index.
    std::uint16_t AddWindow(int index) {
        std::uint16_t id = gol->NewWindow(0, 0, 0, 100, 50, "GOLEmpty.bmp");
        core->m_Objects[static_cast<std::size_t>(index)] = id;
        return id;
    }
    std::uint16_t AddText(int index, std::uint16_t window) {
        if (font_ == 0) font_ = gol->NewFont("Arial", 16, 2);
        std::uint16_t id = gol->NewText(window, 0, 0, 80, 20, font_, "", 0, 0, 0, 0xFFFFFF, 0, 0);
        core->m_Objects[static_cast<std::size_t>(index)] = id;
        return id;
    }
    int TimerOf(int index) { return gol->pObject(core->ObjectId(index))->Descriptor().timer; }

    // What reached the main window since the last call (after dispatching what is queued).
    std::vector<ScaleCorePosted> Take(platform::UINT message) {
        platform::testing::WaitIdle(2000);
        std::vector<ScaleCorePosted> out;
        for (const ScaleCorePosted& p : posted)
            if (p.msg == message) out.push_back(p);
        posted.clear();
        return out;
    }

    static std::string Read(const std::filesystem::path& name) {
        std::ifstream in(name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // The lines of "Log.txt" as entries.
    static std::vector<ScaleCoreLogEntry> LogEntries() {
        std::vector<ScaleCoreLogEntry> out;
        std::istringstream lines(Read("Log.txt"));
        std::string line;
        while (std::getline(lines, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.empty()) continue;
            std::vector<std::string> columns;
            std::string::size_type start = 0, at;
            while (columns.size() < 12 && (at = line.find("; ", start)) != std::string::npos) {
                columns.push_back(line.substr(start, at - start));
                start = at + 2;
            }
            columns.push_back(line.substr(start));
            if (columns.size() != 13) continue;
            out.push_back({Number(columns[5]), Number(columns[11]), columns[12], columns[0], columns[1]});
        }
        return out;
    }

    std::string Utf8(const std::string& cp1251) const { return platform::Cp1251ToUtf8(cp1251); }
    const std::filesystem::path& Dir() const { return dir_; }

    platform::FakeClock clock{platform::LocalTime{2026, 3, 7, 8, 5, 9, 0, 6}, 1000};
    platform::HWND owner = nullptr;
    std::unique_ptr<CGOL> gol;
    std::unique_ptr<CZRScaleCore> core;
    std::vector<ScaleCorePosted> posted;

private:
    // The digits after the column's prefix ("ОП:01" -> 1); 0 for a blank column.
    static unsigned Number(const std::string& column) {
        unsigned value = 0;
        for (char c : column.substr(column.find(':') == std::string::npos ? 0 : column.find(':') + 1))
            if (c >= '0' && c <= '9') value = value * 10 + static_cast<unsigned>(c - '0');
        return value;
    }

    std::filesystem::path old_, dir_;
    std::uint16_t font_ = 0;
};
