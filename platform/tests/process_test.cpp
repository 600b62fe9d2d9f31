// Program start, version numbers, memory load, sound file checks and the single-instance
// lock across processes.
#include "platform/process.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/files.h"
#include "platform/text.h"
#include "temp_root_test_base.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Starts programs and forks child processes for real, then judges them by what they leave: a text
// file, an exit code, or a lock that is taken or free. Tests on this fixture work below base_ from
// TempRootTestBase, where root/c stands for drive C:, while the parsers for command lines,
// versions and memory figures run from plain tables. Another process writes at its own pace, so
// WaitForFile polls until the content is complete. The lock tests depend on scope and process end,
// which is what releases an InstanceLock.
class ProcessTest : public TempRootTestBase {
protected:
    // Waits (bounded) for a file another process writes.
    static bool WaitForFile(const fs::path& p, std::string& content) {
        // Tries 500 times with 10 ms between, about five seconds in all. The newline at the end
        // marks the content as complete, so a half-written file is read again. Reading up to a
        // zero byte takes in a whole text file at once.
        for (int i = 0; i < 500; ++i) {
            std::ifstream in(p);
            if (in && std::getline(in, content, '\0') && !content.empty() && content.back() == '\n') return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
};

}  // namespace

TEST(SplitCommandLine, WindowsQuotingRules) {
    struct Case {
        std::string_view line;
        std::vector<std::string> args;
    } cases[] = {
        {"editor.exe label.lbl", {"editor.exe", "label.lbl"}},
        {"  \"C:\\Program Files\\Ed\\ed.exe\"   \"a b\"  c ", {"C:\\Program Files\\Ed\\ed.exe", "a b", "c"}},
        {"x say\\\"hi\\\" C:\\dir\\", {"x", "say\"hi\"", "C:\\dir\\"}},
        {"a\"b c\"d", {"ab cd"}},
        {"\"\"", {""}},
        {"", {}},
        {"   ", {}},
        {"prog; rm -rf /", {"prog;", "rm", "-rf", "/"}},  // no shell: ';' is just a character
    };
    for (const Case& c : cases) EXPECT_EQ(SplitCommandLine(c.line), c.args) << c.line;
}

TEST_F(ProcessTest, StartsAProgramWithItsArgumentsAndNoShell) {
    ASSERT_TRUE(CreateFolder("c:\\Tools"));
    fs::path script = base_ / "root/c/Tools/echo.sh";
    // Writes each argument in brackets to the file named by the first one, so that a wrong split
    // would show. The newline is added after the loop, which is the sign WaitForFile waits for.
    std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]' \"$a\"; done > \"$1\"\necho >> \"$1\"\n";
    // The script needs the execute bit to start; plain.txt in the next test lacks it.
    fs::permissions(script, fs::perms::owner_all);
    std::string out = (base_ / "out.txt").string();
    // C:\TOOLS in capitals must find the folder Tools. $HOME;x must arrive as written, which it
    // would not if a shell read the line, and the cp1251 word must reach the script as UTF-8.
    ASSERT_TRUE(StartProgram("C:\\TOOLS\\echo.sh " + out + " \"two words\" $HOME;x Цена"_cp1251.data()));
    std::string content;
    ASSERT_TRUE(WaitForFile(out, content));
    EXPECT_EQ(content, "[" + out + "][two words][$HOME;x][Цена]\n");
}

TEST_F(ProcessTest, ReportsAProgramThatCannotStart) {
    EXPECT_FALSE(StartProgram(""));
    EXPECT_FALSE(StartProgram("   "));
    EXPECT_FALSE(StartProgram("no-such-program-here arg"));
    EXPECT_FALSE(StartProgram("C:\\Tools\\missing.exe"));
    // Lies in the working folder without the execute bit, so the two calls below fail for
    // different reasons.
    std::ofstream("plain.txt") << "not a program";
    EXPECT_FALSE(StartProgram("plain.txt"));  // bare name: looked up on PATH only
    EXPECT_FALSE(StartProgram(".\\plain.txt"));  // found but not executable
}

