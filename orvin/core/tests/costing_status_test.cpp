// The error slots' plain messages, the self-service message line, the printer's status texts,
// the enabled look and the resources, tare names and group names set by table index, and the
// tare sent to the weighing module.
#include <gtest/gtest.h>

#include <filesystem>

#include <devices/CZRDriver.h>
#include <platform/paint.h>
#include <platform/text.h>
#include <storage/dbmodule.h>

#include "scalecore_fixture.h"

using namespace platform::literals;

namespace {

// COLORREF order is blue, green, red from the high byte down, so 0x00FFFF is red plus green, that
// is yellow.
constexpr platform::COLORREF kRed = 0x0000FF, kYellow = 0x00FFFF, kWhite = 0xFFFFFF, kBlack = 0, kGreen = 0x008000;

// Only the status line and the self-service line are placed in the window up front. Tests that
// need another object add it themselves, which lets them also try indexes that have none.
class CostingStatus : public ::testing::Test {
protected:
    void SetUp() override {
        world.InitGol();
        core = &world.MakeCore();
        window = world.AddWindow(wndCommodity);
        line = world.AddText(txtStatusLine, window);
        selfLine = world.AddText(txtSelfServiceLine, window);
    }
    std::string Text(std::uint16_t id) { return platform::Cp1251ToUtf8(world.gol->GetText(id)); }
    platform::COLORREF Colour(std::uint16_t id) { return world.gol->pObject(id)->Descriptor().color; }
    platform::COLORREF Back(std::uint16_t id) { return world.gol->pObject(id)->Descriptor().backColor; }
    bool Shown(std::uint16_t id) { return world.gol->GetShow(id) != 0; }

    ScaleCoreWorld world;
    CZRScaleCore* core = nullptr;
    std::uint16_t window = 0, line = 0, selfLine = 0;
};

}  // namespace

// ClearError with a text shows it in red on yellow and, for slot 1, replaces the stored text and
// sets the code to 0. With slot 6 the text is shown but slot 1 keeps its 5002. A null text changes
// neither the line nor the slot, while an empty one clears both and hides the line.
TEST_F(CostingStatus, PlainMessagesAreShownAndKeptWithCodeZero) {
    struct Case {
        const char* text;  // UTF-8; null for none
        int slot;
        bool stored;
        const char* line;  // what the line shows afterwards
    };
    const Case cases[] = {
        {"Товар не выбран", 1, true, "Товар не выбран"},
        {"Проверьте бумагу", 6, false, "Проверьте бумагу"},
        {"", 1, true, ""},  // an empty text clears the line and the slot
        {nullptr, 1, false, "прежний текст"},
    };
    for (const Case& c : cases) {
        // Slot and line are filled with old values first, so that both a change and the lack of
        // one can be seen.
        core->m_nErrorCode[1] = 5002;
        core->m_sErrorText[1].Assign("Ошибка весов"_cp1251.data());
        core->SetStatusLine("прежний текст"_cp1251.data(), kWhite, kRed);
        // The core works with cp1251 text. The converted copy needs a name of its own because
        // ClearError gets a bare pointer into it.
        std::string text = c.text ? std::string(platform::Utf8ToCp1251(c.text)) : std::string();
        core->ClearError(c.text ? text.c_str() : nullptr, c.slot);
        EXPECT_EQ(Text(line), c.line) << c.slot;
        EXPECT_EQ(Shown(line), *c.line != '\0') << c.slot;
        // The null case is left out because its line still has the white on red set above.
        if (*c.line != '\0' && c.text) {
            EXPECT_EQ(Colour(line), kRed);
            EXPECT_EQ(Back(line), kYellow);
        }
        if (c.stored) {
            EXPECT_EQ(core->m_nErrorCode[1], 0);
            EXPECT_EQ(platform::Cp1251ToUtf8(core->m_sErrorText[1].c_str()), c.text);
        } else {
            EXPECT_EQ(core->m_nErrorCode[1], 5002) << "slot 1 untouched";
        }
    }
}

