// The headless media stand-in: local files only, the player's state, clicks on the surface.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/media.h"
#include "platform/testing.h"
#include "platform/window.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

class PlatformMediaTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("platform_media_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        video = (dir / "clip.avi").string();
        std::ofstream(video) << "not really a video";
        parent = CreatePopupWindow({0, 0, 640, 480}, DefWindowProc, WS_VISIBLE);
    }
    void TearDown() override {
        DestroyWindow(parent);
        // Lets messages left over from the destroyed window drain before the folder goes.
        platform::testing::WaitIdle();
        fs::remove_all(dir);
    }

    fs::path dir;
    std::string video;
    HWND parent = nullptr;
};

TEST_F(PlatformMediaTest, OnlyExistingLocalFilesAreAccepted) {
    const struct {
        std::string name;
        bool accepted;
    } cases[] = {
        {"", false},
        {"http://example.com/a.avi", false},
        {"file:///tmp/a.avi", false},
        {"rtsp://camera/stream", false},
        {"missing.avi", false},
        {dir.string(), false},  // a folder
        {video, true},
    };
    auto player = CMediaPlayer::Create(parent, {10, 10, 330, 250});
    ASSERT_TRUE(player);
    EXPECT_TRUE(player->IsHeadless());
    // One player goes through all the names. The accepted clip comes last, so the refused ones are
    // tried while no file is set and File() must stay empty.
    for (const auto& c : cases) {
        EXPECT_EQ(IsPlayableLocalFile(c.name), c.accepted) << c.name;
        EXPECT_EQ(player->SetFile(c.name), c.accepted) << c.name;
        EXPECT_EQ(player->File(), c.accepted ? c.name : std::string()) << c.name;
    }
}

TEST_F(PlatformMediaTest, StandInKeepsThePlayerState) {
    auto player = CMediaPlayer::Create(parent, {0, 0, 320, 240});
    ASSERT_TRUE(player);
    player->Play();
    EXPECT_EQ(player->GetState(), CMediaPlayer::State::Stopped) << "nothing to play without a file";
    ASSERT_TRUE(player->SetFile(video));
    player->Play();
    EXPECT_EQ(player->GetState(), CMediaPlayer::State::Playing);
    player->SetPosition(1500);
    player->Pause();
    EXPECT_EQ(player->GetState(), CMediaPlayer::State::Paused);
    // Pause keeps the position, while Stop below rewinds it to 0.
    EXPECT_EQ(player->Position(), 1500);
    player->Stop();
    EXPECT_EQ(player->GetState(), CMediaPlayer::State::Stopped);
    EXPECT_EQ(player->Position(), 0);
    // The length stays 0 even with a file set, as nothing reads the clip; a position of 1500 was
    // accepted all the same.
    EXPECT_EQ(player->Duration(), 0);
    // Volume is clamped to 0..100 rather than refused: -5 becomes 0 and 250 becomes 100.
    for (auto [in, out] : {std::pair{50, 50}, {-5, 0}, {250, 100}}) {
        player->SetVolume(in);
        EXPECT_EQ(player->Volume(), out);
    }
    player->SetLoop(true);
    EXPECT_TRUE(player->Loop());
}

TEST_F(PlatformMediaTest, SurfaceIsAChildWindowThatReportsClicks) {
    auto player = CMediaPlayer::Create(parent, {100, 50, 420, 290});
    ASSERT_TRUE(player);
    // Kept in a local so that the handle can still be tested after the player has been destroyed.
    HWND surface = player->Window();
    ASSERT_TRUE(IsWindow(surface));
    EXPECT_EQ(GetParent(surface), parent);
    int clicks = 0;
    player->SetClickHandler([&] { ++clicks; });
    // Coordinates are the parent's: (150, 100) lies within the surface's 100..420 by 50..290, and
    // (10, 10) lies outside it, so one click is counted.
    platform::testing::Click(parent, 150, 100);  // over the surface
    platform::testing::Click(parent, 10, 10);    // beside it
    platform::testing::WaitIdle();
    EXPECT_EQ(clicks, 1);
    player.reset();
    EXPECT_FALSE(IsWindow(surface)) << "the surface goes with its player";
    // Without a parent there is no place for the surface, and creation returns null.
    EXPECT_EQ(CMediaPlayer::Create(nullptr, {0, 0, 1, 1}), nullptr);
}

}  // namespace
