// The idle slideshow: starting and stopping it, the files it takes from keys 101 to 200 in
// turn, pictures against videos by extension, the video's two steps, the timer settings, a
// search that finds no file, and when its timer acts at all.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "slideshow_fixture.h"

namespace {

using platform::FALSE;
using platform::TRUE;

TEST(SlideshowShow, StartShowsTheFirstKeyWithAnExistingFile) {
    SlideshowWorld world;
    ASSERT_TRUE(world.built);
    // Key 101 names a file that is not there and key 102 is not set, so the search passes both and
    // stops at 103; key 104 is not reached.
    world.AddMedia(101, "missing.bmp", false);
    world.AddMedia(103, "shop.bmp");
    world.AddMedia(104, "sale.bmp");
    world.core->SetSlideshow(TRUE);

    EXPECT_EQ(world.State(), CZRScaleCore::kSlideshowPicture);
    EXPECT_FALSE(world.Window().hidden);
    EXPECT_STREQ(world.Window().picture, SlideshowWorld::SharedPath("shop.bmp").c_str());
    // The fixture sets key 703 to 5 seconds, which the window's timer takes as 5000 milliseconds.
    EXPECT_EQ(world.Window().timer, 5000);
    EXPECT_TRUE(world.Video().hidden);
    // The video has status 2 whenever the slideshow is not playing a clip, and 1 while it plays.
    EXPECT_EQ(world.Video().status, 2);

    // Starting again while it runs changes nothing: the same picture stays.
    world.core->SetSlideshow(TRUE);
    // A restart that searched again would have moved on to sale.bmp under key 104.
    EXPECT_STREQ(world.Window().picture, SlideshowWorld::SharedPath("shop.bmp").c_str());
}

TEST(SlideshowShow, NothingHappensBeforeTheCoreHasStarted) {
    SlideshowWorld world;
    world.AddMedia(101, "shop.bmp");
    // The fixture marks the core as started, so the flag is taken back here; the media file exists
    // and cannot be the reason that nothing is shown.
    world.core->m_bStarted = FALSE;
    world.core->SetSlideshow(TRUE);
    EXPECT_EQ(world.State(), CZRScaleCore::kSlideshowOff);
    EXPECT_TRUE(world.Window().hidden);
}

TEST(SlideshowShow, TheExtensionSaysPictureOrVideoWhateverItsCase) {
    struct Case {
        std::string name;
        bool picture;
    };
    // Only what follows the last dot of the file name counts. "h.jpg.mp4" is therefore a video,
    // and in "dir.jpg\clip" the dot belongs to the folder, so the file has no extension. Whatever
    // is not a known picture type, "f.gif" included, goes to the video.
    const Case cases[] = {
        {"a.jpg", true},   {"b.JPG", true},       {"c.jpeg", true},      {"d.Bmp", true},
        {"e.png", true},   {"f.gif", false},      {"g.avi", false},      {"noextension", false},
        {"h.jpg.mp4", false}, {"dir.jpg\\clip", false},
    };
    for (const Case& c : cases) {
        // A new world for each name starts the search at key 101 again and has the slideshow off;
        // on a running one SetSlideshow(TRUE) would change nothing.
        SlideshowWorld world;
        ASSERT_TRUE(world.built);
        world.AddMedia(101, c.name);
        world.core->SetSlideshow(TRUE);
        std::string path = SlideshowWorld::SharedPath(c.name);
        if (c.picture) {
            EXPECT_EQ(world.State(), CZRScaleCore::kSlideshowPicture) << c.name;
            EXPECT_STREQ(world.Window().picture, path.c_str()) << c.name;
            EXPECT_TRUE(world.Video().hidden) << c.name;
        } else {
            EXPECT_EQ(world.State(), CZRScaleCore::kSlideshowVideoStarted) << c.name;
            // The window's own picture is emptied, so no earlier picture stays behind the clip.
            EXPECT_STREQ(world.Window().picture, "") << c.name;
            EXPECT_FALSE(world.Video().hidden) << c.name;
            EXPECT_STREQ(world.Video().picture, path.c_str()) << c.name;
            EXPECT_EQ(world.Video().status, 1) << c.name;  // playing
            // A clip starts with a one-second timer and not with the 5 seconds for pictures,
            // because the first tick only reads its length.
            EXPECT_EQ(world.Window().timer, 1000) << c.name;
        }
    }
}

TEST(SlideshowShow, TicksGoThroughTheFilesAndRoundAgain) {
    // The second monitor is what lets the timer act here; on one ordinary screen the ticks would
    // be ignored.
    SlideshowWorld world(true);
    ASSERT_TRUE(world.built);
    world.AddMedia(101, "one.bmp");
    world.AddMedia(150, "two.bmp");
    world.AddMedia(200, "three.bmp");
    world.core->SetSlideshow(TRUE);
    // Each tick of the slideshow window's timer, routed as the toolkit delivers it.
    for (const char* expected : {"two.bmp", "three.bmp", "one.bmp", "two.bmp"}) {
        world.core->OnGolTimer(world.Id(wndSlideshow));
        EXPECT_STREQ(world.Window().picture, SlideshowWorld::SharedPath(expected).c_str());
        EXPECT_EQ(world.State(), CZRScaleCore::kSlideshowPicture);
    }
}

TEST(SlideshowShow, AVideoOfUnknownLengthStaysOneSecondThenTheNextFileFollows) {
    SlideshowWorld world(true);
    ASSERT_TRUE(world.built);
    world.AddMedia(101, "clip.avi");
    world.AddMedia(102, "shop.bmp");
    world.core->SetSlideshow(TRUE);
    ASSERT_EQ(world.State(), CZRScaleCore::kSlideshowVideoStarted);

    world.core->SlideshowTick();  // the length is read: 0 here, shown for one second
    EXPECT_EQ(world.State(), CZRScaleCore::kSlideshowVideoPlaying);
    EXPECT_EQ(world.Window().timer, 1000);
    // The first tick must not move on: the same clip stays while only the state and the timer are
    // set.
    EXPECT_STREQ(world.Video().picture, SlideshowWorld::SharedPath("clip.avi").c_str());

    world.core->SlideshowTick();
    EXPECT_EQ(world.State(), CZRScaleCore::kSlideshowPicture);
    EXPECT_STREQ(world.Window().picture, SlideshowWorld::SharedPath("shop.bmp").c_str());
    EXPECT_TRUE(world.Video().hidden);
    EXPECT_EQ(world.Video().status, 2);
}

TEST(SlideshowShow, APictureStaysForTheSecondsOfItsSetting) {
    struct Case {
        int seconds;
        int timerMs;
    };
    // Too many seconds for the timer take its longest interval; below 0 the timer is off.
    const Case cases[] = {{5, 5000}, {1, 1000}, {0, 0}, {-3, 0}, {3000000, INT_MAX}};
    // 3000000 seconds would be 3000000000 milliseconds, more than an int holds, so INT_MAX is
    // expected and not a wrapped value. In the same way -3 gives 0 and not -3000.
    for (const Case& c : cases) {
        SlideshowWorld world;
        world.AddMedia(101, "shop.bmp");
        // Replaces the fixture's 5 seconds before the start, as the timer is set when the picture
        // is shown.
        world.core->m_Config.SetInt(703, c.seconds);
        world.core->SetSlideshow(TRUE);
        EXPECT_EQ(world.Window().timer, c.timerMs) << c.seconds;
    }
}

TEST(SlideshowShow, StopTakesEverythingDown) {
    SlideshowWorld world(true);
    ASSERT_TRUE(world.built);
    world.AddMedia(101, "clip.avi");
    world.core->SetSlideshow(TRUE);
    world.core->SetSlideshow(FALSE);
    EXPECT_EQ(world.State(), CZRScaleCore::kSlideshowOff);
    // With the timer at 0 no later tick can bring the slideshow back after the stop.
    EXPECT_EQ(world.Window().timer, 0);
    EXPECT_TRUE(world.Window().hidden);
    EXPECT_STREQ(world.Window().picture, "");
    EXPECT_TRUE(world.Video().hidden);
    EXPECT_EQ(world.Video().status, 2);
    // Stopping is not switching off: the enabled flag stays set, unlike after a search that finds
    // no file.
    EXPECT_TRUE(world.core->m_bSlideshowEnabled);
}

TEST(SlideshowShow, NoExistingFileTurnsTheSlideshowOffUntilTheSettingsComeAgain) {
    SlideshowWorld world;
    ASSERT_TRUE(world.built);
    world.AddMedia(101, "missing.bmp", false);
    world.AddMedia(200, "gone.avi", false);
    world.core->SetSlideshow(TRUE);
    // The failed search itself clears the flag, and the window stays hidden with its timer off, so
    // the keys are not searched again on every tick.
    EXPECT_FALSE(world.core->m_bSlideshowEnabled);
    EXPECT_EQ(world.State(), CZRScaleCore::kSlideshowOff);
    EXPECT_TRUE(world.Window().hidden);
    EXPECT_EQ(world.Window().timer, 0);
    // All 100 keys were tried: the next search starts at key 101 again.
    world.AddMedia(101, "shop.bmp");
    // An explicit start searches again even though the failed search has cleared the enabled flag.
    world.core->SetSlideshow(TRUE);
    EXPECT_STREQ(world.Window().picture, SlideshowWorld::SharedPath("shop.bmp").c_str());
}

TEST(SlideshowShow, APlayingVideoWhoseFilesAllVanishIsStopped) {
    SlideshowWorld world(true);
    ASSERT_TRUE(world.built);
    world.AddMedia(101, "clip.avi");
    world.core->SetSlideshow(TRUE);
    // This tick takes the clip to its second step; only the tick after that looks for the next
    // file.
    world.core->SlideshowTick();
    ASSERT_EQ(world.State(), CZRScaleCore::kSlideshowVideoPlaying);
    // Key 101 still names the clip, but the file is gone. The search goes round all keys, its own
    // included, and finds nothing, so the running clip has to be stopped as well as the window
    // hidden.
    world.RemoveMedia("clip.avi");

    world.core->SlideshowTick();
    EXPECT_FALSE(world.core->m_bSlideshowEnabled);
    EXPECT_EQ(world.State(), CZRScaleCore::kSlideshowOff);
    EXPECT_TRUE(world.Window().hidden);
    EXPECT_TRUE(world.Video().hidden);
    EXPECT_EQ(world.Video().status, 2);
}

TEST(SlideshowShow, TheTimerActsOnlyInSelfServiceOnASecondMonitorOrATallEnabledScreen) {
    struct Case {
        const char* what;
        bool selfService;
        bool secondMonitor;
        bool enabled;
        int screenHeight;
        bool acts;
    };
    // Self-service and the second monitor act with the enabled flag off; the flag only matters on
    // a tall screen. The first case shows that the flag alone is not enough at a height of 768.
    const Case cases[] = {
        {"one ordinary screen", false, false, true, 768, false},
        {"self-service", true, false, false, 768, true},
        {"second monitor", false, true, false, 768, true},
        {"tall screen, enabled", false, false, true, 2048, true},
        {"tall screen, disabled", false, false, false, 2048, false},
    };
    for (const Case& c : cases) {
        SlideshowWorld world;
        world.AddMedia(101, "shop.bmp");
        // Screen and flags are set directly after the build, so each case varies only the
        // conditions that the tick reads.
        platform::testing::SetMonitors({{0, 0, 1024, c.screenHeight}});
        world.core->m_bSelfService = c.selfService;
        world.core->m_bSecondMonitor = c.secondMonitor;
        world.core->m_bSlideshowEnabled = c.enabled;
        // The slideshow was never started here, so a tick that acts must itself find the file and
        // go from off to the picture.
        world.core->SlideshowTick();
        EXPECT_EQ(world.State() == CZRScaleCore::kSlideshowPicture, c.acts) << c.what;
    }
}

TEST(SlideshowShow, ANameLeadingOutOfTheSharedFolderIsNotPlayed) {
    SlideshowWorld world(true);
    ASSERT_TRUE(world.built);
    // The file is really written, one level above the shared folder, so the search finds it and
    // the refusal is not due to a missing file.
    world.AddMedia(101, "..\\outside.avi");
    world.core->SetSlideshow(TRUE);
    // The state still moves to the video's first step as for any clip; the refusal shows only in
    // the video's status.
    EXPECT_EQ(world.State(), CZRScaleCore::kSlideshowVideoStarted);
    EXPECT_NE(world.Video().status, 1);  // refused, not playing
}

}  // namespace
