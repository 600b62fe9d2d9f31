// A temporary folder for one test, set as SCALE_ROOT so that drive paths and the registry
// stay inside it; removed afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace etikon::test {

class TTempFolder {
public:
    TTempFolder() {
        char pattern[] = "/tmp/etikon-test-XXXXXX";
        path_ = ::mkdtemp(pattern);
        ::setenv("SCALE_ROOT", path_.c_str(), 1);
    }
    ~TTempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

    static void Write(const std::string& path, const std::string& bytes) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }

private:
    std::filesystem::path path_;
};

}  // namespace etikon::test
