// The printer emulator as the device side of the frame protocol, seen through its device
// path: which commands it answers, what its replies report, and the faults it raises.
#include "PrinterEmulator.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <unistd.h>

using printeremu::TPrinterEmulator;
using printeremu::TPrinterState;

namespace {

using TReply = std::array<std::uint8_t, printeremu::kReplyBytes>;

// The label engine's side, kept to raw frames: writes one command, collects what comes back
// within a short wait.
class TRawLink {
public:
    explicit TRawLink(const std::string& path) : fd_(::open(path.c_str(), O_RDWR | O_NOCTTY)) {}
    ~TRawLink() {
        if (fd_ >= 0) ::close(fd_);
    }
    bool IsOpen() const { return fd_ >= 0; }
    // Sends the command and returns the bytes that arrived within waitMs.
    std::vector<std::uint8_t> Exchange(std::uint8_t code, std::int32_t parameter, int waitMs) {
        printeremu::TFrame frame{};
        frame[0] = code;
        for (int i = 0; i < 4; ++i) frame[1 + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(parameter) >> (8 * i));
        if (::write(fd_, frame.data(), frame.size()) != static_cast<ssize_t>(frame.size())) return {};
        std::vector<std::uint8_t> got;
        pollfd p{fd_, POLLIN, 0};
        while (::poll(&p, 1, waitMs) > 0) {
            std::uint8_t buffer[64];
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n <= 0) break;
            got.insert(got.end(), buffer, buffer + n);
            if (got.size() >= printeremu::kReplyBytes) break;
        }
        return got;
    }

private:
    int fd_;
};

class PrinterEmulatorTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(emu.Start()); }
    TPrinterEmulator emu;
};

TEST_F(PrinterEmulatorTest, AnswersExactlyTheCommandsThatHaveAReply) {
    TRawLink link(emu.DevicePath());
    ASSERT_TRUE(link.IsOpen());
    for (std::uint8_t code : {0x40, 0x44, 0x45, 0x4C, 0x4F, 0x51, 0x52, 0x60, 0x65, 0x70}) {
        const auto reply = link.Exchange(code, 0, 1000);
        ASSERT_EQ(reply.size(), printeremu::kReplyBytes) << int(code);
        EXPECT_EQ(reply[0], code);
    }
    for (std::uint8_t code : {0x41, 0x42, 0x43, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x4B, 0x50, 0x99}) {
        EXPECT_TRUE(link.Exchange(code, 1, 50).empty()) << int(code);
    }
    EXPECT_EQ(emu.Frames().size(), 21u);
}

TEST_F(PrinterEmulatorTest, RepliesReportTheStateAndItsChanges) {
    TPrinterState s;
    s.major = 2; s.minor = 7; s.snsrPE = 31; s.snsrLAB = 17; s.snsrTM = 44; s.snsrRUL = 9;
    s.rulActive = true; s.peActive = true; s.errorCount = 0x0102;
    emu.SetState(s);
    TRawLink link(emu.DevicePath());
    auto status = link.Exchange(0x45, 0, 1000);
    ASSERT_EQ(status.size(), 11u);
    EXPECT_EQ(status[1], 0);
    EXPECT_EQ(status[2] | (status[3] << 8), (1 << 0) | (1 << 2) | (1 << 6) | (1 << 10));
    EXPECT_EQ(TReply({0x45, 0, status[2], status[3], 2, 7, 31, 17, 44, 9, 8}),
              TReply({status[0], status[1], status[2], status[3], status[4], status[5], status[6], status[7],
                      status[8], status[9], status[10]}));
    link.Exchange(0x46, 13, 20);  // brightness
    EXPECT_EQ(link.Exchange(0x45, 0, 1000).at(10), 13);
    link.Exchange(0x4B, 5, 20);   // offset
    EXPECT_EQ(link.Exchange(0x4C, 0, 1000).at(10), 5);
    link.Exchange(0x49, 0, 20);   // label sensor off
    status = link.Exchange(0x45, 0, 1000);
    EXPECT_EQ(status.at(2) & (1 << 6), 0);
    // The paper type, as the scale reads it back to check its setting: tape, then labels again.
    for (int tape : {1, 0}) {
        link.Exchange(0x48, tape, 20);
        EXPECT_EQ((link.Exchange(0x45, 0, 1000).at(2) >> 5) & 1, tape);
    }
    const auto errors = link.Exchange(0x70, 0, 1000);
    EXPECT_EQ(errors.at(2) | (errors.at(3) << 8), 0x0102);
}

