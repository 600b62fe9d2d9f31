// The database view: a level's rows in the five columns, the sort marks, entering a group,
// cutting the path back and the row selection with its buttons.
#include "hotkeys_fixture.h"

namespace {

// The tree: group 100 with products 2 and 3 and group 200 (holding product 4); product 1 at
// the root.
class HotKeysDbView : public HotKeysCore {
protected:
    void SetUp() override {
        HotKeysCore::SetUp();
        AddRow(100, 2, "Молочное", {100});
        AddRow(1, 0, "Хлеб", {});
        AddRow(2, 1, "Кефир", {100});
        AddRow(3, 0, "Сметана", {100});
        AddRow(200, 2, "Сыры", {100, 200});
        AddRow(4, 0, "Брынза", {100, 200});
        core->m_nDbSortOrder = 8;  // name, ascending
    }
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (int row = 0; row < List(lstDbName).RowCount(); ++row) names.push_back(Row(lstDbName, row));
        return names;
    }
    bool Enabled(int index) { return Object(index).disabled == FALSE; }
    int Path(int level) { return core->m_nNavigation[CZRScaleCore::kNavGroupPath + level]; }
    // Opens the row of the view whose name is given.
    void Open(const std::string& name) {
        const std::vector<std::string> names = Names();
        for (std::size_t row = 0; row < names.size(); ++row)
            if (names[row] == name) return core->SelectDbRow(static_cast<int>(row), 1);
        FAIL() << name;
    }
};

