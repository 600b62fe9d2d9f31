// Asynchronous TCP sockets whose notifications arrive as window messages.
//
// Each socket has an id and a target window. Notifications are posted (PostMessage) to the
// target with wParam = error code (0) and lParam = the socket id:
//   - accept: a listening socket has a connection waiting for Accept;
//   - receive: a connected socket has unread data. It is announced again while unread data
//     remain: after every Receive that leaves data, and on a short timer when nothing has
//     been read since the last announcement, so a notification dropped by a busy receiver
//     does not stall the connection;
//   - close: the peer closed the connection or it failed; posted once, after the receive
//     notifications of the data that arrived before it (that data can still be read).
// The message numbers are the owner's. All calls on the GUI thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/types.h"

namespace platform {

struct SocketMessages {
    UINT accept = 0;
    UINT receive = 0;
    UINT close = 0;
};

class AsyncSocket {
public:
    AsyncSocket();
    ~AsyncSocket();  // closes; no notification after destruction
    AsyncSocket(const AsyncSocket&) = delete;
    AsyncSocket& operator=(const AsyncSocket&) = delete;

    // Where notifications go; a null target posts nothing. Takes effect for notifications
    // not yet posted.
    void SetNotify(HWND target, const SocketMessages& messages, int socketId);
    int Id() const;

    // Listens on a port of every interface (0: a free port, see LocalPort) with a backlog of
    // connections waiting for Accept. False when the port cannot be bound.
    bool Listen(std::uint16_t port, int backlog);

    // Takes one waiting connection into `connection` (which must not be open; it keeps its
    // own notify settings). False when none is waiting.
    bool Accept(AsyncSocket& connection);

    // Connects to a host (name or address) and waits up to timeoutMs; false on failure.
    bool Connect(const std::string& host, std::uint16_t port, int timeoutMs = 5000);

    // Reads up to `size` bytes of what has arrived: the bytes read, 0 when nothing is
    // waiting, -1 when the socket is not connected and nothing is left to read.
    long long Receive(void* buffer, std::size_t size);
    // Bytes waiting to be read.
    long long Available() const;

    // Queues all bytes for sending (written as the peer takes them). False when not connected.
    bool Send(const void* data, std::size_t size);
    // Waits up to timeoutMs until everything queued has been handed to the system.
    bool Flush(int timeoutMs = 5000);

    // Closes (queued data are still sent). No close notification for a close of our own.
    void Close();

    bool IsListening() const;
    bool IsConnected() const;
    std::uint16_t LocalPort() const;
    std::string PeerAddress() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
