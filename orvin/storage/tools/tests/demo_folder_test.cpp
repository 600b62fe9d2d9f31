// The embedded default working folder as the build wrote it, read the way the program reads
// it (from a copy, so that nothing changes the original): the hot keys show products with
// their pictures, the database view's top level shows groups that hold products, the
// self-service scenario that the settings select sells every product, the slideshow's keys
// name pictures that exist, piece and weighed goods have their own label templates, the help
// topics show texts and pictures, and the exchange folders exist.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "gol/GOLFileAccess.h"
#include "platform/paths.h"
#include "platform/picture.h"
#include "selfservice/CScenario.h"
#include "storage/config.h"
#include "storage/dbmodule.h"
#include "storage/record.h"

namespace fs = std::filesystem;

namespace {

constexpr int kWeighed = 0, kPiece = 1, kGroup = 2;

class DemoFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* build = std::getenv("SCALE_BUILD_DIR");
        ASSERT_NE(build, nullptr);
        old_ = fs::current_path();
        char tmpl[] = "/tmp/demofolderXXXXXX";
        dir_ = ::mkdtemp(tmpl);
        fs::copy(fs::path(build) / "demo", dir_ / "work", fs::copy_options::recursive);
        fs::create_directories(dir_ / "root");
        ::setenv("SCALE_ROOT", (dir_ / "root").c_str(), 1);
        fs::current_path(dir_ / "work");
        ASSERT_EQ(config_.Load("Config.txt"), 1);
        ASSERT_EQ(DbOpenProducts("Internal\\Lumera.mdb"), 0);
        ASSERT_EQ(DbOpenResources("Internal\\Resources.mdb"), 0);
        ASSERT_EQ(DbOpenLabels("Internal\\Labels.mdb"), 0);
        ASSERT_EQ(DbOpenHelp("Internal\\Help.mdb"), 0);
    }
    void TearDown() override {
        DbCloseAll();
        fs::current_path(old_);
        fs::remove_all(dir_);
        ::unsetenv("SCALE_ROOT");
    }

    static int Type(const CZRRecord& r) { return std::atoi(r.Field(3).c_str()); }
    static unsigned long Code(const CZRRecord& r) { return std::strtoul(r.Field(0).c_str(), nullptr, 10); }
    // The rows the database view shows at the level of the group (0: the top level), as
    // (code, type).
    static std::vector<std::pair<unsigned long, int>> Level(unsigned long group) {
        const unsigned long path[4] = {group, 0, 0, 0};
        std::vector<std::pair<unsigned long, int>> rows;
        CZRRecordProduct row;
        const long count = DbQueryGroup(path, 8);
        for (long i = 0; i < count && DbStepProducts(&row, i == 0); ++i) rows.emplace_back(Code(row), Type(row));
        return rows;
    }
    // The products (not groups) one level below the top.
    static std::set<unsigned long> Goods() {
        std::set<unsigned long> goods;
        for (const auto& [group, type] : Level(0))
            for (const auto& [code, kind] : Level(group))
                if (kind != kGroup) goods.insert(code);
        return goods;
    }
    // A file named below the shared folder exists, lies below the folder of the shared folder
    // from which the program opens such files, and reads as a picture.
    void ExpectSharedPicture(const std::string& name, std::string opensFrom, const std::string& what) {
        std::string path = name;
        ASSERT_EQ(config_.MakeSharedPath(path), 1) << what << ": " << path << " is missing";
        config_.MakeSharedPath(opensFrom);
        GOLAllowFolder(opensFrom.c_str());
        EXPECT_FALSE(GOLConfinedFile(path.c_str()).empty()) << what << ": " << path << " lies outside " << opensFrom;
        GOLClearAllowedFolders();
        platform::CPicture picture;
        EXPECT_TRUE(picture.Load(platform::MapPathString(path))) << what << ": " << path << " is not a picture";
    }

    // Dark pixels of a product picture where the hot-key screen puts the mark of the current
    // product: from 98 to 128 of a 128-pixel tile, right and down.
    int InkUnderTheMark(const std::string& name) {
        std::string path = name;
        config_.MakeSharedPath(path);
        platform::CPicture picture;
        if (!picture.Load(platform::MapPathString(path))) return -1;
        const platform::CBitmap& b = picture.Bitmap();
        int ink = 0;
        for (int y = b.Height() * 98 / 128; y < b.Height(); ++y)
            for (int x = b.Width() * 98 / 128; x < b.Width(); ++x) {
                const platform::COLORREF c = b.GetPixel(x, y);
                if (platform::GetRValue(c) + platform::GetGValue(c) + platform::GetBValue(c) < 3 * 128) ++ink;
            }
        return ink;
    }

    CZRConfig config_;
    fs::path old_, dir_;
};

