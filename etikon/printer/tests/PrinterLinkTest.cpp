// The printer link against the printer emulator: service commands and their frames, reply
// fields, fault codes, link failures, and the print job's exact frame sequence.
#include "PrinterEmulator.h"
#include "PrinterLink.h"

#include <gtest/gtest.h>

#include <functional>

using namespace etikon;
using printeremu::TPrinterEmulator;
using printeremu::TReplyMode;

namespace {

// Runs a real TPrinterLink against an emulated device and checks both ends: the frames the
// emulator logged, and the return code and Reply() on the link's side. Each test gets a new
// emulator and a new link, so faults, reply modes and logs do not carry over between tests; within
// a test the log grows until ClearLog. The return code tells how the exchange went, while a fault
// of the printer itself shows up only in the reply's ResultCode. Frames arrive on their own time,
// so most checks go through Seen, which waits before it reads the log.
class PrinterLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes googletest skip the test body, so no test talks to an
        // emulator that did not start.
        ASSERT_TRUE(emu.Start());
        link.SetReplyTimeout(500);
    }
    // The frames the emulator saw once n of them arrived.
    std::vector<printeremu::TFrame> Seen(std::size_t n) {
        // EXPECT, because ASSERT cannot be used in a function that returns a value. After a
        // timeout the frames that did come are still returned, so check the size before indexing.
        EXPECT_TRUE(emu.WaitFrames(n, 2000));
        return emu.Frames();
    }
    // The parameter is little-endian in bytes 1 to 4: 480 is 0x01E0 and arrives as E0 01 00 00,
    // that is 224 + 256. The top byte is widened to unsigned first, since shifting a value of 0x80
    // or more by 24 would not fit an int.
    static std::int32_t Param(const printeremu::TFrame& f) {
        return static_cast<std::int32_t>(f[1] | (f[2] << 8) | (f[3] << 16) | (static_cast<std::uint32_t>(f[4]) << 24));
    }

    // Declared before the link, so it is built first and destroyed last: the device is there for
    // as long as the link is.
    TPrinterEmulator emu;
    // The path is fetched through a lambda because the emulator starts in SetUp, after this member
    // has been built.
    TPrinterLink link{[this] { return std::vector<std::string>{emu.DevicePath()}; }};
};

// One call and what it must put on the wire: the code in byte 0 and the parameter after it. With
// reply false the test makes no claim about Reply().
struct CommandCase {
    const char* name;
    std::function<int(TPrinterLink&)> call;
    std::uint8_t code;
    std::int32_t parameter;
    bool reply;
};

TEST_F(PrinterLinkTest, EachServiceCommandSendsItsFrameAndReadsItsReply) {
    // GetStatus and GetDeviceVersion send the same code, 0x45. TestPrint takes no argument, yet
    // its frame must carry 480. Brightness is tried at both ends of its range, 0 and 15.
    const CommandCase cases[] = {
        {"Feed", [](TPrinterLink& l) { return l.Feed(); }, 0x40, 0, true},
        {"ClearBuffer", [](TPrinterLink& l) { return l.ClearBuffer(); }, 0x43, 0, false},
        {"PrintCopy", [](TPrinterLink& l) { return l.PrintCopy(); }, 0x44, 0, true},
        {"GetStatus", [](TPrinterLink& l) { return l.GetStatus(); }, 0x45, 0, true},
        {"GetDeviceVersion", [](TPrinterLink& l) { return l.GetDeviceVersion(); }, 0x45, 0, true},
        {"Reset", [](TPrinterLink& l) { return l.Reset(); }, 0x4A, 0, false},
        {"GetPE", [](TPrinterLink& l) { return l.GetPE(); }, 0x51, 0, true},
        {"GetLAB", [](TPrinterLink& l) { return l.GetLAB(); }, 0x52, 0, true},
        {"MemoryTest", [](TPrinterLink& l) { return l.MemoryTest(); }, 0x60, 0, true},
        {"TestPrint", [](TPrinterLink& l) { return l.TestPrint(); }, 0x65, 480, true},
        {"GetErrorCnt", [](TPrinterLink& l) { return l.GetErrorCnt(); }, 0x70, 0, true},
        {"Brightness(0)", [](TPrinterLink& l) { return l.Brightness(0); }, 0x46, 0, false},
        {"Brightness(15)", [](TPrinterLink& l) { return l.Brightness(15); }, 0x46, 15, false},
        {"SetPaper(1)", [](TPrinterLink& l) { return l.SetPaper(1); }, 0x48, 1, false},
        {"Sensor(true)", [](TPrinterLink& l) { return l.Sensor(true); }, 0x49, 1, false},
        {"Sensor(false)", [](TPrinterLink& l) { return l.Sensor(false); }, 0x49, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows share one link and one emulator, so the log is emptied to let each row count
        // exactly one frame of its own.
        emu.ClearLog();
        EXPECT_EQ(c.call(link), lrOk);
        const auto frames = Seen(1);
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0][0], c.code);
        EXPECT_EQ(Param(frames[0]), c.parameter);
        for (std::size_t i = 5; i < 64; ++i) EXPECT_EQ(frames[0][i], 0) << "byte " << i;
        // The reply outlasts its exchange, so its command code is what ties it to this call.
        if (c.reply) { EXPECT_EQ(link.Reply().Command(), c.code); }
    }
}

