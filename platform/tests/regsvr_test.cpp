// The register tool: registering and unregistering a server library by its exports, and
// the exit codes of its failures.
#include "platform/comregsvr.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>

#include "platform/registry.h"
#include "testroot.h"

using namespace platform;
using namespace comtest;

namespace {

struct ToolRun {
    int code;
    std::string out;
    std::string err;
};

// The arguments come by value so that the program name can be put in front of them, as argv[0].
// The pointers in argv point into the strings of args, so they are collected after the insert,
// which moves the strings. The closing null is not counted: one argument gives argc 2 and three
// entries in argv.
ToolRun RunTool(std::vector<std::string> args) {
    args.insert(args.begin(), "scale-regsvr");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::ostringstream out, err;
    int code = RunRegisterServerTool(static_cast<int>(args.size()), argv.data(), out, err);
    return {code, out.str(), err.str()};
}

class ComRegisterTool : public RegisteredServerTest {
protected:
    void SetUp() override {
        RegisteredServerTest::SetUp();
        ASSERT_EQ(CallExport("DllUnregisterServer"), S_OK);   // start unregistered
    }
    // Asks the registry rather than the tool's output, so a test checks the exit code and the real
    // effect apart from each other.
    bool Registered() {
        return RegKeyExists(HKEY_CLASSES_ROOT, "CLSID\\" + GuidToString(CLSID_TestControl) + "\\InprocServer32");
    }
};

TEST_F(ComRegisterTool, RegistersAndUnregisters) {
    ToolRun reg = RunTool({kLibraryName});
    EXPECT_EQ(reg.code, 0) << reg.err;
    EXPECT_NE(reg.out.find("DllRegisterServer"), std::string::npos);
    EXPECT_TRUE(Registered());

    ToolRun unreg = RunTool({"-u", "-s", GetModuleFileName(server_)});   // by path, silent
    EXPECT_EQ(unreg.code, 0) << unreg.err;
    EXPECT_EQ(unreg.out, "");
    EXPECT_FALSE(Registered());
}

TEST_F(ComRegisterTool, FailuresHaveTheirExitCodes) {
    const struct {
        std::vector<std::string> args;
        int code;
        const char* message;
    } cases[] = {
        {{}, 1, "usage"},
        {{"-x", kLibraryName}, 1, "usage"},
        {{kLibraryName, "Second.dll"}, 1, "usage"},
        {{"NoSuchServer.dll"}, 2, "libNoSuchServer.so"},
        {{"platform.dll"}, 3, "DllRegisterServer"},   // a library without the exports
    };
    // SetUp left the server unregistered, so after each refused run the key must still be absent.
    for (const auto& c : cases) {
        ToolRun run = RunTool(c.args);
        EXPECT_EQ(run.code, c.code) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_FALSE(Registered());
    }
}

TEST_F(ComRegisterTool, ProgramRunsFromTheBuild) {
    // The tests run from <build>/tests, the programs are in <build>/bin.
    const std::filesystem::path build = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
    const std::string tool = (build / "bin" / "scale-regsvr").string();
    // std::system gives a wait status, not the bare exit code: 0 means a normal exit with code 0,
    // while an exit code of 2 comes back as 512 on Linux. That is why the failing run below is
    // compared with 0 and not with 2. The single quotes keep a build path with spaces in one
    // piece.
    EXPECT_EQ(std::system(("'" + tool + "' -s " + kLibraryName).c_str()), 0);
    EXPECT_TRUE(Registered());   // the program shares SCALE_ROOT with this test
    EXPECT_NE(std::system(("'" + tool + "' NoSuchServer.dll 2>/dev/null").c_str()), 0);
}

}  // namespace
