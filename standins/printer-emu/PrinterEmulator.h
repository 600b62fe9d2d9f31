// Emulator of the USB label printer: the device side of the frame protocol over a
// pseudo-terminal. The label engine opens the slave path as its printer device; the emulator
// reads 64-byte frames from the master side, answers every command that has a reply with
// 11 bytes (and sends nothing for the others), keeps the printer's state, can be told to raise
// each fault of the result codes, and keeps every printed label as an image of one pixel per
// dot (432 dots wide), optionally written as a PNG into a folder.
#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace printeremu {

constexpr int kLineDots = 432;
constexpr std::size_t kFrameBytes = 64;
constexpr std::size_t kReplyBytes = 11;
constexpr int kMaxJobRows = 1024;
using TFrame = std::array<std::uint8_t, kFrameBytes>;

// A printed label: rows top first, each kLineDots/8 bytes, leftmost dot in the top bit,
// 1 = a printed (black) dot.
struct TPrintedLabel {
    int width = kLineDots;
    int height = 0;
    std::vector<std::uint8_t> rows;
    bool Dot(int x, int y) const { return rows[y * (width / 8) + x / 8] & (0x80 >> (x % 8)); }
};

// What the emulator does with a reply, to test the link: Silent sends none, Short only 7 of
// its 11 bytes, Split all of them in two writes a moment apart (as a slow device may).
enum class TReplyMode { Normal, Silent, Short, Split };

// The state the replies report. Status bits: 0 RUL sensor active (paper on the roll),
// 1 LAB sensor active (a printed label waits to be taken), 2 label positioned, 3 print head
// open, 4 a copy of the last label can be printed, 5 tape rather than labels (the paper type
// set with 0x48), 6 label sensor switched on, 10 PE sensor active. A printer after power-on is
// ready: paper in, label positioned, nothing to take.
struct TPrinterState {
    std::uint8_t major = 3, minor = 0;
    std::uint8_t brightness = 8, offset = 8;
    std::uint8_t snsrPE = 25, snsrLAB = 18, snsrTM = 35, snsrRUL = 12;
    bool paper = true;
    bool headOpen = false;
    bool labelSensor = true;
    bool rulActive = true, labActive = false, peActive = false;
    bool labelPositioned = true;
    bool copyPossible = false;  // set by every printed label
    int paperMode = 0;
    std::uint32_t errorCount = 0;
};

class TPrinterEmulator {
public:
    // pngFolder empty: labels are kept in memory only.
    explicit TPrinterEmulator(std::string pngFolder = {});
    ~TPrinterEmulator();
    TPrinterEmulator(const TPrinterEmulator&) = delete;
    TPrinterEmulator& operator=(const TPrinterEmulator&) = delete;

    // Opens the pseudo-terminal and starts serving; false when no terminal could be made.
    bool Start();
    void Stop();
    const std::string& DevicePath() const { return slavePath_; }

    // State and faults. A fault code (1 to 11) is answered by every paper-moving command
    // (feed, print, test print) until cleared with 0; no paper, an open head and a head
    // above its limit raise their own codes as a real printer does.
    void SetState(const TPrinterState& state);
    TPrinterState State() const;
    void SetFault(std::uint8_t resultCode);
    void SetReplyMode(TReplyMode mode);

    // Everything received so far, frame by frame, and the labels printed.
    std::vector<TFrame> Frames() const;
    std::vector<TPrintedLabel> Labels() const;
    void ClearLog();
    // Waits until at least n frames have arrived (false after timeoutMs).
    bool WaitFrames(std::size_t n, int timeoutMs) const;

private:
    void Serve();
    void Handle(const TFrame& frame);
    void Answer(std::uint8_t command, std::uint8_t result, std::uint8_t setting);
    std::uint8_t PaperResult() const;
    std::uint8_t Print();
    std::uint16_t StatusWord() const;
    void Keep(TPrintedLabel label);

    std::string pngFolder_;
    std::string slavePath_;
    int master_ = -1;
    int slaveKeep_ = -1;  // held open so the master never sees a hang-up between exchanges
    int wake_[2] = {-1, -1};
    std::thread thread_;

    mutable std::mutex mutex_;
    mutable std::condition_variable arrived_;
    TPrinterState state_;
    std::uint8_t fault_ = 0;
    TReplyMode replyMode_ = TReplyMode::Normal;
    std::vector<TFrame> frames_;
    std::vector<TPrintedLabel> labels_;
    std::vector<std::uint8_t> job_;
    std::int32_t jobRows_ = 0;
    int labelNumber_ = 0;
};

}  // namespace printeremu
