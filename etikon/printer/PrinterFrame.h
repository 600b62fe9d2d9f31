// Frames of the USB label printer: 64-byte command frames, 11-byte replies, the row frames
// of a print job, and the command codes with which commands expect a reply.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace etikon {

constexpr std::size_t kFrameSize = 64;
constexpr std::size_t kReplySize = 11;
constexpr std::size_t kJobRows = 1024;       // one job block holds at most 1024 row frames
constexpr std::size_t kRowEndByte = 54;      // a row ends at frame byte 54 (432-dot print line)

enum TPrinterCommand : std::uint8_t {
    cmdFeed = 0x40,
    cmdRowCount = 0x41,
    cmdRow = 0x42,
    cmdClearBuffer = 0x43,
    cmdPrint = 0x44,
    cmdStatus = 0x45,
    cmdBrightness = 0x46,
    cmdSetPaper = 0x48,
    cmdSensor = 0x49,
    cmdReset = 0x4A,
    cmdSetOffset = 0x4B,
    cmdGetOffset = 0x4C,
    cmdReserved4F = 0x4F,
    cmdGetPE = 0x51,
    cmdGetLAB = 0x52,
    cmdMemoryTest = 0x60,
    cmdTestPrint = 0x65,
    cmdErrorCount = 0x70,
};

// Printer result codes in reply byte 1.
enum TPrinterResult : std::uint8_t {
    prOk = 0,
    prNoPaper = 1,
    prLabelNotPositioned = 2,
    prLeverRaised = 3,
    prLabelNotTaken = 4,
    prHeadOverheated = 5,
    prOverheatedWhilePrinting = 6,
    prInterrupted = 9,
    prBufferNotFilled = 10,
    prPowerFailure = 11,
};

using TFrame = std::array<std::uint8_t, kFrameSize>;

// True for the commands the printer answers with an 11-byte reply.
bool ExpectsReply(std::uint8_t code);

// A command frame: code at byte 0, the parameter little-endian at bytes 1..4, zeros elsewhere.
TFrame MakeCommandFrame(std::uint8_t code, std::int32_t parameter);
std::uint8_t FrameCode(const TFrame& frame);
std::int32_t FrameParameter(const TFrame& frame);

// A row frame: 0x42 and the row's bytes at 1 + offset, where offset is 0 for a turned label
// and 54 - row bytes otherwise (the row ends at byte 54).
TFrame MakeRowFrame(const std::uint8_t* row, std::size_t rowBytes, bool rotated);
std::size_t RowOffset(std::size_t rowBytes, bool rotated);

// The printer's last reply, 11 bytes kept as 12 (the last is always 0).
struct TDeviceReply {
    std::array<std::uint8_t, 12> bytes{};

    int Command() const { return bytes[0]; }
    int ResultCode() const { return bytes[1]; }
    int Status() const { return bytes[2] | (bytes[3] << 8); }
    int MajorVersion() const { return bytes[4]; }
    int MinorVersion() const { return bytes[5]; }
    int SnsrPE() const { return bytes[6]; }
    int SnsrLAB() const { return bytes[7]; }
    int SnsrTM() const { return bytes[8]; }
    int SnsrRUL() const { return bytes[9]; }
    int Setting() const { return bytes[10]; }
};

// Builds an 11-byte reply (the printer's side of the protocol).
struct TReplyFields {
    std::uint8_t command = 0;
    std::uint8_t result = 0;
    std::uint16_t status = 0;
    std::uint8_t major = 0;
    std::uint8_t minor = 0;
    std::uint8_t snsrPE = 0;
    std::uint8_t snsrLAB = 0;
    std::uint8_t snsrTM = 0;
    std::uint8_t snsrRUL = 0;
    std::uint8_t setting = 0;
};
std::array<std::uint8_t, kReplySize> MakeReply(const TReplyFields& f);

}  // namespace etikon
