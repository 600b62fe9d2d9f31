// File transfer of the loading protocol: chunked writes, deletes, folders, and names that try
// to leave the shared folder's "Upload\" folder.
#include <fstream>

#include "loading_fixture.h"

namespace {

// The first chunk carries the operation, 0 to write or 1 to delete, the chunk number 0, the total
// number of chunks and the path. A path that ends in a backslash names a folder, and then there is
// no data to send.
FrameBytes FirstChunk(int operation, int total, const std::string& path) {
    return CountedFrame(1, 4, FrameBytes().U8(operation).U16(0).U16(total).Text(path));
}
// The data follows the path with a length of its own.
FrameBytes FirstWrite(int total, const std::string& path, const std::string& data) {
    return CountedFrame(1, 4, FrameBytes().U8(0).U16(0).U16(total).Text(path).Text(data));
}
// A later chunk repeats neither the total nor the path, so the core must remember both from the
// first chunk.
FrameBytes LaterChunk(int chunk, const std::string& data, int operation = 0) {
    return CountedFrame(1, 4, FrameBytes().U8(operation).U16(chunk).Text(data));
}

class LoadingTransferTest : public LoadingTest {
protected:
    std::string Content(const std::filesystem::path& file) { return ScaleCoreWorld::Read(file); }
    // The parent folder must already exist, as an ofstream creates only the file.
    void Put(const std::filesystem::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
};

TEST_F(LoadingTransferTest, ChunksAreWrittenInOrderAndTheFileClosesAfterTheLast) {
    EXPECT_EQ(ResultOf(FirstChunk(0, 1, "\\temp\\a\\")), 0);
    // A total of 3 means the chunks 0, 1 and 2, so the file must still be open after chunk 1 and
    // closed after chunk 2.
    EXPECT_EQ(ResultOf(FirstWrite(3, "\\temp\\a\\b.txt", "abc")), 0);
    EXPECT_EQ(ResultOf(LaterChunk(1, "def")), 0);
    EXPECT_NE(core_->m_pTransferFile, nullptr);
    EXPECT_EQ(ResultOf(LaterChunk(2, "gh")), 0);
    EXPECT_EQ(core_->m_pTransferFile, nullptr);
    EXPECT_EQ(Content(Upload() / "a" / "b.txt"), "abcdefgh");
    EXPECT_EQ(ResultOf(LaterChunk(3, "zz")), 13) << "no transfer is open any more";
}

TEST_F(LoadingTransferTest, RepeatedChunkFailsAndKeepsWhatWasWritten) {
    EXPECT_EQ(ResultOf(FirstWrite(3, "\\temp\\Texts\\t.txt", "one")), 0);
    EXPECT_EQ(ResultOf(LaterChunk(1, "two")), 0);
    // Chunk 2 is due here. The repeated chunk 1 is not skipped as a duplicate: it fails and closes
    // the transfer.
    EXPECT_EQ(ResultOf(LaterChunk(1, "two")), 13);
    EXPECT_EQ(core_->m_pTransferFile, nullptr);
    // Even the number that was due is refused now, because the transfer is closed; a sender has to
    // start again with chunk 0.
    EXPECT_EQ(ResultOf(LaterChunk(2, "three")), 13);
    EXPECT_EQ(Content(Upload() / "Texts" / "t.txt"), "onetwo");
}

TEST_F(LoadingTransferTest, WriteIntoALongerFileLeavesItsOldTail) {
    Put(Upload() / "old.txt", "0123456789");
    EXPECT_EQ(ResultOf(FirstWrite(1, "\\temp\\old.txt", "abc")), 0);
    // The file is opened without being cut to zero length: three new bytes replace 012 and the
    // other seven stay.
    EXPECT_EQ(Content(Upload() / "old.txt"), "abc3456789");
}

TEST_F(LoadingTransferTest, NamesThatLeaveTheUploadFolderTouchNothing) {
    Put(Work() / "keep.txt", "kept");
    const char* writes[] = {
        "\\temp\\..\\escape.txt",        "\\temp\\a\\..\\..\\escape.txt", "\\temp\\..\\..\\escape.txt",
        "\\temp\\.\\escape.txt",         "temp\\escape.txt",              "\\TEMP\\escape.txt",
        "\\temp\\c:escape.txt",          "\\temp\\\\escape.txt",          "\\temp\\/escape.txt",
        "/temp/escape.txt",              "\\temp\\a/../../escape.txt",    "\\temp\\",
        "\\temp\\esc\x01ape.txt",
    };
    for (const char* path : writes) {
        SCOPED_TRACE(path);
        EXPECT_EQ(ResultOf(FirstWrite(1, path, "x")), 13);
    }
    EXPECT_EQ(ResultOf(FirstChunk(1, 1, "\\temp\\..\\..\\keep.txt")), 13);
    EXPECT_EQ(ResultOf(FirstChunk(1, 1, "\\temp\\..\\")), 13);
    EXPECT_EQ(ResultOf(FirstChunk(0, 1, "\\temp\\..\\..\\made\\")), 13);

    // The search is for "esc" and not "escape" because the control character splits the last name.
    // It covers everything below the working folder, wherever a file might have landed.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Work().parent_path() / Work().filename()))
        EXPECT_EQ(entry.path().filename().string().find("esc"), std::string::npos) << entry.path();
    EXPECT_FALSE(std::filesystem::exists(Work() / "made"));
    EXPECT_EQ(Content(Work() / "keep.txt"), "kept");
    EXPECT_TRUE(std::filesystem::is_directory(Upload()));
}

TEST_F(LoadingTransferTest, FoldersAreCreatedAndRemovedOnlyWhenEmpty) {
    EXPECT_EQ(ResultOf(FirstChunk(0, 1, "\\temp\\pics\\")), 0);
    EXPECT_EQ(ResultOf(FirstChunk(0, 1, "\\temp\\pics\\")), 0) << "an existing folder is no failure";
    ASSERT_TRUE(std::filesystem::is_directory(Upload() / "pics"));
    Put(Upload() / "pics" / "p.bmp", "BM");
    // Removing a folder never takes its content along: with one file inside it is refused, and the
    // file must still be there.
    EXPECT_EQ(ResultOf(FirstChunk(1, 1, "\\temp\\pics\\")), 13);
    EXPECT_TRUE(std::filesystem::exists(Upload() / "pics" / "p.bmp"));
    std::filesystem::remove(Upload() / "pics" / "p.bmp");
    EXPECT_EQ(ResultOf(FirstChunk(1, 1, "\\temp\\pics\\")), 0);
    EXPECT_FALSE(std::filesystem::exists(Upload() / "pics"));
    EXPECT_EQ(ResultOf(FirstChunk(1, 1, "\\temp\\pics\\")), 13) << "a folder that is not there cannot be removed";
}

TEST_F(LoadingTransferTest, DeleteActsOnlyInItsFirstChunk) {
    Put(Upload() / "gone.txt", "x");
    // The total is 2, yet the file is already gone after the first chunk.
    EXPECT_EQ(ResultOf(FirstChunk(1, 2, "\\temp\\gone.txt")), 0);
    EXPECT_FALSE(std::filesystem::exists(Upload() / "gone.txt"));
    // The remaining chunk of a delete has nothing left to do but is still answered 0.
    EXPECT_EQ(ResultOf(LaterChunk(1, "", 1)), 0);
    EXPECT_EQ(ResultOf(FirstChunk(1, 1, "\\temp\\never.txt")), 0) << "a missing file needs no deleting";
}

// A chunk cut short is answered 13. A first chunk that names its file in full has opened it
// (made it when missing) before its data count is read, so the file is there, empty; one cut
// short before the end of its path touches nothing.
TEST_F(LoadingTransferTest, ChunksShorterThanTheirFieldsFail) {
    const struct {
        const char* name;
        FrameBytes frame;
        bool fileMade;
    } cases[] = {
        {"only the operation", CountedFrame(1, 4, FrameBytes().U8(0)), false},
        {"path longer than the frame", CountedFrame(1, 4, FrameBytes().U8(0).U16(0).U16(1).U16(40).Raw("\\temp\\x")),
         false},
        {"unknown operation", CountedFrame(1, 4, FrameBytes().U8(2).U16(0).U16(1).Text("\\temp\\short.txt").Text("a")),
         false},
        {"later chunk without a transfer", LaterChunk(1, "abc"), false},
        {"no data count", CountedFrame(1, 4, FrameBytes().U8(0).U16(0).U16(1).Text("\\temp\\short.txt")), true},
        {"data longer than the frame",
         CountedFrame(1, 4, FrameBytes().U8(0).U16(0).U16(1).Text("\\temp\\short.txt").U16(9).Raw("abc")), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Several cases name the same file, so one made by an earlier case has to go before its
        // presence can say anything about this one.
        std::filesystem::remove(Upload() / "short.txt");
        EXPECT_EQ(ResultOf(c.frame), 13);
        EXPECT_EQ(std::filesystem::exists(Upload() / "short.txt"), c.fileMade);
        // With 9 bytes announced and 3 present, not even the 3 are written.
        if (c.fileMade) { EXPECT_EQ(Content(Upload() / "short.txt"), ""); }
        EXPECT_EQ(core_->m_pTransferFile, nullptr) << "a 13 closes the transfer";
    }

    // A short later chunk ends the transfer with the bytes written so far.
    EXPECT_EQ(ResultOf(FirstWrite(3, "\\temp\\part.txt", "ab")), 0);
    // Chunk 1 is the right number, but it announces 10 bytes and holds 2. None of them are written
    // and the transfer closes, so the correct chunk 1 that follows comes too late.
    EXPECT_EQ(ResultOf(CountedFrame(1, 4, FrameBytes().U8(0).U16(1).U16(10).Raw("cd"))), 13);
    EXPECT_EQ(ResultOf(LaterChunk(1, "cd")), 13);
    EXPECT_EQ(Content(Upload() / "part.txt"), "ab");
}

}  // namespace
