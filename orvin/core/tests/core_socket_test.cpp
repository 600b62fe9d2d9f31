// The socket class: its notifications arrive at the main window as WM_SOCKET_ACCEPT,
// WM_SOCKET_RECEIVE and WM_SOCKET_CLOSE with the socket's id in lParam.
#include <gtest/gtest.h>

#include <platform/testing.h>
#include <platform/window.h>

#include "core/CNotifySocket.h"
#include "core/MainWindowMessages.h"

namespace {

// A listener and a client talk over the loopback address, and a small popup window collects the
// notifications. The test follows the life of a connection: listen, connect, accept, send, close.
// It pumps messages until each expected notification is seen, because they arrive through the
// window's message handling. Id 0 belongs to the listener and id 1 to the accepted connection,
// which is how Saw tells them apart.
struct Notification {
    platform::UINT message;
    platform::LPARAM socketId;
    bool operator==(const Notification&) const = default;
};

// Records the socket notifications posted to it, as the main window receives them.
class SocketMessageWindow {
public:
    SocketMessageWindow() {
        hwnd_ = platform::CreatePopupWindow(
            platform::RECT{0, 0, 1, 1},
            [this](platform::HWND h, platform::UINT m, platform::WPARAM w, platform::LPARAM l) -> platform::LRESULT {
                if (m == WM_SOCKET_ACCEPT || m == WM_SOCKET_RECEIVE || m == WM_SOCKET_CLOSE) seen.push_back({m, l});
                return platform::DefWindowProc(h, m, w, l);
            });
    }
    ~SocketMessageWindow() { platform::DestroyWindow(hwnd_); }
    platform::HWND Handle() const { return hwnd_; }
    bool Saw(platform::UINT message, platform::LPARAM id) const {
        for (const Notification& n : seen)
            if (n == Notification{message, id}) return true;
        return false;
    }
    std::vector<Notification> seen;

private:
    platform::HWND hwnd_ = nullptr;
};

TEST(CoreSocket, NotificationsCarryTheSocketIdToTheMainWindow) {
    SocketMessageWindow mainWindow;
    CNotifySocket listener(mainWindow.Handle());
    // Port 0 lets the system pick a free port, so the client has to ask LocalPort for the real
    // number.
    ASSERT_TRUE(listener.Listen(0, 5));
    EXPECT_EQ(listener.GetSocketId(), 0);

    platform::AsyncSocket client;
    ASSERT_TRUE(client.Connect("127.0.0.1", listener.LocalPort()));
    ASSERT_TRUE(platform::testing::PumpUntil([&] { return mainWindow.Saw(WM_SOCKET_ACCEPT, 0); }));

    CNotifySocket connection(mainWindow.Handle());
    // Set before Accept, so that the connection's notifications carry 1 from the first one on.
    connection.SetSocketId(1);
    ASSERT_TRUE(listener.Accept(connection));
    ASSERT_TRUE(client.Send("abc", 3));
    ASSERT_TRUE(platform::testing::PumpUntil([&] { return mainWindow.Saw(WM_SOCKET_RECEIVE, 1); }));
    char buffer[8];
    EXPECT_EQ(connection.Receive(buffer, sizeof buffer), 3);

    client.Close();
    ASSERT_TRUE(platform::testing::PumpUntil([&] { return mainWindow.Saw(WM_SOCKET_CLOSE, 1); }));
    // The data must not have been reported under the listener's id as well.
    EXPECT_FALSE(mainWindow.Saw(WM_SOCKET_RECEIVE, 0));
}

}  // namespace
