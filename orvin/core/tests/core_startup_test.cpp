// Orvin's start-up, shut-down and end of session in-process: the main window with the real
// manager, on a temporary working folder without devices or databases.
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <sstream>
#include <string>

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

TEST_F(CoreStartup, FailingDevicesAreLoggedMarkedAndStartGoesOn) {
    folder.WriteConfig(kLogOn);
    CZRManagerLumera* manager = Start();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(g_hMainWindow, window->GetSafeHwnd());
    EXPECT_EQ(platform::GetWindowText(window->GetSafeHwnd()).rfind(" Orvin version ", 0), 0u);

    EXPECT_EQ(g_StartupStatus.Line(CStartupStatus::kLineWeighing), "ОШИБКА!"_cp1251);
    EXPECT_EQ(g_StartupStatus.Line(CStartupStatus::kLinePrinter), "ОШИБКА!"_cp1251);
    ASSERT_NE(g_StartupStatus.Dialog(), nullptr);
    EXPECT_FALSE(platform::IsWindowVisible(g_StartupStatus.Dialog()->GetSafeHwnd()));

    const std::string log = core_test::WorkFolder::Read(folder.Dir() / "Log.txt");
    EXPECT_EQ(LogLinesWith(log, "ОП:21"_cp1251, "ОШ:4003"_cp1251).size(), 1u) << log;
    EXPECT_EQ(LogLinesWith(log, "ОП:21"_cp1251, "ОШ:4002"_cp1251).size(), 1u) << log;
    EXPECT_TRUE(LogLinesWith(log, "ОП:21"_cp1251, "ОШ:4004"_cp1251).empty());

    EXPECT_TRUE(boxes.Saw("Инициализация"_cp1251, "ОШИБКА!"_cp1251));
    EXPECT_EQ(manager->m_Core.m_nMode, 6);  // the password screen of the first login
    EXPECT_FALSE(manager->m_Core.m_bWeighingOK);
    EXPECT_FALSE(manager->m_Core.m_bPrinterOK);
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
