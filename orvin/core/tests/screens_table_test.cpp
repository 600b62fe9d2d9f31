// The screen builder: the object table it fills (ids in creation order, every entry present,
// each object inside its window), what it refuses to build, and the properties set after
// each window's objects (hidings, list rows, subtypes, the card's looks).
#include <gtest/gtest.h>

#include <set>

#include <platform/text.h>

#include "screens_fixture.h"

using namespace platform::literals;

namespace {

// The windows, in creation order.
constexpr int kWindows[] = {wndCommodity, wndDbView,    wndStatusBar,       wndControl,        wndHotKeys,
                            wndSearch,    wndSystem,    wndPassword,        wndBasket,         wndInfoSelf,
                            wndCard,      wndCardDescription, wndCardEdit,  wndCardTare,       wndCardType,
                            wndHelp,      wndSelfServiceBar,  wndSelfService, wndBuyer,        wndSlideshow};
// Fonts fill table indexes 0 to 13, so font i has id i + 1 and the first window gets id 15; with
// 20 windows the last one gets id 34.
constexpr int kFontCount = 14;

// Tests membership by searching kWindows, because window indexes are spread through the table with
// each window's objects between them.
bool IsWindow(int index) {
    for (int w : kWindows)
        if (w == index) return true;
    return false;
}

// Every object's window is the nearest window index below its own (the ranges follow the windows).
int WindowOf(int index) {
    // Index 0 is a font, so it only remains as the result for an index below every window. Callers
    // must sort out fonts and windows first: the comparison is strict, so a window's own index
    // would give the window before it.
    int window = 0;
    // Keeps the highest window index below the given one, so the result does not depend on
    // kWindows being sorted by index.
    for (int w : kWindows)
        if (w < index && w > window) window = w;
    return window;
}

}  // namespace

TEST(ScreensTable, IdsFollowTheCreationOrderAndEveryEntryIsDistinct) {
    ScreensWorld world;
    ASSERT_TRUE(world.Build());

    // Fonts first (ids 1 to 14), then the windows in their order.
    for (int i = 0; i < kFontCount; ++i) EXPECT_EQ(world.Id(i), i + 1) << "font " << i;
    // Ids come from one running counter: after the 14 fonts the first window must have 15, and
    // each further window one more, whatever its table index is.
    std::uint16_t next = kFontCount + 1;
    for (int w : kWindows) EXPECT_EQ(world.Id(w), next++) << "window " << w;

    // No creation failed: the 380 entries use exactly the ids 1 to 380.
    std::set<std::uint16_t> ids;
    // The set drops duplicates, so 380 distinct ids with 1 as the smallest and 380 as the largest
    // leave no room for a gap. An id of 0 marks an entry without an object and is reported with
    // its index.
    for (int i = 0; i < kObjectCount; ++i) {
        EXPECT_NE(world.Id(i), 0) << "entry " << i;
        ids.insert(world.Id(i));
    }
    EXPECT_EQ(ids.size(), static_cast<std::size_t>(kObjectCount));
    EXPECT_EQ(*ids.begin(), 1);
    EXPECT_EQ(*ids.rbegin(), kObjectCount);
    // FindObject must be the inverse of the table for every entry, since it turns an object's id
    // back into its index.
    for (int i = 0; i < kObjectCount; ++i) EXPECT_EQ(world.core->FindObject(world.Id(i)), i);
}

TEST(ScreensTable, StartUpBuildsTheTableFirstAndLaterObjectsAreNoCoreObjects) {
    // Here Init builds the screens itself instead of the test calling Build. Id 1 for the first
    // font then proves that start-up creates no other object before the table.
    ScaleCoreWorld world;
    world.MakeDatabases();
    world.WriteConfig({});
    CZRScaleCore& core = world.MakeCore();
    core.Init(FALSE, FALSE);
    EXPECT_EQ(core.ObjectId(fntArial12), 1);
    EXPECT_EQ(core.ObjectId(wndCommodity), kFontCount + 1);
    EXPECT_EQ(core.ObjectId(vidSlideshow), kObjectCount);  // the last object made
    EXPECT_FALSE(world.gol->GetShow(core.ObjectId(wndSlideshow)));

    // What a scenario creates afterwards lies beyond the table and is not found in it.
    std::uint16_t later = world.gol->NewText(core.ObjectId(wndSelfService), 0, 0, 10, 10,
                                             core.ObjectId(fntArial24), "", 0, 0, 0, 0, 0, 0);
    // The next free id is 381, which also shows that Init created nothing after the slideshow's
    // video.
    EXPECT_EQ(later, kObjectCount + 1);
    // Not found is -1 and not 0, because 0 is the valid index of the first font.
    EXPECT_EQ(core.FindObject(later), -1);
    EXPECT_EQ(core.FindObject(core.ObjectId(txtWeight)), txtWeight);
}

