// Stand-in of the customer line display's driver: it serves the device "QDX1:" as the
// dispatcher opens it (a Unix-domain socket $SCALE_ROOT/dev/QDX1), answers every control
// request, records each request with its input, and keeps what the display would show: the
// 22-character line and the indicators switched on.
//
// Frames: control code and input length as little-endian 32-bit words, then the input; the
// answer is one byte, 0 for a request carried out. One connection at a time is served; the
// next is taken when it closes.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace linedisplay {

constexpr std::uint32_t kReset = 0x220020;
constexpr std::uint32_t kShowLine = 0x220010;
constexpr std::uint32_t kIndicator = 0x22001C;
constexpr std::size_t kLineWidth = 22;

struct TRequest {
    std::uint32_t code = 0;
    std::vector<std::uint8_t> input;
    bool operator==(const TRequest&) const = default;
};

class TSimulatedLineDisplay {
public:
    // The socket path of "QDX1:" under the current $SCALE_ROOT.
    static std::filesystem::path DefaultPath();

    explicit TSimulatedLineDisplay(std::filesystem::path socketPath = DefaultPath());
    ~TSimulatedLineDisplay();
    TSimulatedLineDisplay(const TSimulatedLineDisplay&) = delete;
    TSimulatedLineDisplay& operator=(const TSimulatedLineDisplay&) = delete;

    // Creates the socket (and its folder) and starts serving; false with Error() set when it
    // cannot (path too long for a socket, no permission, ...).
    bool Start();
    void Stop();
    const std::filesystem::path& Path() const { return path_; }
    const std::string& Error() const { return error_; }

    // Requests with this control code are answered as refused (0 refuses none).
    void RefuseCode(std::uint32_t code);

    // What arrived so far, in order, and what the display shows now.
    std::vector<TRequest> Requests() const;
    std::string Line() const;           // the last line shown (spaces after a reset)
    bool IndicatorOn(int number) const;
    int Resets() const;
    void ClearLog();
    // Waits until at least n requests have arrived (false after timeoutMs).
    bool WaitRequests(std::size_t n, int timeoutMs) const;

private:
    void Serve();
    bool ServeConnection(int fd);
    std::uint8_t Handle(const TRequest& request);

    std::filesystem::path path_;
    std::string error_;
    int listener_ = -1;
    int wake_[2] = {-1, -1};
    std::thread thread_;

    mutable std::mutex mutex_;
    mutable std::condition_variable arrived_;
    std::vector<TRequest> requests_;
    std::string line_ = std::string(kLineWidth, ' ');
    std::map<int, bool> indicators_;
    int resets_ = 0;
    std::uint32_t refused_ = 0;
};

}  // namespace linedisplay
