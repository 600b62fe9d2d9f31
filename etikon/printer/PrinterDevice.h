// The label printer's character device: found from the configured path first (environment
// variable ETIKON_PRINTER_DEVICE), then the USB printing-class devices /dev/usb/lp*; opened
// only for one exchange, written whole, read with a bound on the wait.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace etikon {

// The candidate device paths in the order they are tried.
using TDeviceCandidates = std::function<std::vector<std::string>()>;

// ETIKON_PRINTER_DEVICE (when set and not empty), then /dev/usb/lp* in name order.
std::vector<std::string> DefaultPrinterCandidates();

class TPrinterDevice {
public:
    TPrinterDevice() = default;
    ~TPrinterDevice();
    TPrinterDevice(const TPrinterDevice&) = delete;
    TPrinterDevice& operator=(const TPrinterDevice&) = delete;

    // Opens the first candidate that opens for reading and writing; false when none does.
    bool Open(const std::vector<std::string>& candidates);
    bool IsOpen() const { return fd_ >= 0; }
    void Close();

    // Writes all bytes; false on any failure.
    bool Write(const std::uint8_t* data, std::size_t size);
    // Reads exactly size bytes within timeoutMs in total; false when they do not all arrive.
    bool Read(std::uint8_t* data, std::size_t size, int timeoutMs);

private:
    int fd_ = -1;
};

}  // namespace etikon
