// Fixtures of the customer display's tests: a short temporary SCALE_ROOT (the line display's
// device is a socket below it), a screen of a chosen size, and an initialised dispatcher whose
// records the tests set directly before a refresh.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "dispatcher/CByerDisplay.h"
#include "dispatcher/CDispatcher.h"
#include "dispatcher/DispatcherExports.h"
#include "platform/testing.h"

class DispDisplayRootTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string folder = "/tmp/ddisp.XXXXXX";
        ASSERT_NE(mkdtemp(folder.data()), nullptr);
        root_ = folder;
        setenv("SCALE_ROOT", root_.c_str(), 1);
    }
    void TearDown() override {
        platform::testing::SetMonitors({});
        unsetenv("SCALE_ROOT");
        std::filesystem::remove_all(root_);
    }
    std::filesystem::path root_;
};

// An initialised dispatcher on a screen of width x height (1920 x 1080 unless a test says
// otherwise before calling Start).
class DispDisplayTest : public DispDisplayRootTest {
protected:
    void Start(int width = 1920, int height = 1080) {
        platform::testing::SetMonitors({platform::RECT{0, 0, width, height}});
        ASSERT_EQ(dispatcher_.Create(nullptr), 1);
        dispatcher::DispatcherControl init{dispatcher::kControlInit};
        ASSERT_EQ(DispatcherSet(dispatcher::kTypeDispatcherControl, sizeof init, &init), dispatcher::kResultOk);
        ASSERT_NE(dispatcher_.m_pDisplay, nullptr);
        platform::testing::WaitIdle(2000);
    }
    void TearDown() override {
        dispatcher_.Stop();
        DispDisplayRootTest::TearDown();
    }

    CByerDisplay& Display() { return *dispatcher_.m_pDisplay; }
    // A refresh as the host's calls make it, then the paint it asks for.
    void RefreshAndPaint() {
        dispatcher_.Refresh();
        platform::testing::WaitIdle(2000);
    }
    // Weighed goods on the scale: a stable weighing that allows a cost.
    void Weigh(double weight, double price, std::uint32_t status = dispatcher::kKVStable | dispatcher::kKVCostAllowed) {
        dispatcher_.m_state.kvState = dispatcher::kDeviceWorking;
        dispatcher_.m_state.kvStatus = status;
        dispatcher_.m_state.weight = weight;
        dispatcher_.m_goods.price = price;
        dispatcher_.m_goods.pieceGoods = 0;
    }

    CDispatcher dispatcher_;
};

