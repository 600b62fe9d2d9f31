// Frames of the USB label printer (see PrinterFrame.h).
#include "PrinterFrame.h"

#include <algorithm>

namespace etikon {

// Packs commands and image rows into 64-byte frames and lays out replies byte by byte. FrameCode
// and FrameParameter read back what MakeCommandFrame stored, and RowOffset decides where
// MakeRowFrame puts a row. ExpectsReply tells a sender whether to wait for an answer.
bool ExpectsReply(std::uint8_t code) {
    switch (code) {
    case cmdFeed: case cmdPrint: case cmdStatus: case cmdGetOffset: case cmdReserved4F:
    case cmdGetPE: case cmdGetLAB: case cmdMemoryTest: case cmdTestPrint: case cmdErrorCount:
        return true;
    default:
        return false;
    }
}

TFrame MakeCommandFrame(std::uint8_t code, std::int32_t parameter) {
    TFrame frame{};
    const auto p = static_cast<std::uint32_t>(parameter);
    frame[0] = code;
    // Parameter 480 is 0x1E0 and goes out as E0 01 00 00; -1 becomes four FF bytes.
    for (int i = 0; i < 4; ++i) frame[1 + i] = static_cast<std::uint8_t>(p >> (8 * i));
    return frame;
}

std::uint8_t FrameCode(const TFrame& frame) { return frame[0]; }

std::int32_t FrameParameter(const TFrame& frame) {
    std::uint32_t p = 0;
    for (int i = 0; i < 4; ++i) p |= static_cast<std::uint32_t>(frame[1 + i]) << (8 * i);
    return static_cast<std::int32_t>(p);
}

std::size_t RowOffset(std::size_t rowBytes, bool rotated) {
    if (rotated || rowBytes >= kRowEndByte) return 0;
    return kRowEndByte - rowBytes;
}

TFrame MakeRowFrame(const std::uint8_t* row, std::size_t rowBytes, bool rotated) {
    TFrame frame{};
    frame[0] = cmdRow;
    const std::size_t offset = RowOffset(rowBytes, rotated);
    // Only 63 - offset bytes fit behind the code. A 40-byte row gets offset 14 and fills bytes 15
    // to 54.
    const std::size_t n = std::min(rowBytes, kFrameSize - 1 - offset);
    std::copy(row, row + n, frame.begin() + 1 + static_cast<std::ptrdiff_t>(offset));
    return frame;
}

std::array<std::uint8_t, kReplySize> MakeReply(const TReplyFields& f) {
    return {f.command, f.result, static_cast<std::uint8_t>(f.status & 0xFF),
            static_cast<std::uint8_t>(f.status >> 8), f.major, f.minor, f.snsrPE, f.snsrLAB,
            f.snsrTM, f.snsrRUL, f.setting};
}

}  // namespace etikon
