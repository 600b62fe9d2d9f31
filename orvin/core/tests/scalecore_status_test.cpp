// The status line and its error slots, the log wrapper and the error-box switch.
#include <gtest/gtest.h>

#include <devices/CZRDriver.h>
#include <platform/text.h>
#include <storage/dbmodule.h>

#include "scalecore_fixture.h"

using namespace platform::literals;

namespace {

// A COLORREF keeps red in its lowest byte and blue in its third, so 0x0000FF is pure red and
// 0x00FFFF is red plus green, which gives yellow.
constexpr platform::COLORREF kRed = 0x0000FF, kYellow = 0x00FFFF, kWhite = 0xFFFFFF, kBlack = 0;

// Puts a status line text on the commodity window and reads the text, colours and visibility back
// from the GOL object itself, so the tests check what the core really wrote there. Shown()
// converts from code page 1251 so results compare directly with the UTF-8 literals.
class ScaleCoreStatus : public ::testing::Test {
protected:
    void SetUp() override {
        world.InitGol();
        core = &world.MakeCore();
        line = world.AddText(txtStatusLine, world.AddWindow(wndCommodity));
        core->m_Log.Attach(&core->m_Config, 0, 0);
    }
    std::string Shown() { return platform::Cp1251ToUtf8(world.gol->GetText(line)); }
    platform::COLORREF Colour() { return world.gol->pObject(line)->Descriptor().color; }
    platform::COLORREF Back() { return world.gol->pObject(line)->Descriptor().backColor; }

    ScaleCoreWorld world;
    CZRScaleCore* core = nullptr;
    std::uint16_t line = 0;
};

}  // namespace

TEST_F(ScaleCoreStatus, ErrorsAreStoredInTheirSlotAndShownWithTheCodeToAdministrators) {
    struct Case {
        const char* role;
        const char* text;  // UTF-8, null for the default
        int slot;
        bool stored;
        const char* shown;
    };
    const Case cases[] = {
        {"1", nullptr, 2, true, "Ошибка!"},
        {"0", nullptr, 2, true, "Ошибка! (Код 5023)"},
        {"", nullptr, 3, true, "Ошибка! (Код 5023)"},  // before the first login
        {"1", "Нет бумаги", 5, false, "Нет бумаги"},
    };
    for (const Case& c : cases) {
        // Field 2 of the operator decides the wording: "1" gets the bare text, while "0" and an
        // empty field get the code appended.
        core->m_Operator.SetString(c.role, 2);
        // The converted string lives in a local because ShowError receives a bare pointer into it.
        // A null case must stay null, as that is what selects the default text.
        std::string text = c.text ? std::string(platform::Utf8ToCp1251(c.text)) : std::string();
        core->ShowError(c.text ? text.c_str() : nullptr, 5023, c.slot);
        EXPECT_EQ(Shown(), c.shown) << c.role << " " << c.slot;
        EXPECT_EQ(Colour(), kWhite);
        EXPECT_EQ(Back(), kRed);
        EXPECT_TRUE(world.gol->GetShow(line));
        if (c.stored) {
            // The slot keeps text and code apart: with role "0", slot 2 holds "Ошибка!" and 5023,
            // and the suffix appears only on the line.
            EXPECT_EQ(core->m_nErrorCode[c.slot], 5023);
            EXPECT_EQ(platform::Cp1251ToUtf8(core->m_sErrorText[c.slot].c_str()), c.text ? c.text : "Ошибка!");
        }
        // Showing a slot again: nothing for a slot that cannot hold anything.
        core->SetStatusLine(nullptr, 0, 0);
        // A null text with code 0 asks for the slot's stored content. The line was blanked just
        // before, so a leftover text cannot pass for a redisplay; slot 5 therefore leaves it
        // empty.
        core->ShowError(nullptr, 0, c.slot);
        EXPECT_EQ(Shown(), c.stored ? c.shown : "");
    }
}

TEST_F(ScaleCoreStatus, PlainMessageOfASlotIsShownAgainInRedOnYellow) {
    // Code 0 beside a non-empty text marks a plain message, which changes the colours from white
    // on red to red on yellow.
    core->m_nErrorCode[1] = 0;
    core->m_sErrorText[1].Assign("Весы не готовы"_cp1251.data());
    core->ShowError(nullptr, 0, 1);
    EXPECT_EQ(Shown(), "Весы не готовы");
    EXPECT_EQ(Colour(), kRed);
    EXPECT_EQ(Back(), kYellow);
    // An empty slot shows nothing.
    core->SetStatusLine(nullptr, kBlack, kWhite);
    core->ShowError(nullptr, 0, 0);
    EXPECT_EQ(Shown(), "");
    EXPECT_FALSE(world.gol->GetShow(line));
}

TEST_F(ScaleCoreStatus, SelfServiceKeepsTheLineButFillsTheSlot) {
    core->m_bSelfService = TRUE;
    core->ShowError("Ошибка печати"_cp1251.data(), 5051, 2);
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(core->m_nErrorCode[2], 5051);
    // A direct call is suppressed too, so the block does not depend on going through ShowError.
    core->SetStatusLine("Любой текст"_cp1251.data(), kWhite, kRed);
    EXPECT_EQ(Shown(), "");
}

TEST_F(ScaleCoreStatus, ReportedCodesAreLoggedAsEvent21) {
    core->LogExternalError(0);
    EXPECT_TRUE(ScaleCoreWorld::LogEntries().empty());
    core->m_dWeight = 1.25;
    core->LogExternalError(4003);
    std::vector<ScaleCoreLogEntry> log = ScaleCoreWorld::LogEntries();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].event, 21u);
    EXPECT_EQ(log[0].error, 4003u);
    EXPECT_EQ(log[0].text, "ОШИБКА!"_cp1251);
    // The current weight goes into the entry zero-padded with three decimals: 1.25 becomes
    // 001.250.
    EXPECT_NE(ScaleCoreWorld::Read("Log.txt").find("001.250"), std::string::npos);
}

TEST_F(ScaleCoreStatus, AdminModeSwitchesEveryErrorBoxFlag) {
    CZRDriver driver;
    core->SetDriver(&driver);
    // The third pass makes sure a switch from off to on is seen, whatever state the flags started
    // in.
    for (platform::BOOL admin : {TRUE, FALSE, TRUE}) {
        core->SetAdminMode(admin);
        EXPECT_EQ(world.gol->m_bShowErrorBoxes, admin);
        EXPECT_EQ(DbGetShowErrors(), admin);
        EXPECT_EQ(driver.GetShowErrors(), admin);
        // The manager's own flag follows through the posted command.
        std::vector<ScaleCorePosted> commands = world.Take(WM_SCALE_COMMAND);
        ASSERT_EQ(commands.size(), 1u);
        EXPECT_EQ(commands[0].w, static_cast<platform::WPARAM>(ZR_COMMAND_ERROR_BOXES));
        EXPECT_EQ(commands[0].l, admin);
    }
    world.gol->m_bShowErrorBoxes = FALSE;
    g_hMainWindow = nullptr;
    EXPECT_FALSE(core->PostToMainWindow(WM_SCALE_COMMAND, 1, 1));
}
