// Lists and sliders: geometry, scrolling to the selection, colours, touches.
#include "GOLTestFixture.h"

namespace {
// Drives lists and sliders through the gol facade by id, then casts the object behind the id to
// read its geometry. SetUp makes one font and one 600 x 600 window at 0,0, so the coordinates of a
// click are those given to NewSlider and NewList. Changes go in through gol or a click. Reading
// Events() starts a new record, so each comparison covers just the clicks since the one before.
// Several tests call Arrange or ThumbArea themselves, which lets them check the outcome without a
// paint.
class GOLListSliderTest : public GOLTest {
protected:
    void SetUp() override {
        GOLTest::SetUp();
        font = Font(20);
        wnd = gol->NewWindow(0, 0, 0, 600, 600, "back.bmp");
        // Drops what the set-up itself has reported, so that the first check of a test starts from
        // an empty record.
        Take();
    }
    // The cast is unchecked, so the id must be that of a slider; the same holds for List below.
    CGOLSlider* Slider(std::uint16_t id) { return static_cast<CGOLSlider*>(gol->pObject(id)); }
    CGOLList* List(std::uint16_t id) { return static_cast<CGOLList*>(gol->pObject(id)); }
    // Waits until the window is idle, so that the touch and the events it posts have been handled
    // before the test reads them.
    void Click(int x, int y) {
        platform::testing::Click(WindowOf(wnd), x, y);
        platform::testing::WaitIdle();
    }
    std::uint16_t font = 0, wnd = 0;
};
}  // namespace

TEST_F(GOLListSliderTest, SliderOrientation) {
    // The longer side decides: wider than high gives 1, and a square counts as upright, 0.
    const struct {
        int w, h, subtype;
    } kCases[] = {{20, 200, 0}, {200, 20, 1}, {50, 50, 0}};
    for (const auto& c : kCases)
        EXPECT_EQ(gol->pObject(gol->NewSlider(wnd, 0, 0, c.w, c.h, 5))->GetSubtype(), c.subtype)
            << c.w << "x" << c.h;
}

TEST_F(GOLListSliderTest, CompactSliderHasTwoHalfArrows) {
    // 100 long and 40 thick is under 3.5 x 40 = 140, so no track is left and each arrow takes
    // half: 10 to 60, then from 60 on.
    CGOLSlider* s = Slider(gol->NewSlider(wnd, 10, 10, 40, 100, 5));
    EXPECT_TRUE(s->IsCompact());
    EXPECT_EQ(s->FirstArrowArea().bottom - s->FirstArrowArea().top, 50);
    EXPECT_EQ(s->SecondArrowArea().top, 60);
}

TEST_F(GOLListSliderTest, CompactWhileThreeAndAHalfThicknessesReachTheLength) {
    // Both sides of the limit in both directions. For a thickness of 41 the limit is 143.5: 143 is
    // still compact and 144 is not, so the half may not be rounded up.
    const struct {
        int w, h;
        bool compact;
    } kCases[] = {{40, 120, true}, {40, 140, true}, {40, 141, false}, {140, 40, true}, {141, 40, false},
                  {41, 143, true}, {41, 144, false}};
    for (const auto& c : kCases) {
        CGOLSlider* s = Slider(gol->NewSlider(wnd, 10, 10, c.w, c.h, 5));
        EXPECT_EQ(s->IsCompact() != FALSE, c.compact) << c.w << "x" << c.h;
    }
}

TEST_F(GOLListSliderTest, ThumbPlacementAndMaximum) {
    // The arrows take 40 at each end and leave a track of 320. The thumb, 40 long, has 280 to
    // travel: at 5 of 10 it starts at 40 + 140 = 180 from the top of the slider.
    CGOLSlider* s = Slider(gol->NewSlider(wnd, 10, 10, 40, 400, 10));
    EXPECT_FALSE(s->IsCompact());
    s->SetStatus(5);
    EXPECT_EQ(s->ThumbArea().top, 10 + 180);
    EXPECT_EQ(s->ThumbArea().bottom, 10 + 220);
    CGOLSlider* zero = Slider(gol->NewSlider(wnd, 100, 10, 40, 400, 0));
    // The result is not needed; the call comes first because the limits are read after it. A
    // maximum of 0 then reads as 65535.
    zero->ThumbArea();
    EXPECT_EQ(zero->GetSize(), 65535);
    // A position above the maximum is accepted here and reads as the maximum, 10, once the thumb
    // has been placed.
    s->SetStatus(50);
    s->ThumbArea();
    EXPECT_EQ(s->GetStatus(), 10);
}

