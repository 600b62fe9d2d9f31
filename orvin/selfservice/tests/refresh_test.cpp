// Filling a scenario from the product database: product buttons shown only for products that
// can be sold, the texts of a product, and the pictures of a file, a state or a product.
#include "ScenarioFixture.h"

namespace {

class ScenarioRefresh : public ScenarioTest {
protected:
    // The base goes first: OpenDatabases creates its files below the dir_ that the base sets up.
    void SetUp() override {
        ScenarioTest::SetUp();
        OpenDatabases();
    }
    // One screen with a product button for `code`, a name text, a PLU text and a picture of
    // the product on it.
    CScenario& Shop(int code, double scale = 1.0, BOOL database = TRUE) {
        char lines[1024];
        // The code goes in four times: as param of the button and as value of both texts and of
        // the picture. Style 4 makes text 3 show the product's name, style 1 makes text 4 show its
        // PLU as a number.
        std::snprintf(lines, sizeof lines,
                      "<W 1; 0; 0; 0; 1024; 768; 0; 0; 0; 0; s\r\n"
                      "<B 2; 1; 10; 10; 300; 100; 1; %d; 0; 0; b\r\n"
                      "<T 3; 2; 10; 10; 300; 30; 0; 0; 4; %d; keep; 0; 0; 0; 0; 1; 0\r\n"
                      "<T 4; 2; 10; 40; 300; 30; 0; 0; 1; %d; ; 0; 0; 0; 0; 1; 0\r\n"
                      "<P 5; 2; 10; 70; 64; 64; 0; 0; 4; %d; ; 0; 1; 0\r\n",
                      code, code, code, code);
        // Make replaces scenario_, so a reference from an earlier Shop call is dead once this has
        // run.
        CScenario& s = Make(lines, scale, database);
        // The trailing "/" is needed because file names are appended to the folder as they are.
        const std::string shared = (dir_ / "shared").string() + "/";
        std::filesystem::create_directories(shared);
        GOLAllowFolder(shared.c_str());
        s.SetPictureFolder(shared.c_str());
        EXPECT_TRUE(s.CreateAll());
        return s;
    }
    // Reads the text from the GOL object and not from the element; the two can differ, as the
    // missing product below shows. The id must exist, since the result of FindById is used
    // unchecked.
    std::string TextOf(CScenario& s, int id) { return gol_->GetText(s.FindById(id)->golId); }
};

TEST_F(ScenarioRefresh, ProductButtonsAreShownOnlyForWeighedAndPieceGoods) {
    AddProduct(100, "Apples", 0);
    AddProduct(200, "Nails", 1);
    AddProduct(300, "Fruit group", 2);
    struct Case {
        int code;
        bool shown;
    } cases[] = {{100, true}, {200, true}, {300, false}, {400, false}};
    for (const Case& c : cases) {
        CScenario& s = Shop(c.code);
        s.RefreshButtons();
        // The texts and the picture lie in the screen and not in the button, so hiding the button
        // alone would leave them visible.
        for (int id : {2, 3, 4, 5}) EXPECT_EQ(Shown(s.FindById(id)), c.shown) << c.code << " element " << id;
    }
}

TEST_F(ScenarioRefresh, EditorsShowEveryProductButton) {
    CScenario s(0, -1.0, TRUE, gol_);
    Put("e.ssc", "<W 1; 0; 0; 0; 1024; 768; 0; 0; 0; 0; s\r\n<B 2; 1; 10; 10; 300; 100; 1; 300; 0; 0; b\r\n");
    ASSERT_TRUE(s.Load("e.ssc"));
    ASSERT_TRUE(s.CreateAll());
    // The button is hidden by hand first, so its being shown afterwards must come from
    // RefreshButtons. Product 300 is not in the database; the negative scale, which marks an
    // editor, is what makes the difference.
    s.FindById(2)->SetShow(FALSE);
    s.RefreshButtons();
    EXPECT_TRUE(Shown(s.FindById(2)));
}

TEST_F(ScenarioRefresh, ButtonsAreLeftAloneWithoutTheDatabaseOrWhenScaledDown) {
    struct Case {
        double scale;
        BOOL database;
    } cases[] = {{2.0, TRUE}, {1.0, FALSE}};
    for (const Case& c : cases) {
        // Product 400 does not exist, so a normal refresh would hide the button. Each case has
        // just one reason against that: the scale of 2.0, or the database switched off.
        CScenario& s = Shop(400, c.scale, c.database);
        s.RefreshButtons();
        EXPECT_TRUE(Shown(s.FindById(2))) << c.scale;
    }
}

TEST_F(ScenarioRefresh, TextsOfAProductAreFilledAndKeptWhenItIsMissing) {
    AddProduct(100, "Яблоки", 0, 42);
    CScenario& found = Shop(100);
    found.RefreshTexts();
    EXPECT_EQ(TextOf(found, 3), "Яблоки");
    EXPECT_EQ(gol_->GetValue(found.FindById(4)->golId), 42.0);

    CScenario& missing = Shop(400);
    missing.RefreshTexts();
    // The element keeps "keep" from the file, while its object shows an empty text and the PLU
    // object the number 0.
    EXPECT_EQ(missing.FindById(3)->text, "keep");
    EXPECT_EQ(TextOf(missing, 3), "");
    EXPECT_EQ(gol_->GetValue(missing.FindById(4)->golId), 0.0);
}

TEST_F(ScenarioRefresh, LiteralTextsAndNumbers) {
    CScenario& s = Make(
        "<W 1; 0; 0; 0; 1024; 768; 0; 0; 0; 0; s\r\n"
        "<T 2; 1; 0; 0; 300; 30; 0; 0; 2; 0; Добро пожаловать; 0; 0; 0; 0; 1; 0\r\n"
        "<T 3; 1; 0; 40; 300; 30; 0; 0; 3; 17; ; 0; 0; 0; 0; 1; 0\r\n");
    ASSERT_TRUE(s.CreateAll());
    s.RefreshTexts();
    EXPECT_STREQ(gol_->GetText(s.FindById(2)->golId), "Добро пожаловать");
    EXPECT_EQ(gol_->GetValue(s.FindById(3)->golId), 17.0);
}

TEST_F(ScenarioRefresh, ProductPicturesAreShownWhenTheirFileOpens) {
    AddProduct(100, "With picture", 0, 0, 7);
    AddProduct(200, "File missing", 0, 0, 8);
    AddProduct(300, "Name leaves the folder", 0, 0, 9);
    AddProduct(400, "No picture", 0, 0, 0);
    AddPictureResource(7, "apple.bmp");
    AddPictureResource(8, "gone.bmp");
    AddPictureResource(9, "..\\secret.bmp");
    std::filesystem::create_directories(dir_ / "shared");
    WriteBmp((dir_ / "shared" / "apple.bmp").string(), 16, 16, platform::RGB(255, 0, 0));
    // This file does exist one folder above shared, so a name that led out of the picture folder
    // would find a picture to show.
    WriteBmp((dir_ / "secret.bmp").string(), 16, 16, platform::RGB(0, 0, 255));
    struct Case {
        int code;
        bool shown;
    } cases[] = {{100, true}, {200, false}, {300, false}, {400, false}};
    for (const Case& c : cases) {
        CScenario& s = Shop(c.code);
        s.RefreshPictures();
        EXPECT_EQ(Shown(s.FindById(5)), c.shown) << c.code;
        if (c.shown) {
            EXPECT_EQ(s.FindById(5)->text, s.pictureFolder + "apple.bmp");
        }
    }
    // A product that is not found leaves the picture as it was.
    CScenario& unknown = Shop(999);
    // Product 400 above is found but has no picture, and its element is hidden; 999 is not found
    // at all, so the element stays as CreateAll left it.
    unknown.RefreshPictures();
    EXPECT_TRUE(Shown(unknown.FindById(5)));
}

TEST_F(ScenarioRefresh, PicturesOfAFileAndOfAState) {
    WriteBmp((dir_ / "own.bmp").string(), 10, 10, platform::RGB(0, 255, 0));
    CScenario& s = Make(
        "<W 1; 0; 0; 0; 1024; 768; 0; 0; 0; 0; s\r\n"
        "<P 2; 1; 0; 0; 64; 64; 0; 0; 2; 0; " + (dir_ / "own.bmp").string() + "; 1; 1; 0\r\n"
        "<P 3; 1; 0; 0; 64; 64; 0; 0; 3; 2; ; 0; 1; 0\r\n");
    ASSERT_TRUE(s.CreateAll());
    s.RefreshPictures();
    const CGOLObject* own = gol_->pObject(s.FindById(2)->golId);
    const CGOLObject* state = gol_->pObject(s.FindById(3)->golId);
    EXPECT_EQ(std::string(own->Descriptor().picture), (dir_ / "own.bmp").string());
    // The flag is turned round: stretch 1 in the file gives subtype 0, and stretch 0 gives subtype
    // 1.
    EXPECT_EQ(own->Descriptor().subtype, 0);  // stretched
    EXPECT_EQ(std::string(state->Descriptor().picture), folder_ + "SRD.bmp");
    EXPECT_EQ(state->Descriptor().subtype, 1);  // keeps its proportions
    // A state outside the nine pictures changes nothing.
    static_cast<CScenarioPicture*>(s.FindById(3))->SetState(9);
    EXPECT_EQ(std::string(state->Descriptor().picture), folder_ + "SRD.bmp");
    static_cast<CScenarioPicture*>(s.FindById(3))->SetState(6);
    // SetState takes effect without another RefreshPictures. The fixture writes no
    // EmptyHotKey.bmp, so the path is set without a file from there.
    EXPECT_EQ(std::string(state->Descriptor().picture), folder_ + "EmptyHotKey.bmp");
}

TEST_F(ScenarioRefresh, APictureFileReplacedOnDiskIsShownAfreshWithoutTakingItFromOthers) {
    const std::string file = (dir_ / "shared" / "apple.bmp").string();
    std::filesystem::create_directories(dir_ / "shared");
    WriteBmp(file, 16, 16, platform::RGB(255, 0, 0));
    AddProduct(100, "Apples", 0, 0, 7);
    AddPictureResource(7, "apple.bmp");
    CScenario& s = Shop(100);
    s.RefreshPictures();
    ASSERT_EQ(CGOLImageCache::References(file.c_str()), 1);

    // The new bitmap is 32 wide and the old one 16, so the width read below tells whether the
    // refresh went back to the file.
    WriteBmp(file, 32, 32, platform::RGB(0, 255, 0));
    s.RefreshPictures();
    EXPECT_EQ(CGOLImageCache::References(file.c_str()), 1);
    std::uint16_t pic = s.FindById(5)->golId;
    // The only holder: the file was read again.
    unsigned serial = 0;
    // Load takes a reference of its own, so it is given back with its serial; otherwise the count
    // further down would be 3 and not 2.
    auto now = CGOLImageCache::Load(file.c_str(), &serial);
    ASSERT_TRUE(now);
    EXPECT_EQ(now->Width(), 32);
    CGOLImageCache::GiveBack(file.c_str(), serial);

    // Another object that shows the same path keeps its picture through a refresh.
    std::uint16_t other = gol_->NewPicture(0, 0, 0, 16, 16, "");
    gol_->SetPicture(other, file.c_str(), FALSE);
    ASSERT_EQ(CGOLImageCache::References(file.c_str()), 2);
    // With two holders the refresh must not drop the cached picture, since the other object still
    // uses it.
    s.RefreshPictures();
    EXPECT_EQ(CGOLImageCache::References(file.c_str()), 2);
    EXPECT_EQ(std::string(gol_->pObject(pic)->Descriptor().picture), file);
}

}  // namespace
