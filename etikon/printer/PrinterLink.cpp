// The control's link to the USB label printer (see PrinterLink.h).
#include "PrinterLink.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace etikon {

// Runs printer commands as separate exchanges, each with its own TPrinterDevice that closes when
// the call returns. Exchange sends one frame and, where the command has a reply, stores it in
// reply_; PrintJob joins such exchanges with one block of row frames. candidates_ is asked again
// at each open, so a changed list takes effect on the next call.
TPrinterLink::TPrinterLink(TDeviceCandidates candidates) : candidates_(std::move(candidates)) {}

int TPrinterLink::Exchange(std::uint8_t code, std::int32_t parameter) {
    TPrinterDevice device;
    if (!device.Open(candidates_())) return lrNoPrinter;
    const TFrame frame = MakeCommandFrame(code, parameter);
    if (!device.Write(frame.data(), frame.size())) return lrWriteFailed;
    if (!ExpectsReply(code)) return lrOk;
    std::uint8_t answer[kReplySize];
    if (!device.Read(answer, kReplySize, ReplyTimeout())) return lrReplyIncomplete;
    // Reached only when all 11 bytes have arrived; a failed exchange leaves the previous reply in
    // place.
    reply_.bytes.fill(0);
    std::copy(answer, answer + kReplySize, reply_.bytes.begin());
    return lrOk;
}

int TPrinterLink::Brightness(int value) {
    if (value < 0 || value > 15) return lrWriteFailed;
    return Exchange(cmdBrightness, value);
}

int TPrinterLink::SetPaper(int value) {
    if (value != 0 && value != 1) return lrWriteFailed;
    return Exchange(cmdSetPaper, value);
}

int TPrinterLink::Offset(int value) {
    // The version check below reads reply_, so a status reply must be fetched first.
    if (const int res = GetStatus(); res != lrOk) return res;
    const int major = reply_.MajorVersion();
    const int minor = reply_.MinorVersion();
    if (major < 2 || (major == 2 && minor < 7)) return lrOk;  // firmware before 2.7 has no offset
    if (value >= 0 && value <= 15) return Exchange(cmdSetOffset, value);
    if (value == -1) return Exchange(cmdGetOffset, 0);
    return lrWriteFailed;
}

int TPrinterLink::WriteRows(const std::uint8_t* rows, std::size_t rowBytes, std::size_t rowCount,
                            bool rotated) {
    // Frames lie end to end, row y at y * 64, so that a single Write sends them all.
    std::vector<std::uint8_t> block(rowCount * kFrameSize, 0);
    for (std::size_t y = 0; y < rowCount; ++y) {
        const TFrame frame = MakeRowFrame(rows + y * rowBytes, rowBytes, rotated);
        std::copy(frame.begin(), frame.end(), block.begin() + static_cast<std::ptrdiff_t>(y * kFrameSize));
    }
    TPrinterDevice device;
    if (!device.Open(candidates_())) return lrNoPrinter;
    return device.Write(block.data(), block.size()) ? lrOk : lrWriteFailed;
}

int TPrinterLink::PrintJob(const std::uint8_t* rows, std::size_t rowBytes, std::size_t rowCount,
                           bool rotated) {
    // A row must fit behind the code byte, hence at most 63 bytes.
    if (rowCount > kJobRows || rowBytes > kFrameSize - 1) return lrWriteFailed;
    int res = ClearBuffer();
    if (res == lrOk) res = Exchange(cmdRowCount, static_cast<std::int32_t>(rowCount));
    // The rows go out whatever the clear and the row count answered; the first failure counts.
    const int written = WriteRows(rows, rowBytes, rowCount, rotated);
    if (res == lrOk) res = written;
    // Printing starts only when the clear, the row count and the rows all succeeded.
    if (res == lrOk) res = PrintCopy();
    return res;
}

}  // namespace etikon
