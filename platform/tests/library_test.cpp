// Loading libraries by their Windows names: where they are found, symbols, failures.
#include "platform/library.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "platform/com.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// The tests run from <build>/tests; the build puts the libraries in <build>/lib.
fs::path BuildLib() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "lib"; }

// Gives a test its own scratch folder and clears SCALE_LIBRARY_PATH before and after. The variable
// belongs to the whole process, so a value left behind would change where the next test's lookups
// go.
class PlatformLibrary : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs going on at the same time out of each other's folder; a
        // leftover from an earlier process with the same id is removed first.
        extra_ = fs::temp_directory_path() / ("library_test_" + std::to_string(::getpid()));
        fs::remove_all(extra_);
        fs::create_directories(extra_);
        ::unsetenv("SCALE_LIBRARY_PATH");
    }
    void TearDown() override {
        ::unsetenv("SCALE_LIBRARY_PATH");
        fs::remove_all(extra_);
    }
    fs::path extra_;
};

// Lookup has to accept the Windows name in either case, the bare name and the Linux file name.
// Both sides are made canonical so that links or a different spelling of the same path do not
// matter.
TEST_F(PlatformLibrary, WindowsNamesFindTheSharedLibrary) {
    const fs::path expected = fs::canonical(BuildLib() / "libComTestServer.so");
    const char* names[] = {"ComTestServer.dll", "comtestserver.DLL", "ComTestServer", "libComTestServer.so"};
    for (const char* name : names) {
        std::string found = FindLibrary(name);
        // Must stop here on an empty result, because fs::canonical throws for a path that does not
        // exist.
        ASSERT_FALSE(found.empty()) << name;
        EXPECT_EQ(fs::canonical(found), expected) << name;
    }
    EXPECT_EQ(FindLibrary("NoSuchLibrary.dll"), "");
    EXPECT_EQ(FindLibrary(""), "");
}

// The copy gets a name the build folder lacks, so the first lookup fails and the second can
// succeed only through the variable. Its value is a colon-separated list, and a folder that does
// not exist is passed over.
TEST_F(PlatformLibrary, LibraryPathFoldersAreSearched) {
    fs::copy_file(BuildLib() / "libComTestServer.so", extra_ / "libKlavrinTest.so");
    EXPECT_EQ(FindLibrary("KlavrinTest.dll"), "");
    ::setenv("SCALE_LIBRARY_PATH", ("/nonexistent:" + extra_.string()).c_str(), 1);
    EXPECT_EQ(fs::path(FindLibrary("KlavrinTest.dll")), extra_ / "libKlavrinTest.so");
    HMODULE module = LoadLibrary("klavrintest.dll");
    ASSERT_NE(module, nullptr) << LibraryLastError();
    EXPECT_EQ(fs::path(GetModuleFileName(module)), extra_ / "libKlavrinTest.so");
    EXPECT_TRUE(FreeLibrary(module));
}

// Besides the successful call, this covers a missing symbol, which gives null and an error text
// naming it, and null modules, which are refused with a plain failure result.
TEST_F(PlatformLibrary, FunctionsAreLookedUpAndCalled) {
    HMODULE module = LoadLibrary("ComTestServer.dll");
    ASSERT_NE(module, nullptr) << LibraryLastError();
    auto canUnload = GetProc<DllCanUnloadNowFn>(module, "DllCanUnloadNow");
    ASSERT_NE(canUnload, nullptr);
    EXPECT_EQ(canUnload(), S_OK);
    // The library's own file is found from an address inside it.
    EXPECT_EQ(ModulePathOfAddress(reinterpret_cast<const void*>(canUnload)), GetModuleFileName(module));

    EXPECT_EQ(GetProcAddress(module, "NoSuchFunction"), nullptr);
    EXPECT_NE(LibraryLastError().find("NoSuchFunction"), std::string::npos);
    EXPECT_TRUE(FreeLibrary(module));
    EXPECT_FALSE(FreeLibrary(nullptr));
    EXPECT_EQ(GetProcAddress(nullptr, "DllCanUnloadNow"), nullptr);
}

// Three failures with different texts: a Windows name is reported under the file name it was
// mapped to, an explicit path exactly as given, and a file that exists but cannot be loaded with
// the loader's failure.
TEST_F(PlatformLibrary, FailuresSayWhy) {
    EXPECT_EQ(LoadLibrary("NoSuchKeyboard.dll"), nullptr);
    EXPECT_NE(LibraryLastError().find("libNoSuchKeyboard.so"), std::string::npos);
    EXPECT_NE(LibraryLastError().find(BuildLib().filename().string()), std::string::npos);

    // A path that is not there is named as it was given.
    EXPECT_EQ(LoadLibrary("./lib/libNoSuchKeyboard.so"), nullptr);
    EXPECT_EQ(LibraryLastError(), "library file ./lib/libNoSuchKeyboard.so not found");

    // A file of the right name that is no library.
    std::ofstream(extra_ / "libBroken.so") << "not an ELF file";
    ::setenv("SCALE_LIBRARY_PATH", extra_.c_str(), 1);
    // The folder is on the search path by now, so the file is found and the failure comes from
    // loading it, not from the search.
    EXPECT_EQ(LoadLibrary("Broken.dll"), nullptr);
    EXPECT_NE(LibraryLastError().find("cannot load"), std::string::npos);
}

}  // namespace
