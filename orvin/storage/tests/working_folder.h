// A temporary working folder for the storage tests: the process works in it, SCALE_ROOT
// points below it, and "Internal\" holds the empty database files asked for.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>

#include "platform/database.h"

// Moves the process into a new temporary folder for as long as the object lives, then restores the
// old folder and deletes the new one. The current folder and SCALE_ROOT belong to the whole
// process, so two objects must not overlap.
class WorkingFolder {
public:
    WorkingFolder() {
        old_ = std::filesystem::current_path();
        // mkdtemp writes the final name over the X characters, so this has to be a writable array.
        char tmpl[] = "/tmp/storageXXXXXX";
        dir_ = ::mkdtemp(tmpl);
        std::filesystem::current_path(dir_);
        std::filesystem::create_directories(dir_ / "root");
        ::setenv("SCALE_ROOT", (dir_ / "root").c_str(), 1);
    }
    ~WorkingFolder() {
        // Leaves the folder before it is deleted.
        std::filesystem::current_path(old_);
        std::filesystem::remove_all(dir_);
        ::unsetenv("SCALE_ROOT");
    }
    void MakeDatabases(std::initializer_list<const char*> names) {
        std::filesystem::create_directories(dir_ / "Internal");
        for (const char* name : names) platform::Database::CreateFieldsTable((dir_ / "Internal" / name).string());
    }
    static void Put(const std::filesystem::path& name, const std::string& bytes) {
        // The temporary stream closes at the end of the statement, so the bytes can be read back
        // immediately.
        std::ofstream(name, std::ios::binary) << bytes;
    }
    static std::string Get(const std::filesystem::path& name) {
        std::ifstream in(name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    const std::filesystem::path& Dir() const { return dir_; }

private:
    std::filesystem::path old_, dir_;
};