TEST(ScreensTable, EveryObjectLiesInItsWindowAndHasItsKind) {
    ScreensWorld world;
    ASSERT_TRUE(world.Build());
    for (int i = 0; i < kObjectCount; ++i) {
        SCOPED_TRACE(i);
        CGOLObject* object = world.Object(i);
        // Must be fatal: the checks below dereference the object, so a missing entry ends the test
        // here.
        ASSERT_NE(object, nullptr);
        if (i < kFontCount) {
            EXPECT_EQ(object->GetKind(), GOL_FONT);
        } else if (IsWindow(i)) {
            EXPECT_EQ(object->GetKind(), GOL_WINDOW);
            // Parent 0 means no parent; it cannot be confused with an object, since ids start at
            // 1.
            EXPECT_EQ(object->Descriptor().parent, 0);
        } else {
            EXPECT_NE(object->GetKind(), GOL_WINDOW);
            // The parent is stored as an id, so the window index found by WindowOf is translated
            // before comparing.
            EXPECT_EQ(object->Descriptor().parent, world.Id(WindowOf(i)));
        }
    }
}

TEST(ScreensTable, NothingIsBuiltWithoutTheMainWindowOrTheMainGol) {
    struct Case {
        const char* name;
        bool window;
        bool gol;
    };
    const Case cases[] = {{"no main window", false, true}, {"no main CGOL", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScreensWorld world;
        // The prerequisite is removed after the world is constructed and before Build, so the
        // refusal comes from the builder and not from the fixture.
        if (!c.window) g_hMainWindow = nullptr;
        if (!c.gol) world.gol.reset();
        EXPECT_FALSE(world.Build());
        // A refused build must leave the whole table at 0, with no entry filled before the builder
        // gave up.
        for (int i = 0; i < kObjectCount; ++i) EXPECT_EQ(world.Id(i), 0) << i;
        // The object list can only be read while the CGOL exists; it must be empty too, so no
        // fonts or windows are left behind outside the table.
        if (world.gol) {
            EXPECT_TRUE(world.gol->Objects().empty());
        }
    }
}

TEST(ScreensTable, HidingsRowsSubtypesAndLooksFollowTheirWindows) {
    ScreensWorld world;
    ASSERT_TRUE(world.Build());

    // Besides a whole window these are single objects in windows of their own, so hiding is
    // checked per object. The shown ones below prove that it does not spread, for example from
    // sldSearch to sldDbView.
    for (int hidden : {wndSlideshow, sldSearch, lstBasketHidden, sldBasket}) {
        EXPECT_FALSE(world.gol->GetShow(world.Id(hidden))) << hidden;
    }
    for (int shown : {wndCommodity, wndStatusBar, wndControl, sldDbView, lstSearchCode}) {
        EXPECT_TRUE(world.gol->GetShow(world.Id(shown))) << shown;
    }

    // Rows are compared as strings of code page 1251 bytes, so the expected texts are converted
    // from their literals to owning strings first.
    auto cp = [](std::string_view s) { return std::string(s); };
    EXPECT_EQ(world.Rows(lstSearchKind),
              (std::vector<std::string>{cp("Код"_cp1251), cp("Штрих-код"_cp1251), cp("Клавиша"_cp1251),
                                        cp("ПЛУ"_cp1251)}));
    EXPECT_EQ(world.Rows(lstCardType), (std::vector<std::string>{cp("Весовой"_cp1251), cp("Штучный"_cp1251)}));
    // The operators' list gets no rows from the builder, unlike the two lists with fixed choices.
    EXPECT_TRUE(world.Rows(lstOperators).empty());

    // Toggles, lists with a scroll bar, pictures of subtype 1, the looping video and viewers.
    struct Subtype {
        int index;
        int subtype;
    };
    // Entries with 0 are the counter-examples within a kind: lstDbName against lstLabels, or
    // picProduct against picBuyerProduct. Without them a builder that gave every object subtype 1
    // would pass.
    const Subtype subtypes[] = {
        {btnBasketMode, 1}, {btnModeSystem, 1}, {btnCardTare1, 1}, {btnHotKeyNames, 1}, {btnClearProduct, 0},
        {btnPrint, 0},      {lstLabels, 1},     {lstOperators, 1}, {lstHelpTopics, 1},   {lstDbName, 0},
        {picInfoSelf, 1},   {picBuyerProduct, 1}, {picProduct, 0}, {vidHelp, 1},         {vidSlideshow, 0},
        {vwrHelp, 1},       {vwrBuyer, 1},      {sldBrightness, 1}, {sldDbView, 0},      {kpdSearch, 2},
    };
    for (const Subtype& s : subtypes) EXPECT_EQ(world.Object(s.index)->Descriptor().subtype, s.subtype) << s.index;

    // The card's plu and barcode start disabled (white on black), the quantity enabled.
    struct Look {
        int index;
        bool enabled;
        platform::COLORREF text, back;
    };
    const Look looks[] = {{txtCardPlu, false, 0xFFFFFF, 0},
                          {txtCardBarcode, false, 0xFFFFFF, 0},
                          {txtCardQuantity, true, 0, 0xFFFFFF}};
    for (const Look& l : looks) {
        const GOLD& d = world.Object(l.index)->Descriptor();
        // The descriptor stores the opposite of the table's column: enabled false must read as
        // disabled TRUE.
        EXPECT_EQ(d.disabled, l.enabled ? FALSE : TRUE) << l.index;
        EXPECT_EQ(d.color, l.text) << l.index;
        EXPECT_EQ(d.backColor, l.back) << l.index;
    }
}

TEST(ScreensTable, TextsFontsAndDecimalsAreTheirObjects) {
    ScreensWorld world;
    ASSERT_TRUE(world.Build());
    struct TextCase {
        int index;
        std::string text;
        int fontHeight;
        int decimals;
    };
    // Texts with decimals start empty, so their number of places is checked on the object and not
    // through a formatted figure: 2 for the price, 3 for the tares.
    const TextCase cases[] = {
        {txtPriceCaption, std::string("ЦЕНА, руб/кг"_cp1251), 24, 0},
        {txtBasketModeCaption, std::string("В корзину"_cp1251), 24, 0},
        {txtPasswordCancelCaption, std::string("ОТМЕНА"_cp1251), 24, 0},
        {txtSysPrintKindValue, std::string("Этикетка"_cp1251), 24, 0},
        {txtCardTareName1, std::string("Введенная вручную"_cp1251), 20, 0},
        {txtBasketTotal, "0", 24, 0},
        {txtHotPage, "1", 40, 0},
        {txtWeight, "", 80, 0},
        {txtPrice, "", 80, 2},
        {txtTare, "", 48, 3},
        {txtCardTareValue4, "", 24, 3},
        {txtPasswordFooter, "", 12, 0},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.index);
        // The cast gives null for an object of another kind as well as for a missing one, so the
        // assertion below covers both before the text is read.
        auto* text = dynamic_cast<CGOLText*>(world.Object(c.index));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(std::string(text->GetText()), c.text);
        EXPECT_EQ(text->LineHeight(), c.fontHeight);
        EXPECT_EQ(text->Decimals(), c.decimals);
    }
    // The fonts are bold, Arial up to 36 and Arial Narrow from 40.
    const int heights[kFontCount] = {12, 16, 20, 24, 28, 32, 36, 40, 44, 48, 56, 64, 72, 80};
    // The position in heights is the font's table index, so reordering the fonts in the table
    // means reordering this list too.
    for (int i = 0; i < kFontCount; ++i) {
        const GOLD& d = world.Object(i)->Descriptor();
        EXPECT_EQ(d.size, heights[i]) << i;
        EXPECT_EQ(d.subtype, 2) << i;
    }
}
