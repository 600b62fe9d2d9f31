// A test fixture base: a fresh temporary folder that is both the working folder and, below
// "root", the SCALE_ROOT of drive paths; everything is removed and restored afterwards.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

class TempRootTestBase : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (std::filesystem::temp_directory_path() / "platform_test.XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        base_ = tmpl;
        oldCwd_ = std::filesystem::current_path();
        std::filesystem::current_path(base_);
        setenv("SCALE_ROOT", (base_ / "root").c_str(), 1);
    }
    void TearDown() override {
        std::filesystem::current_path(oldCwd_);
        unsetenv("SCALE_ROOT");
        std::filesystem::remove_all(base_);
    }
    std::filesystem::path base_, oldCwd_;
};
