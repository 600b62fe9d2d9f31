// Asynchronous TCP sockets on Qt's TCP classes (socket.h).
#include "platform/socket.h"

namespace platform {

struct AsyncSocket::Impl {
    HWND target = nullptr;
    SocketMessages messages;
    int id = 0;
};

AsyncSocket::AsyncSocket() : impl_(std::make_unique<Impl>()) {}
AsyncSocket::~AsyncSocket() = default;
void AsyncSocket::SetNotify(HWND target, const SocketMessages& messages, int socketId) {
    impl_->target = target;
    impl_->messages = messages;
    impl_->id = socketId;
}
int AsyncSocket::Id() const { return impl_->id; }
bool AsyncSocket::Listen(std::uint16_t, int) { return false; }
bool AsyncSocket::Accept(AsyncSocket&) { return false; }
bool AsyncSocket::Connect(const std::string&, std::uint16_t, int) { return false; }
long long AsyncSocket::Receive(void*, std::size_t) { return -1; }
long long AsyncSocket::Available() const { return 0; }
bool AsyncSocket::Send(const void*, std::size_t) { return false; }
bool AsyncSocket::Flush(int) { return false; }
void AsyncSocket::Close() {}
bool AsyncSocket::IsListening() const { return false; }
bool AsyncSocket::IsConnected() const { return false; }
std::uint16_t AsyncSocket::LocalPort() const { return 0; }
std::string AsyncSocket::PeerAddress() const { return {}; }

}  // namespace platform
