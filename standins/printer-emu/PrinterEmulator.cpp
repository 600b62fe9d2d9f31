// Emulator of the USB label printer (see PrinterEmulator.h).
#include "PrinterEmulator.h"

#include "LabelPng.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace printeremu {
namespace {

// Buffered and printed rows are both packed at this stride, 54 bytes a row, so row y begins at
// byte y * 54.
constexpr int kRowBytes = kLineDots / 8;     // frame bytes 1..54 carry one print line
constexpr std::uint8_t kOverheatLimit = 70;  // degrees Celsius

// Reads frame bytes 1 to 4 as a little-endian signed number: 0x2C 0x01 0x00 0x00 gives 300, and
// four 0xFF bytes give -1. The bytes are widened to unsigned before shifting, so the top one
// cannot overflow a signed int.
std::int32_t Parameter(const TFrame& f) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(f[1]) | (static_cast<std::uint32_t>(f[2]) << 8) |
                                     (static_cast<std::uint32_t>(f[3]) << 16) |
                                     (static_cast<std::uint32_t>(f[4]) << 24));
}

// The highest number of a "label-NNNN.png" already in the folder (0 for none), so that a new
// run goes on after the labels of the runs before instead of writing over them.
int LastLabelNumber(const std::string& folder) {
    int last = 0;
    // With the error code passed, a folder that cannot be opened gives an empty loop, and
    // numbering starts from 0.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        int number = 0, used = 0;
        // The %n count is set only once ".png" has matched, and comparing it with the name's
        // length refuses trailing text: "label-0007.png" counts as 7, "label-0007.png.bak" does
        // not count.
        if (std::sscanf(name.c_str(), "label-%d.png%n", &number, &used) == 1 &&
            used == static_cast<int>(name.size()) && number > last)
            last = number;
    }
    return last;
}

}  // namespace

// The folder is read back from the member because the parameter has been moved from; pngFolder_
// must therefore stay declared ahead of labelNumber_.
TPrinterEmulator::TPrinterEmulator(std::string pngFolder)
    : pngFolder_(std::move(pngFolder)), labelNumber_(pngFolder_.empty() ? 0 : LastLabelNumber(pngFolder_)) {}

TPrinterEmulator::~TPrinterEmulator() { Stop(); }

bool TPrinterEmulator::Start() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return false;
    const char* name = ::ptsname(master_);
    if (!name) return false;
    slavePath_ = name;
    // The emulator keeps its own descriptor on the slave side. Without one, the master would
    // report a hang-up whenever the host closes the port, and the poll loop in Serve would spin.
    slaveKeep_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slaveKeep_ < 0) return false;
    // Raw bytes both ways: no echo, no line editing, no CR/LF translation.
    termios t{};
    ::tcgetattr(slaveKeep_, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(slaveKeep_, TCSANOW, &t);
    // The pipe must exist before the thread starts, since Serve polls it without a timeout and
    // Stop has no other means of waking it.
    if (::pipe2(wake_, O_CLOEXEC) != 0) return false;
    thread_ = std::thread([this] { Serve(); });
    return true;
}

// The thread is joined before the descriptors are closed, because Serve and Answer still use them.
// Setting each to -1 makes a second call harmless, so the destructor may follow an explicit Stop.
void TPrinterEmulator::Stop() {
    if (thread_.joinable()) {
        const char stop = 's';
        [[maybe_unused]] ssize_t n = ::write(wake_[1], &stop, 1);
        thread_.join();
    }
    for (int* fd : {&master_, &slaveKeep_, &wake_[0], &wake_[1]}) {
        if (*fd >= 0) ::close(*fd);
        *fd = -1;
    }
}