TEST_F(GOLListSliderTest, ArrowsStepAndStopAtTheEnds) {
    std::uint16_t id = gol->NewSlider(wnd, 10, 10, 40, 400, 2);
    Click(20, 400);  // second arrow
    EXPECT_EQ(gol->GetStatus(id), 1);
    // The window reports the touch first, then the slider reports its new position.
    EXPECT_EQ(Events(), (std::vector<WPARAM>{wnd, id}));
    Click(20, 400);
    Click(20, 400);  // at the maximum: no move, no event
    EXPECT_EQ(gol->GetStatus(id), 2);
    EXPECT_EQ(Events(), (std::vector<WPARAM>{wnd, id, wnd}));
    Click(20, 20);  // first arrow
    EXPECT_EQ(gol->GetStatus(id), 1);
    Take();
    // The 300 is counted from the end of the first arrow. The track is split into maximum + 1 = 3
    // equal parts, and 900 / 320 is cut down to 2.
    Click(20, 10 + 40 + 300);  // on the track: (300 * 3) / 320 = 2
    EXPECT_EQ(gol->GetStatus(id), 2);
}

TEST_F(GOLListSliderTest, ListRowsAndHeight) {
    // Of the 100 asked for, three whole rows of 30 fit; the list gives up the remaining 10, so no
    // row is shown in part.
    std::uint16_t id = gol->NewList(wnd, 10, 10, 300, 100, font, 0, 0, 0xFFFFFF, 0);
    CGOLList* l = List(id);
    EXPECT_EQ(l->RowHeight(), 30);
    EXPECT_EQ(l->VisibleRows(), 3);
    EXPECT_EQ(gol->GetHeight(id), 90);
}

TEST_F(GOLListSliderTest, ScrollsToTheSelection) {
    std::uint16_t id = gol->NewList(wnd, 10, 10, 300, 100, font, 0, 0, 0xFFFFFF, 1);
    // On a list SetText adds a row at the end instead of replacing a text.
    for (int i = 0; i < 10; ++i) gol->SetText(id, ("row " + std::to_string(i)).c_str());
    CGOLList* l = List(id);
    // With three rows in view, selecting row 9 makes 7 the first: 9 - 3 + 1. The slider's maximum
    // is the last row's index, 9, not the count of 10.
    gol->SetStatus(id, 9);
    l->Arrange();
    EXPECT_EQ(l->FirstRow(), 7);
    EXPECT_EQ(l->Slider()->GetSize(), 9);
    EXPECT_EQ(l->Slider()->GetStatus(), 9);
    EXPECT_STREQ(gol->GetText(id), "row 9");
    gol->SetStatus(id, 0);
    l->Arrange();
    EXPECT_EQ(l->FirstRow(), 0);
    // A selection past the end falls back to the last row when the list is arranged.
    gol->SetStatus(id, 40);
    l->Arrange();
    EXPECT_EQ(gol->GetStatus(id), 9);
}

TEST_F(GOLListSliderTest, NumericRowsAndEmptying) {
    std::uint16_t id = gol->NewList(wnd, 10, 10, 300, 100, font, 2, 0, 0xFFFFFF, 0);
    // SetValue adds a row too, written with the list's two decimals, so the second call makes row
    // 1.
    gol->SetValue(id, 1.005);
    gol->SetValue(id, 2.5);
    gol->SetStatus(id, 1);
    EXPECT_STREQ(gol->GetText(id), "2.50");
    EXPECT_DOUBLE_EQ(gol->GetValue(id), 2.5);
    gol->SetSize(id, 1);
    EXPECT_EQ(gol->GetSize(id), 1);
    // With no rows left there is nothing to select, and the getters answer with an empty text and
    // zero.
    gol->SetSize(id, 0);
    EXPECT_STREQ(gol->GetText(id), "");
    EXPECT_EQ(gol->GetValue(id), 0.0);
}

TEST_F(GOLListSliderTest, AlternateRowColour) {
    // For black on white each channel lies next to 229.5, nine tenths of 255. Red comes out as 230
    // and the others as 229, so the exact values are checked channel by channel.
    COLORREF c = CGOLList::AlternateColor(0x000000, 0xFFFFFF);
    EXPECT_EQ(platform::GetRValue(c), 230);
    EXPECT_EQ(platform::GetGValue(c), 229);
    EXPECT_EQ(platform::GetBValue(c), 229);
}

TEST_F(GOLListSliderTest, RowColoursFollowTheSelection) {
    std::uint16_t id = gol->NewList(wnd, 10, 10, 300, 100, font, 0, 0x112233, 0xFFFFFF, 0);
    for (int i = 0; i < 3; ++i) gol->SetText(id, "r");
    // Row 1 is an odd row, which has the alternate colour when unselected. The selection overrides
    // that and swaps text and background colour.
    gol->SetStatus(id, 1);
    CGOLList* l = List(id);
    l->Arrange();
    EXPECT_EQ(l->Row(1)->Descriptor().color, 0xFFFFFFu);
    EXPECT_EQ(l->Row(1)->Descriptor().backColor, 0x112233u);
    EXPECT_EQ(l->Row(0)->Descriptor().backColor, 0xFFFFFFu);
    EXPECT_EQ(l->Row(2)->Descriptor().backColor, 0xFFFFFFu);
    gol->SetStatus(id, 0);
    l->Arrange();
    EXPECT_EQ(l->Row(1)->Descriptor().backColor, CGOLList::AlternateColor(0x112233, 0xFFFFFF));
    RECT r;
    EXPECT_EQ(l->Row(1)->GetArea(r).top, 10 + 30);
}

