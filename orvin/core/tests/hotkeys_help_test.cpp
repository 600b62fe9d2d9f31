// The help screen: the topics of the help table, a topic's text with its video when the video
// file is there and its picture otherwise, and leaving the help.
#include <filesystem>
#include <fstream>

#include "hotkeys_fixture.h"

namespace {

// Prepares a help table with two topics that differ in one respect: the video file of the first
// exists in the shared folder, that of the second does not.
class HotKeysHelp : public HotKeysCore {
protected:
    void SetUp() override {
        HotKeysCore::SetUp();
        ASSERT_EQ(DbOpenHelp(kDbFileHelp), 0);
        core->m_Config.SetString(6, "Shared\\");
        std::filesystem::create_directories(world.Dir() / "Shared");
        // The temporary stream closes at the end of the statement, so the file is on disk before a
        // topic is shown.
        std::ofstream(world.Dir() / "Shared" / "weigh.avi") << "video";
        AddTopic(1, "Взвешивание", "weigh.txt", "weigh.bmp", "weigh.avi");
        AddTopic(2, "Печать", "print.txt", "print.bmp", "missing.avi");
    }
    static void AddTopic(int code, const std::string& title, const char* text, const char* picture, const char* video) {
        DbImportFields row;
        row[0] = "S " + std::to_string(code);
        row[1] = platform::Utf8ToCp1251(title);
        row[21] = text;
        row[22] = picture;
        row[23] = video;
        ASSERT_EQ(DbImportHelp(1, row), 0);
    }
};

TEST_F(HotKeysHelp, TopicShowsItsVideoWhenTheFileIsThereElseItsPicture) {
    // Filling the list also shows the first topic, without a call to ShowHelpTopic.
    core->FillHelpTopics();
    ASSERT_EQ(List(lstHelpTopics).RowCount(), 2);
    EXPECT_EQ(Text(txtHelpTopic), "Взвешивание");
    EXPECT_TRUE(EndsWith(Text(vwrHelp), "weigh.txt")) << Text(vwrHelp);
    EXPECT_TRUE(Shown(vidHelp));
    EXPECT_FALSE(Shown(picHelp));

    // ShowHelpTopic works from the list's selected row, so the status is set first.
    world.gol->SetStatus(core->ObjectId(lstHelpTopics), 1);
    core->ShowHelpTopic();
    EXPECT_EQ(Text(txtHelpTopic), "Печать");
    EXPECT_FALSE(Shown(vidHelp));
    EXPECT_TRUE(Shown(picHelp));

    // Closing must hide both the video and the picture, whichever was in use, and empty the list.
    core->CloseHelp();
    EXPECT_EQ(List(lstHelpTopics).RowCount(), 0);
    EXPECT_FALSE(Shown(vidHelp));
    EXPECT_FALSE(Shown(picHelp));
}

}  // namespace
