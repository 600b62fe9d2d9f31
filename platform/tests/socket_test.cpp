// Socket notifications over loopback: accept, data in pieces, the re-announce of unread
// data, and close notified once.
#include "platform/socket.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing.h"
#include "platform/window.h"

using namespace platform;
using platform::testing::PumpMessages;
using platform::testing::PumpUntil;

namespace {

// The three numbers must stay consecutive, with accept lowest and close highest, because the test
// window recognises them by that range.
constexpr UINT WM_SOCK_ACCEPT = WM_USER + 10;
constexpr UINT WM_SOCK_RECEIVE = WM_USER + 11;
constexpr UINT WM_SOCK_CLOSE = WM_USER + 12;
constexpr SocketMessages kMessages{WM_SOCK_ACCEPT, WM_SOCK_RECEIVE, WM_SOCK_CLOSE};

// One recorded notification: code is the error, 0 for success, and id is the number given to
// SetNotify, which tells the sockets of one window apart.
struct Note {
    UINT msg;
    WPARAM code;
    LPARAM id;
};

// A window that records the socket notifications; `onMessage` may act on them.
class SocketTest : public ::testing::Test {
protected:
    void SetUp() override {
        window_ = CreatePopupWindow(RECT{0, 0, 10, 10}, [this](HWND h, UINT msg, WPARAM w, LPARAM l) -> LRESULT {
            if (msg >= WM_SOCK_ACCEPT && msg <= WM_SOCK_CLOSE) {
                // Recorded before the handler runs, so Count already includes the current message.
                // The handler gets a reference into notes_, which a further push_back may
                // invalidate, so it must not pump messages while using it.
                notes_.push_back({msg, w, l});
                if (onMessage) onMessage(notes_.back());
                return 0;
            }
            return DefWindowProc(h, msg, w, l);
        });
        ASSERT_NE(window_, nullptr);
        listener_.SetNotify(window_, kMessages, 1);
        // Port 0 lets the system choose a free port, so parallel runs do not collide; the clients
        // ask LocalPort for the number.
        ASSERT_TRUE(listener_.Listen(0, 5));
        ASSERT_NE(listener_.LocalPort(), 0);
    }
    void TearDown() override { DestroyWindow(window_); }

    int Count(UINT msg, LPARAM id) const {
        int n = 0;
        for (const Note& note : notes_) n += note.msg == msg && note.id == id;
        return n;
    }
    // Connects a client and accepts it into server_ (socket id 2); the client has id 3.
    void Connect() {
        client_.SetNotify(window_, kMessages, 3);
        ASSERT_TRUE(client_.Connect("127.0.0.1", listener_.LocalPort()));
        ASSERT_TRUE(PumpUntil([&] { return Count(WM_SOCK_ACCEPT, 1) > 0; }));
        // The target is set before Accept, so data that arrive right after the connection already
        // have a window to be announced to.
        server_.SetNotify(window_, kMessages, 2);
        ASSERT_TRUE(listener_.Accept(server_));
        EXPECT_TRUE(server_.IsConnected());
    }
    // Takes what is waiting now and does not wait for more. It stops at 0, nothing waiting, as
    // well as at -1, closed, so a caller that expects more has to pump and call again.
    std::string ReadAll(AsyncSocket& s) {
        std::string out;
        char buf[7];  // small pieces on purpose
        long long n;
        while ((n = s.Receive(buf, sizeof buf)) > 0) out.append(buf, static_cast<std::size_t>(n));
        return out;
    }

    HWND window_ = nullptr;
    AsyncSocket listener_, server_, client_;
    std::vector<Note> notes_;
    std::function<void(const Note&)> onMessage;
};

}  // namespace

TEST_F(SocketTest, AcceptsAndCarriesDataBothWays) {
    Connect();
    EXPECT_EQ(notes_[0].code, 0u);
    AsyncSocket extra;
    EXPECT_FALSE(listener_.Accept(extra));  // nobody else is waiting
    ASSERT_TRUE(client_.Send("hello ", 6));
    ASSERT_TRUE(client_.Send("world", 5));
    // TCP keeps no boundaries between the two sends, so the test waits for the total, 6 + 5 = 11
    // bytes, and not for a number of notifications.
    ASSERT_TRUE(PumpUntil([&] { return server_.Available() >= 11; }));
    EXPECT_GE(Count(WM_SOCK_RECEIVE, 2), 1);
    EXPECT_EQ(ReadAll(server_), "hello world");
    const std::string big(300000, 'x');
    ASSERT_TRUE(server_.Send(big.data(), big.size()));
    std::string got;
    // The condition reads while it waits, so the 300000 bytes never have to be waiting in the
    // client all at once.
    ASSERT_TRUE(PumpUntil([&] {
        got += ReadAll(client_);
        return got.size() >= big.size();
    }));
    EXPECT_EQ(got, big);
    EXPECT_EQ(server_.Receive(nullptr, 0), 0);  // connected, nothing waiting
}

