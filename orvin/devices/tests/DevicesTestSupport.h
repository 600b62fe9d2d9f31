// What the device tests share: a temporary root (SCALE_ROOT, so the registry of COM classes
// stays in it), a main window that records the messages the devices post to it, and the
// registration of a server library in that root.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <devices/CZRDriver.h>
#include <gtest/gtest.h>
#include <platform/types.h>

namespace devices_test {

class TTempRoot {
public:
    TTempRoot();
    ~TTempRoot();
    TTempRoot(const TTempRoot&) = delete;
    TTempRoot& operator=(const TTempRoot&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A hidden popup recorded as the program's main window (g_hMainWindow) while it lives.
class TMainWindow {
public:
    TMainWindow();
    ~TMainWindow();
    TMainWindow(const TMainWindow&) = delete;
    TMainWindow& operator=(const TMainWindow&) = delete;
    platform::HWND Handle() const { return hwnd_; }

    // The first parameters of the messages of this kind received so far, in order.
    std::vector<platform::WPARAM> Received(platform::UINT message) const;
    // Dispatches messages until count messages of this kind have arrived.
    bool WaitFor(platform::UINT message, std::size_t count, int timeoutMs = 5000) const;
    void Clear() { messages_.clear(); }

private:
    struct Message {
        platform::UINT message;
        platform::WPARAM wParam;
    };
    platform::HWND hwnd_ = nullptr;
    std::vector<Message> messages_;
};

// Loads the library by its Windows name and runs its DllRegisterServer in the current
// root. False with a reason on failure.
bool RegisterServerLibrary(const std::string& windowsName, std::string* reason);

// A driver in a temporary root with a recorded main window as its parent; connection
// errors are not shown in boxes (they are still posted to the main window).
class TDriverTest : public ::testing::Test {
protected:
    TDriverTest() { driver.SetShowErrors(platform::FALSE); }
    int Connect(int kind) { return driver.Connect(main.Handle(), 0, kind); }
    // The error codes posted to the main window so far.
    std::vector<platform::WPARAM> ReportedCodes();

    TTempRoot root;
    TMainWindow main;
    CZRDriver driver;
};

}  // namespace devices_test
