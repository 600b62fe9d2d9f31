// The control's link to the USB label printer: one command exchange per member (open the
// device, write a 64-byte frame, read the 11-byte reply when the command has one, close),
// the print job of row frames, and the service commands. Every member answers a Res code:
// 0 success, -1 no printer or it cannot be opened, -2 writing failed or a value out of range,
// -3 the reply was not read whole. The printer's own outcome stays in the reply.
#pragma once

#include "PrinterDevice.h"
#include "PrinterFrame.h"

#include <cstdint>

namespace etikon {

enum TLinkResult : int {
    lrOk = 0,
    lrNoPrinter = -1,
    lrWriteFailed = -2,
    lrReplyIncomplete = -3,
};

// Bound on a reply wait when the host leaves Timeout at 0 or below.
constexpr int kDefaultReplyTimeoutMs = 1000;

class TPrinterLink {
public:
    explicit TPrinterLink(TDeviceCandidates candidates = DefaultPrinterCandidates);

    // Milliseconds a reply may take; 0 or less means kDefaultReplyTimeoutMs.
    void SetReplyTimeout(int ms) { timeoutMs_ = ms; }
    const TDeviceReply& Reply() const { return reply_; }

    int Exchange(std::uint8_t code, std::int32_t parameter);

    int Feed() { return Exchange(cmdFeed, 0); }
    int ClearBuffer() { return Exchange(cmdClearBuffer, 0); }
    int PrintCopy() { return Exchange(cmdPrint, 0); }
    int GetStatus() { return Exchange(cmdStatus, 0); }
    int GetDeviceVersion() { return Exchange(cmdStatus, 0); }
    int Reset() { return Exchange(cmdReset, 0); }
    int GetPE() { return Exchange(cmdGetPE, 0); }
    int GetLAB() { return Exchange(cmdGetLAB, 0); }
    int MemoryTest() { return Exchange(cmdMemoryTest, 0); }
    int GetErrorCnt() { return Exchange(cmdErrorCount, 0); }
    int TestPrint() { return Exchange(cmdTestPrint, 480); }
    int Brightness(int value);
    int SetPaper(int value);
    int Sensor(bool on) { return Exchange(cmdSensor, on ? 1 : 0); }
    int Offset(int value);

    // The print job: clear, row count, all row frames in one write, print. rows holds
    // rowCount rows of rowBytes bytes each, top row first. An image of more rows than one
    // job block holds is refused with -2 before anything is sent.
    int PrintJob(const std::uint8_t* rows, std::size_t rowBytes, std::size_t rowCount, bool rotated);

private:
    int ReplyTimeout() const { return timeoutMs_ > 0 ? timeoutMs_ : kDefaultReplyTimeoutMs; }
    int WriteRows(const std::uint8_t* rows, std::size_t rowBytes, std::size_t rowCount, bool rotated);

    TDeviceCandidates candidates_;
    TDeviceReply reply_;
    int timeoutMs_ = 0;
};

}  // namespace etikon