// ShowError with a null text and code 0 shows again what the slot holds. After ClearError that is
// the plain message, without 5002 even for an operator who would see codes.
TEST_F(CostingStatus, ClearedSlotShownAgainWithoutItsCode) {
    core->m_Operator.SetString("0", 2);  // an administrator would see a code
    core->ShowError("Ошибка весов"_cp1251.data(), 5002, 1);
    core->ClearError("Весы готовы"_cp1251.data(), 1);
    // Blanks the line, so the text checked next can only have come from the slot.
    core->SetStatusLine(nullptr, 0, 0);
    core->ShowError(nullptr, 0, 1);
    EXPECT_EQ(Text(line), "Весы готовы");
    EXPECT_EQ(Colour(line), kRed);
    EXPECT_EQ(Back(line), kYellow);
    // Cleared with an empty text, the slot has nothing to show again.
    core->ClearError("", 1);
    // An emptied slot must not wipe what another caller has put on the line, so this text has to
    // survive the next call.
    core->SetStatusLine("другое"_cp1251.data(), kWhite, kRed);
    core->ShowError(nullptr, 0, 1);
    EXPECT_EQ(Text(line), "другое");
}

// The two lines swap roles with the mode. Outside self-service the message line ignores its
// setter; inside it, ClearError still stores the text in the slot but leaves the status line
// empty.
TEST_F(CostingStatus, SelfServiceKeepsTheStatusLineAndOwnsItsMessageLine) {
    core->SetSelfServiceLine("Положите товар"_cp1251.data(), kWhite, kGreen);
    EXPECT_EQ(Text(selfLine), "") << "outside self-service the message line is left alone";

    core->m_bSelfService = TRUE;
    core->ClearError("Весы готовы"_cp1251.data(), 1);
    EXPECT_EQ(Text(line), "");
    EXPECT_EQ(platform::Cp1251ToUtf8(core->m_sErrorText[1].c_str()), "Весы готовы");

    core->SetSelfServiceLine("Положите товар"_cp1251.data(), kWhite, kGreen);
    EXPECT_EQ(Text(selfLine), "Положите товар");
    EXPECT_EQ(Colour(selfLine), kWhite);
    EXPECT_EQ(Back(selfLine), kGreen);
    // A null text resets the line to white on black, whatever colours are passed with it.
    core->SetSelfServiceLine(nullptr, kRed, kYellow);
    EXPECT_EQ(Text(selfLine), "");
    EXPECT_EQ(Colour(selfLine), kWhite);
    EXPECT_EQ(Back(selfLine), kBlack);
}

// Codes 42 to 50 return themselves and have a message. The neighbours 41 and 51, and 0, return 0
// and empty the target, which is why the target starts with an old text.
TEST_F(CostingStatus, PrinterCodesHaveTheirMessages) {
    struct Case {
        int code;
        int result;
        const char* message;
    };
    const Case cases[] = {
        {41, 0, ""},
        {42, 42, "Нет бумаги в принтере!"},
        {43, 43, "Этикетка не спозиционирована!"},
        {44, 44, "Поднят рычаг прижима бумаги в принтере!"},
        {45, 45, "Не снята отпечатанная этикетка!"},
        {46, 46, "Перегрев печатающей головки!"},
        {47, 47, "Перегрев печатающей головки при печати!"},
        {48, 48, "Неполная печать!"},
        {49, 49, "Буфер печати не заполнен!"},
        {50, 50, "Ошибка схемы питания принтера!"},
        {51, 0, ""},
        {0, 0, ""},
    };
    for (const Case& c : cases) {
        GOLString target("прежнее"_cp1251.data());
        EXPECT_EQ(core->PrinterStatusText(c.code, &target), c.result) << c.code;
        EXPECT_EQ(platform::Cp1251ToUtf8(target.c_str()), c.message) << c.code;
        // The target is optional: with null the call just tells whether the code is one of the
        // known ones.
        EXPECT_EQ(core->PrinterStatusText(c.code, nullptr), c.result) << c.code;
    }
}

TEST_F(CostingStatus, EnabledLookIsBlackOnWhiteAndDisabledWhiteOnBlack) {
    std::uint16_t entry = world.AddText(txtCardPlu, window);
    // Starting and ending with FALSE covers the switch in both directions on the same object.
    for (platform::BOOL enabled : {FALSE, TRUE, FALSE}) {
        core->SetEnabledLook(txtCardPlu, enabled);
        EXPECT_EQ(world.gol->pObject(entry)->GetEnable(), enabled);
        EXPECT_EQ(Colour(entry), enabled ? kBlack : kWhite);
        EXPECT_EQ(Back(entry), enabled ? kWhite : kBlack);
    }
    // No object at the index (or index 0): nothing is done and the toolkit reports nothing.
    core->SetEnabledLook(txtCardBarcode, TRUE);
    core->SetEnabledLook(0, TRUE);
    core->SetColours(txtCardBarcode, kRed, kRed);
    EXPECT_TRUE(world.Take(WM_SCALE_ERRORCODE).empty());
}

