// Shared fixture of the toolkit's tests: a temporary root with a picture folder holding small
// bitmaps, an owner window that records what the toolkit posts to it, and the main CGOL.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <platform/paint.h>
#include <platform/testing.h>
#include <platform/window.h>

#include "gol/gol.h"
#include "uikit/ReportErrorCode.h"

// Gives each test a fresh folder of bitmaps, a native owner window and a CGOL attached to it. The
// owner's handler records events, timer ticks and error codes in posted. A test acts on gol and
// then calls Take, Codes or Events, which first dispatch the queue and then empty the record, so
// each call sees what arrived since the previous one.
struct GOLPosted {
    UINT msg;
    WPARAM w;
};

class GOLTest : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        // The process id keeps parallel runs apart, and the counter separates the tests within one
        // process.
        root = fs::temp_directory_path() /
               ("gol_test_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
        fs::create_directories(root / "pics");
        // The last argument replaces the value that an earlier test in this process set.
        setenv("SCALE_ROOT", root.c_str(), 1);
        folder = (root / "pics").string() + "/";
        // Allowed folders and cached images are held for the whole process, so leftovers of an
        // earlier test would change the results of this one.
        GOLClearAllowedFolders();
        CGOLImageCache::Clear();
        // The main pictures differ in colour, so a single pixel read from a window tells which
        // file was drawn.
        WriteBmp("GOLEmpty.bmp", 8, 8, platform::RGB(128, 128, 128));
        WriteBmp("back.bmp", 64, 48, platform::RGB(0, 0, 200));
        WriteBmp("up.bmp", 20, 20, platform::RGB(0, 200, 0));
        WriteBmp("down.bmp", 20, 20, platform::RGB(200, 0, 0));
        WriteBmp("dup.bmp", 20, 20, platform::RGB(50, 50, 50));
        WriteBmp("ddown.bmp", 20, 20, platform::RGB(90, 90, 90));
        for (const char* n : {"GOLKeyboard.bmp", "GOLKB6060U.bmp", "GOLKB6060D.bmp", "GOLSliderBackV.bmp",
                              "GOLSliderV.bmp", "GOLButtonUU.bmp", "GOLButtonUD.bmp", "GOLButtonDU.bmp",
                              "GOLButtonDD.bmp", "GOLSliderBackH.bmp", "GOLSliderH.bmp",
                              "GOLButtonLU.bmp", "GOLButtonLD.bmp", "GOLButtonRU.bmp", "GOLButtonRD.bmp"})
            WriteBmp(n, 16, 16, platform::RGB(180, 180, 190));
        // The handler captures this, so the window must not outlive the fixture; TearDown destroys
        // it.
        owner = platform::CreatePopupWindow(
            RECT{0, 0, 10, 10},
            [this](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
                if (m == WM_GOL_EVENT || m == WM_GOL_TIMER || m == WM_SCALE_ERRORCODE)
                    posted.push_back({m, w});
                return platform::DefWindowProc(h, m, w, l);
            },
            0);
        g_hMainWindow = owner;
        gol = new CGOL();
        gol->m_bShowErrorBoxes = FALSE;
        gol->Init(owner, folder.c_str());
    }

    void TearDown() override {
        // The CGOL goes first, while its owner window still exists. The idle wait then drains the
        // queue before the cache and the files go.
        delete gol;
        gol = nullptr;
        g_hMainWindow = nullptr;
        platform::DestroyWindow(owner);
        platform::testing::WaitIdle(2000);
        CGOLImageCache::Clear();
        std::error_code ec;
        // The error_code form does not throw, so a folder that cannot be removed does not fail the
        // test.
        std::filesystem::remove_all(root, ec);
    }

    // Writing an existing name replaces the file, which the cache tests rely on. A failed ASSERT
    // marks the test as failed but leaves this helper only; the test goes on.
    void WriteBmp(const std::string& name, int w, int h, COLORREF c) {
        platform::CBitmap b(w, h, c);
        ASSERT_TRUE(b.SaveBmp(folder + name));
    }

    // Dispatches what is queued, then returns and forgets what reached the owner.
    std::vector<GOLPosted> Take() {
        platform::testing::WaitIdle(3000);
        std::vector<GOLPosted> out;
        out.swap(posted);
        return out;
    }
    // Returns the codes in order of arrival. Events and ticks taken along with them are dropped,
    // so Events called afterwards does not find them.
    std::vector<unsigned> Codes() {
        std::vector<unsigned> out;
        for (const GOLPosted& p : Take())
            if (p.msg == WM_SCALE_ERRORCODE) out.push_back(static_cast<unsigned>(p.w));
        return out;
    }
    std::vector<WPARAM> Events(UINT msg = WM_GOL_EVENT) {
        std::vector<WPARAM> out;
        for (const GOLPosted& p : Take())
            if (p.msg == msg) out.push_back(p.w);
        return out;
    }

    // The id must name a living object, as the result of pObject is used without a check.
    HWND WindowOf(std::uint16_t id) { return gol->pObject(id)->Descriptor().hWnd; }

    std::uint16_t Font(int height = 20) { return gol->NewFont("Arial", height, 2); }

    std::filesystem::path root;
    std::string folder;
    HWND owner = nullptr;
    CGOL* gol = nullptr;
    std::vector<GOLPosted> posted;
    static inline int counter = 0;
};
