// The text viewer's paging and the video object's mapping onto the media surface.
#include "GOLTestFixture.h"

#include <fstream>

namespace {
// Drives the text viewer and the video object through the general GOL calls and then looks inside
// them, at the viewer's inner text and the video's player. WriteText puts the files into the test
// folder, where the objects are allowed to read, and Paint redraws everything and waits for the
// queue. The paging tests paint before each step forward, whereas stepping back works without it.
// A video is followed through its status: 1 playing, 0 paused, 2 stopped.
class GOLViewerVideoTest : public GOLTest {
protected:
    void SetUp() override {
        GOLTest::SetUp();
        font = Font(20);
        wnd = gol->NewWindow(0, 0, 0, 400, 400, "back.bmp");
    }
    std::string WriteText(const std::string& name, const std::string& body) {
        // The temporary stream is closed at the end of this statement, so the file is complete
        // when its path is returned. Binary mode keeps the line breaks as given.
        std::ofstream(folder + name, std::ios::binary) << body;
        return folder + name;
    }
    void Paint() {
        gol->RedrawAll();
        platform::testing::WaitIdle();
    }
    std::uint16_t font = 0, wnd = 0;
};
}  // namespace

TEST_F(GOLViewerVideoTest, ViewerPagesForwardAndBack) {
    std::string body;
    for (int i = 0; i < 10; ++i) body += "line " + std::to_string(i) + "\r\n";
    std::string path = WriteText("help.txt", body);
    std::uint16_t v = gol->NewViewer(wnd, 0, 0, 300, 90, font, 0, 0xFFFFFF, 1, 0);  // 4 lines a page
    // The blanks around the path are there to be trimmed; the file name must come back without
    // them.
    gol->SetText(v, ("  " + path + "  ").c_str());
    auto* viewer = static_cast<CGOLViewer*>(gol->pObject(v));
    EXPECT_EQ(std::string(viewer->FileName()), path);
    ASSERT_NE(viewer->InnerText(), nullptr);
    Paint();
    // Setting the status of a viewer moves by that many pages, while reading it gives the page
    // number, counted from 0.
    gol->SetStatus(v, 1);
    EXPECT_EQ(gol->GetStatus(v), 1);
    EXPECT_EQ(std::string(viewer->InnerText()->Descriptor().text).substr(0, 6), "line 4");
    Paint();
    gol->SetStatus(v, 1);
    Paint();
    // Ten lines make the pages 0 to 3, 4 to 7 and 8 to 9, so page 2 is the last.
    EXPECT_EQ(gol->GetStatus(v), 2);
    gol->SetStatus(v, 1);  // past the end: stays on the last page
    Paint();
    EXPECT_EQ(gol->GetStatus(v), 2);
    gol->SetStatus(v, -1);
    EXPECT_EQ(gol->GetStatus(v), 1);
    gol->SetStatus(v, -1);
    EXPECT_EQ(gol->GetStatus(v), 0);
    EXPECT_EQ(std::string(viewer->InnerText()->Descriptor().text).substr(0, 6), "line 0");
}

TEST_F(GOLViewerVideoTest, WrappingViewerReturnsToTheFirstPage) {
    std::string path = WriteText("short.txt", "a\r\nb\r\nc\r\nd\r\ne\r\n");
    // The last argument switches wrapping on. Five lines fill page 0 with a to d and leave e for
    // page 1.
    std::uint16_t v = gol->NewViewer(wnd, 0, 0, 300, 90, font, 0, 0xFFFFFF, 1, 1);
    gol->SetText(v, path.c_str());
    Paint();
    gol->SetStatus(v, 1);
    Paint();
    EXPECT_EQ(gol->GetStatus(v), 1);
    // A step past the last page goes to page 0 here; the viewer without wrapping stays where it
    // is.
    gol->SetStatus(v, 1);
    EXPECT_EQ(gol->GetStatus(v), 0);
}

TEST_F(GOLViewerVideoTest, ViewerWithoutFileShowsNothing) {
    std::uint16_t v = gol->NewViewer(wnd, 0, 0, 300, 90, font, 0, 0xFFFFFF, 1, 0);
    gol->SetText(v, (folder + "absent.txt").c_str());
    // When the file cannot be read, no inner text is made, so callers must expect null here.
    EXPECT_EQ(static_cast<CGOLViewer*>(gol->pObject(v))->InnerText(), nullptr);
    gol->SetText(v, "/etc/passwd");  // outside the allowed folders
    EXPECT_EQ(static_cast<CGOLViewer*>(gol->pObject(v))->InnerText(), nullptr);
    gol->SetStatus(v, 1);
    // Without a text there are no pages, and a step forward leaves the number at 0.
    EXPECT_EQ(gol->GetStatus(v), 0);
    Paint();
    EXPECT_TRUE(Codes().empty());
}

