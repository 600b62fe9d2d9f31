// Test support of the device tests (see DevicesTestSupport.h).
#include "DevicesTestSupport.h"

#include <cstdlib>

#include <platform/com.h>
#include <platform/library.h>
#include <platform/testing.h>
#include <platform/window.h>
#include <uikit/ReportErrorCode.h>

using namespace platform;

namespace devices_test {

TTempRoot::TTempRoot() {
    // mkdtemp replaces the X characters in place, so the pattern must be a writable array and not
    // a pointer to a literal.
    char pattern[] = "/tmp/devices-test-XXXXXX";
    path_ = ::mkdtemp(pattern);
    ::setenv("SCALE_ROOT", path_.c_str(), 1);
}

TTempRoot::~TTempRoot() {
    ::unsetenv("SCALE_ROOT");
    // With an error code remove_all reports a failed removal there instead of throwing out of the
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

TMainWindow::TMainWindow() {
    // The window procedure keeps this pointer, which stays valid because the class cannot be
    // copied and the destructor destroys the window.
    hwnd_ = CreatePopupWindow(RECT{0, 0, 1024, 768}, [this](HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        // Messages below WM_USER are the system's own and are not recorded; recorded ones still go
        // on to DefWindowProc.
        if (msg >= WM_USER) messages_.push_back({msg, wParam});
        return DefWindowProc(hwnd, msg, wParam, lParam);
    });
    g_hMainWindow = hwnd_;
}

TMainWindow::~TMainWindow() {
    // Cleared before the window goes, so KeyboardCallback cannot pick up a destroyed handle.
    g_hMainWindow = nullptr;
    DestroyWindow(hwnd_);
}

std::vector<WPARAM> TMainWindow::Received(UINT message) const {
    std::vector<WPARAM> values;
    for (const Message& m : messages_)
        if (m.message == message) values.push_back(m.wParam);
    return values;
}

bool TMainWindow::WaitFor(UINT message, std::size_t count, int timeoutMs) const {
    // At least count is enough, so a caller that needs an exact number must check Received
    // afterwards.
    return platform::testing::PumpUntil([&] { return Received(message).size() >= count; }, timeoutMs);
}

bool RegisterServerLibrary(const std::string& windowsName, std::string* reason) {
    HMODULE module = LoadLibrary(windowsName);
    if (!module) {
        *reason = LibraryLastError();
        return false;
    }
    auto registerServer = GetProc<DllRegisterServerFn>(module, "DllRegisterServer");
    if (!registerServer) {
        *reason = windowsName + " has no DllRegisterServer";
        FreeLibrary(module);
        return false;
    }
    const HRESULT hr = registerServer();
    // The module is released whether or not registration succeeded; hr is a plain value and
    // outlives it.
    FreeLibrary(module);
    if (FAILED(hr)) {
        *reason = windowsName + ": DllRegisterServer gave " + HResultName(hr);
        return false;
    }
    return true;
}

std::vector<WPARAM> TDriverTest::ReportedCodes() {
    // Posted codes are recorded only when the window procedure runs, so the queue is worked off
    // first.
    platform::testing::WaitIdle(1000);
    return main.Received(WM_SCALE_ERRORCODE);
}

}  // namespace devices_test