void TPrinterEmulator::Serve() {
    // The terminal delivers a byte stream without frame borders, so an incomplete frame waits here
    // for the next read. After one and a half frames arrive, one is handled and the half stays.
    std::vector<std::uint8_t> pending;
    std::uint8_t chunk[4096];
    for (;;) {
        pollfd fds[2] = {{master_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        // Checked ahead of the data, so a stop request wins over input that is still waiting.
        if (fds[1].revents) return;
        if (!(fds[0].revents & POLLIN)) continue;
        const ssize_t n = ::read(master_, chunk, sizeof chunk);
        if (n <= 0) continue;
        pending.insert(pending.end(), chunk, chunk + n);
        std::size_t used = 0;
        while (pending.size() - used >= kFrameBytes) {
            TFrame frame;
            std::copy(pending.begin() + static_cast<std::ptrdiff_t>(used),
                      pending.begin() + static_cast<std::ptrdiff_t>(used + kFrameBytes), frame.begin());
            used += kFrameBytes;
            Handle(frame);
        }
        pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(used));
    }
}

// The mutex is held from logging the frame until its command is carried out and answered. A caller
// of WaitFrames therefore sees the frame counted only when its effects are complete.
void TPrinterEmulator::Handle(const TFrame& frame) {
    std::unique_lock lock(mutex_);
    frames_.push_back(frame);
    const std::uint8_t code = frame[0];
    const std::int32_t p = Parameter(frame);
    switch (code) {
    case 0x40: Answer(code, PaperResult(), state_.brightness); break;
    // Stored unchecked; Print refuses a count outside 1 to kMaxJobRows.
    case 0x41: jobRows_ = p; break;
    case 0x42:
        // Rows beyond the limit are dropped without an answer. Each insert adds one whole row, so
        // testing the size beforehand keeps the buffer within the limit.
        if (job_.size() < static_cast<std::size_t>(kMaxJobRows * kRowBytes))
            job_.insert(job_.end(), frame.begin() + 1, frame.begin() + 1 + kRowBytes);
        break;
    case 0x43: job_.clear(); jobRows_ = 0; break;
    case 0x44: Answer(code, Print(), state_.brightness); break;
    case 0x45: Answer(code, 0, state_.brightness); break;
    case 0x46: if (p >= 0 && p <= 15) state_.brightness = static_cast<std::uint8_t>(p); break;
    case 0x48: state_.paperMode = p; break;
    case 0x49: state_.labelSensor = p != 0; break;
    // Unlike 0x43, this also clears the fault set through SetFault.
    case 0x4A: job_.clear(); jobRows_ = 0; fault_ = 0; break;
    case 0x4B: if (p >= 0 && p <= 15) state_.offset = static_cast<std::uint8_t>(p); break;
    // The last reply byte carries the offset here, where the other answers carry the brightness.
    case 0x4C: Answer(code, 0, state_.offset); break;
    case 0x4F: case 0x51: case 0x52: case 0x60: case 0x70: Answer(code, 0, state_.brightness); break;
    case 0x65: {
        const std::uint8_t r = PaperResult();
        if (r == 0) {
            TPrintedLabel test;
            test.height = p > 0 && p <= kMaxJobRows ? p : kMaxJobRows;
            test.rows.assign(static_cast<std::size_t>(test.height * kRowBytes), 0);
            // The leftmost dot is the highest bit of its byte: in row 1, x = 17 sets 0x40 in byte
            // 2.
            for (int y = 0; y < test.height; ++y)  // a diagonal hatch, as a head test prints
                for (int x = (y % 16); x < kLineDots; x += 16) test.rows[y * kRowBytes + x / 8] |= 0x80 >> (x % 8);
            Keep(std::move(test));
        }
        Answer(code, r, state_.brightness);
        break;
    }
    default: break;  // unknown commands get no answer
    }
    lock.unlock();
    arrived_.notify_all();
}

// The first matching condition decides, and an injected fault hides the real state. A temperature
// of 70 still passes; 71 gives 5.
std::uint8_t TPrinterEmulator::PaperResult() const {
    if (fault_ != 0) return fault_;
    if (!state_.paper) return 1;
    if (state_.headOpen) return 3;
    if (state_.snsrTM > kOverheatLimit) return 5;
    return 0;
}

// The job stays buffered after printing, so another 0x44 prints the same label again. Fewer rows
// than announced give 10; surplus rows are ignored.
std::uint8_t TPrinterEmulator::Print() {
    if (const std::uint8_t r = PaperResult(); r != 0) return r;
    const std::size_t have = job_.size() / kRowBytes;
    if (jobRows_ <= 0 || jobRows_ > kMaxJobRows || have < static_cast<std::size_t>(jobRows_)) return 10;
    TPrintedLabel label;
    label.height = jobRows_;
    label.rows.assign(job_.begin(), job_.begin() + jobRows_ * kRowBytes);
    Keep(std::move(label));
    // The next label stands at the print line, as after a feed.
    state_.labelPositioned = true;
    state_.copyPossible = true;
    return 0;
}

// Every label that comes out, printed or a test label, lands in the folder as well.
void TPrinterEmulator::Keep(TPrintedLabel label) {
    if (!pngFolder_.empty()) {
        char name[32];
        // The number has at least four digits: 7 becomes label-0007.png, 12345 keeps all five.
        std::snprintf(name, sizeof name, "label-%04d.png", ++labelNumber_);
        SaveLabelPng(label, pngFolder_ + "/" + name);
    }
    labels_.push_back(std::move(label));
}

// An open head with the label sensor on, and nothing else set, gives 0x08 | 0x40 = 0x48. Callers
// hold mutex_.
std::uint16_t TPrinterEmulator::StatusWord() const {
    std::uint16_t s = 0;
    if (state_.rulActive) s |= 1u << 0;
    if (state_.labActive) s |= 1u << 1;
    if (state_.labelPositioned) s |= 1u << 2;
    if (state_.headOpen) s |= 1u << 3;
    if (state_.copyPossible) s |= 1u << 4;
    if (state_.paperMode != 0) s |= 1u << 5;
    if (state_.labelSensor) s |= 1u << 6;
    if (state_.peActive) s |= 1u << 10;
    return s;
}

void TPrinterEmulator::Answer(std::uint8_t command, std::uint8_t result, std::uint8_t setting) {
    // Only the reply is suppressed; the command itself has still been carried out.
    if (replyMode_ == TReplyMode::Silent) return;
    std::uint16_t status = StatusWord();
    // For 0x70 the error count takes the place of the status word, low byte first: 300 goes out as
    // 0x2C, 0x01.
    if (command == 0x70) status = static_cast<std::uint16_t>(state_.errorCount);
    const std::uint8_t reply[kReplyBytes] = {command, result,
                                             static_cast<std::uint8_t>(status & 0xFF),
                                             static_cast<std::uint8_t>(status >> 8),
                                             state_.major, state_.minor, state_.snsrPE, state_.snsrLAB,
                                             state_.snsrTM, state_.snsrRUL, setting};
    // The pause makes a host meet a reply in two reads. It passes with mutex_ held, so the
    // accessors wait too.
    if (replyMode_ == TReplyMode::Split) {
        constexpr std::size_t first = 4;
        [[maybe_unused]] ssize_t n = ::write(master_, reply, first);
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        n = ::write(master_, reply + first, kReplyBytes - first);
        return;
    }
    const std::size_t size = replyMode_ == TReplyMode::Short ? kReplyBytes - 4 : kReplyBytes;
    [[maybe_unused]] ssize_t n = ::write(master_, reply, size);
}

// Replaces the whole state, including brightness, offset and paper mode that the host set by
// commands.
void TPrinterEmulator::SetState(const TPrinterState& state) {
    std::lock_guard lock(mutex_);
    state_ = state;
}

TPrinterState TPrinterEmulator::State() const {
    std::lock_guard lock(mutex_);
    return state_;
}

void TPrinterEmulator::SetFault(std::uint8_t resultCode) {
    std::lock_guard lock(mutex_);
    fault_ = resultCode;
}

void TPrinterEmulator::SetReplyMode(TReplyMode mode) {
    std::lock_guard lock(mutex_);
    replyMode_ = mode;
}

std::vector<TFrame> TPrinterEmulator::Frames() const {
    std::lock_guard lock(mutex_);
    return frames_;
}

std::vector<TPrintedLabel> TPrinterEmulator::Labels() const {
    std::lock_guard lock(mutex_);
    return labels_;
}

// Frames counted by WaitFrames start again from 0; the buffered job, the fault and the file
// numbering stay.
void TPrinterEmulator::ClearLog() {
    std::lock_guard lock(mutex_);
    frames_.clear();
    labels_.clear();
}

// Returns at once when n frames are already logged, and false if they are still short of n at the
// timeout.
bool TPrinterEmulator::WaitFrames(std::size_t n, int timeoutMs) const {
    std::unique_lock lock(mutex_);
    return arrived_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return frames_.size() >= n; });
}

}  // namespace printeremu
