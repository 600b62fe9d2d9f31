// The label printer's character device (see PrinterDevice.h).
#include "PrinterDevice.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace etikon {

// Finds the printer's device file and moves bytes through it with POSIX calls.
// DefaultPrinterCandidates lists the paths, Open keeps the first that opens, and Write and Read
// use that descriptor until Close or the destructor releases it. The shared state is fd_, where -1
// means closed and makes Write and Read answer false.
std::vector<std::string> DefaultPrinterCandidates() {
    std::vector<std::string> paths;
    if (const char* configured = std::getenv("ETIKON_PRINTER_DEVICE"); configured && *configured)
        paths.emplace_back(configured);
    std::vector<std::string> usb;
    std::error_code ec;
    // With the error code passed in, a missing /dev/usb gives an empty range instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/usb", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("lp", 0) == 0) usb.push_back(entry.path().string());
    }
    // Directory order is unspecified, so sorting makes the choice repeatable. It compares text:
    // lp10 comes before lp2.
    std::sort(usb.begin(), usb.end());
    paths.insert(paths.end(), usb.begin(), usb.end());
    return paths;
}

TPrinterDevice::~TPrinterDevice() { Close(); }

bool TPrinterDevice::Open(const std::vector<std::string>& candidates) {
    Close();
    for (const auto& path : candidates) {
        const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) continue;
        // A terminal-like stand-in may hold bytes of an earlier, unread reply: drop them so
        // that this exchange reads only its own answer.
        if (::isatty(fd)) ::tcflush(fd, TCIFLUSH);
        fd_ = fd;
        return true;
    }
    return false;
}

void TPrinterDevice::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool TPrinterDevice::Write(const std::uint8_t* data, std::size_t size) {
    if (fd_ < 0) return false;
    std::size_t done = 0;
    // One write may take only part of the data, so the loop goes on from done.
    while (done < size) {
        const ssize_t n = ::write(fd_, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool TPrinterDevice::Read(std::uint8_t* data, std::size_t size, int timeoutMs) {
    if (fd_ < 0) return false;
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::size_t done = 0;
    while (done < size) {
        // The time left is worked out anew on each turn, so the bound covers the whole reply: with
        // 1000 ms and a first part after 300 ms, the next poll waits at most 700 ms. On false,
        // data may hold part of the reply.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return false;
        pollfd p{fd_, POLLIN, 0};
        const int r = ::poll(&p, 1, static_cast<int>(left.count()));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        if (!(p.revents & POLLIN)) return false;
        const ssize_t n = ::read(fd_, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace etikon