TEST_F(GOLViewerVideoTest, VideoStartsHiddenAndStoppedAndPlaysItsFile) {
    std::string clip = WriteText("clip.avi", "not really a video");
    std::uint16_t id = gol->NewVideo(wnd, 10, 10, 200, 150, 1);
    ASSERT_NE(id, 0);
    auto* video = static_cast<CGOLVideo*>(gol->pObject(id));
    ASSERT_NE(video->Host()->Player(), nullptr);
    EXPECT_FALSE(gol->GetShow(id));
    EXPECT_EQ(gol->GetStatus(id), 2);
    // The last argument of NewVideo, 1 here, turns looping on.
    EXPECT_TRUE(video->Host()->Player()->Loop());
    // A bare file name is enough; it is found in the test folder.
    gol->SetPicture(id, "clip.avi", TRUE);
    EXPECT_EQ(gol->GetStatus(id), 1);
    EXPECT_EQ(video->Host()->Player()->GetState(), platform::CMediaPlayer::State::Playing);
    gol->SetStatus(id, 0);
    EXPECT_EQ(video->Host()->Player()->GetState(), platform::CMediaPlayer::State::Paused);
    gol->SetStatus(id, 0);  // the current status: nothing
    EXPECT_EQ(gol->GetStatus(id), 0);
    gol->SetShow(id, TRUE);
    EXPECT_TRUE(platform::IsWindowVisible(video->Host()->Player()->Window()));
    gol->SetShow(id, FALSE);
    // Hiding stops the player, it does not just pause it.
    EXPECT_EQ(video->Host()->Player()->GetState(), platform::CMediaPlayer::State::Stopped);
    (void)clip;
}

TEST_F(GOLViewerVideoTest, VideoVolumeIsClamped) {
    std::uint16_t id = gol->NewVideo(wnd, 10, 10, 200, 150, 0);
    auto* video = static_cast<CGOLVideo*>(gol->pObject(id));
    const struct {
        double value;
        int volume;
    } kCases[] = {{99, 99}, {100, 100}, {150, 100}, {-5, 0}, {42.9, 42}};
    // Volumes are held to 0 to 100, and fractions are cut rather than rounded: 42.9 gives 42.
    for (const auto& c : kCases) {
        gol->SetValue(id, c.value);
        EXPECT_EQ(video->Host()->Player()->Volume(), c.volume) << c.value;
    }
}

TEST_F(GOLViewerVideoTest, VideoRefusesUrlsAndFilesOutside) {
    std::uint16_t id = gol->NewVideo(wnd, 10, 10, 200, 150, 0);
    gol->SetPicture(id, "http://example.invalid/a.mp4", FALSE);
    // After a refused source the status reads 0, neither the 1 of playing nor the 2 of a new
    // video.
    EXPECT_EQ(gol->GetStatus(id), 0);
    gol->SetPicture(id, "/etc/hostname", FALSE);
    EXPECT_EQ(gol->GetStatus(id), 0);
}

TEST_F(GOLViewerVideoTest, SameFileAgainPlaysOnFromItsPosition) {
    WriteText("clip.avi", "x");
    std::uint16_t id = gol->NewVideo(wnd, 10, 10, 200, 150, 0);
    auto* player = static_cast<CGOLVideo*>(gol->pObject(id))->Host()->Player();
    gol->SetPicture(id, "clip.avi", TRUE);
    player->SetPosition(5000);
    // Naming the file that is already loaded must not load it anew, or the position would fall
    // back from 5000 to the start.
    gol->SetPicture(id, "clip.avi", TRUE);
    EXPECT_EQ(player->GetState(), platform::CMediaPlayer::State::Playing);
    EXPECT_EQ(player->Position(), 5000);
    gol->SetSize(id, 7);
    EXPECT_DOUBLE_EQ(gol->GetValue(id), 7.0);
}

TEST_F(GOLViewerVideoTest, ClickOnTheVideoIsAnObjectEvent) {
    WriteText("clip.avi", "x");
    std::uint16_t id = gol->NewVideo(wnd, 10, 10, 200, 150, 0);
    gol->SetPicture(id, "clip.avi", TRUE);
    gol->SetShow(id, TRUE);
    Take();
    // The picture is shown in the player's own window, so the click is sent there and has to find
    // its way back to the object's id.
    HWND surface = static_cast<CGOLVideo*>(gol->pObject(id))->Host()->Player()->Window();
    platform::testing::Click(surface, 50, 50);
    std::vector<WPARAM> events = Events();
    // Other objects may report the same click, so the id is searched for among the events.
    EXPECT_NE(std::find(events.begin(), events.end(), id), events.end());
}
