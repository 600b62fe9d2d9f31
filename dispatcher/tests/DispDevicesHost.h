// What the device tests of the dispatcher share: a dispatcher of their own (the library's
// own one has no window, as no application existed when the library was loaded), a host
// window that counts the dispatcher's notifications, and the records moved as a host moves
// them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "dispatcher/CDispatcher.h"
#include "dispatcher/CPollThreads.h"
#include "dispatcher/DispatcherExports.h"
#include "platform/testing.h"
#include "platform/text.h"
#include "platform/window.h"

namespace dispdevices {

using namespace dispatcher;

inline std::u16string Slot(const char16_t* slot) {
    return std::u16string(platform::Str16FromSlot(slot, kTextSlotChars));
}

// The codes of a call log without those the poll threads keep sending.
inline std::vector<int> Without(std::vector<int> codes, std::initializer_list<int> polled) {
    codes.erase(std::remove_if(codes.begin(), codes.end(),
                               [&](int c) { return std::find(polled.begin(), polled.end(), c) != polled.end(); }),
                codes.end());
    return codes;
}

class DispatcherHost : public ::testing::Test {
protected:
    void SetUp() override {
        host_ = platform::CreatePopupWindow(platform::RECT{}, [this](platform::HWND h, platform::UINT msg,
                                                                     platform::WPARAM w, platform::LPARAM l) {
            if (msg == WM_DISPATCHER_NOTIFY) ++(l == kNotifyWeighing ? weighingNotes_ : printerNotes_);
            return platform::DefWindowProc(h, msg, w, l);
        });
        ASSERT_NE(host_, nullptr);
        ASSERT_EQ(dispatcher_.Create(nullptr), 1);
    }
    void TearDown() override {
        dispatcher_.Stop();
        platform::DestroyWindow(host_);
    }

    void Init() {
        DispatcherControl control{kControlInit};
        ASSERT_EQ(DispatcherSet(kTypeDispatcherControl, sizeof control, &control), kResultOk);
    }
    void StopDispatcher() {
        DispatcherControl control{kControlStop};
        ASSERT_EQ(DispatcherSet(kTypeDispatcherControl, sizeof control, &control), kResultOk);
    }
    // The two connections as initialisation runs them, without poll threads, so that the
    // dispatcher reads the libraries itself.
    void ConnectWithoutThreads() {
        dispatcher_.ConnectPLDriver();
        dispatcher_.ConnectKVDriver();
    }

    std::int32_t KVHostCommand(std::uint32_t command, double parameter = 0) {
        KVCommand record{};
        record.command = command;
        std::memcpy(record.parameter, &parameter, sizeof parameter);
        record.result = -5;
        EXPECT_EQ(DispatcherSet(kTypeKVCommand, sizeof record, &record), kResultOk);
        return record.result;
    }
    std::int32_t PLHostCommand(std::uint32_t command, std::int32_t parameter = 0, std::uint8_t fill = 0) {
        PLCommand record{};
        record.command = command;
        record.parameter = parameter;
        std::fill(std::begin(record.buffer), std::end(record.buffer), fill);
        record.result = -5;
        EXPECT_EQ(DispatcherSet(kTypePLCommand, sizeof record, &record), kResultOk);
        return record.result;
    }
    WeighingState State() {
        WeighingState state{};
        EXPECT_EQ(DispatcherGet(kTypeWeighingState, sizeof state, &state), kResultOk);
        return state;
    }
    DispatcherInfo Info() {
        DispatcherInfo info{};
        EXPECT_EQ(DispatcherGet(kTypeDispatcherInfo, sizeof info, &info), kResultOk);
        return info;
    }
    // Notifications the host window received so far.
    int WeighingNotes() {
        platform::testing::WaitIdle();
        return weighingNotes_;
    }
    int PrinterNotes() {
        platform::testing::WaitIdle();
        return printerNotes_;
    }

    CDispatcher dispatcher_;
    platform::HWND host_ = nullptr;
    int weighingNotes_ = 0;
    int printerNotes_ = 0;
};

}  // namespace dispdevices
