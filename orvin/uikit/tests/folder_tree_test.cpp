// DeleteFolderTree: the whole tree goes; links are removed, never followed; over-long paths
// are refused rather than cut short; a folder that cannot be listed gives FALSE.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "uikit/DeleteFolderTree.h"

namespace fs = std::filesystem;

namespace {
class UikitFolderTree : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::path(::testing::TempDir()) / ("uikit_tree_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }
    static void Touch(const fs::path& p) {
        fs::create_directories(p.parent_path());
        std::ofstream(p) << "x";
    }
    fs::path root_;
};
}  // namespace

TEST_F(UikitFolderTree, DeletesFilesAndSubfoldersThenTheFolder) {
    const fs::path tree = root_ / "Upload";
    Touch(tree / "a.txt");
    Touch(tree / "Pictures" / "p.bmp");
    Touch(tree / "Pictures" / "Deep" / "d.bin");
    fs::create_directories(tree / "Empty");
    EXPECT_TRUE(DeleteFolderTree(tree.c_str()));
    EXPECT_FALSE(fs::exists(tree));
    // A trailing separator names the same folder.
    Touch(root_ / "Labels" / "l.lbl");
    EXPECT_TRUE(DeleteFolderTree((root_ / "Labels").string().append("\\").c_str()));
    EXPECT_FALSE(fs::exists(root_ / "Labels"));
}

TEST_F(UikitFolderTree, LinksAreRemovedNotFollowed) {
    const fs::path outside = root_ / "Outside";
    Touch(outside / "keep.txt");
    const fs::path tree = root_ / "Tree";
    Touch(tree / "own.txt");
    fs::create_directory_symlink(outside, tree / "LinkToFolder");
    fs::create_symlink(outside / "keep.txt", tree / "LinkToFile");
    EXPECT_TRUE(DeleteFolderTree(tree.c_str()));
    EXPECT_FALSE(fs::exists(fs::symlink_status(tree)));
    EXPECT_TRUE(fs::exists(outside / "keep.txt"));

    // The folder given is itself a link: nothing behind it is touched.
    fs::create_directory_symlink(outside, root_ / "Link");
    EXPECT_FALSE(DeleteFolderTree((root_ / "Link").c_str()));
    EXPECT_FALSE(DeleteFolderTree((root_ / "Link").string().append("\\").c_str()));
    EXPECT_TRUE(fs::exists(outside / "keep.txt"));
}

TEST_F(UikitFolderTree, OverLongPathsAreRefusedNotCut) {
    const fs::path tree = root_ / "Long";
    Touch(tree / "short.txt");
    // A name that makes the path longer than 259 characters: that entry stays (so does the
    // folder), the others go.
    const std::size_t room = kMaxFolderPath - (tree.string().size() + 1);
    const std::string cutName(room, 'n');
    const std::string longName = cutName + "tail";
    Touch(tree / longName);
    EXPECT_TRUE(DeleteFolderTree(tree.c_str()));
    EXPECT_TRUE(fs::exists(tree / longName));
    EXPECT_FALSE(fs::exists(tree / "short.txt"));

    const std::string tooLong = (tree / std::string(kMaxFolderPath, 'f')).string();
    EXPECT_FALSE(DeleteFolderTree(tooLong.c_str()));
    EXPECT_TRUE(fs::exists(tree / longName));
}

TEST_F(UikitFolderTree, FolderThatCannotBeListedGivesFalse) {
    EXPECT_FALSE(DeleteFolderTree((root_ / "Missing").c_str()));
    Touch(root_ / "file.txt");
    EXPECT_FALSE(DeleteFolderTree((root_ / "file.txt").c_str()));
    EXPECT_TRUE(fs::exists(root_ / "file.txt"));
    EXPECT_FALSE(DeleteFolderTree(""));
    EXPECT_FALSE(DeleteFolderTree(nullptr));
}