TEST_F(HotKeysDbView, LevelShowsItsGroupsAndProductsInTheColumns) {
    core->FillDbView(1, 0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Молочное", "Хлеб"}));
    EXPECT_EQ(List(lstDbCode).RowValue(0), 100);
    EXPECT_EQ(Row(lstDbType, 0), "ГТ");
    EXPECT_TRUE(Shown(sldDbView));
    EXPECT_EQ(world.gol->GetSize(core->ObjectId(sldDbView)), 1);

    core->m_nNavigation[CZRScaleCore::kNavGroupPath] = 100;
    core->FillDbView(1, 0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Кефир", "Сметана", "Сыры"}));
    EXPECT_EQ(Row(lstDbType, 0), "Ш");
    EXPECT_EQ(Row(lstDbType, 1), " ");
    EXPECT_EQ(Text(txtDbPath1), "Молочное");
}

// A view nobody sees is emptied and filled when it is next shown, with the rows of that time.
TEST_F(HotKeysDbView, AViewNotShownIsFilledWhenItIsShown) {
    core->FillDbView(1, 0);
    core->m_nMode = 0;
    core->FillDbViewWhenShown(1, 0);
    EXPECT_TRUE(Names().empty());
    EXPECT_FALSE(Shown(sldDbView));
    AddRow(5, 0, "Багет", {});
    core->ShowModeWindow(1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Багет", "Молочное", "Хлеб"}));
    EXPECT_TRUE(Shown(sldDbView));
    EXPECT_EQ(List(lstDbName).GetStatus(), 0);
    // Shown again with nothing due: the view keeps its rows and selection.
    core->SelectDbRow(2, 0);
    core->ShowModeWindow(1);
    EXPECT_EQ(List(lstDbName).GetStatus(), 2);
}

TEST_F(HotKeysDbView, SortMarkShowsTheDirectionOfTheSortedColumn) {
    struct Case {
        int order, marked;
        const char* mark;
    } cases[] = {{1, picDbSortCode, "BBU.bmp"}, {8, picDbSortName, "BBD.bmp"}, {9, picDbSortPlu, "BBU.bmp"},
                 {4, picDbSortType, "BBD.bmp"}, {5, picDbSortBarcode, "BBU.bmp"}};
    for (const Case& c : cases) {
        core->m_nDbSortOrder = c.order;
        core->FillDbView(0, 0);
        for (int index : {picDbSortCode, picDbSortPlu, picDbSortType, picDbSortBarcode, picDbSortName})
            EXPECT_TRUE(EndsWith(Picture(index), index == c.marked ? c.mark : "BBN.bmp")) << c.order << " " << index;
    }
}

TEST_F(HotKeysDbView, OpeningGroupsWalksDownAndTheButtonsCutThePathBack) {
    core->FillDbView(1, 0);
    Open("Молочное");
    EXPECT_EQ(Path(0), 100);
    EXPECT_TRUE(Enabled(btnDbLevelUp));
    core->SelectDbRow(1, 0);
    Open("Сыры");  // its row 2 is remembered for depth 1
    EXPECT_EQ(Path(1), 200);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Брынза"}));
    EXPECT_FALSE(Shown(sldDbView));
    EXPECT_FALSE(Enabled(btnDbRowDown));
    EXPECT_FALSE(Enabled(btnDbRowUp));

    core->GoToDbLevel(3);  // level 3 of the path is not set
    EXPECT_EQ(Path(1), 200);
    core->DbLevelUp();
    EXPECT_EQ(Path(1), 0);
    EXPECT_EQ(Path(0), 100);
    EXPECT_EQ(world.gol->GetStatus(core->ObjectId(lstDbName)), 2);

    Open("Сыры");
    core->GoToDbLevel(0);
    EXPECT_EQ(Path(0), 0);
    EXPECT_EQ(Path(1), 0);
    EXPECT_FALSE(Enabled(btnDbLevelUp));
    core->DbLevelUp();  // nothing above the root
    EXPECT_EQ(Names().size(), 2u);
}

TEST_F(HotKeysDbView, GoToLevelNeedsTheLevelAboveTheCut) {
    core->m_nNavigation[CZRScaleCore::kNavGroupPath] = 100;
    core->FillDbView(1, 0);
    core->GoToDbLevel(2);
    EXPECT_EQ(Path(0), 100);
    EXPECT_EQ(Names().size(), 3u);
    core->GoToDbLevel(1);
    EXPECT_EQ(Path(0), 100);
    core->GoToDbLevel(4);
    EXPECT_EQ(Path(0), 100);
}

TEST_F(HotKeysDbView, RowButtonsMoveTheSelectionWithinTheLevel) {
    core->m_nNavigation[CZRScaleCore::kNavGroupPath] = 100;
    core->FillDbView(1, 0);
    core->SelectDbRow(0, 0);
    core->DbRowUp();  // nothing above the first row
    EXPECT_EQ(world.gol->GetStatus(core->ObjectId(lstDbName)), 0);
    core->DbRowDown();
    core->DbRowDown();
    EXPECT_EQ(world.gol->GetStatus(core->ObjectId(lstDbCode)), 2);
    EXPECT_EQ(world.gol->GetStatus(core->ObjectId(sldDbView)), 2);
    EXPECT_FALSE(Enabled(btnDbRowDown));
    EXPECT_TRUE(Enabled(btnDbRowUp));
    EXPECT_EQ(core->m_nNavigation[CZRScaleCore::kNavDbViewRow + 1], 2);
    core->DbRowUp();
    EXPECT_EQ(world.gol->GetStatus(core->ObjectId(lstDbName)), 1);

    core->SelectDbRow(1, 1);  // a product row is chosen, the path stays
    EXPECT_EQ(Path(0), 100);
    EXPECT_EQ(Names().size(), 3u);
}

}  // namespace

namespace {

// Touching the product's name finds it: its hot-key page comes up and the view opens its group
// with its row selected.
TEST_F(HotKeysDbView, TheProductsNameFindsItsHotKeyPageAndItsRowInTheView) {
    core->m_Config.SetInt(402, 3);
    PutOnKey(2 * 18 + 4, 4);  // Брынза on page 2
    MakeCurrent(4);
    core->OnObject(core->ObjectId(txtProductName), TRUE);
    EXPECT_EQ(core->m_nNavigation[CZRScaleCore::kNavHotKeyPage], 2);
    EXPECT_EQ(Path(0), 100);
    EXPECT_EQ(Path(1), 200);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Брынза"}));
    EXPECT_EQ(world.gol->GetStatus(core->ObjectId(lstDbName)), 0);

    core->m_Config.SetInt(402, 2);  // a key on a page no longer in use: the page stays
    core->ShowHotKeyPage(1, 0);
    PutOnKey(2 * 18 + 5, 3);
    MakeCurrent(3);
    core->LocateCommodity();
    EXPECT_EQ(core->m_nNavigation[CZRScaleCore::kNavHotKeyPage], 1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Кефир", "Сметана", "Сыры"}));
    EXPECT_EQ(world.gol->GetStatus(core->ObjectId(lstDbName)), 1);
}

}  // namespace
