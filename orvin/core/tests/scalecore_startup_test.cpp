// The core's start-up: the order of its steps, its failure codes in the event log, the
// start-up status lines, its result, and what it leaves behind (clock texts, the label
// counter, the upload folders, the listening socket, the password screen).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <gol/GOLFileAccess.h>

#include <platform/socket.h>
#include <platform/testing.h>
#include <platform/text.h>

#include "core/CNotifySocket.h"
#include "core/CStartupStatus.h"
#include "scalecore_fixture.h"

using namespace platform::literals;

namespace {

struct StartupCase {
    const char* name;
    platform::BOOL weighingFailed;
    platform::BOOL printerFailed;
    bool config;                       // "Config.txt" present
    std::string recordSales;           // key 608
    std::vector<std::string> missing;  // database files left out
    bool databasesOk;
    platform::BOOL result;
    std::vector<unsigned> codes;       // error codes of the event-1 entries, in order
};

const std::string kPlus = "+";

}  // namespace

TEST(ScaleCoreStartup, FailuresAreLoggedInOrderAndMakeTheResultFalse) {
    const StartupCase cases[] = {
        {"everything starts", 0, 0, true, "0", {}, true, TRUE, {}},
        {"weighing module failed", 1, 0, true, "0", {}, true, FALSE, {5050}},
        {"printer failed", 0, 1, true, "0", {}, true, FALSE, {5051}},
        {"devices and settings missing", 1, 1, false, "0", {}, true, FALSE, {5050, 5051, 5015}},
        {"two databases missing", 0, 0, true, "0", {"Lumera.mdb", "Help.mdb"}, false, FALSE, {2014, 2017}},
        {"sales not recorded: their files are not needed", 0, 0, true, "0", {"Sells.mdb", "Reports.mdb"}, true, TRUE, {}},
        {"sales recorded: their files are needed", 0, 0, true, "1", {"Sells.mdb", "Reports.mdb"}, false, FALSE, {2020, 2022}},
        {"additional product data missing", 0, 0, true, "0", {"LumeraAdd.mdb"}, true, TRUE, {}},
    };
    for (const StartupCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScaleCoreWorld world;
        world.MakeDatabases(c.missing);
        if (c.config) world.WriteConfig({{608, c.recordSales}});
        CZRScaleCore& core = world.MakeCore();
        ASSERT_TRUE(g_StartupStatus.Show());

        EXPECT_EQ(core.Init(c.weighingFailed, c.printerFailed), c.result);

        std::vector<ScaleCoreLogEntry> log = ScaleCoreWorld::LogEntries();
        ASSERT_EQ(log.size(), c.codes.size() + 1);
        for (std::size_t i = 0; i < c.codes.size(); ++i) {
            EXPECT_EQ(log[i].event, 1u);
            EXPECT_EQ(log[i].error, c.codes[i]);
            EXPECT_FALSE(log[i].text.empty());
        }
        // The start entry comes last and carries no code.
        EXPECT_EQ(log.back().event, 1u);
        EXPECT_EQ(log.back().error, 0u);

        const std::string failed = "ОШИБКА!"_cp1251.data();
        EXPECT_EQ(g_StartupStatus.Line(CStartupStatus::kLineWeighing), c.weighingFailed ? failed : kPlus);
        EXPECT_EQ(g_StartupStatus.Line(CStartupStatus::kLinePrinter), c.printerFailed ? failed : kPlus);
        EXPECT_EQ(g_StartupStatus.Line(CStartupStatus::kLineConfig), c.config ? kPlus : failed);
        EXPECT_EQ(g_StartupStatus.Line(CStartupStatus::kLineDatabase), c.databasesOk ? kPlus : failed);
        EXPECT_EQ(g_StartupStatus.Line(CStartupStatus::kLineImport), kPlus);
        EXPECT_EQ(core.m_bWeighingOK, !c.weighingFailed);
        EXPECT_EQ(core.m_bPrinterOK, !c.printerFailed);
        // Sales and reports are opened only while sales are recorded.
        EXPECT_EQ(DbSells() != nullptr, c.recordSales == "1" && c.missing.empty());
        g_StartupStatus.ShowWindow(FALSE);
    }
}

// A line marked again as it stands leaves the dialog as it is; a line that changes, or any line
// of a dialog shown anew, is written to its control.
TEST(ScaleCoreStartup, StatusLinesShowTheirLastMark) {
    constexpr int kLogControl = 1007;
    const std::string failed = "ОШИБКА!"_cp1251.data();
    struct Step {
        const char* name;
        bool showAgain;
        platform::BOOL ok;
        const std::string& shown;
    };
    const Step steps[] = {
        {"first mark", true, TRUE, kPlus},
        {"the same mark", false, TRUE, kPlus},
        {"a failure", false, FALSE, failed},
        {"the same failure on a dialog shown anew", true, FALSE, failed},
        {"ok again", false, TRUE, kPlus},
    };
    ScaleCoreWorld world;
    world.MakeCore();
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        if (s.showAgain) {
            ASSERT_TRUE(g_StartupStatus.Show());
        }
        g_StartupStatus.SetLine(CStartupStatus::kLineLog, s.ok);
        EXPECT_EQ(g_StartupStatus.Line(CStartupStatus::kLineLog), s.shown);
        EXPECT_EQ(g_StartupStatus.Dialog()->GetDlgItemText(kLogControl), s.shown);
    }
    g_StartupStatus.ShowWindow(FALSE);
}