// As a host reads the word: paper in (bit 0) and a label positioned (bit 2) from power-on and
// after every label, no label waiting to be taken (bit 1) and no open head (bit 3); a copy of
// the last label (bit 4) only once a label has been printed.
TEST_F(PrinterEmulatorTest, IsReadyFromPowerOnAndAfterEveryLabel) {
    TRawLink link(emu.DevicePath());
    auto word = [&] {
        const auto reply = link.Exchange(0x45, 0, 1000);
        return reply.size() == printeremu::kReplyBytes ? reply[2] | (reply[3] << 8) : -1;
    };
    constexpr int kReady = (1 << 0) | (1 << 2), kNotReady = (1 << 1) | (1 << 3);
    const int onPowerOn = word();
    EXPECT_EQ(onPowerOn & (kReady | kNotReady | (1 << 4)), kReady);
    for (int label = 1; label <= 2; ++label) {
        link.Exchange(0x41, 1, 20);
        link.Exchange(0x42, 0, 20);
        ASSERT_EQ(link.Exchange(0x44, 0, 1000).at(1), 0) << "label " << label;
        EXPECT_EQ(word() & (kReady | kNotReady | (1 << 4)), kReady | (1 << 4)) << "label " << label;
    }
    EXPECT_EQ(emu.Labels().size(), 2u);
}

// Prints one label of one row through the link; true when the printer accepted it.
bool PrintOneRow(TRawLink& link) {
    link.Exchange(0x41, 1, 20);
    link.Exchange(0x42, 0, 20);
    const auto reply = link.Exchange(0x44, 0, 1000);
    return reply.size() == printeremu::kReplyBytes && reply[1] == 0;
}

// A second run on the same folder (the demonstration started again) numbers its labels after
// the ones already there and leaves them as they were.
TEST(PrinterEmulatorFolder, NewRunGoesOnAfterTheLabelsAlreadyThere) {
    char pattern[] = "/tmp/printer-emu-test.XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::filesystem::path folder = pattern;
    for (int run = 1; run <= 2; ++run) {
        TPrinterEmulator emu(folder.string());
        ASSERT_TRUE(emu.Start());
        TRawLink link(emu.DevicePath());
        ASSERT_TRUE(PrintOneRow(link)) << "run " << run;
        if (run == 1) std::filesystem::resize_file(folder / "label-0001.png", 1);  // marks the first run's label
    }
    EXPECT_EQ(std::filesystem::file_size(folder / "label-0001.png"), 1u);
    EXPECT_TRUE(std::filesystem::exists(folder / "label-0002.png"));
    std::filesystem::remove_all(folder);
}

TEST_F(PrinterEmulatorTest, FaultsAreAnsweredByThePaperMovingCommands) {
    struct Case {
        const char* name;
        void (*set)(TPrinterState&, TPrinterEmulator&);
        std::uint8_t result;
    };
    const Case cases[] = {
        {"no paper", [](TPrinterState& s, TPrinterEmulator&) { s.paper = false; }, 1},
        {"head open", [](TPrinterState& s, TPrinterEmulator&) { s.headOpen = true; }, 3},
        {"head too hot", [](TPrinterState& s, TPrinterEmulator&) { s.snsrTM = 71; }, 5},
        {"label not taken", [](TPrinterState&, TPrinterEmulator& e) { e.SetFault(4); }, 4},
        {"power circuit", [](TPrinterState&, TPrinterEmulator& e) { e.SetFault(11); }, 11},
    };
    TRawLink link(emu.DevicePath());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPrinterState s;
        emu.SetFault(0);
        c.set(s, emu);
        emu.SetState(s);
        for (std::uint8_t code : {0x40, 0x44, 0x65}) EXPECT_EQ(link.Exchange(code, 0, 1000).at(1), c.result) << int(code);
        EXPECT_EQ(link.Exchange(0x45, 0, 1000).at(1), 0);  // the status itself succeeds
    }
    EXPECT_TRUE(emu.Labels().empty());
    emu.SetFault(0);
    emu.SetState(TPrinterState{});
    EXPECT_EQ(link.Exchange(0x44, 0, 1000).at(1), 10);  // a print without rows: buffer not filled
}

}  // namespace