// The project's version as the top-level build file states it.
std::string VersionOfTheProject() {
    // An empty result means that the version is not known here, and the caller then leaves out the
    // comparison.
    const char* src = getenv("SCALE_SOURCE_DIR");
    if (!src) return {};
    std::ifstream in(fs::path(src) / "CMakeLists.txt");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t at = text.find("project(");
    // Searching from project( onwards passes over a VERSION that stands earlier, as in
    // cmake_minimum_required. If project( is missing, at is npos and this search fails too, so one
    // check covers both.
    at = text.find("VERSION ", at);
    if (at == std::string::npos) return {};
    // Steps over the 8 characters of "VERSION " with its blank. The number then runs to the next
    // blank or closing bracket.
    at += 8;
    return text.substr(at, text.find_first_of(" )", at) - at);
}

TEST(Versions, FromTheBuildAndRegisteredModules) {
    FileVersion project = ProjectVersion();
    std::string stated = VersionOfTheProject();
    if (!stated.empty()) {
        FileVersion parsed;
        ASSERT_TRUE(ParseVersion(stated, parsed)) << stated;
        EXPECT_EQ(project, parsed);
    }
    // Holds even when there was nothing to compare with above: a version of all zeros is not
    // accepted.
    EXPECT_NE(project, FileVersion{});
    FileVersion mine;
    ASSERT_TRUE(GetModuleVersion(ProgramName(), mine));
    EXPECT_EQ(mine, project);
    EXPECT_TRUE(GetModuleVersion(ProgramName() + ".exe", mine));

    RegisterModuleVersion("Etikon.dll", FileVersion{{2, 1, 0, 7}});
    // Folder, a leading lib, the ending and the case of letters must not matter, so these
    // spellings all lead to the one registered entry.
    for (const char* name : {"Etikon.dll", "libEtikon.so", "ETIKON", "C:\\Windows\\System32\\etikon.DLL", "/x/libetikon.so.1"}) {
        FileVersion v;
        ASSERT_TRUE(GetModuleVersion(name, v)) << name;
        EXPECT_EQ(v, (FileVersion{{2, 1, 0, 7}})) << name;
    }
    FileVersion none;
    EXPECT_FALSE(GetModuleVersion("Klavrin.dll", none));
}

// One to four numbers from 0 to 65535, with missing ones taken as zero. 65536 is the first that no
// longer fits 16 bits, and an empty part is refused wherever it stands.
TEST(Versions, ParseVersion) {
    struct Case {
        const char* text;
        bool ok;
        FileVersion v;
    } cases[] = {
        {"1.0.0", true, {{1, 0, 0, 0}}},
        {"4.3.2.1", true, {{4, 3, 2, 1}}},
        {"65535", true, {{65535, 0, 0, 0}}},
        {"65536", false, {}},
        {"1.2.3.4.5", false, {}},
        {"1..2", false, {}},
        {"1.", false, {}},
        {"", false, {}},
        {"v1", false, {}},
    };
    for (const Case& c : cases) {
        FileVersion v{{9, 9, 9, 9}};
        EXPECT_EQ(ParseVersion(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.v) << c.text;
        }
    }
}

// The load is the share that is not available: 250 of 1000 kB gives 75. Without MemAvailable,
// free, buffers and cached are added up, here 2000 of 8000 kB, again 75. More available than there
// is in total is held at 0, and a missing or zero total gives -1, as there is nothing to divide
// by.
TEST(Memory, LoadFromMeminfo) {
    struct Case {
        const char* text;
        int load;
    } cases[] = {
        {"MemTotal: 1000 kB\nMemFree: 100 kB\nMemAvailable: 250 kB\n", 75},
        {"MemTotal:       8000 kB\nMemFree:  1000 kB\nBuffers: 500 kB\nCached: 500 kB\n", 75},
        {"MemTotal: 1000 kB\nMemAvailable: 1000 kB\n", 0},
        {"MemTotal: 1000 kB\nMemAvailable: 5000 kB\n", 0},
        {"MemTotal: 1000 kB\nMemAvailable: 0 kB\n", 100},
        {"MemTotal: 0 kB\nMemAvailable: 0 kB\n", -1},
        {"MemFree: 10 kB\n", -1},
        {"", -1},
    };
    for (const Case& c : cases) EXPECT_EQ(MemoryLoadFromMeminfo(c.text), c.load) << c.text;
    // Asks the running machine, so just the range can be checked; a -1 for failure would not pass.
    int load = GetMemoryLoadPercent();
    EXPECT_GE(load, 0);
    EXPECT_LE(load, 100);
}

