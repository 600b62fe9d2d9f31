// Orvin's start-up, shut-down and end of session in-process: the main window with the real
// manager, on a temporary working folder without devices or databases.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include <platform/comregsvr.h>
#include <platform/database.h>
#include <platform/power.h>
#include <platform/testing.h>
#include <platform/text.h>
#include <storage/usagecounters.h>

#include "core/manager.h"
#include "core_test_support.h"

using namespace platform::literals;

namespace {

// Settings key 606: the event log is written.
const std::vector<std::pair<int, std::string>> kLogOn = {{606, "1"}};

std::vector<std::string> LogLinesWith(const std::string& log, std::string_view a, std::string_view b) {
    std::vector<std::string> found;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);)
        if (line.find(a) != std::string::npos && line.find(b) != std::string::npos) found.push_back(line);
    return found;
}

// The running flag of Orvin's usage counters in the counter file (0 after an orderly end).
std::uint32_t RunningFlagInFile(const core_test::WorkFolder& folder) {
    const std::string record = core_test::WorkFolder::Read(folder.Root() / "c" / "Windows" / "scpc.dat");
    if (record.size() < CZRUsageCounters::kRunning + 4) return 0xFFFFFFFFu;
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(record[CZRUsageCounters::kRunning + i]);
    return v;
}

// Remembers, at each request to switch off, whether the usage counters were still unwritten.
class OrderRecordingSwitch : public platform::RecordingPowerSwitch {
public:
    platform::MachineResult PowerOff(bool enabled) override {
        countersStillOpen = g_pUsageCounters != nullptr;
        return platform::RecordingPowerSwitch::PowerOff(enabled);
    }
    bool countersStillOpen = false;
};

class CoreStartup : public ::testing::Test {
protected:
    void SetUp() override { platform::SetPowerSwitch(&power); }
    void TearDown() override {
        window.reset();
        platform::testing::WaitIdle();
        platform::SetPowerSwitch(nullptr);
    }

    // Opens the main window; its WM_SCALE_START runs the whole start-up.
    CZRManagerLumera* Start() {
        window = std::make_unique<CLumeraDlg>();
        EXPECT_TRUE(window->Create(nullptr));
        EXPECT_TRUE(platform::testing::PumpUntil([&] {
            auto* m = dynamic_cast<CZRManagerLumera*>(window->GetManager());
            return m != nullptr && m->m_Core.m_bStarted;
        }));
        platform::testing::WaitIdle();
        return dynamic_cast<CZRManagerLumera*>(window->GetManager());
    }

    core_test::WorkFolder folder;
    core_test::BoxAnswerer boxes;
    OrderRecordingSwitch power;
    std::unique_ptr<CLumeraDlg> window;
};

// Registers a control library in the registry of the test's root, as the set-up of a run does.
void RegisterControl(const char* library) {
    char program[] = "scale-regsvr";
    char silent[] = "-s";
    std::string name = library;
    char* argv[] = {program, silent, name.data()};
    ASSERT_EQ(platform::RunRegisterServerTool(3, argv), 0) << library;
}

void MakeAllDatabases(const core_test::WorkFolder& folder) {
    std::filesystem::create_directories(folder.Dir() / "Internal");
    for (const char* name : {"Resources", "Lumera", "Users", "Labels", "Help", "Sells", "Reports", "LumeraAdd"})
        platform::Database::CreateFieldsTable((folder.Dir() / "Internal" / (std::string(name) + ".mdb")).string());
}

