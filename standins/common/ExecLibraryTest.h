// A test fixture for the stand-ins of the outside driver libraries: the library loaded by its
// Windows name as a host loads it, its ExecCommand looked up, and its simulation reset.
#pragma once

#include <gtest/gtest.h>

#include "platform/library.h"

class ExecLibraryTest : public ::testing::Test {
protected:
    using ExecFn = int (*)(int, void*);

    ExecLibraryTest(const char* library, void (*reset)()) : library_(library), reset_(reset) {}

    void SetUp() override {
        module_ = platform::LoadLibrary(library_);
        ASSERT_NE(module_, nullptr) << platform::LibraryLastError();
        exec_ = platform::GetProc<ExecFn>(module_, "ExecCommand");
        ASSERT_NE(exec_, nullptr);
        reset_();
    }
    void TearDown() override { platform::FreeLibrary(module_); }

    platform::HMODULE module_ = nullptr;
    ExecFn exec_ = nullptr;

private:
    const char* library_;
    void (*reset_)();
};