TEST_F(PrinterLinkTest, ReplyFieldsCarryThePrinterState) {
    printeremu::TPrinterState s;
    // The four sensor readings differ from one another, so two fields read from each other's place
    // would fail the test.
    s.major = 2; s.minor = 9; s.snsrPE = 31; s.snsrLAB = 17; s.snsrTM = 44; s.snsrRUL = 9;
    s.brightness = 11; s.headOpen = true; s.peActive = true; s.labelSensor = false;
    s.rulActive = s.labelPositioned = false;
    emu.SetState(s);
    ASSERT_EQ(link.GetStatus(), lrOk);
    const TDeviceReply& r = link.Reply();
    EXPECT_EQ(r.Command(), 0x45);
    EXPECT_EQ(r.ResultCode(), 0);
    // Two flags are on and three are off, so the word must be exactly 8 + 1024 = 1032. Comparing
    // the whole word also catches a flag that is set when it should be clear.
    EXPECT_EQ(r.Status(), (1 << 3) | (1 << 10));
    EXPECT_EQ(r.MajorVersion(), 2);
    EXPECT_EQ(r.MinorVersion(), 9);
    EXPECT_EQ(r.SnsrPE(), 31);
    EXPECT_EQ(r.SnsrLAB(), 17);
    EXPECT_EQ(r.SnsrTM(), 44);
    EXPECT_EQ(r.SnsrRUL(), 9);
    EXPECT_EQ(r.Setting(), 11);
    EXPECT_EQ(r.bytes[11], 0);
}

TEST_F(PrinterLinkTest, PrinterFaultsArriveAsResultCodesNotLinkFailures) {
    for (std::uint8_t fault : {1, 2, 3, 4, 5, 6, 9, 10, 11}) {
        SCOPED_TRACE(int(fault));
        emu.SetFault(fault);
        EXPECT_EQ(link.Feed(), lrOk);
        EXPECT_EQ(link.Reply().ResultCode(), fault);
    }
    // The last round left fault 11 in the reply; a good Feed must replace it with 0.
    emu.SetFault(0);
    EXPECT_EQ(link.Feed(), lrOk);
    EXPECT_EQ(link.Reply().ResultCode(), 0);
}

TEST_F(PrinterLinkTest, ValuesOutOfRangeSendNothing) {
    // These are the nearest values outside each range. The refusal shares lrWriteFailed with real
    // write errors, so only the frame log shows that nothing went out.
    EXPECT_EQ(link.Brightness(16), lrWriteFailed);
    EXPECT_EQ(link.Brightness(-1), lrWriteFailed);
    EXPECT_EQ(link.SetPaper(2), lrWriteFailed);
    EXPECT_EQ(link.SetPaper(-1), lrWriteFailed);
    ASSERT_EQ(link.Feed(), lrOk);  // a marker: the only frame that should have arrived
    const auto frames = Seen(1);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0][0], 0x40);
}

TEST_F(PrinterLinkTest, OffsetDependsOnTheFirmware) {
    struct Case { std::uint8_t major, minor; int value; int res; std::vector<std::uint8_t> codes; };
    // Each row starts with 0x45 because Offset asks for the version first. On 2.7 the value -1
    // then reads the offset with 0x4C, and on 3.0 the value 9 writes it with 0x4B. 2.6 and 1.9
    // count as too old, so a minor of 9 does not make up for a major of 1; they get no second
    // frame and still answer lrOk. 16 and -2 are refused after the version query.
    const Case cases[] = {
        {2, 7, -1, lrOk, {0x45, 0x4C}},
        {2, 6, -1, lrOk, {0x45}},
        {1, 9, 5, lrOk, {0x45}},
        {3, 0, 9, lrOk, {0x45, 0x4B}},
        {3, 0, 16, lrWriteFailed, {0x45}},
        {3, 0, -2, lrWriteFailed, {0x45}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.major) << "." << int(c.minor) << " value " << c.value);
        printeremu::TPrinterState s;
        s.major = c.major; s.minor = c.minor; s.offset = 6;
        emu.SetState(s);
        emu.ClearLog();
        EXPECT_EQ(link.Offset(c.value), c.res);
        // Seen waits for this frame too, so one sent needlessly by Offset would stand before it
        // and break the count. The Setting() check below relies on Reset leaving the reply alone.
        link.Reset();  // marker frame after the offset's own
        const auto frames = Seen(c.codes.size() + 1);
        ASSERT_EQ(frames.size(), c.codes.size() + 1);
        for (std::size_t i = 0; i < c.codes.size(); ++i) EXPECT_EQ(frames[i][0], c.codes[i]);
        if (c.value >= 0 && c.codes.size() == 2) { EXPECT_EQ(Param(frames[1]), c.value); }
        // Offset returns just the link result; the value read, 6 from the emulated state, has to
        // be taken from the reply.
        if (c.value == -1 && c.codes.size() == 2) { EXPECT_EQ(link.Reply().Setting(), 6); }
    }
}

