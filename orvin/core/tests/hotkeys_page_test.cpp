// The hot-key screen: what a page's tiles show, the page groups of self-service, the mark on
// the current product's tile, and a touch on a tile.
#include "hotkeys_fixture.h"

namespace {

using HotKeysPage = HotKeysCore;

// Pages count from 0 inside and from 1 on the screen: with three pages in use, a request for page
// 7 ends at index 2 and is shown as "3".
TEST_F(HotKeysPage, TilesShowTheKeysOfThePageLimitedToThePagesInUse) {
    AddProduct(25, "Сыр");
    core->m_Config.SetInt(402, 3);
    // A page has 18 tiles, so index 18 * 2 + 4 = 40 is the fifth tile of the third page. The first
    // tile there has the number 2 * 18 + 1 = 37.
    PutOnKey(18 * 2 + 4, 25);
    core->ShowHotKeyPage(7, 0);  // beyond the last page: the last one is shown

    EXPECT_EQ(core->m_nNavigation[CZRScaleCore::kNavHotKeyPage], 2);
    EXPECT_EQ(Text(txtHotPage), "3");
    EXPECT_EQ(Value(txtHotKeyNumber1), 37);
    EXPECT_EQ(Value(txtHotKeyCode5), 25);
    EXPECT_EQ(Text(txtHotKeyName5), "Сыр");
    EXPECT_TRUE(EndsWith(Picture(picHotKey5), "NOC.bmp")) << Picture(picHotKey5);
    EXPECT_EQ(Text(txtHotKeyName6), "");
    EXPECT_TRUE(EndsWith(Picture(picHotKey6), "EmptyHotKey.bmp")) << Picture(picHotKey6);
}

TEST_F(HotKeysPage, NamesModeAndSelfServiceDecideWhatEachTileShows) {
    struct Case {
        // Outside self-service a tile shows either the picture or the name with the code.
        // Self-service hides the code in each case here, and with setting 950 on it shows picture
        // and name together, whatever the names mode.
        bool selfService, bothSetting, namesMode;
        bool picture, name, code;
    } cases[] = {
        {false, false, false, true, false, false},
        {false, false, true, false, true, true},
        {true, false, true, false, true, false},
        {true, true, false, true, true, false},
        {true, true, true, true, true, false},
    };
    for (const Case& c : cases) {
        core->m_bSelfService = c.selfService ? TRUE : FALSE;
        core->m_Config.SetInt(950, c.bothSetting ? 1 : 0);
        core->ShowHotKeyPage(0, c.namesMode ? 1 : 0);
        SCOPED_TRACE(testing::Message() << c.selfService << c.bothSetting << c.namesMode);
        EXPECT_EQ(Shown(picHotKey3), c.picture);
        EXPECT_EQ(Shown(txtHotKeyName3), c.name);
        EXPECT_EQ(Shown(txtHotKeyCode3), c.code);
        EXPECT_EQ(world.gol->GetStatus(core->ObjectId(btnHotKeyNames)), c.namesMode ? 1 : 0);
    }
}

// Groups hold three pages. Page 5 is the third of the group 3 to 5, so btnPageGroup3 is marked.
// There is a group before it and none after, hence Back without Next.
TEST_F(HotKeysPage, PageGroupsOfSelfServiceShowTheirButtonsAndCaptions) {
    core->m_bSelfService = TRUE;
    core->m_Config.SetInt(402, 6);
    for (int page = 0; page < 6; ++page) core->m_Config.SetString(450 + page, "Группа " + std::to_string(page));
    core->ShowHotKeyPage(5, 0);
    EXPECT_TRUE(Shown(btnPageGroupBack));
    EXPECT_FALSE(Shown(btnPageGroupNext));
    EXPECT_TRUE(Shown(btnPageGroup2));
    EXPECT_TRUE(Shown(btnPageGroup3));
    EXPECT_EQ(world.gol->GetStatus(core->ObjectId(btnPageGroup3)), 1);
    EXPECT_EQ(world.gol->GetStatus(core->ObjectId(btnPageGroup1)), 0);
    EXPECT_EQ(world.gol->GetText(core->ObjectId(txtPageGroup1)), std::string("Группа 3"));
    EXPECT_EQ(world.gol->GetText(core->ObjectId(txtPageGroup3)), std::string("Группа 5"));

    // Four pages: the second group holds only page 3, its other captions are empty.
    core->m_Config.SetInt(402, 4);
    core->ShowHotKeyPage(3, 0);
    EXPECT_FALSE(Shown(btnPageGroup2));
    EXPECT_FALSE(Shown(btnPageGroupNext));
    // Setting 454 still holds a caption from the loop above, so the empty text has to come from
    // the number of pages in use.
    EXPECT_EQ(world.gol->GetText(core->ObjectId(txtPageGroup2)), std::string(""));

    core->m_bSelfService = FALSE;
    core->ShowHotKeyPage(3, 0);
    EXPECT_FALSE(Shown(btnPageGroupBack));
    EXPECT_FALSE(Shown(btnPageGroup2));
}

TEST_F(HotKeysPage, NoPageInUseShowsEmptyTilesAndTouchesDoNothing) {
    AddProduct(25, "Сыр");
    // Key 1 does hold a product, so both the empty tile and the ignored touch result from the page
    // count of 0.
    PutOnKey(0, 25);
    core->m_Config.SetInt(402, 0);
    core->ShowHotKeyPage(0, 0);
    EXPECT_EQ(Text(txtHotKeyName1), "");
    EXPECT_TRUE(EndsWith(Picture(picHotKey1), "EmptyHotKey.bmp"));
    core->PressHotKey(0);
    EXPECT_FALSE(core->m_bProductChosen);
}

TEST_F(HotKeysPage, MarkSitsOnTheCurrentProductsTileOfThePageShown) {
    AddProduct(25, "Сыр");
    PutOnKey(18 + 3, 25);
    MakeCurrent(25);
    core->ShowHotKeyPage(1, 0);
    ASSERT_TRUE(Shown(picHotKeyMark));
    const RECT& mark = Object(picHotKeyMark).area;
    // The mark sits 6 inside the tile's right and lower edges: 300 + 90 - 6 - 24 = 360 for the
    // left side and 10 + 80 - 6 - 24 = 60 for the top.
    EXPECT_EQ(mark.left, 300 + 90 - 6 - 24);
    EXPECT_EQ(mark.top, 10 + 80 - 6 - 24);
    EXPECT_EQ(mark.right - mark.left, 24);
    EXPECT_EQ(mark.bottom - mark.top, 24);

    core->ShowHotKeyPage(0, 0);  // only on another page: no mark
    EXPECT_FALSE(Shown(picHotKeyMark));
    // Page 1 does hold the current product, so here self-service alone hides the mark.
    core->m_bSelfService = TRUE;
    core->ShowHotKeyPage(1, 0);
    EXPECT_FALSE(Shown(picHotKeyMark));
}

TEST_F(HotKeysPage, FindHotKeyGivesTheFirstKeyHoldingTheCode) {
    // The higher key is filled first, which shows that the lowest key wins and not the one written
    // first. Index 7 is returned as key 8, and 0 means that no key holds the code.
    PutOnKey(40, 25);
    PutOnKey(7, 25);
    EXPECT_EQ(core->FindHotKey(25), 8);
    EXPECT_EQ(core->FindHotKey(26), 0);
    // An empty key stores 0, so a search for code 0 must not report it as key 4.
    core->m_Config.SetInt(2001 + 3, 0);
    EXPECT_EQ(core->FindHotKey(0), 0);
}

TEST_F(HotKeysPage, EmptyTileTakesTheCurrentProductOnlyWhenNoKeyHoldsIt) {
    AddProduct(25, "Сыр");
    AddProduct(26, "Хлеб");
    PutOnKey(7, 25);
    core->ShowHotKeyPage(0, 0);

    MakeCurrent(25);  // already on key 7
    core->PressHotKey(2);
    EXPECT_EQ(core->m_Config.GetIntValue(2001 + 2), 0);
    // An emptied record may hold no text or a zero, and both count as empty. The check for empty
    // text comes first because std::stoi throws on it.
    EXPECT_EQ(core->m_HotKeys[2].Field(0).empty() ? 0 : std::stoi(core->m_HotKeys[2].Field(0)), 0);

    MakeCurrent(26);
    core->PressHotKey(2);
    // The setting, the loaded record and the tile on the screen all change with the one press,
    // without the page being shown again. Filling a key does not count as choosing the product.
    EXPECT_EQ(core->m_Config.GetIntValue(2001 + 2), 26);
    EXPECT_EQ(core->m_HotKeys[2].Field(2), platform::Utf8ToCp1251("Хлеб"));
    EXPECT_EQ(Text(txtHotKeyName3), "Хлеб");
    EXPECT_FALSE(core->m_bProductChosen);

    core->m_Product.Clear();  // no current product: the key stays empty
    core->PressHotKey(3);
    EXPECT_EQ(core->m_Config.GetIntValue(2001 + 3), 0);
}

TEST_F(HotKeysPage, TileWithAProductChoosesIt) {
    AddProduct(25, "Сыр");
    PutOnKey(18 + 1, 25);
    core->ShowHotKeyPage(1, 0);
    // Valid tiles are 0 to 17. Added to the page's start, 18 would reach index 36, a key of the
    // next page.
    core->PressHotKey(18);  // beyond the page's tiles
    EXPECT_FALSE(core->m_bProductChosen);

    core->m_bSelfService = TRUE;  // self-service counts a press only once ready
    core->PressHotKey(1);
    EXPECT_FALSE(core->m_bProductChosen);
    // The press uses up the ready flag, so its being cleared is the sign that the press was
    // counted.
    core->m_bSelfServiceReady = TRUE;
    core->PressHotKey(1);
    EXPECT_FALSE(core->m_bSelfServiceReady);

    core->m_bSelfService = FALSE;  // the empty tile next to it is no choice
    // The flag serves as a witness again: had the empty tile counted as a choice, it would be
    // cleared.
    core->m_bSelfServiceReady = TRUE;
    core->PressHotKey(2);
    EXPECT_TRUE(core->m_bSelfServiceReady);
}

}  // namespace
