// The manager's event rule and shut-down: one event at a time, events that arrive while one
// runs are dropped (commands and shut-down excepted), a report inside a handler does not
// drop the guard, unknown types are reported as 4006, and after shut-down nothing runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include <platform/database.h>
#include <platform/power.h>
#include <platform/testing.h>
#include <storage/dbmodule.h>

#include "core/manager.h"
#include "core_test_support.h"

namespace {

// Gives the tests the manager's busy scope, as a handler running an event holds it.
class ProbeManager : public CZRManagerLumera {
public:
    using CZRManager::BusyScope;
};

class CoreManager : public ::testing::Test {
protected:
    void SetUp() override {
        g_hMainWindow = mainWindow.Handle();
        manager = std::make_unique<ProbeManager>();
        manager->m_Gol.m_bShowErrorBoxes = platform::FALSE;
        manager->m_bShowErrorBoxes = platform::FALSE;
    }
    void TearDown() override {
        manager.reset();
        platform::testing::WaitIdle();
        g_hMainWindow = nullptr;
    }
    std::vector<unsigned> PostedErrorCodes() {
        platform::testing::WaitIdle();
        std::vector<unsigned> codes;
        for (const auto& m : mainWindow.Messages())
            if (m.message == WM_SCALE_ERRORCODE) codes.push_back(static_cast<unsigned>(m.wParam));
        return codes;
    }

    core_test::WorkFolder folder;
    core_test::PostRecorder mainWindow;
    std::unique_ptr<ProbeManager> manager;
};

TEST_F(CoreManager, WhileAnEventRunsOnlyCommandsAndShutdownAreTaken) {
    struct Case {
        const char* what;
        int type, kind, argument, checkBusy;
        bool taken;
    };
    const Case cases[] = {
        {"timer tick", 1, 3, 0, 1, false},
        {"touch", 2, 12, 0, 1, false},
        {"key", 3, platform::VK_RETURN, 0, 1, false},
        {"keyboard library print", 7, 5, 0, 1, false},
        {"socket data", 8, 1, 1, 1, false},
        {"error boxes on", 6, 1, 1, 0, true},
        {"unlisted command kind", 6, 9, 0, 0, true},
    };
    ProbeManager::BusyScope running(*manager);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(manager->ExecuteZREvent(c.type, c.kind, c.argument, c.checkBusy) != 0, c.taken);
        EXPECT_TRUE(manager->IsBusy());  // a nested event leaves the running one busy
    }
    EXPECT_TRUE(manager->m_bShowErrorBoxes);
    EXPECT_TRUE(manager->ExecuteZREvent(4, 0, 0, 1));
    EXPECT_TRUE(manager->IsShutDown());
}

TEST_F(CoreManager, IdleManagerTakesEveryListedEvent) {
    const int events[][3] = {{1, 3, 0}, {2, 12, 0}, {3, 'a', 1}, {7, 3, 0}, {8, 0, 0}, {8, 1, 1}};
    for (const auto& e : events) {
        SCOPED_TRACE(e[0]);
        EXPECT_TRUE(manager->ExecuteZREvent(e[0], e[1], e[2], 1));
        EXPECT_FALSE(manager->IsBusy());
    }
}

// A report of the GOL layer inside a handler clears the GOL's input flag when its box
// closes; events that arrive later in that handler must still be dropped.
TEST_F(CoreManager, ReportInsideAHandlerKeepsTheGuard) {
    {
        ProbeManager::BusyScope running(*manager);
        manager->m_Gol.Error("CGOL::Test", 1002);
        EXPECT_FALSE(manager->ExecuteZREvent(1, 3, 0, 1));
        manager->ReportError("CZRManagerLumera::Test", 4006);
        EXPECT_TRUE(manager->IsBusy());
        EXPECT_FALSE(manager->ExecuteZREvent(2, 12, 0, 1));
    }
    EXPECT_FALSE(manager->IsBusy());
    EXPECT_FALSE(manager->m_Gol.m_bInputSuspended);
    EXPECT_TRUE(manager->ExecuteZREvent(1, 3, 0, 1));
}

TEST_F(CoreManager, UnknownEventTypesAreReportedAs4006) {
    for (int type : {5, 0, 9, -1}) {
        SCOPED_TRACE(type);
        EXPECT_FALSE(manager->ExecuteZREvent(type, 0, 0, 1));
        EXPECT_FALSE(manager->IsBusy());
    }
    EXPECT_EQ(PostedErrorCodes(), (std::vector<unsigned>{4006, 4006, 4006, 4006}));
}