// The weighing module (101) and the label control (102) are connected in this order; one
// that cannot be connected is reported with its code (logged as event 21), marked
// "ОШИБКА!" on the status window, and the start goes on to the password screen, with the
// box "ОШИБКА!" / "Инициализация" when the core's start-up failed.
TEST(CoreStartupDevices, MissingDevicesAreLoggedMarkedAndStartGoesOn) {
    struct Case {
        bool weighing, label;
        std::string_view line2, line3;
        std::vector<const char*> logged, notLogged;
    };
    const Case cases[] = {
        {false, false, "ОШИБКА!"_cp1251, "ОШИБКА!"_cp1251, {"4003", "4002"}, {"4004"}},
        {true, false, "+", "ОШИБКА!"_cp1251, {"4002"}, {"4003", "4004"}},
        {false, true, "ОШИБКА!"_cp1251, "+", {"4003"}, {"4002", "4004"}},
        {true, true, "+", "+", {}, {"4003", "4002", "4004"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("weighing ") + (c.weighing ? "on" : "missing") + ", label " +
                     (c.label ? "on" : "missing"));
        core_test::WorkFolder folder;
        core_test::BoxAnswerer boxes;
        folder.WriteConfig(kLogOn);
        MakeAllDatabases(folder);
        if (c.weighing) RegisterControl("DrvKV.dll");
        if (c.label) RegisterControl("Etikon.dll");

        auto window = std::make_unique<CLumeraDlg>();
        ASSERT_TRUE(window->Create(nullptr));
        ASSERT_TRUE(platform::testing::PumpUntil([&] {
            auto* m = dynamic_cast<CZRManagerLumera*>(window->GetManager());
            return m != nullptr && m->m_Core.m_bStarted;
        }));
        platform::testing::WaitIdle();
        auto* manager = dynamic_cast<CZRManagerLumera*>(window->GetManager());
        EXPECT_EQ(g_hMainWindow, window->GetSafeHwnd());
        EXPECT_EQ(platform::GetWindowText(window->GetSafeHwnd()).rfind(" Orvin version ", 0), 0u);

        EXPECT_EQ(g_StartupStatus.Line(CStartupStatus::kLineWeighing), c.line2);
        EXPECT_EQ(g_StartupStatus.Line(CStartupStatus::kLinePrinter), c.line3);
        ASSERT_NE(g_StartupStatus.Dialog(), nullptr);
        EXPECT_FALSE(platform::IsWindowVisible(g_StartupStatus.Dialog()->GetSafeHwnd()));

        const std::string log = core_test::WorkFolder::Read(folder.Dir() / "Log.txt");
        std::size_t previous = 0;
        for (const char* code : c.logged) {  // once each, in the order of the connections
            const auto lines = LogLinesWith(log, "ОП:21"_cp1251, "ОШ:"_cp1251.data() + std::string(code));
            ASSERT_EQ(lines.size(), 1u) << code << "\n" << log;
            const std::size_t at = log.find(lines[0]);
            EXPECT_GE(at, previous) << code;
            previous = at;
        }
        for (const char* code : c.notLogged)
            EXPECT_TRUE(LogLinesWith(log, "ОП:21"_cp1251, "ОШ:"_cp1251.data() + std::string(code)).empty()) << code;

        const bool startFailed = !c.weighing || !c.label;
        EXPECT_EQ(boxes.Saw("Инициализация"_cp1251, "ОШИБКА!"_cp1251), startFailed);
        EXPECT_EQ(manager->m_Core.m_nMode, 6);  // the password screen of the first login
        EXPECT_EQ(manager->m_Core.m_bWeighingOK != 0, c.weighing);
        EXPECT_EQ(manager->m_Core.m_bPrinterOK != 0, c.label);
        window.reset();
        platform::testing::WaitIdle();
    }
}

// Stop with a power-off request and key 17 set: databases and devices go, the loop ends, the
// manager is deleted and asks the switch (a recording one) to power off, and only then are the
// usage counters written with the running flag cleared.
TEST_F(CoreStartup, ShutdownEndsTheLoopAndSwitchesOffBeforeTheCountersAreWritten) {
    CZRManagerLumera* manager = Start();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(RunningFlagInFile(folder), 1u);
    manager->m_Core.m_Config.SetInt(17, 1);
    platform::PostMessage(window->GetSafeHwnd(), WM_SCALE_STOP, 1, 0);
    EXPECT_TRUE(core_test::RunUntilQuit());
    EXPECT_TRUE(manager->IsShutDown());

    window->DestroyWindow();
    EXPECT_EQ(window->GetManager(), nullptr);
    EXPECT_EQ(power.enabledCalls, 1);
    EXPECT_TRUE(power.countersStillOpen);
    EXPECT_EQ(g_pUsageCounters, nullptr);
    EXPECT_EQ(RunningFlagInFile(folder), 0u);
    EXPECT_EQ(g_hMainWindow, nullptr);
}

// SIGTERM: the settings are saved as at an orderly exit, the manager and the usage counters
// are deleted, the loop ends; the computer is not switched off.
TEST_F(CoreStartup, EndOfSessionSavesSettingsAndCleansUp) {
    CZRManagerLumera* manager = Start();
    ASSERT_NE(manager, nullptr);
    manager->m_Core.m_Config.SetString(2001, "4711");  // a hot key programmed meanwhile
    manager->m_Core.m_Config.SetInt(17, 1);
    std::raise(SIGTERM);
    EXPECT_TRUE(core_test::RunUntilQuit());

    EXPECT_EQ(window->GetManager(), nullptr);
    EXPECT_EQ(g_pUsageCounters, nullptr);
    EXPECT_EQ(RunningFlagInFile(folder), 0u);
    EXPECT_NE(core_test::WorkFolder::Read(folder.Dir() / "Config.txt").find("2001; 4711"), std::string::npos);
    EXPECT_EQ(power.enabledCalls + power.disabledCalls, 0);
}

// The session ends while a handler's box is open (an error report of the manager): the
// manager is still inside that call, so it goes only once the quit has unwound the call.
TEST(CoreStartupSession, EndOfSessionWhileAHandlersBoxIsOpen) {
    core_test::WorkFolder folder;
    core_test::BoxAnswerer boxes([](const core_test::ShownBox& box) {
        if (box.title != "ZRM Error") return true;
        std::raise(SIGTERM);
        return false;
    });
    auto window = std::make_unique<CLumeraDlg>();
    ASSERT_TRUE(window->Create(nullptr));
    ASSERT_TRUE(platform::testing::PumpUntil([&] {
        auto* m = dynamic_cast<CZRManagerLumera*>(window->GetManager());
        return m != nullptr && m->m_Core.m_bStarted && m->m_bShowErrorBoxes;
    }));
    platform::PostMessage(window->GetSafeHwnd(), WM_SCALE_EVENT, 5, 0);  // reported as 4006
    EXPECT_TRUE(core_test::RunUntilQuit());
    ASSERT_FALSE(boxes.Shown().empty());
    EXPECT_EQ(boxes.Shown().back().title, "ZRM Error");
    EXPECT_NE(core_test::WorkFolder::Read(folder.Dir() / "Config.txt"), "");

    window->DestroyWindow();
    EXPECT_EQ(window->GetManager(), nullptr);
    EXPECT_EQ(g_pUsageCounters, nullptr);
    EXPECT_EQ(RunningFlagInFile(folder), 0u);
    window.reset();
    platform::testing::WaitIdle();
}

}  // namespace