TEST_F(DemoFolderTest, HotKeysHoldProductsThatShowTheirPictures) {
    int keys = 0;
    for (int key = 2001; key <= 2360; ++key) {
        const int code = config_.GetIntValue(key);
        if (code == 0) continue;
        ++keys;
        CZRRecordProduct product;
        ASSERT_TRUE(DbFindProduct(&product, code)) << "hot key " << key << ": no product " << code;
        EXPECT_TRUE(Type(product) == kWeighed || Type(product) == kPiece) << "hot key " << key;
        const unsigned long picture = std::strtoul(product.Field(30).c_str(), nullptr, 10);
        ASSERT_NE(picture, 0u) << "product " << code << " has no picture";
        std::string file;
        DbGetPictureFile(&file, picture);
        // Product pictures are shown from the upload folder, where the back office puts them.
        ExpectSharedPicture(file, "Upload\\", "product " + std::to_string(code));
        EXPECT_EQ(InkUnderTheMark(file), 0) << "product " << code << ": the hot-key mark covers its name";
    }
    EXPECT_GT(keys, 0);
}

TEST_F(DemoFolderTest, TheDatabaseViewOpensOnGroupsThatHoldProducts) {
    const auto top = Level(0);
    ASSERT_GE(top.size(), 2u);
    for (const auto& [group, type] : top) {
        SCOPED_TRACE("group " + std::to_string(group));
        EXPECT_EQ(type, kGroup) << "a product outside any group";
        const auto inside = Level(group);
        EXPECT_FALSE(inside.empty());
        for (const auto& [code, kind] : inside) EXPECT_NE(kind, kGroup) << code;
    }
}

TEST_F(DemoFolderTest, TheSelectedScenarioSellsEveryProduct) {
    EXPECT_NE(config_.GetIntValue(27), 0) << "self-service is allowed";
    CScenario scenario(0, 1.0, platform::FALSE);
    ASSERT_TRUE(scenario.Load(config_.GetScenarioFile().c_str())) << config_.GetScenarioFile();
    std::set<unsigned long> sold;
    for (const CScenarioButton* b : scenario.buttons) {
        if (b->action != kActionProduct || b->param == 0) continue;
        CZRRecordProduct product;
        ASSERT_TRUE(DbFindProduct(&product, b->param)) << "button " << b->id << ": no product " << b->param;
        EXPECT_NE(Type(product), kGroup) << "button " << b->id;
        sold.insert(static_cast<unsigned long>(b->param));
        // Its picture and name follow the button's product.
        for (const CScenarioPicture* p : scenario.pictures) {
            if (p->parentId != b->id) continue;
            EXPECT_EQ(p->value, b->param) << "picture " << p->id;
        }
        for (const CScenarioText* t : scenario.texts) {
            if (t->parentId != b->id) continue;
            EXPECT_EQ(t->value, b->param) << "text " << t->id;
        }
    }
    EXPECT_EQ(sold, Goods());
}