TEST_F(ProcessTest, SoundFilesAreCheckedHeadless) {
    // The lengths 16 and 8 are given because the literals contain zero bytes and would end at the
    // first one. The size field 0x24 is 36, the 44 bytes of the file less the first 8.
    std::ofstream("beep.wav") << std::string("RIFF\x24\0\0\0WAVEfmt ", 16) << std::string(20, '\0')
                              << std::string("data\0\0\0\0", 8);
    std::ofstream("text.wav") << "not a wave file at all";
    EXPECT_TRUE(PlaySoundFile("BEEP.WAV", false));
    EXPECT_TRUE(PlaySoundFile("beep.wav", true));
    EXPECT_FALSE(PlaySoundFile("text.wav", false));
    EXPECT_FALSE(PlaySoundFile("missing.wav", false));
    // These two return nothing to compare; the test shows that they come back without a failure.
    StopSound();
    Beep();
}

TEST_F(ProcessTest, InstanceLockIsHeldByOneProcessAndDropsWithIt) {
    // Child exit code: 1 when it got the lock, 0 when it did not.
    auto childTries = [] {
        // The child ends with _exit, so it does not run the test program's exit handlers or flush
        // output buffers copied by fork. A child that did not exit normally shows as -1.
        pid_t pid = fork();
        if (pid == 0) {
            InstanceLock lock;
            _exit(lock.Acquire("LUMERA_APPLICATION") ? 1 : 0);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    {
        InstanceLock lock;
        ASSERT_TRUE(lock.Acquire("LUMERA_APPLICATION"));
        EXPECT_TRUE(lock.Held());
        EXPECT_EQ(childTries(), 0);
        InstanceLock other;  // a second lock of the same name in this process is refused too
        EXPECT_FALSE(other.Acquire("LUMERA_APPLICATION"));
    }
    // The block has ended and its lock with it, so the child can take the name. Its exit frees it
    // again for the next step.
    EXPECT_EQ(childTries(), 1);

    // A process killed while holding the lock leaves it free.
    int ready[2];
    // The child sends one byte through this pipe after it has tried for the lock. read waits for
    // it, so the parent's own attempt cannot come too early.
    ASSERT_EQ(pipe(ready), 0);
    pid_t holder = fork();
    if (holder == 0) {
        InstanceLock lock;
        char ok = lock.Acquire("LUMERA_APPLICATION") ? '1' : '0';
        ssize_t w = write(ready[1], &ok, 1);
        (void)w;
        // Stays here with the lock held. SIGKILL runs no destructor, so the lock has to go with
        // the process itself.
        pause();
        _exit(0);
    }
    char got = 0;
    ASSERT_EQ(read(ready[0], &got, 1), 1);
    EXPECT_EQ(got, '1');
    InstanceLock lock;
    // A refused Acquire must leave the object fit for another try, since the same one is used
    // again once the holder is gone.
    EXPECT_FALSE(lock.Acquire("LUMERA_APPLICATION"));
    kill(holder, SIGKILL);
    // Waits until the child has really ended; straight after kill it could still hold the lock.
    waitpid(holder, nullptr, 0);
    EXPECT_TRUE(lock.Acquire("LUMERA_APPLICATION"));
    close(ready[0]);
    close(ready[1]);
}

TEST_F(ProcessTest, InstanceLockRefusesNamesThatAreNotPlain) {
    for (const char* name : {"", "../x", "a/b", ".hidden", "a b", "c:x"}) {
        InstanceLock lock;
        EXPECT_FALSE(lock.Acquire(name)) << name;
    }
    // The name ../x must not have put a lock file into base_.
    EXPECT_FALSE(fs::exists(base_ / "x.lock"));
}
