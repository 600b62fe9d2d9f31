// Shared fixture of the scenario tests: a temporary working folder (SCALE_ROOT below it) with
// a picture folder of small bitmaps, an owner window, the main CGOL and, on request, the
// product and resource databases.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gol/CGOLObject.h>
#include <gol/GOLD.h>
#include <gol/gol.h>
#include <platform/dialog.h>
#include <platform/database.h>
#include <platform/paint.h>
#include <platform/testing.h>
#include <platform/window.h>
#include <storage/dbmodule.h>
#include <storage/record.h>
#include <uikit/ReportErrorCode.h>

#include "selfservice/CScenario.h"

class ScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        old_ = fs::current_path();
        char tmpl[] = "/tmp/scenarioXXXXXX";
        dir_ = ::mkdtemp(tmpl);
        fs::current_path(dir_);
        fs::create_directories(dir_ / "root");
        ::setenv("SCALE_ROOT", (dir_ / "root").c_str(), 1);
        fs::create_directories(dir_ / "pics");
        folder_ = (dir_ / "pics").string() + "/";
        CGOLImageCache::Clear();
        GOLClearAllowedFolders();
        for (const char* n : {"GOLEmpty.bmp", "c_dgray.bmp", "c_lgray.bmp", "SRD.bmp", "SRU.bmp", "SEBU.bmp"})
            WriteBmp(folder_ + n, 8, 8, platform::RGB(100, 100, 100));
        owner_ = platform::CreatePopupWindow(
            platform::RECT{0, 0, 10, 10},
            [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT { return platform::DefWindowProc(h, m, w, l); }, 0);
        g_hMainWindow = owner_;
        gol_ = new CGOL();
        gol_->m_bShowErrorBoxes = FALSE;
        gol_->Init(owner_, folder_.c_str());
    }

    void TearDown() override {
        scenario_.reset();
        DbCloseAll();
        delete gol_;
        g_hMainWindow = nullptr;
        platform::DestroyWindow(owner_);
        platform::testing::WaitIdle(2000);
        CGOLImageCache::Clear();
        GOLClearAllowedFolders();
        std::filesystem::current_path(old_);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
        ::unsetenv("SCALE_ROOT");
    }

    static void WriteBmp(const std::string& path, int w, int h, COLORREF c) {
        platform::CBitmap b(w, h, c);
        ASSERT_TRUE(b.SaveBmp(path));
    }
    static void Put(const std::string& name, const std::string& bytes) {
        std::ofstream(name, std::ios::binary) << bytes;
    }
    static std::string Get(const std::string& name) {
        std::ifstream in(name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // A scenario on the main CGOL loaded from the given file text.
    CScenario& Make(const std::string& file, double scale = 1.0, BOOL database = TRUE) {
        Put("test.ssc", file);
        scenario_ = std::make_unique<CScenario>(0, scale, database, gol_);
        EXPECT_TRUE(scenario_->Load("test.ssc"));
        return *scenario_;
    }

    // The product and resource databases, empty.
    void OpenDatabases() {
        std::filesystem::create_directories(dir_ / "Internal");
        for (const char* name : {"Resources.mdb", "Lumera.mdb"})
            platform::Database::CreateFieldsTable((dir_ / "Internal" / name).string());
        ASSERT_EQ(DbOpenResources(kDbFileResources), 0);
        ASSERT_EQ(DbOpenProducts(kDbFileProducts), 0);
    }
    // A product row: code, name, type (0 weighed, 1 piece, 2 group), PLU and picture number.
    static void AddProduct(int code, const char* name, int type, int plu = 0, int picture = 0) {
        CZRRecordProduct p;
        p.SetInt(code, 0);
        p.SetString(name, 2);
        p.SetInt(type, 3);
        p.SetInt(plu, 10);
        p.SetInt(picture, 30);
        ASSERT_EQ(DbSaveProduct(&p, 1), 1);
    }
    // A picture resource: its number and file name.
    static void AddPictureResource(int key, const char* file) {
        CZRRecordResource r;
        r.SetInt(key, 0);
        r.SetInt(3, 1);
        r.SetString(file, 21);
        ASSERT_EQ(DbSaveResource(&r, 1), 1);
    }

    // A dialog made modeless and shown, as it is while the person works in it; the windows
    // of its GOL are popups owned by it, above it.
    static void ShowDialog(platform::Dialog& dialog, HWND owner) {
        ASSERT_TRUE(dialog.Create(owner));
        RaiseDialog(dialog);
    }
    static void RaiseDialog(platform::Dialog& dialog) {
        dialog.ShowWindow(platform::SW_SHOW);
        if (CGOL* gol = CGOL::Newest())
            for (CGOLObject* o : gol->Objects())
                if (o->Descriptor().hWnd != nullptr) platform::BringWindowToTop(o->Descriptor().hWnd);
        platform::testing::WaitIdle();
    }
    // A touch in the middle of a GOL object that lies in a GOL window of the newest CGOL.
    static void TouchGol(std::uint16_t window, std::uint16_t object) {
        CGOL* gol = CGOL::Newest();
        ASSERT_NE(gol, nullptr);
        platform::testing::Click(gol->hWnd(window), gol->GetX(object) + gol->GetWidth(object) / 2,
                                 gol->GetY(object) + gol->GetHeight(object) / 2);
        platform::testing::WaitIdle();
    }

    BOOL Shown(const CScenarioItem* item) const { return item != nullptr && gol_->GetShow(item->golId); }

    std::filesystem::path old_, dir_;
    std::string folder_;
    HWND owner_ = nullptr;
    CGOL* gol_ = nullptr;
    std::unique_ptr<CScenario> scenario_;
};