TEST(ScaleCoreStartup, LeavesTheClockTextsTheLabelCounterAndThePasswordScreen) {
    struct Case {
        const char* labelCounter;  // key 215
        int expected;
    };
    for (const Case& c : {Case{"42", 42}, Case{"0", 1}}) {
        ScaleCoreWorld world;
        world.MakeDatabases();
        world.WriteConfig({{215, c.labelCounter}, {6, "Common\\"}});
        CZRScaleCore& core = world.MakeCore();
        core.Init(FALSE, FALSE);

        EXPECT_STREQ(core.m_sDate.c_str(), "07.03.26");
        EXPECT_STREQ(core.m_sTime.c_str(), "08:05:09");
        EXPECT_EQ(core.m_StartTime, world.clock.Now());
        EXPECT_EQ(core.m_nNavigation[CZRScaleCore::kNavLabelCounter], c.expected);
        EXPECT_EQ(core.m_nMode, 6);
        EXPECT_TRUE(core.m_bStarted);
        // The main CGOL works for the main window on the picture folder.
        EXPECT_EQ(world.gol->OwnerWindow(), world.owner);
        EXPECT_STREQ(world.gol->PictureFolder().c_str(), "Internal\\Resources1\\");
        // The start entry carries the start's date and time.
        std::vector<ScaleCoreLogEntry> log = ScaleCoreWorld::LogEntries();
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.back().date, "07.03.26");
        EXPECT_EQ(log.back().time, "08:05:09");
        // The upload folders are made below the shared folder.
        for (const char* folder : {"Common/Upload/Pictures", "Common/Upload/Texts", "Common/Upload/Labels"})
            EXPECT_TRUE(std::filesystem::is_directory(world.Dir() / folder)) << folder;
        EXPECT_FALSE(std::filesystem::exists(world.Dir() / "Upload"));
        // The toolkit may show what the back office uploads there, and nothing beside it.
        std::ofstream(world.Dir() / "Common/Upload/Pictures/apple.bmp") << "x";
        std::ofstream(world.Dir() / "Common/secret.txt") << "x";
        EXPECT_FALSE(GOLConfinedFile("Common\\Upload\\Pictures\\apple.bmp").empty());
        EXPECT_TRUE(GOLConfinedFile("Common\\secret.txt").empty());
    }
}

TEST(ScaleCoreStartup, ListensForTheLoadingProtocolOnItsPort) {
    ScaleCoreWorld world;
    world.MakeDatabases();
    world.WriteConfig({});
    CZRScaleCore& core = world.MakeCore();
    core.Init(FALSE, FALSE);
    ASSERT_TRUE(core.m_pListenSocket);
    EXPECT_EQ(core.m_pListenSocket->GetSocketId(), 0);
    EXPECT_EQ(core.m_pListenSocket->GetTargetWindow(), world.owner);
    // The port may be held by another program on this machine; then start-up goes on
    // without the loading protocol, silently.
    if (!core.m_pListenSocket->IsListening()) GTEST_SKIP() << "port 22222 is taken";
    EXPECT_EQ(core.m_pListenSocket->LocalPort(), 22222);
    platform::AsyncSocket client;
    ASSERT_TRUE(client.Connect("127.0.0.1", 22222, 2000));
    ASSERT_TRUE(platform::testing::PumpUntil(
        [&] {
            for (const ScaleCorePosted& p : world.posted)
                if (p.msg == WM_SOCKET_ACCEPT && p.l == 0) return true;
            return false;
        },
        3000));
}

TEST(ScaleCoreStartup, ConstructionNotesTheSecondMonitorAndStartsOnDefaults) {
    struct Case {
        std::vector<platform::RECT> monitors;
        platform::BOOL second;
    };
    const Case cases[] = {{{{0, 0, 1024, 768}}, FALSE}, {{{0, 0, 1024, 768}, {1024, 0, 1824, 600}}, TRUE}};
    for (const Case& c : cases) {
        ScaleCoreWorld world;
        platform::testing::SetMonitors(c.monitors);
        CZRScaleCore& core = world.MakeCore();
        platform::testing::SetMonitors({});
        EXPECT_EQ(core.m_bSecondMonitor, c.second);
        EXPECT_EQ(core.m_nMode, 2);
        EXPECT_EQ(core.m_nNavigation[CZRScaleCore::kNavHotKeyPage], -1);
        EXPECT_EQ(core.m_nNavigation[CZRScaleCore::kNavLabelCounter], 1);
        EXPECT_EQ(core.m_dwCreationTime, 1000u);
        std::string version;
        core.m_Config.GetString(18, version);
        EXPECT_EQ(version, "Неизвестна!"_cp1251);
    }
}