TEST_F(PrinterLinkTest, MissingOrIncompleteRepliesKeepThePreviousReply) {
    // Fault 4 marks this reply. The emulator is back at 0 before the failing exchanges, so a 4
    // read after them can only be the reply that was kept.
    emu.SetFault(4);
    ASSERT_EQ(link.Feed(), lrOk);
    emu.SetFault(0);
    for (TReplyMode mode : {TReplyMode::Silent, TReplyMode::Short}) {
        emu.SetReplyMode(mode);
        EXPECT_EQ(link.Feed(), lrReplyIncomplete);
        EXPECT_EQ(link.Reply().ResultCode(), 4);
    }
    emu.SetReplyMode(TReplyMode::Normal);
    EXPECT_EQ(link.Feed(), lrOk);  // a stale partial reply does not leak into the next one
    EXPECT_EQ(link.Reply().Command(), 0x40);
    EXPECT_EQ(link.Reply().ResultCode(), 0);
}

// A reply that arrives in pieces is read until all 11 bytes are in, also when the host left
// Timeout at 0 (a default bound applies); one that stays incomplete ends within that bound.
TEST_F(PrinterLinkTest, RepliesInPiecesAreReadWhole) {
    emu.SetReplyMode(TReplyMode::Split);
    // A negative timeout must behave like 0 and fall back to the default bound.
    for (int timeout : {500, 0, -5}) {
        SCOPED_TRACE(timeout);
        link.SetReplyTimeout(timeout);
        emu.SetFault(3);
        ASSERT_EQ(link.Feed(), lrOk);
        EXPECT_EQ(link.Reply().Command(), 0x40);
        EXPECT_EQ(link.Reply().ResultCode(), 3);
        EXPECT_EQ(link.Reply().MajorVersion(), 3);
    }
    emu.SetReplyMode(TReplyMode::Short);
    link.SetReplyTimeout(0);
    EXPECT_EQ(link.Feed(), lrReplyIncomplete);
    emu.SetReplyMode(TReplyMode::Normal);
    emu.SetFault(0);
    EXPECT_EQ(link.Feed(), lrOk);
    EXPECT_EQ(link.Reply().Command(), 0x40);
    EXPECT_EQ(link.Reply().ResultCode(), 0);
}

TEST(PrinterLinkNoDevice, EveryCommandAnswersNoPrinter) {
    TPrinterLink link([] { return std::vector<std::string>{"/nonexistent/lp0"}; });
    EXPECT_EQ(link.Feed(), lrNoPrinter);
    EXPECT_EQ(link.GetStatus(), lrNoPrinter);
    // Offset fails at its version query, before the value 3 matters.
    EXPECT_EQ(link.Offset(3), lrNoPrinter);
    const std::uint8_t rows[2 * 40] = {};
    EXPECT_EQ(link.PrintJob(rows, 40, 2, false), lrNoPrinter);
    // A new link's reply is all zero in its command field, and failed exchanges must not fill it.
    EXPECT_EQ(link.Reply().Command(), 0);
}

TEST_F(PrinterLinkTest, TheFirstCandidateThatOpensIsUsed) {
    // The first path cannot be opened, so Feed succeeds only if the link goes on to the next one.
    TPrinterLink second([this] { return std::vector<std::string>{"/nonexistent/lp0", emu.DevicePath()}; });
    EXPECT_EQ(second.Feed(), lrOk);
}

