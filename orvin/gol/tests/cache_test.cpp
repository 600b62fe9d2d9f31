// The picture cache: one image per path, one reference per holder, released on a change of
// path and on delete; nothing freed while used; a released (replaced) file loads afresh.
#include "GOLTestFixture.h"

using GOLCacheTest = GOLTest;

// Holders are counted, not loads or paints: two pictures naming up.bmp share one image and make a
// count of 2, and the window's own background is the holder of back.bmp.
TEST_F(GOLCacheTest, OneImagePerPathAndCountsPerHolder) {
    std::string up = folder + "up.bmp";
    std::uint16_t wnd = gol->NewWindow(0, 0, 0, 100, 100, "back.bmp");
    std::uint16_t a = gol->NewPicture(wnd, 0, 0, 10, 10, "up.bmp");
    std::uint16_t b = gol->NewPicture(wnd, 20, 0, 10, 10, "up.bmp");
    auto* pa = static_cast<CGOLPicture*>(gol->pObject(a));
    auto* pb = static_cast<CGOLPicture*>(gol->pObject(b));
    EXPECT_EQ(pa->Image(), pb->Image());
    EXPECT_EQ(CGOLImageCache::References(up.c_str()), 2);
    // Painting many times takes no more references.
    for (int i = 0; i < 5; ++i) {
        // Draw only marks the window for repaint; WaitIdle lets the paint run, so each pass is a
        // real paint that could have taken a reference.
        gol->Draw(wnd);
        platform::testing::WaitIdle();
    }
    EXPECT_EQ(CGOLImageCache::References(up.c_str()), 2);
    // Changing the path moves only this holder's reference: up.bmp goes from 2 to 1 because b
    // still shows it, and down.bmp starts at 1.
    gol->SetPicture(a, "down.bmp", TRUE);
    EXPECT_EQ(CGOLImageCache::References(up.c_str()), 1);
    EXPECT_EQ(CGOLImageCache::References((folder + "down.bmp").c_str()), 1);
    gol->DeleteObject(b);
    // A path whose last holder has gone reads as 0.
    EXPECT_EQ(CGOLImageCache::References(up.c_str()), 0);
    gol->DeleteObject(a);
    EXPECT_EQ(CGOLImageCache::References((folder + "down.bmp").c_str()), 0);
    EXPECT_EQ(CGOLImageCache::References((folder + "back.bmp").c_str()), 1);
    gol->DeleteObject(wnd);
    EXPECT_EQ(CGOLImageCache::Count(), 0);
}

TEST_F(GOLCacheTest, ReleaseRules) {
    // The empty path stands for no picture, so releasing it succeeds with nothing held, while null
    // and a path never loaded are refused.
    EXPECT_TRUE(CGOLImageCache::Release(""));
    EXPECT_FALSE(CGOLImageCache::Release(nullptr));
    EXPECT_FALSE(CGOLImageCache::Release((folder + "never.bmp").c_str()));
    EXPECT_EQ(CGOLImageCache::Load(""), nullptr);
    EXPECT_EQ(CGOLImageCache::Load((folder + "missing.bmp").c_str()), nullptr);
    // Failed loads must leave no entry behind, or the count would grow with every missing file.
    EXPECT_EQ(CGOLImageCache::Count(), 0);
    EXPECT_EQ(CGOLImageCache::Load(std::string(300, 'a').c_str()), nullptr);
}

// Entries are loaded as up, down, dup at 0, 1, 2. Releasing entry 0 fills the gap with the last
// one, giving dup, down, so an index does not stay tied to its path across a release.
TEST_F(GOLCacheTest, LastReleaseMovesTheLastEntryIntoItsPlace) {
    std::string p[3] = {folder + "up.bmp", folder + "down.bmp", folder + "dup.bmp"};
    for (const std::string& s : p) ASSERT_NE(CGOLImageCache::Load(s.c_str()), nullptr);
    EXPECT_TRUE(CGOLImageCache::Release(p[0].c_str()));
    // Checked with an assert because the PathAt calls below need two entries to read.
    ASSERT_EQ(CGOLImageCache::Count(), 2);
    EXPECT_EQ(CGOLImageCache::PathAt(0), p[2]);
    EXPECT_EQ(CGOLImageCache::PathAt(1), p[1]);
}

TEST_F(GOLCacheTest, AReleasedPathIsLoadedAfreshAndNeverDrawnFreed) {
    std::uint16_t wnd = gol->NewWindow(0, 0, 0, 100, 100, "back.bmp");
    std::uint16_t a = gol->NewPicture(wnd, 0, 0, 50, 50, "up.bmp");
    platform::testing::WaitIdle();
    // The application replaces the file and gives up the path's reference.
    WriteBmp("up.bmp", 20, 20, platform::RGB(255, 255, 0));
    std::string up = folder + "up.bmp";
    // The picture holds the only reference, so this release takes the count from 1 to 0 while the
    // object still exists; its next paint has to load the path again.
    EXPECT_TRUE(CGOLImageCache::Release(up.c_str()));
    EXPECT_EQ(CGOLImageCache::References(up.c_str()), 0);
    gol->Draw(a);
    platform::testing::WaitIdle();
    EXPECT_EQ(CGOLImageCache::References(up.c_str()), 1);
    EXPECT_EQ(platform::testing::GrabWindow(WindowOf(wnd)).GetPixel(10, 10), platform::RGB(255, 255, 0));
    gol->DeleteObject(a);
    // Zero here shows that the reload took exactly one reference, which the delete gave back.
    EXPECT_EQ(CGOLImageCache::References(up.c_str()), 0);
}