TEST_F(CoreManager, CommandSwitchesTheManagersErrorBoxes) {
    EXPECT_TRUE(manager->ExecuteZREvent(6, 1, 1, 0));
    EXPECT_TRUE(manager->m_bShowErrorBoxes);
    EXPECT_TRUE(manager->ExecuteZREvent(6, 1, 0, 0));
    EXPECT_FALSE(manager->m_bShowErrorBoxes);
}

// The socket layer tells a close only once: one dropped while busy runs when idle again.
TEST_F(CoreManager, SocketCloseDroppedWhileBusyRunsOnceIdle) {
    {
        ProbeManager::BusyScope running(*manager);
        EXPECT_FALSE(manager->ExecuteZREvent(8, 2, 1, 1));
        EXPECT_TRUE(manager->IsSocketCloseDeferred(1));
    }
    EXPECT_TRUE(manager->ExecuteZREvent(1, 3, 0, 1));
    EXPECT_FALSE(manager->IsSocketCloseDeferred(1));
}

TEST_F(CoreManager, ShutdownReleasesEverythingAndQuits) {
    std::filesystem::create_directories("Internal");
    platform::Database::CreateFieldsTable("Internal/Lumera.mdb");
    ASSERT_EQ(DbOpenProducts("Internal\\Lumera.mdb"), 0);
    ASSERT_NE(DbProducts(), nullptr);
    const std::uint16_t font = manager->m_Gol.NewFont("Arial", 20, 0);
    ASSERT_NE(font, 0);
    manager->m_TextFiles.push_back(std::make_unique<CZRTextFile>());

    EXPECT_TRUE(manager->ExecuteZREvent(4, 0, 0, 1));
    EXPECT_EQ(DbProducts(), nullptr);
    EXPECT_EQ(manager->m_Gol.pObject(font), nullptr);
    EXPECT_TRUE(manager->m_TextFiles.empty());
    EXPECT_TRUE(core_test::RunUntilQuit());
}

// After shut-down only the quit is left to come: queued events, a second shut-down included,
// do nothing.
TEST_F(CoreManager, AfterShutdownEveryEventIsDropped) {
    manager->m_Core.m_Config.SetInt(17, 1);
    ASSERT_TRUE(manager->ExecuteZREvent(4, 1, 0, 1));
    EXPECT_TRUE(manager->m_bPowerOff);
    EXPECT_FALSE(manager->ExecuteZREvent(4, 0, 0, 1));
    EXPECT_TRUE(manager->m_bPowerOff);
    EXPECT_FALSE(manager->ExecuteZREvent(6, 1, 1, 0));
    EXPECT_FALSE(manager->m_bShowErrorBoxes);
    EXPECT_FALSE(manager->ExecuteZREvent(1, 3, 0, 1));
    EXPECT_TRUE(core_test::RunUntilQuit());
    manager->m_bPowerOff = platform::FALSE;  // this test does not look at the switch
}

// Without a main window the start fails at once: the manager shuts down (with a power-off
// request) and refuses every later event.
TEST_F(CoreManager, CreateWithoutMainWindowShutsDownAndRefusesEvents) {
    g_hMainWindow = nullptr;
    EXPECT_FALSE(manager->Create());
    EXPECT_TRUE(manager->m_bCreateFailed);
    EXPECT_TRUE(manager->IsShutDown());
    EXPECT_FALSE(manager->ExecuteZREvent(6, 1, 1, 0));
    EXPECT_FALSE(manager->ExecuteZREvent(1, 3, 0, 1));
    EXPECT_FALSE(manager->m_bShowErrorBoxes);
}

// The computer is switched off only through the platform's switch (a recording one here),
// only when the request asks for it and settings key 17 allows it.
TEST_F(CoreManager, PowerOffOnlyWhenRequestedAndAllowed) {
    struct Case {
        int request;
        const char* key17;
        int expectedRequests;
    };
    const Case cases[] = {{1, "1", 1}, {1, "0", 0}, {0, "1", 0}, {0, "0", 0}, {2, "5", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("request ") + std::to_string(c.request) + ", key 17 " + c.key17);
        platform::RecordingPowerSwitch power;
        platform::SetPowerSwitch(&power);
        auto m = std::make_unique<CZRManagerLumera>();
        m->m_Gol.m_bShowErrorBoxes = platform::FALSE;
        m->m_Core.m_Config.SetString(17, c.key17);
        m->ExecuteZREvent(4, c.request, 0, 1);
        EXPECT_TRUE(core_test::RunUntilQuit());
        EXPECT_EQ(power.enabledCalls + power.disabledCalls, 0);  // not before the end
        m.reset();
        EXPECT_EQ(power.enabledCalls, c.expectedRequests);
        EXPECT_EQ(power.disabledCalls, 0);
        platform::SetPowerSwitch(nullptr);
    }
}

}  // namespace
