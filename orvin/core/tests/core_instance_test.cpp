// The program as a process: a copy of `orvin` runs on a temporary working folder; a second
// copy (this test process) shows "APP COPY!" under "Lumera" and ends; SIGTERM ends the running
// copy cleanly, even while its start-up box is open.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include <platform/process.h>
#include <platform/testing.h>
#include <platform/text.h>
#include <storage/usagecounters.h>

#include "core/CLumeraApp.h"
#include "core_test_support.h"

extern char** environ;

using namespace platform::literals;

namespace {

std::string OrvinProgram() {
    const char* build = std::getenv("SCALE_BUILD_DIR");
    return std::string(build != nullptr ? build : ".") + "/bin/orvin";
}

bool WaitFor(const std::function<bool()>& pred, int timeoutMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// True while some process holds the single-instance lock.
bool LockIsHeld() {
    platform::InstanceLock probe;
    if (!probe.Acquire(CLumeraApp::kInstanceName)) return true;
    probe.Release();
    return false;
}

class CoreInstance : public ::testing::Test {
protected:
    void SetUp() override {
        folder.WriteConfig({{606, "1"}});  // the event log is written
        const std::string program = OrvinProgram();
        char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
        ASSERT_EQ(::posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, environ), 0) << program;
        // The copy is in its start-up once it holds the lock and has written its start entry.
        ASSERT_TRUE(WaitFor([] { return LockIsHeld(); }, 20000));
        ASSERT_TRUE(WaitFor([&] { return core_test::WorkFolder::Read(folder.Dir() / "Log.txt")
                                             .find("ОП:01"_cp1251) != std::string::npos; },
                            20000));
    }
    void TearDown() override {
        if (child > 0 && ::waitpid(child, nullptr, WNOHANG) == 0) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }
    }

    // The copy's exit status after SIGTERM, or -1 when it did not end in time.
    int TerminateChild() {
        ::kill(child, SIGTERM);
        int status = 0;
        if (!WaitFor([&] { return ::waitpid(child, &status, WNOHANG) == child; }, 20000)) return -1;
        child = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    core_test::WorkFolder folder;
    pid_t child = 0;
};

TEST_F(CoreInstance, SecondCopyShowsAppCopyAndEnds) {
    core_test::BoxAnswerer boxes;
    CLumeraApp second;
    EXPECT_FALSE(second.InitInstance());
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].title, "Lumera");
    EXPECT_EQ(boxes.Shown()[0].message, "APP COPY!");
    EXPECT_TRUE(LockIsHeld());  // the first copy runs on
}

// The running copy has its start-up box ("ОШИБКА!", no databases) open when SIGTERM comes:
// it saves its settings, writes its usage counters and ends normally.
TEST_F(CoreInstance, TerminationDuringStartupBoxEndsCleanly) {
    EXPECT_EQ(TerminateChild(), 0);
    EXPECT_FALSE(LockIsHeld());
    EXPECT_FALSE(core_test::WorkFolder::Read(folder.Dir() / "Config.txt").empty());
    const std::string record = core_test::WorkFolder::Read(folder.Root() / "c" / "Windows" / "scpc.dat");
    ASSERT_EQ(record.size(), CZRUsageCounters::kRecordSize);
    EXPECT_EQ(record[CZRUsageCounters::kRunning], 0);
}

}  // namespace
