// For the tests of the weighing-module control: a temporary root whose registry knows the
// control (registered through the register tool, as a host's set-up does), the simulated
// module reset to its power-on state, and the control hosted in a window, called by dispatch
// id as a host calls it.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "WeighingModuleSim.h"

#include "platform/comregsvr.h"
#include "platform/controlhost.h"
#include "platform/window.h"

namespace standins::weighing {

using namespace platform;

class HostedModule {
public:
    bool Create(HWND parent) { return host_.CreateControl(CLSID_WeighingModule, parent, RECT{0, 0, 0, 0}, 1); }
    void Destroy() { host_.DestroyControl(); }
    ControlHost& Host() { return host_; }
    std::string Error() const { return host_.LastErrorText(); }

    LONG Method(DISPID id) {
        LONG res = -1;
        host_.InvokeHelper(id, DISPATCH_METHOD, VT_I4, &res);
        return res;
    }
    LONG Long(DISPID id) {
        LONG value = -1;
        host_.GetProperty(id, VT_I4, &value);
        return value;
    }
    double Double(DISPID id) {
        double value = -1;
        host_.GetProperty(id, VT_R8, &value);
        return value;
    }
    bool Bool(DISPID id) {
        BOOL value = FALSE;
        host_.GetProperty(id, VT_BOOL, &value);
        return value != FALSE;
    }
    std::string Text(DISPID id) {
        std::string value;
        host_.GetProperty(id, VT_BSTR, &value);
        return value;
    }
    void PutLong(DISPID id, LONG value) { host_.SetProperty(id, VT_I4, value); }
    void PutDouble(DISPID id, double value) { host_.SetProperty(id, VT_R8, value); }

    // Sets port and rate and connects.
    LONG ConnectAt(LONG port, LONG rate) {
        PutLong(kIdPortNumber, port);
        PutLong(kIdBaudRate, rate);
        return Method(kIdConnect);
    }

private:
    ControlHost host_;
};

class StandinsModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() /
                ("standins_module_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        ::setenv("SCALE_ROOT", root_.c_str(), 1);
        char tool[] = "scale-regsvr", silent[] = "-s", library[] = "DrvKV.dll";
        char* argv[] = {tool, silent, library, nullptr};
        std::ostringstream out, err;
        ASSERT_EQ(RunRegisterServerTool(3, argv, out, err), 0) << err.str();
        ResetModule();
        parent_ = CreatePopupWindow(RECT{0, 0, 200, 200}, DefWindowProc);
        ASSERT_NE(parent_, nullptr);
        ASSERT_TRUE(module_.Create(parent_)) << module_.Error();
    }
    void TearDown() override {
        module_.Destroy();
        if (parent_) DestroyWindow(parent_);
        std::filesystem::remove_all(root_);
    }

    std::filesystem::path root_;
    HWND parent_ = nullptr;
    HostedModule module_;
};

}  // namespace standins::weighing
