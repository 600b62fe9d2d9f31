// Fixture of the loading-protocol tests: the core object on a temporary working folder with
// its database files open and the shared folder's upload folders made, a listener on a free
// loopback port whose notifications reach the core as the manager delivers them, a back-office
// client connected to it, and a recording clock setter. Frames are built with FrameBytes.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <platform/clock.h>
#include <platform/socket.h>
#include <platform/testing.h>
#include <platform/window.h>
#include <storage/dbmodule.h>
#include <uikit/ProgressDialog.h>

#include "core/CNotifySocket.h"
#include "core/CZRScaleCore.h"
#include "core/MainWindowMessages.h"
#include "scalecore_fixture.h"

// Bytes of a frame or record in the protocol's forms (little-endian, u16-counted texts).
class FrameBytes {
public:
    FrameBytes& U8(int v) {
        b.push_back(static_cast<std::uint8_t>(v));
        return *this;
    }
    FrameBytes& U16(int v) { return U8(v & 0xFF).U8((v >> 8) & 0xFF); }
    FrameBytes& I32(std::int64_t v) { return U16(static_cast<int>(v & 0xFFFF)).U16(static_cast<int>((v >> 16) & 0xFFFF)); }
    FrameBytes& F64(double v) {
        std::uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        return I32(static_cast<std::int64_t>(bits & 0xFFFFFFFF)).I32(static_cast<std::int64_t>(bits >> 32));
    }
    FrameBytes& Raw(const std::string& s) {
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    FrameBytes& Raw(const FrameBytes& other) {
        b.insert(b.end(), other.b.begin(), other.b.end());
        return *this;
    }
    FrameBytes& Text(const std::string& s) { return U16(static_cast<int>(s.size())).Raw(s); }
    std::vector<std::uint8_t> b;
};

// Class, command, the u16 byte count of the rest, the rest.
inline FrameBytes CountedFrame(int frameClass, int command, const FrameBytes& rest) {
    return FrameBytes().U8(frameClass).U8(command).U16(static_cast<int>(rest.b.size())).Raw(rest);
}
inline FrameBytes CommandFrame(int command, const std::string& payload = "") {
    return CountedFrame(1, command, FrameBytes().Raw(payload));
}

// A back-office client on the loopback link.
class LoadingClient {
public:
    bool Connect(std::uint16_t port) { return socket.Connect("127.0.0.1", port); }
    bool Send(const FrameBytes& frame) { return socket.Send(frame.b.data(), frame.b.size()); }
    // Waits until at least `expected` bytes have come, then takes all that came.
    std::vector<std::uint8_t> Take(std::size_t expected) {
        platform::testing::PumpUntil([&] { return socket.Available() >= static_cast<long long>(expected); }, 5000);
        platform::testing::PumpMessages(20);
        std::vector<std::uint8_t> out(static_cast<std::size_t>(std::max<long long>(socket.Available(), 0)));
        if (!out.empty()) out.resize(static_cast<std::size_t>(socket.Receive(out.data(), out.size())));
        return out;
    }
    platform::AsyncSocket socket;
};

inline int ReplyResult(const std::vector<std::uint8_t>& reply) {
    return reply.size() < 4 ? -1 : reply[2] | (reply[3] << 8);
}

class LoadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        world_ = std::make_unique<ScaleCoreWorld>();
        world_->MakeDatabases();
        const std::pair<int (*)(const char*), const char*> databases[] = {
            {DbOpenResources, kDbFileResources}, {DbOpenProducts, kDbFileProducts}, {DbOpenUsers, kDbFileUsers},
            {DbOpenLabels, kDbFileLabels},       {DbOpenHelp, kDbFileHelp},         {DbOpenSells, kDbFileSells},
            {DbOpenReports, kDbFileReports}};
        for (const auto& [open, file] : databases) ASSERT_EQ(open(file), 0) << file;
        core_ = &world_->MakeCore();
        world_->InitGol();
        world_->AddWindow(wndCommodity);
        world_->AddWindow(wndSystem);
        core_->SetTimers(TRUE);
        for (const char* sub : {"Pictures", "Texts", "Labels"}) fs::create_directories(Upload() / sub);

        window_ = platform::CreatePopupWindow(
            platform::RECT{0, 0, 1, 1},
            [this](platform::HWND h, platform::UINT m, platform::WPARAM w, platform::LPARAM l) -> platform::LRESULT {
                const int id = static_cast<int>(l);
                if (m == WM_SOCKET_ACCEPT) core_->AcceptClient(id);
                if (m == WM_SOCKET_RECEIVE) core_->ReceiveData(id);
                if (m == WM_SOCKET_CLOSE) core_->CloseClient(id);
                return platform::DefWindowProc(h, m, w, l);
            });
        g_hMainWindow = window_;
        core_->m_pListenSocket = std::make_unique<CNotifySocket>(window_);
        ASSERT_TRUE(core_->m_pListenSocket->Listen(0, 5));
        platform::SetClockSetter(&clockSetter_);
        ASSERT_TRUE(Connect(client_));
    }

    void TearDown() override {
        client_.socket.Close();
        core_->m_pConnectionSocket.reset();
        core_->m_pListenSocket.reset();
        CloseProgressDialog();
        platform::DestroyWindow(window_);
        platform::SetClockSetter(nullptr);
        world_.reset();
    }

    // Connects a client and waits until the core has taken the connection.
    bool Connect(LoadingClient& client) {
        if (!client.Connect(core_->m_pListenSocket->LocalPort())) return false;
        return platform::testing::PumpUntil([&] { return core_->m_pConnectionSocket != nullptr; });
    }

    // Sends a frame and returns the answer once `expected` bytes of it have come.
    std::vector<std::uint8_t> Exchange(const FrameBytes& frame, std::size_t expected = 4) {
        EXPECT_TRUE(client_.Send(frame));
        return client_.Take(expected);
    }
    int ResultOf(const FrameBytes& frame) { return ReplyResult(Exchange(frame)); }

    FrameBytes Session(int step, int progress = 0) { return FrameBytes().U8(2).U8('A').U8(step).U8(progress); }

    std::filesystem::path Upload() const { return world_->Dir() / "Shared" / "Upload"; }
    std::filesystem::path Work() const { return world_->Dir(); }

    std::unique_ptr<ScaleCoreWorld> world_;
    CZRScaleCore* core_ = nullptr;
    platform::HWND window_ = nullptr;
    platform::RecordingClockSetter clockSetter_;
    LoadingClient client_;
};