TEST_F(DemoFolderTest, TheSlideshowShowsPicturesThatExist) {
    EXPECT_NE(config_.GetIntValue(700), 0) << "the slideshow is on";
    int slides = 0;
    for (int key = 101; key <= 200; ++key) {
        std::string name;
        if (!config_.GetString(key, name) || name.empty()) continue;
        ++slides;
        ExpectSharedPicture(name, "", "key " + std::to_string(key));
    }
    EXPECT_GT(slides, 0);
}

// Each product's label format names a template file that exists; piece goods have a
// template of their own, apart from weighed goods'.
TEST_F(DemoFolderTest, WeighedAndPieceGoodsPrintOnTemplatesOfTheirOwn) {
    std::set<std::string> templates[2];
    for (const auto& [group, type] : Level(0))
        for (const auto& [code, kind] : Level(group)) {
            CZRRecordProduct product;
            ASSERT_TRUE(DbFindProduct(&product, code));
            CZRRecordLabel label;
            ASSERT_TRUE(DbFindLabel(&label, std::strtoul(product.Field(13).c_str(), nullptr, 10))) << code;
            std::string file = label.Field(21);
            EXPECT_EQ(config_.MakeSharedPath(file), 1) << "product " << code << ": " << file << " is missing";
            templates[kind == kPiece].insert(label.Field(21));
        }
    EXPECT_EQ(templates[0].size(), 1u);
    EXPECT_EQ(templates[1].size(), 1u);
    EXPECT_NE(templates[0], templates[1]);
}

// The help screen lists topics whose text and picture it can open.
TEST_F(DemoFolderTest, HelpTopicsShowTheirTextsAndPictures) {
    const long rows = DbCountHelp();
    ASSERT_GE(rows, 3);
    CZRRecordHelp topic;
    for (long i = 0; i < rows && DbStepHelp(&topic, i == 0); ++i) {
        const std::string title = topic.Field(1);
        SCOPED_TRACE(title);
        EXPECT_FALSE(title.empty());
        std::string text = topic.Field(21);
        ASSERT_EQ(config_.MakeSharedPath(text), 1) << text << " is missing";
        std::string upload = "Upload\\";
        config_.MakeSharedPath(upload);
        GOLAllowFolder(upload.c_str());
        EXPECT_FALSE(GOLConfinedFile(text.c_str()).empty()) << text << " lies outside " << upload;
        GOLClearAllowedFolders();
        EXPECT_GT(fs::file_size(platform::MapPathString(text)), 100u);
        ExpectSharedPicture(topic.Field(22), "Upload\\", title);
    }
}

// Every exchange file lies in a folder that exists, so that export, report and import work at
// once; the import file on request loads the demonstration's products again.
TEST_F(DemoFolderTest, ExchangeFoldersExistAndTheImportFileHoldsTheProducts) {
    for (int key : {602, 605, 801, 802, 803}) {
        std::string name;
        ASSERT_TRUE(config_.GetString(key, name)) << key;
        std::string folder = name.substr(0, name.rfind('\\') + 1);
        ASSERT_FALSE(folder.empty()) << key;
        config_.MakeSharedPath(folder);
        EXPECT_TRUE(fs::is_directory(platform::MapPathString(folder))) << "key " << key << ": " << folder << " is missing";
    }
    std::string import;
    config_.GetString(801, import);
    config_.MakeSharedPath(import);
    std::ifstream file(platform::MapPathString(import), std::ios::binary);
    std::string line;
    ASSERT_TRUE(std::getline(file, line));
    EXPECT_EQ(line, "##@@&&\r");
    ASSERT_TRUE(std::getline(file, line));
    EXPECT_EQ(line.substr(0, 1), "@") << "the import file counts as imported already";
    std::set<unsigned long> products;
    while (std::getline(file, line))
        if (line.rfind("<D ", 0) == 0) products.insert(std::strtoul(line.c_str() + 3, nullptr, 10));
    std::set<unsigned long> all;
    for (const auto& [group, type] : Level(0)) {
        all.insert(group);
        for (const auto& [code, kind] : Level(group)) all.insert(code);
    }
    EXPECT_EQ(products, all);
}

}  // namespace