TEST_F(SocketTest, AReceiverThatReadsInPiecesIsToldAgainWhileDataRemain) {
    // One Receive of 4 bytes per notification, as the loading protocol reads a frame header.
    std::string got;
    // Set before Connect, so no notification for the server socket passes unhandled.
    onMessage = [&](const Note& n) {
        if (n.msg == WM_SOCK_RECEIVE && n.id == 2) {
            char buf[4];
            long long r = server_.Receive(buf, sizeof buf);
            if (r > 0) got.append(buf, static_cast<std::size_t>(r));
        }
    };
    Connect();
    ASSERT_TRUE(client_.Send("0123456789abcdef-", 17));
    ASSERT_TRUE(PumpUntil([&] { return got.size() == 17; }));
    EXPECT_EQ(got, "0123456789abcdef-");
    // 17 bytes in reads of at most 4 take at least five: 4, 4, 4, 4 and 1. With one read per
    // notification, that means at least five notifications.
    EXPECT_GE(Count(WM_SOCK_RECEIVE, 2), 5);
}

TEST_F(SocketTest, ADroppedNotificationIsAnnouncedAgain) {
    // The receiver is busy and ignores the first notification; data must not be stranded.
    int ignored = 0;
    std::string got;
    onMessage = [&](const Note& n) {
        if (n.msg != WM_SOCK_RECEIVE || n.id != 2) return;
        // The first notification is counted and dropped unread, so the data can arrive only
        // through a later one.
        if (ignored++ == 0) return;
        got += ReadAll(server_);
    };
    Connect();
    ASSERT_TRUE(client_.Send("frame", 5));
    ASSERT_TRUE(PumpUntil([&] { return got == "frame"; }));
    // Once everything is read, the announcements stop.
    int before = Count(WM_SOCK_RECEIVE, 2);
    PumpMessages(600);
    EXPECT_EQ(Count(WM_SOCK_RECEIVE, 2), before);
}

TEST_F(SocketTest, PeerCloseIsNotifiedOnceAfterItsData) {
    Connect();
    ASSERT_TRUE(client_.Send("last words", 10));
    ASSERT_TRUE(client_.Flush());
    client_.Close();
    ASSERT_TRUE(PumpUntil([&] { return Count(WM_SOCK_CLOSE, 2) > 0; }));
    // Pumping on gives a second close notification time to turn up before the count.
    PumpMessages(300);
    EXPECT_EQ(Count(WM_SOCK_CLOSE, 2), 1);
    EXPECT_EQ(Count(WM_SOCK_CLOSE, 3), 0);  // our own close is not notified
    // The data sent before the close were announced first and can still be read.
    std::size_t firstReceive = notes_.size(), close = notes_.size();
    // Both indexes start at notes_.size(), which means not found. firstReceive keeps the first
    // match and close the last one, so the check on close below must come before it is used as an
    // index.
    for (std::size_t i = 0; i < notes_.size(); ++i) {
        if (notes_[i].id != 2) continue;
        if (notes_[i].msg == WM_SOCK_RECEIVE && firstReceive == notes_.size()) firstReceive = i;
        if (notes_[i].msg == WM_SOCK_CLOSE) close = i;
    }
    EXPECT_LT(firstReceive, close);
    ASSERT_LT(close, notes_.size());
    EXPECT_EQ(notes_[close].code, 0u);  // an orderly close
    EXPECT_EQ(ReadAll(server_), "last words");
    char c;
    // Once the data are read and the peer is gone, Receive gives -1; 0 is kept for a live
    // connection with nothing waiting.
    EXPECT_EQ(server_.Receive(&c, 1), -1);
    EXPECT_FALSE(server_.Send("x", 1));
}

TEST_F(SocketTest, QueuedDataAreSentWhenClosingAndNothingIsPostedAfterwards) {
    Connect();
    const std::string payload(200000, 'p');
    ASSERT_TRUE(server_.Send(payload.data(), payload.size()));
    // Closed without a Flush, so the queued bytes must still go out after Close has been called.
    server_.Close();
    std::string got;
    ASSERT_TRUE(PumpUntil([&] {
        got += ReadAll(client_);
        // Both parts are needed: the close may be announced while bytes are still waiting to be
        // read.
        return Count(WM_SOCK_CLOSE, 3) > 0 && client_.Available() == 0;
    }));
    got += ReadAll(client_);
    EXPECT_EQ(got.size(), payload.size());
    EXPECT_EQ(Count(WM_SOCK_CLOSE, 2), 0);
}

TEST_F(SocketTest, ListenFailsOnAPortInUseAndANullTargetPostsNothing) {
    AsyncSocket second;
    EXPECT_FALSE(second.Listen(listener_.LocalPort(), 5));
    EXPECT_FALSE(second.IsListening());
    // Without a target window the connection is not announced, but it stays in the listener's
    // queue until Accept takes it.
    listener_.SetNotify(nullptr, kMessages, 1);
    AsyncSocket client;
    ASSERT_TRUE(client.Connect("127.0.0.1", listener_.LocalPort()));
    PumpMessages(400);
    EXPECT_TRUE(notes_.empty());
    AsyncSocket accepted;
    EXPECT_TRUE(listener_.Accept(accepted));  // the connection waited all the same
    AsyncSocket nowhere;
    EXPECT_FALSE(nowhere.Connect("127.0.0.1", 1, 2000));
    EXPECT_EQ(nowhere.Receive(&notes_, 1), -1);
}
