// The pages of the settings dialog read their keys and write them back by their rules.
#include "settings_fixture.h"

#include <settings/CConfigBarcodePage.h>
#include <settings/CConfigHotKeysPage.h>
#include <settings/CConfigPrintPage.h>
#include <storage/usagecounters.h>

namespace settings_test {
namespace {

using Hot = CConfigHotKeysPage;
using Bar = CConfigBarcodePage;

// Pixels of a page's grab in an area that are as dark as text.
int DarkPixels(const platform::CBitmap& shot, const platform::RECT& area) {
    int dark = 0;
    // The right and bottom edges are left out, so {16, 16, 396, 44} covers x from 16 to 395 and y
    // from 16 to 43, and an area of no width or height counts 0.
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            const platform::COLORREF c = shot.GetPixel(x, y);
            // The three channels together must stay under 288. A mid grey of 128 each gives 384
            // and is passed over, while black gives 0 and counts. Colour is not weighed, so a pure
            // red of 255 counts as dark too.
            if (platform::GetRValue(c) + platform::GetGValue(c) + platform::GetBValue(c) < 3 * 96) ++dark;
        }
    return dark;
}

// What each page keeps hidden, by its template or by the program, is not on the display when
// the page is: neither the controls (by their widgets) nor their labels (by the page's pixels).
TEST_F(SettingsTest, PagesShowNoneOfTheControlsTheyKeepHidden) {
    struct Case {
        int page;
        std::vector<int> hidden;
        std::vector<int> shown;
        std::vector<platform::RECT> blank;  // page areas of hidden controls and their labels
        platform::RECT text;                // an area of a shown label
    };
    // An empty blank list skips the pixel check for that page, so there the hidden controls are
    // checked by their widgets alone. The text area is needed for each page, because the last
    // check of the loop uses it.
    const Case cases[] = {
        {CConfigDlg::kGeneral, {1015, 1030, 1027, 1029}, {1016, 1017, 1026},
         {{16, 384, 396, 412}, {620, 412, 1000, 520}}, {16, 16, 396, 44}},
        {CConfigDlg::kDatabase, {1008}, {1024, 1030, 1040}, {{16, 480, 216, 530}}, {16, 52, 316, 80}},
        {CConfigDlg::kHotKeys, {1017, 1018, 1030, 1031}, {1015, 1032}, {}, {16, 16, 456, 44}},
        {CConfigDlg::kBarcode, {Bar::kType, Bar::kWeighedFormat, Bar::kPieceFormat, Bar::kDigits, 1029, 1030, 1040},
         {Bar::kFromDatabase, Bar::kWeightBarcode}, {{16, 100, 1000, 416}}, {16, 16, 496, 44}},
        {CConfigDlg::kPrint, {1013, 1014, 1018, 1019}, {1024, 1028, 1008}, {{16, 400, 640, 464}}, {16, 16, 316, 44}},
        {CConfigDlg::kUsers, {1016, 1017}, {1026, 1007}, {}, {340, 164, 670, 196}},
        {CConfigDlg::kAbout, {1009, 1011}, {1000, 1008}, {}, {0, 0, 1024, 556}},
    };
    config_.SetInt(7, 1);   // no pause after a selection: its time field hidden
    config_.SetInt(39, 1);  // the barcode from the database: the barcode settings hidden
    Open();
    for (const Case& c : cases) {
        // The page has to be in front before the display checks and the grab, which look at what
        // is really drawn and not just at the page's own record of visibility.
        ShowTab(c.page);
        CConfigPage& page = Page(c.page);
        for (int id : c.hidden) {
            EXPECT_FALSE(page.IsItemVisible(id)) << "page " << c.page << ", control " << id;
            // The page's answer and the widget's state are checked apart, so a control that is
            // marked hidden but still drawn fails here.
            EXPECT_FALSE(platform::testing::ShownOnDisplay(page.GetDlgItem(id))) << "page " << c.page << ", control " << id;
        }
        for (int id : c.shown)
            EXPECT_TRUE(platform::testing::ShownOnDisplay(page.GetDlgItem(id))) << "page " << c.page << ", control " << id;
        const platform::CBitmap shot = platform::testing::GrabWindow(PageWindow(c.page));
        for (const platform::RECT& r : c.blank)
            EXPECT_EQ(DarkPixels(shot, r), 0) << "page " << c.page << ", area at " << r.left << "," << r.top;
        // This guards the zero counts above: a grab that came out empty would have no dark pixels
        // anywhere and would pass them all, but it fails on the label that must be there.
        EXPECT_GT(DarkPixels(shot, c.text), 0) << "page " << c.page;
    }
}

TEST_F(SettingsTest, GeneralPageWritesItsFieldsAndCutsTheScaleNumber) {
    // The three start values differ from what the test writes later: key 7 goes from 1 to 2, key
    // 12 from 2 to 3 and key 13 from 0 to 1. A control that wrote nothing would therefore be
    // noticed.
    config_.SetInt(7, 1);
    config_.SetInt(12, 2);
    config_.SetInt(13, 0);
    Open();
    CConfigPage& page = Page(CConfigDlg::kGeneral);
    EXPECT_TRUE(page.IsDlgButtonChecked(1011));
    EXPECT_FALSE(page.IsItemVisible(1027));  // the pause only for "После заданной паузы"

    // Seven characters go in and six stay, both in the key and in the field. There is no Apply()
    // in this test, so the keys must follow the controls directly.
    Type(CConfigDlg::kGeneral, 1020, "1234567");
    EXPECT_EQ(Key(1), "123456");
    EXPECT_EQ(page.GetDlgItemText(1020), "123456");
    // An ASSERT and not an EXPECT, since back() on an empty list is undefined; the test has to
    // stop here if no box was shown.
    ASSERT_FALSE(boxes_.Shown().empty());
    EXPECT_EQ(boxes_.Shown().back().title, "Общие параметры"_cp1251);
    EXPECT_TRUE(boxes_.Shown().back().message.ends_with("6!"));

    Click(CConfigDlg::kGeneral, 1034);
    Click(CConfigDlg::kGeneral, 1012);
    // Entry 2 of the list is the one with a pause, so its time field must appear before a time can
    // be typed into it.
    Select(CConfigDlg::kGeneral, 1026, 2);
    EXPECT_TRUE(page.IsItemVisible(1027));
    Type(CConfigDlg::kGeneral, 1027, "15");
    EXPECT_EQ(Key(13), "1");
    EXPECT_EQ(Key(12), "3");
    EXPECT_EQ(Key(7), "2");
    EXPECT_EQ(Key(8), "15");
}

TEST_F(SettingsTest, TextsAreCutToTheirLengthUnderThePagesTabText) {
    struct Case {
        int page;
        int id;
        int key;
        std::size_t maximum;
        std::string_view caption;
    };
    // Titles are compared exactly, so the two spaces after "Печать" belong to the expected text
    // and must not be trimmed.
    const Case cases[] = {
        {CConfigDlg::kGeneral, 1021, 2, 40, "Общие параметры"_cp1251},
        {CConfigDlg::kGeneral, 1033, 16, 2, "Общие параметры"_cp1251},
        {CConfigDlg::kDatabase, 1024, 6, 60, "База данных"_cp1251},
        {CConfigDlg::kDatabase, 1027, 11, 3, "База данных"_cp1251},
        {CConfigDlg::kHotKeys, Hot::kGroupName, 450, 40, "Быстрый доступ"_cp1251},
        {CConfigDlg::kPrint, 1025, 202, 60, "Печать  "_cp1251},
        {CConfigDlg::kPrint, 1029, 216, 3, "Печать  "_cp1251},
    };
    for (const Case& c : cases) {
        Open();
        // Boxes that came up while the dialog opened are dropped, so that entry 0 below is the
        // first one caused by the typing.
        boxes_.Shown().clear();
        // One character more than the limit is the smallest text that must be cut: with a maximum
        // of 2, "777" is typed and "77" is expected in key 16.
        Type(c.page, c.id, std::string(c.maximum + 1, '7'));
        Page(c.page).Apply();
        EXPECT_EQ(Key(c.key), std::string(c.maximum, '7')) << c.key;
        ASSERT_FALSE(boxes_.Shown().empty()) << c.key;
        EXPECT_EQ(boxes_.Shown()[0].title, c.caption) << c.key;
        // The dialog is destroyed before the next round opens its own, so no text or state of one
        // case reaches the next.
        dialog_.reset();
    }
}

TEST_F(SettingsTest, GeneralPageWritesTheHiddenSoundSwitchBackAsRead) {
    // Both values are tried because a page that wrote a fixed 0 or 1 would pass with one of them.
    // Nothing is clicked, so Apply() has to return what was read.
    for (int sound : {0, 1}) {
        config_.SetInt(5, sound);
        Open();
        Page(CConfigDlg::kGeneral).Apply();
        EXPECT_EQ(config_.GetIntValue(5), sound);
        dialog_.reset();
    }
}

TEST_F(SettingsTest, GeneralPageResetListWithoutEntryFallsBackWithAMessage) {
    // The list has no entry for 9. Apply() must then write 0, select entry 0 and show a single
    // box; the boxes are cleared after Open() so that the count belongs to Apply() alone.
    config_.SetInt(7, 9);
    Open();
    boxes_.Shown().clear();
    Page(CConfigDlg::kGeneral).Apply();
    EXPECT_EQ(Key(7), "0");
    EXPECT_EQ(Page(CConfigDlg::kGeneral).GetCurSel(1026), 0);
    ASSERT_EQ(boxes_.Shown().size(), 1u);
    EXPECT_EQ(boxes_.Shown()[0].title, "Конфигурация"_cp1251);
}

TEST_F(SettingsTest, DatabasePageWritesFoldersFilesAndSwitches) {
    // The two switches start in opposite states, so one click each shows both directions: key 807
    // goes from 0 to 1 and key 819 from 1 to 0.
    config_.SetInt(807, 0);
    config_.SetInt(819, 1);
    Open();
    Type(CConfigDlg::kDatabase, 1024, "/exchange");
    Type(CConfigDlg::kDatabase, 1022, "flag.txt");
    Click(CConfigDlg::kDatabase, 1033);
    Click(CConfigDlg::kDatabase, 1040);
    Page(CConfigDlg::kDatabase).Apply();
    EXPECT_EQ(Key(6), "/exchange");
    EXPECT_EQ(Key(803), "flag.txt");
    EXPECT_EQ(Key(807), "1");
    EXPECT_EQ(Key(819), "0");
}

TEST_F(SettingsTest, AboutPageShowsTheVersionsAndNoSerialWithoutCounters) {
    config_.SetString(18, "1.2.3.4");
    config_.SetString(24, "P-7");
    Open();
    ShowTab(CConfigDlg::kAbout);
    CConfigPage& page = Page(CConfigDlg::kAbout);
    EXPECT_EQ(page.GetDlgItemText(1000), "1.2.3.4");
    EXPECT_EQ(page.GetDlgItemText(1007), "P-7");
    // The value depends on the machine that runs the test, so just the range 0 to 100 is checked.
    int freeMemory = page.GetDlgItemInt(1008);
    EXPECT_GE(freeMemory, 0);
    EXPECT_LE(freeMemory, 100);
    EXPECT_FALSE(page.IsItemVisible(1009));
    EXPECT_FALSE(page.IsItemVisible(1011));
}

TEST_F(SettingsTest, AboutPageShowsTheSerialNumberOnlyInItsRange) {
    struct Case {
        std::uint32_t serial;
        bool shown;
    };
    std::filesystem::create_directories(folder_.Dir() / "root/c/Windows");
    // The cases sit on both edges of the range: 1 and 99999 are shown, their neighbours 0 and
    // 100000 are not.
    for (const Case& c : {Case{1, true}, Case{99999, true}, Case{0, false}, Case{100000, false}}) {
        std::string identity(16, '\0');
        // The serial number fills the first four bytes, lowest byte first, and the other twelve
        // stay zero. For 99999, which is 0x1869F, the bytes are 9F 86 01 00.
        for (int i = 0; i < 4; ++i) identity[i] = static_cast<char>((c.serial >> (8 * i)) & 0xFF);
        WorkingFolder::Put(folder_.Dir() / "root/c/Windows/scsn.dat", identity);
        // The file is in place before the counters are made, and the counters are there before the
        // dialog opens. Being local to the loop body, they also outlive dialog_.reset() at its
        // end.
        CZRUsageCounters counters;
        Open();
        ShowTab(CConfigDlg::kAbout);
        CConfigPage& page = Page(CConfigDlg::kAbout);
        EXPECT_EQ(page.IsItemVisible(1009), c.shown) << c.serial;
        EXPECT_EQ(page.IsItemVisible(1011), c.shown) << c.serial;
        if (c.shown) { EXPECT_EQ(page.GetDlgItemText(1009), std::to_string(c.serial)); }
        dialog_.reset();
    }
}

TEST_F(SettingsTest, HotKeysPageSwitchesScreensThroughTheirKeys) {
    // Screen 7 gets its codes and name before the dialog opens, so that changing to it later shows
    // stored values that differ from the ones typed for screen 3.
    for (int tile = 0; tile < Hot::kTiles; ++tile) config_.SetString(Hot::CodeKey(7, tile), std::to_string(900 + tile));
    config_.SetString(Hot::GroupNameKey(7), "Fruit");
    Open();
    Select(CConfigDlg::kHotKeys, Hot::kScreenList, 3);
    for (int tile = 0; tile < Hot::kTiles; ++tile) Type(CConfigDlg::kHotKeys, Hot::kCodeIds[tile], std::to_string(100 + tile));
    Type(CConfigDlg::kHotKeys, Hot::kGroupName, "Bread");
    // Leaving screen 3 must save it without an Apply(). The same step loads screen 7 into the same
    // fields, so a load before the save would lose the typed codes.
    Select(CConfigDlg::kHotKeys, Hot::kScreenList, 7);
    for (int tile = 0; tile < Hot::kTiles; ++tile) {
        // The key is written as a number and not through CodeKey(), so a change in the layout of
        // the stored keys fails here. The name key 453 below does the same for screen 3, counted
        // from 450.
        EXPECT_EQ(Key(2055 + tile), std::to_string(100 + tile));
        EXPECT_EQ(Page(CConfigDlg::kHotKeys).GetDlgItemText(Hot::kCodeIds[tile]), std::to_string(900 + tile));
    }
    EXPECT_EQ(Key(453), "Bread");
    EXPECT_EQ(Page(CConfigDlg::kHotKeys).GetDlgItemText(Hot::kGroupName), "Fruit");

    // Nine digits are cut to eight. This time the screen is not changed, so Apply() does the
    // writing.
    Type(CConfigDlg::kHotKeys, Hot::kCodeIds[0], "123456789");
    Page(CConfigDlg::kHotKeys).Apply();
    EXPECT_EQ(Key(Hot::CodeKey(7, 0)), "12345678");
}

TEST_F(SettingsTest, HotKeysPageLimitsTheNumberOfScreens) {
    struct Case {
        std::string typed;
        std::string key;
        bool message;
    };
    // 20 is the highest number taken as typed. 25 is brought down to 20 in both the key and the
    // field, and it is the one case with a message.
    for (const Case& c : {Case{"7", "7", false}, Case{"20", "20", false}, Case{"25", "20", true}}) {
        Open();
        boxes_.Shown().clear();
        Type(CConfigDlg::kHotKeys, Hot::kScreenCount, c.typed);
        EXPECT_EQ(Key(402), c.key) << c.typed;
        EXPECT_EQ(Page(CConfigDlg::kHotKeys).GetDlgItemText(Hot::kScreenCount), c.key);
        bool shown = false;
        // Other boxes may have come up as well, so the list is searched for this text instead of
        // being counted.
        for (const ShownBox& b : boxes_.Shown()) shown |= b.message == "Введены неверные данные!"_cp1251;
        EXPECT_EQ(shown, c.message) << c.typed;
        dialog_.reset();
    }
}

TEST_F(SettingsTest, BarcodePageReadsTheDigitsOfTheProductCode) {
    struct Case {
        std::string typed;
        std::string key;
    };
    // Of these inputs 5 is kept; an empty field, 0, 9 and a letter all end as 8 in the key.
    for (const Case& c : {Case{"5", "5"}, Case{"", "8"}, Case{"9", "8"}, Case{"0", "8"}, Case{"x", "8"}}) {
        Open();
        Type(CConfigDlg::kBarcode, Bar::kDigits, c.typed);
        Page(CConfigDlg::kBarcode).Apply();
        EXPECT_EQ(Key(307), c.key) << "'" << c.typed << "'";
        dialog_.reset();
    }
}

TEST_F(SettingsTest, BarcodePageFormatsFollowTheType) {
    config_.SetInt(39, 0);
    // Format 4 is the fifth entry, which exists for type 2 but not for type 0, whose lists hold
    // four entries, 0 to 3. Changing the type therefore has to bring the stored format back to 0.
    config_.SetInt(301, 2);
    config_.SetInt(305, 4);
    Open();
    ShowTab(CConfigDlg::kBarcode);
    CConfigPage& page = Page(CConfigDlg::kBarcode);
    EXPECT_TRUE(page.IsDlgButtonChecked(Bar::kWeightBarcode));
    EXPECT_TRUE(page.IsItemVisible(Bar::kType));
    EXPECT_EQ(page.GetItemString(Bar::kWeighedFormat, 4), "Код-00-Вес(5)"_cp1251);
    EXPECT_EQ(page.GetCurSel(Bar::kWeighedFormat), 4);

    Select(CConfigDlg::kBarcode, Bar::kType, 0);
    EXPECT_EQ(page.GetCount(Bar::kWeighedFormat), 4);
    EXPECT_EQ(page.GetCount(Bar::kPieceFormat), 4);
    page.Apply();
    EXPECT_EQ(Key(301), "0");
    EXPECT_EQ(Key(305), "0");
    EXPECT_EQ(page.GetItemString(Bar::kWeighedFormat, 0), "Код-Вес"_cp1251);

    Click(CConfigDlg::kBarcode, Bar::kFromDatabase);
    EXPECT_FALSE(page.IsItemVisible(Bar::kType));
    EXPECT_FALSE(page.IsItemVisible(Bar::kDigits));
    page.Apply();
    EXPECT_EQ(Key(39), "1");
}

TEST_F(SettingsTest, BarcodePageCutsPrefixesToTwoCharacters) {
    // With key 39 at 0 the page shows its barcode settings, as a person typing a prefix would see
    // them.
    config_.SetInt(39, 0);
    Open();
    Type(CConfigDlg::kBarcode, 1022, "234");
    EXPECT_EQ(Key(303), "23");
    ASSERT_FALSE(boxes_.Shown().empty());
    EXPECT_EQ(boxes_.Shown().back().title, "Штрих-код"_cp1251);
}

TEST_F(SettingsTest, PrintPageWritesAutoPrintGramsAsKilograms) {
    struct Case {
        std::string grams;
        double kilograms;
    };
    // The number is divided by 1000, so 500 gives 0.5. A comma serves as the decimal point, a
    // leading space and a trailing letter are passed over, and an empty field gives 0.
    for (const Case& c : {Case{"12,5", 0.0125}, Case{"500", 0.5}, Case{" 2.25g", 0.00225}, Case{"", 0.0}}) {
        Open();
        Type(CConfigDlg::kPrint, CConfigPrintPage::kAutoPrintGrams, c.grams);
        Page(CConfigDlg::kPrint).Apply();
        // No case expects -1, so a value that was not filled in cannot pass for a result, not even
        // for the 0.0 of the empty field.
        double written = -1;
        ASSERT_TRUE(config_.GetDouble(203, &written));
        EXPECT_DOUBLE_EQ(written, c.kilograms) << c.grams;
        dialog_.reset();
    }
}

TEST_F(SettingsTest, PrintPageShowsKilogramsInGramsAndKeepsItsKeysUntilApplied) {
    // The way back multiplies by 1000: 0.0125 kg is shown as 12.5, with a point even though typing
    // accepts a comma.
    config_.SetDouble(203, 0.0125);
    config_.SetInt(204, 3);
    config_.SetString(205, "/");
    Open();
    CConfigPage& page = Page(CConfigDlg::kPrint);
    EXPECT_EQ(page.GetDlgItemText(CConfigPrintPage::kAutoPrintGrams), "12.5");
    Type(CConfigDlg::kPrint, 1024, "Title");
    // Unlike the scale number on the general page, this text must not reach its key until Apply()
    // is called.
    EXPECT_NE(Key(201), "Title");
    page.Apply();
    EXPECT_EQ(Key(201), "Title");
    // These two were not touched on the page, so Apply() has to write them back as they were read.
    EXPECT_EQ(Key(204), "3");
    EXPECT_EQ(Key(205), "/");
}

TEST_F(SettingsTest, PrintPageReportsALabelEditorThatDoesNotStart) {
    Open();
    Type(CConfigDlg::kPrint, CConfigPrintPage::kEditorCommand, "/nonexistent/editor");
    // Cleared after the typing and before the click, so the one box counted below comes from the
    // failed start.
    boxes_.Shown().clear();
    Click(CConfigDlg::kPrint, CConfigPrintPage::kStartEditor);
    ASSERT_EQ(boxes_.Shown().size(), 1u);
    EXPECT_EQ(boxes_.Shown()[0].message, "Редактор этикеток не загружен!"_cp1251);
    EXPECT_EQ(boxes_.Shown()[0].title, "");
}

}  // namespace
}  // namespace settings_test