TEST_F(GOLCacheTest, AReleasedPathThatOthersHoldShowsTheNewFileEverywhere) {
    std::string up = folder + "up.bmp";
    std::uint16_t wnd = gol->NewWindow(0, 0, 0, 100, 100, "back.bmp");
    std::uint16_t a = gol->NewPicture(wnd, 0, 0, 40, 40, "up.bmp");
    std::uint16_t b = gol->NewPicture(wnd, 50, 50, 40, 40, "up.bmp");
    platform::testing::WaitIdle();
    WriteBmp("up.bmp", 20, 20, platform::RGB(255, 255, 0));
    EXPECT_TRUE(CGOLImageCache::Release(up.c_str()));
    // Redrawing the window repaints both pictures, each of which must pick up the new file after a
    // single release.
    gol->Draw(wnd);
    platform::testing::WaitIdle();
    platform::CBitmap shot = platform::testing::GrabWindow(WindowOf(wnd));
    EXPECT_EQ(shot.GetPixel(10, 10), platform::RGB(255, 255, 0));
    EXPECT_EQ(shot.GetPixel(60, 60), platform::RGB(255, 255, 0));
    // The holders keep their pictures through deletes; the last one leaves nothing behind.
    gol->DeleteObject(a);
    gol->Draw(b);
    platform::testing::WaitIdle();
    EXPECT_EQ(platform::testing::GrabWindow(WindowOf(wnd)).GetPixel(60, 60), platform::RGB(255, 255, 0));
    // Plain subtraction would give 2 - 1 for the release - 1 for the delete = 0 with b still on
    // screen; the expected 1 shows that b has a reference of its own again.
    EXPECT_EQ(CGOLImageCache::References(up.c_str()), 1);
    gol->DeleteObject(b);
    EXPECT_EQ(CGOLImageCache::References(up.c_str()), 0);
}

// A hidden window keeps its background in the cache: showing it again reads no file, and a
// file replaced and released meanwhile is the one shown.
TEST_F(GOLCacheTest, AHiddenWindowKeepsItsBackgroundCached) {
    std::string back = folder + "back.bmp";
    std::uint16_t wnd = gol->NewWindow(0, 0, 0, 100, 100, "back.bmp");
    platform::testing::WaitIdle();
    const CGOLImage* shown = static_cast<CGOLWindow*>(gol->pObject(wnd))->Background()->Image();
    gol->SetShow(wnd, FALSE);
    // Hiding sets the background's picture name to empty, yet the reference has to survive it.
    EXPECT_EQ(CGOLImageCache::References(back.c_str()), 1);
    gol->SetShow(wnd, TRUE);
    // The same pointer as before hiding means the cached image was reused.
    EXPECT_EQ(static_cast<CGOLWindow*>(gol->pObject(wnd))->Background()->Image(), shown);
    EXPECT_EQ(CGOLImageCache::References(back.c_str()), 1);
    gol->SetShow(wnd, FALSE);
    WriteBmp("back.bmp", 20, 20, platform::RGB(255, 255, 0));
    // Released while hidden, so showing the window can no longer reuse the old image and must read
    // the yellow file.
    EXPECT_TRUE(CGOLImageCache::Release(back.c_str()));
    gol->SetShow(wnd, TRUE);
    gol->Draw(wnd);
    platform::testing::WaitIdle();
    EXPECT_EQ(platform::testing::GrabWindow(WindowOf(wnd)).GetPixel(50, 50), platform::RGB(255, 255, 0));
    EXPECT_EQ(CGOLImageCache::References(back.c_str()), 1);
    gol->DeleteObject(wnd);
    EXPECT_EQ(CGOLImageCache::Count(), 0);
}

TEST_F(GOLCacheTest, MissingPictureShowsTheEmptyPicture) {
    std::uint16_t wnd = gol->NewWindow(0, 0, 0, 100, 100, "back.bmp");
    std::uint16_t a = gol->NewPicture(wnd, 0, 0, 50, 50, "nothere.bmp");
    ASSERT_NE(a, 0);
    platform::testing::WaitIdle();
    EXPECT_EQ(platform::testing::GrabWindow(WindowOf(wnd)).GetPixel(10, 10), platform::RGB(128, 128, 128));
    // Once the file arrives it is shown at the next paint.
    WriteBmp("nothere.bmp", 8, 8, platform::RGB(255, 0, 255));
    // A redraw is enough to retry the path; the picture is not set again.
    gol->Draw(a);
    platform::testing::WaitIdle();
    EXPECT_EQ(platform::testing::GrabWindow(WindowOf(wnd)).GetPixel(10, 10), platform::RGB(255, 0, 255));
    EXPECT_EQ(CGOLImageCache::References((folder + "GOLEmpty.bmp").c_str()), 0);
}

TEST_F(GOLCacheTest, FilesOutsideTheAllowedFoldersAreNotOpened) {
    std::filesystem::create_directories(root / "elsewhere");
    platform::CBitmap b(4, 4, platform::RGB(1, 2, 3));
    // The file is written and valid, so the null results below come from the folder rule and not
    // from a failed read.
    ASSERT_TRUE(b.SaveBmp((root / "elsewhere" / "x.bmp").string()));
    EXPECT_EQ(CGOLImageCache::Load((root / "elsewhere" / "x.bmp").c_str()), nullptr);
    // This path begins with the picture folder but climbs out of it, so comparing the start of the
    // path alone would not be enough.
    EXPECT_EQ(CGOLImageCache::Load((folder + "../elsewhere/x.bmp").c_str()), nullptr);
    GOLAllowFolder((root / "elsewhere").c_str());
    // The same file now loads, so an earlier refusal is not remembered.
    EXPECT_NE(CGOLImageCache::Load((root / "elsewhere" / "x.bmp").c_str()), nullptr);
}