// SetTare returns TRUE when there is nothing to send to, either without a driver or while weighing
// is not working. The driver here has no weighing control, so the final FALSE shows that the tare
// really was passed on.
TEST_F(CostingStatus, TareGoesToTheModuleOnlyWhileWeighingWorks) {
    EXPECT_TRUE(core->SetTare(0.25)) << "without a driver nothing is sent";
    CZRDriver driver;  // no weighing control: a tare sent fails
    core->SetDriver(&driver);
    core->m_bWeighingOK = FALSE;
    EXPECT_TRUE(core->SetTare(0.25));
    core->m_bWeighingOK = TRUE;
    EXPECT_FALSE(core->SetTare(0.25));
}

// Each setter looks up a row by its key and puts the result into the object at a table index. Tare
// names are used as stored, while help texts and pictures are file names that get the folder of
// key 6 in front.
TEST_F(CostingStatus, ResourcesAndGroupNamesByKey) {
    world.MakeDatabases();
    ASSERT_EQ(DbOpenResources("Internal\\Resources.mdb"), 0);
    ASSERT_EQ(DbOpenProducts("Internal\\Lumera.mdb"), 0);
    // With this value help.txt becomes Shared\help.txt.
    core->m_Config.SetString(6, "Shared");
    std::filesystem::create_directories(world.Dir() / "Shared");
    platform::CBitmap(4, 4, platform::RGB(0, 0, 0)).SaveBmp((world.Dir() / "Shared" / "pic.bmp").string());
    struct Row {
        const char* key;
        const char* kind;
        const char* text;
    };
    // The second figure is the kind of resource: 1 for a tare name, 2 for a text file, 3 for a
    // picture. A setter accepts only its own kind.
    for (const Row& r : {Row{"1", "1", "Лоток"}, Row{"2", "2", "help.txt"}, Row{"3", "3", "pic.bmp"}}) {
        CZRRecordResource row;
        row.SetString(r.key, 0);
        row.SetString(r.kind, 1);
        row.SetString(platform::Utf8ToCp1251(r.text), 21);
        ASSERT_NE(DbSaveResource(&row, 1), 0);
    }
    // A group is a row of the products database, with its name in field 2.
    CZRRecordProduct group;
    group.SetString("40", 0);
    group.SetString("Овощи"_cp1251.data(), 2);
    ASSERT_NE(DbSaveProduct(&group, 1), 0);

    std::uint16_t text = world.AddText(txtCardTareName1, window);
    std::uint16_t picture = world.gol->NewPicture(window, 0, 0, 10, 10, "GOLEmpty.bmp");
    // The picture is created directly in the toolkit, so it has to be entered in the core's table
    // by hand before SetPictureById can find it by index.
    core->m_Objects[picProduct] = picture;
    auto PictureOf = [&] { return std::string(world.gol->pObject(picture)->GetPicture()); };

    core->SetTareNameById(txtCardTareName1, 1);
    EXPECT_EQ(Text(text), "Лоток");
    core->SetTextById(txtCardTareName1, 2);
    EXPECT_EQ(Text(text), "Shared\\help.txt");
    core->SetGroupName(txtCardTareName1, 40);
    EXPECT_EQ(Text(text), "Овощи");
    core->SetPictureById(picProduct, 3);
    EXPECT_EQ(PictureOf(), "Shared\\pic.bmp");

    // Missing resources (and a resource of another kind) give empty names.
    core->SetGroupName(txtCardTareName1, 41);
    EXPECT_EQ(Text(text), "");
    // Key 1 puts a name back first. The line is already empty after group 41, so without this step
    // the check for key 3, a picture and not a tare, would prove nothing.
    core->SetTareNameById(txtCardTareName1, 1);
    core->SetTareNameById(txtCardTareName1, 3);
    EXPECT_EQ(Text(text), "");
    core->SetTextById(txtCardTareName1, 9);
    EXPECT_EQ(Text(text), "");
    // A missing picture gives a wholly empty name, not the folder alone.
    core->SetPictureById(picProduct, 9);
    EXPECT_EQ(PictureOf(), "");
}