TEST_F(GOLListSliderTest, TouchSelectsARowOrNothingBelowTheRows) {
    std::uint16_t id = gol->NewList(wnd, 10, 10, 300, 150, font, 0, 0, 0xFFFFFF, 0);
    gol->SetText(id, "a");
    gol->SetText(id, "b");
    Take();
    Click(50, 10 + 30 + 5);
    EXPECT_EQ(gol->GetStatus(id), 1);
    // A list reports itself before the window, the reverse of the slider's order.
    EXPECT_EQ(Events(), (std::vector<WPARAM>{id, wnd}));
    // y = 105 is still inside the list, which reaches down to 160, but only two rows are filled:
    // the selection stays and the window alone reports.
    Click(50, 10 + 3 * 30 + 5);  // a fourth row that does not exist
    EXPECT_EQ(gol->GetStatus(id), 1);
    EXPECT_EQ(Events(), (std::vector<WPARAM>{wnd}));
}

// The rows take their new texts and places in the paint: a paint that holds the whole list
// paints them at once and leaves nothing due; one that holds only a part of the list leaves
// the rows due again, so that those outside it are painted too.
TEST_F(GOLListSliderTest, APaintOfTheWholeListLeavesNoRowDue) {
    std::uint16_t id = gol->NewList(wnd, 10, 10, 300, 100, font, 0, 0, 0xFFFFFF, 0);
    HWND h = WindowOf(wnd);
    platform::ShowWindow(h, platform::SW_SHOW);
    platform::testing::WaitIdle();
    for (int i = 0; i < 3; ++i) gol->SetText(id, ("row " + std::to_string(i)).c_str());
    platform::UpdateWindow(h);
    EXPECT_FALSE(platform::GetUpdateRect(h, nullptr));
    EXPECT_STREQ(List(id)->Row(2)->GetText(), "row 2");

    gol->SetStatus(id, 2);
    const RECT firstRow = GOLRect(10, 10, 310, 40);
    // Clears what SetStatus made due and leaves just the first row, 10 to 40, so that the next
    // paint holds only a part of the list.
    platform::ValidateRect(h, nullptr);
    platform::InvalidateRect(h, &firstRow, FALSE);
    platform::UpdateWindow(h);
    RECT due{};
    ASSERT_TRUE(platform::GetUpdateRect(h, &due));
    // The lower edge of the third row: 10 + 3 * 30.
    EXPECT_EQ(due.bottom, 100);
    platform::UpdateWindow(h);
    EXPECT_FALSE(platform::GetUpdateRect(h, nullptr));
}

// Emptied and filled again in one step (a new search), a list keeps the memory of its rows;
// left with fewer rows, it gives the memory back at its next paint.
TEST_F(GOLListSliderTest, RowMemoryIsGivenBackAtThePaintAfterTheRowsGo) {
    std::uint16_t id = gol->NewList(wnd, 10, 10, 300, 100, font, 0, 0, 0xFFFFFF, 0);
    HWND h = WindowOf(wnd);
    platform::ShowWindow(h, platform::SW_SHOW);
    const std::string row(50, 'x');
    for (int i = 0; i < 2000; ++i) gol->SetText(id, row.c_str());
    platform::UpdateWindow(h);
    const std::size_t full = List(id)->TextMemory();
    // Each row needs its 50 characters and a terminating zero.
    EXPECT_GE(full, 2000u * 51);
    gol->SetSize(id, 0);
    EXPECT_EQ(List(id)->TextMemory(), full);
    gol->SetText(id, "a");
    platform::UpdateWindow(h);
    EXPECT_LT(List(id)->TextMemory(), 8192u);
    EXPECT_STREQ(gol->GetText(id), "a");
}

// Rows taken from another list are its rows from the one given on, after the list's own.
TEST_F(GOLListSliderTest, RowsOfAnotherListAreAppendedFromTheGivenRowOn) {
    std::uint16_t from = gol->NewList(wnd, 10, 10, 300, 100, font, 0, 0, 0xFFFFFF, 0);
    std::uint16_t to = gol->NewList(wnd, 10, 200, 300, 100, font, 0, 0, 0xFFFFFF, 0);
    for (const char* text : {"7", "", "120000", "abc"}) gol->SetText(from, text);
    gol->SetText(to, "own");
    List(to)->AppendRowsOf(*List(from), 1);
    List(to)->AppendRowsOf(*List(from), 4);  // past the last row: nothing
    const char* const expected[] = {"own", "", "120000", "abc"};
    // Asserted, since the loop below reads four rows by index.
    ASSERT_EQ(gol->GetSize(to), 4);
    for (int row = 0; row < 4; ++row) EXPECT_STREQ(List(to)->RowText(row), expected[row]) << row;
    // The row came over as text, and its number can still be read from it.
    gol->SetStatus(to, 2);
    EXPECT_EQ(gol->GetValue(to), 120000.0);
}
