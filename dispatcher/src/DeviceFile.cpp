// Devices as Unix-domain sockets below the root folder (see DeviceFile.h).
#include "DeviceFile.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/paths.h"

namespace devicefile {
namespace {

// Talks to a device driver over a stream socket. CreateFile connects and returns the descriptor as
// the handle, which the caller later gives to CloseHandle. DeviceIoControl builds one frame, drops
// stale answers, sends the frame and waits for a one-byte answer. An answer carries no mark of its
// request, so requests on one handle have to follow one another.
bool SendAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        // MSG_NOSIGNAL turns a closed connection into an error result; otherwise SIGPIPE would by
        // default end the process. A stream may take only part of the data, so the loop goes on
        // with the rest.
        const ssize_t sent = ::send(fd, data, size, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) return false;
        data += sent;
        size -= static_cast<std::size_t>(sent);
    }
    return true;
}

bool ReadAnswer(int fd, std::uint8_t* answer) {
    pollfd p{fd, POLLIN, 0};
    int ready;
    do {
        ready = ::poll(&p, 1, kAnswerTimeoutMs);
    } while (ready < 0 && errno == EINTR);
    if (ready <= 0) return false;
    ssize_t got;
    do {
        got = ::recv(fd, answer, 1, 0);
    } while (got < 0 && errno == EINTR);
    return got == 1;
}

// Answers that came after their request had given up waiting would be taken for the next
// request's answer: they are dropped before a request goes out.
void DiscardLateAnswers(int fd) {
    std::uint8_t late[64];
    while (::recv(fd, late, sizeof(late), MSG_DONTWAIT) > 0) {
    }
}

void PutWord(std::vector<std::uint8_t>& frame, std::uint32_t value) {
    // Writes the lowest byte first whatever the machine's own byte order: 0x12345678 goes out as
    // 78 56 34 12.
    for (int shift = 0; shift < 32; shift += 8) frame.push_back(static_cast<std::uint8_t>(value >> shift));
}

}  // namespace

std::filesystem::path DevicePath(std::string_view deviceName) {
    if (!deviceName.empty() && deviceName.back() == ':') deviceName.remove_suffix(1);
    return platform::ScaleRoot() / "dev" / std::string(deviceName);
}

HANDLE CreateFile(std::string_view deviceName) {
    const std::string path = DevicePath(deviceName).string();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A path of exactly this size is refused too, because the terminating zero needs the last
    // byte.
    if (path.size() >= sizeof(address.sun_path)) return INVALID_HANDLE_VALUE;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return INVALID_HANDLE_VALUE;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(fd);
        return INVALID_HANDLE_VALUE;
    }
    return fd;
}

bool DeviceIoControl(HANDLE device, std::uint32_t controlCode, const void* input, std::size_t inputSize) {
    if (device == INVALID_HANDLE_VALUE) return false;
    std::vector<std::uint8_t> frame;
    PutWord(frame, controlCode);
    PutWord(frame, static_cast<std::uint32_t>(inputSize));
    const auto* bytes = static_cast<const std::uint8_t*>(input);
    // A request without input may pass a null pointer, as the line display's reset does; its frame
    // is just the two words.
    if (inputSize > 0) frame.insert(frame.end(), bytes, bytes + inputSize);
    std::uint8_t answer = 1;
    DiscardLateAnswers(device);
    return SendAll(device, frame.data(), frame.size()) && ReadAnswer(device, &answer) && answer == 0;
}

void CloseHandle(HANDLE device) {
    if (device != INVALID_HANDLE_VALUE) ::close(device);
}

}  // namespace devicefile
