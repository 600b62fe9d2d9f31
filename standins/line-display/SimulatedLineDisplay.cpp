// The line-display stand-in (see SimulatedLineDisplay.h).
#include "SimulatedLineDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "platform/paths.h"

namespace linedisplay {
namespace {

// Serves a Unix-domain socket on one thread: Serve accepts a connection, ServeConnection reads its
// frames, and Handle records each request, updates the display state and gives the answer byte. A
// pipe is polled beside each socket, so Stop can end a wait that has no timeout. One mutex guards
// the log and display state, which the serving thread writes and other threads read through the
// accessors.
constexpr std::uint32_t kLargestInput = 4096;  // no request of the display carries more

// Waits for the socket or the wake pipe; false when woken (stop) or on an error.
bool WaitReadable(int fd, int wake) {
    pollfd p[2] = {{fd, POLLIN, 0}, {wake, POLLIN, 0}};
    for (;;) {
        const int ready = ::poll(p, 2, -1);
        if (ready < 0 && errno == EINTR) continue;
        // The wake pipe is looked at first, so a stop wins over data that is waiting.
        if (ready < 0 || (p[1].revents & POLLIN)) return false;
        // A hang-up or error counts as readable, so that the following recv or accept reports it.
        return (p[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0;
    }
}

// Loops because a stream may split a frame: a header of 8 bytes can arrive as 3 and then 5. False
// covers a stop, a closed peer and an error alike.
bool ReadAll(int fd, int wake, std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        if (!WaitReadable(fd, wake)) return false;
        const ssize_t got = ::recv(fd, data, size, 0);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        data += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

// Lowest byte first: 20 00 22 00 in hex gives 0x220020. The top byte is widened to unsigned before
// the shift, which could otherwise reach the sign bit of an int.
std::uint32_t Word(const std::uint8_t* b) {
    return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}

}  // namespace

std::filesystem::path TSimulatedLineDisplay::DefaultPath() { return platform::ScaleRoot() / "dev" / "QDX1"; }

TSimulatedLineDisplay::TSimulatedLineDisplay(std::filesystem::path socketPath) : path_(std::move(socketPath)) {}

TSimulatedLineDisplay::~TSimulatedLineDisplay() { Stop(); }

bool TSimulatedLineDisplay::Start() {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = path_.string();
    // An equal length is refused too, as the terminating zero needs a place: with the 108 bytes
    // Linux has, 107 characters is the longest path.
    if (path.size() >= sizeof(address.sun_path)) {
        error_ = "socket path too long: " + path;
        return false;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    std::error_code ignored;
    std::filesystem::create_directories(path_.parent_path(), ignored);
    // bind fails on a path that exists, so a socket file left by an earlier run has to go first.
    std::filesystem::remove(path_, ignored);
    listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(listener_, 4) != 0 || ::pipe2(wake_, O_CLOEXEC) != 0) {
        // Built before Stop, whose own system calls may change errno.
        error_ = std::string("cannot serve ") + path + ": " + std::strerror(errno);
        Stop();
        return false;
    }
    thread_ = std::thread([this] { Serve(); });
    return true;
}

void TSimulatedLineDisplay::Stop() {
    if (wake_[1] >= 0) {
        // Nobody reads this byte, so the pipe stays readable and every later wait fails as well.
        // That ends the thread even when the stop came in the middle of a frame.
        const char stop = 1;
        [[maybe_unused]] const ssize_t written = ::write(wake_[1], &stop, 1);
    }
    // Joined before the descriptors are closed, because the thread is still polling them. After a
    // failed Start there is no thread to join.
    if (thread_.joinable()) thread_.join();
    for (int* fd : {&listener_, &wake_[0], &wake_[1]}) {
        if (*fd >= 0) ::close(*fd);
        *fd = -1;
    }
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
}

void TSimulatedLineDisplay::Serve() {
    while (WaitReadable(listener_, wake_[0])) {
        const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        // A stop while a frame is being read comes back as a closed connection; the wait at the
        // top of the loop then ends the thread.
        const bool stopping = !ServeConnection(fd);
        ::close(fd);
        if (stopping) return;
    }
}

// Serves one connection until it closes (true) or the stand-in stops (false).
bool TSimulatedLineDisplay::ServeConnection(int fd) {
    for (;;) {
        std::uint8_t header[8];
        // Waiting apart from the read tells a stop between two frames from a client that closed.
        if (!WaitReadable(fd, wake_[0])) return false;
        if (!ReadAll(fd, wake_[0], header, sizeof(header))) return true;
        TRequest request;
        request.code = Word(header);
        const std::uint32_t size = Word(header + 4);
        // Checked before the buffer grows: 4096 passes, 4097 closes without an answer. The input
        // stays unread, so the next frame's start would be lost on this connection.
        if (size > kLargestInput) return true;  // not a frame of this device: drop the connection
        request.input.resize(size);
        if (size > 0 && !ReadAll(fd, wake_[0], request.input.data(), size)) return true;
        const std::uint8_t answer = Handle(request);
        // MSG_NOSIGNAL turns a vanished client into a send error instead of a SIGPIPE, which by
        // default ends the process.
        if (::send(fd, &answer, 1, MSG_NOSIGNAL) != 1) return true;
    }
}

std::uint8_t TSimulatedLineDisplay::Handle(const TRequest& request) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Recorded before any check, so refused, malformed and unknown requests are in the log too.
    requests_.push_back(request);
    arrived_.notify_all();
    // Comes before the switch, so a refused request changes nothing on the display.
    if (refused_ != 0 && request.code == refused_) return 1;
    switch (request.code) {
    case kReset:
        ++resets_;
        line_.assign(kLineWidth, ' ');
        indicators_.clear();
        return 0;
    case kShowLine:
        // A wrong length leaves the previous line standing.
        if (request.input.size() != kLineWidth) return 2;
        line_.assign(request.input.begin(), request.input.end());
        return 0;
    case kIndicator:
        if (request.input.size() != 2) return 2;
        // State first, then number: input {1, 5} switches indicator 5 on.
        indicators_[request.input[1]] = request.input[0] != 0;
        return 0;
    default:
        return 3;
    }
}

void TSimulatedLineDisplay::RefuseCode(std::uint32_t code) {
    std::lock_guard<std::mutex> lock(mutex_);
    refused_ = code;
}

std::vector<TRequest> TSimulatedLineDisplay::Requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

std::string TSimulatedLineDisplay::Line() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return line_;
}

bool TSimulatedLineDisplay::IndicatorOn(int number) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto it = indicators_.find(number);
    // An indicator never mentioned, or forgotten by a reset, counts as off.
    return it != indicators_.end() && it->second;
}

int TSimulatedLineDisplay::Resets() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return resets_;
}

void TSimulatedLineDisplay::ClearLog() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Empties only the log; the line, indicators and reset count stay. WaitRequests counts from
    // zero again afterwards.
    requests_.clear();
}

bool TSimulatedLineDisplay::WaitRequests(std::size_t n, int timeoutMs) const {
    std::unique_lock<std::mutex> lock(mutex_);
    return arrived_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return requests_.size() >= n; });
}

}  // namespace linedisplay
