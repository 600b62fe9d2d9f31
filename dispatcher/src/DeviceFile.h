// Devices of the Windows device namespace ("QDX1:") on this machine. A device "NAME:" is the
// Unix-domain stream socket "dev/NAME" below the root folder of drive paths ($SCALE_ROOT),
// on which its driver (here the line-display stand-in) listens. Opening the device connects
// to it; a control request is one frame, the control code and the input's length as
// little-endian 32-bit words followed by the input bytes, answered by one byte: 0 when the
// driver carried the request out, any other value when it refused it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace devicefile {

using HANDLE = int;
constexpr HANDLE INVALID_HANDLE_VALUE = -1;

// How long a request waits for the driver's answer before it counts as failed.
constexpr int kAnswerTimeoutMs = 2000;

// The socket path of a device name ("QDX1:" -> $SCALE_ROOT/dev/QDX1).
std::filesystem::path DevicePath(std::string_view deviceName);

// Opens the device for reading and writing; INVALID_HANDLE_VALUE when it does not exist or
// does not accept the connection.
HANDLE CreateFile(std::string_view deviceName);

// Sends one control request with its input and waits for the driver's answer. True when the
// driver carried it out.
bool DeviceIoControl(HANDLE device, std::uint32_t controlCode, const void* input, std::size_t inputSize);

void CloseHandle(HANDLE device);

}  // namespace devicefile
