// For the tests of the COM-like layer: a temporary root folder (so the registry file is a
// fresh one) with the test server registered through its own DllRegisterServer.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/library.h"
#include "testcontrol.h"

namespace comtest {

class RegisteredServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() /
                ("comtest_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        ::setenv("SCALE_ROOT", root_.c_str(), 1);
        server_ = LoadLibrary(kLibraryName);
        ASSERT_NE(server_, nullptr) << LibraryLastError();
        ASSERT_EQ(CallExport("DllRegisterServer"), S_OK);
    }
    void TearDown() override {
        if (server_) FreeLibrary(server_);
        std::filesystem::remove_all(root_);
    }

    HRESULT CallExport(const char* name) {
        auto fn = GetProc<HRESULT (*)()>(server_, name);
        return fn ? fn() : E_NOTIMPL;
    }

    std::filesystem::path root_;
    HMODULE server_ = nullptr;
};

}  // namespace comtest