TEST_F(PrinterLinkTest, PrintJobSendsClearCountRowsAndPrint) {
    constexpr std::size_t width = 40, height = 80;
    std::vector<std::uint8_t> rows(width * height);
    // The pattern repeats only every 256 bytes, and neighbouring rows start 24 apart (40 * 7 =
    // 280, less 256), so a shifted or swapped row shows.
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<std::uint8_t>(i * 7 + 1);
    ASSERT_EQ(link.PrintJob(rows.data(), width, height, false), lrOk);
    // Clear, row count, 80 rows and print make 83 frames.
    const auto frames = Seen(height + 3);
    ASSERT_EQ(frames.size(), height + 3);
    EXPECT_EQ(frames[0][0], 0x43);
    EXPECT_EQ(frames[1][0], 0x41);
    EXPECT_EQ(Param(frames[1]), 80);
    for (std::size_t y = 0; y < height; ++y) {
        const auto& f = frames[2 + y];
        ASSERT_EQ(f[0], 0x42);
        for (std::size_t b = 1; b < 15; ++b) EXPECT_EQ(f[b], 0);
        // An unrotated 40-byte row fills bytes 15 to 54, with blanks on both sides; a rotated one
        // starts at byte 1 instead.
        for (std::size_t b = 0; b < width; ++b) EXPECT_EQ(f[15 + b], rows[y * width + b]);
        for (std::size_t b = 55; b < 64; ++b) EXPECT_EQ(f[b], 0);
    }
    EXPECT_EQ(frames.back()[0], 0x44);
    EXPECT_EQ(link.Reply().Command(), 0x44);
    ASSERT_EQ(emu.Labels().size(), 1u);
    EXPECT_EQ(emu.Labels()[0].height, 80);
}

TEST_F(PrinterLinkTest, RotatedRowsStartAtTheFirstByte) {
    const std::vector<std::uint8_t> rows(40, 0xA5);
    ASSERT_EQ(link.PrintJob(rows.data(), 40, 1, true), lrOk);
    const auto frames = Seen(4);
    ASSERT_EQ(frames.size(), 4u);
    // The filler is not zero, so the blank byte 41 shows where the row ends.
    for (std::size_t b = 1; b <= 40; ++b) EXPECT_EQ(frames[2][b], 0xA5);
    EXPECT_EQ(frames[2][41], 0);
}

TEST_F(PrinterLinkTest, TooTallImageIsRefusedBeforeAnythingIsSent) {
    const std::vector<std::uint8_t> rows(54 * 1025, 0);
    // 1024 rows is the most a job may have. The refused call must add nothing to the 1024 + 3 =
    // 1027 frames of the accepted one.
    EXPECT_EQ(link.PrintJob(rows.data(), 54, 1025, false), lrWriteFailed);
    EXPECT_EQ(link.PrintJob(rows.data(), 54, 1024, false), lrOk);
    const auto frames = Seen(1027);
    EXPECT_EQ(frames.size(), 1027u);
    EXPECT_EQ(frames[0][0], 0x43);
}

// A job whose clear fails (the printer not there for that exchange) still writes its rows,
// sends no row count and no print command, and answers the clear's failure.
TEST_F(PrinterLinkTest, FailedClearStillWritesTheRowsButDoesNotPrint) {
    // Counts how often the link asks for its candidates. The first time is for the clear, which
    // finds no printer; later exchanges ask again and get the emulator.
    int opened = 0;
    TPrinterLink flaky([&] {
        return std::vector<std::string>{opened++ == 0 ? std::string("/nonexistent/lp0") : emu.DevicePath()};
    });
    const std::vector<std::uint8_t> rows(3 * 54, 0x0F);
    EXPECT_EQ(flaky.PrintJob(rows.data(), 54, 3, false), lrNoPrinter);
    // Asks for one frame more than the three rows, so a passing test waits out the full time.
    EXPECT_FALSE(emu.WaitFrames(4, 200));  // nothing after the rows
    const auto frames = emu.Frames();
    ASSERT_EQ(frames.size(), 3u);
    for (const auto& f : frames) EXPECT_EQ(f[0], 0x42);
    EXPECT_TRUE(emu.Labels().empty());
}

TEST_F(PrinterLinkTest, PrinterFaultDuringTheJobIsInTheReply) {
    emu.SetFault(1);
    const std::vector<std::uint8_t> rows(54, 0xFF);
    // Every exchange completed, so the job answers lrOk although no label came out. A caller has
    // to look at ResultCode as well.
    EXPECT_EQ(link.PrintJob(rows.data(), 54, 1, false), lrOk);
    EXPECT_EQ(link.Reply().ResultCode(), 1);
    EXPECT_TRUE(emu.Labels().empty());
}

TEST(PrinterFrame, CommandFrameLayout) {
    const TFrame f = MakeCommandFrame(0x41, 0x01020304);
    EXPECT_EQ(f[0], 0x41);
    EXPECT_EQ(f[1], 0x04);
    EXPECT_EQ(f[4], 0x01);
    // -1 travels as four FF bytes and must come back negative, not as a large unsigned number.
    EXPECT_EQ(FrameParameter(MakeCommandFrame(0x4B, -1)), -1);
}

}  // namespace
