// The printer-manager stand-in as a host sees it: ExecCommand of the library loaded by its
// Windows name, answering from the state a test set and keeping what the host sent.
#include <gtest/gtest.h>

#include "StamprySim.h"
#include "platform/library.h"
#include "../../common/ExecLibraryTest.h"

using namespace standins::stampry;

namespace {

class StandinsStampryTest : public ExecLibraryTest {
protected:
    // The tests count on starting from a reset printer: one expects an exact call log, another a
    // label count that begins at 0.
    StandinsStampryTest() : ExecLibraryTest(kLibraryName, ResetPrinter) {}

    // Starts from -1, so a code that writes nothing shows up as -1 and is not mistaken for a
    // genuine 0. The return value of the command is not checked here.
    int Int(int code) {
        int32_t v = -1;
        exec_(code, &v);
        return v;
    }
};

TEST_F(StandinsStampryTest, StatusAndVersionsComeFromTheirCodes) {
    UpdatePrinter([](StampryState& s) {
        s.error = -20;
        s.flags = 0x181;
        s.versionsUnavailable = 1;
        s.managerVersion[0] = 0x11;
        s.managerVersion[1] = 0x22;
        s.printerMajor = 3;
        s.printerMinor = 8;
        s.extraResult = 4;
    });
    EXPECT_EQ(exec_(1, nullptr), -20);
    EXPECT_EQ(exec_(3, nullptr), 1);
    struct Case { int code; int expected; };
    for (Case c : {Case{30, 0x181}, {23, 0x11}, {24, 0x22}, {25, 3}, {26, 8}, {31, 4}})
        EXPECT_EQ(Int(c.code), c.expected) << "code " << c.code;
    // The two direct calls come first, then the loop's six in order. UpdatePrinter leaves no
    // entry, since it goes through exports of its own and not through ExecCommand.
    EXPECT_EQ(CallLog(), (std::vector<int>{1, 3, 30, 23, 24, 25, 26, 31}));
}

TEST_F(StandinsStampryTest, KeepsWhatTheHostSentWithEachCode) {
    int32_t i = 42;
    double d = 12.5;
    unsigned char bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // Characters outside ASCII show that whole 16-bit units are kept.
    char16_t text[256] = u"Сыр";
    unsigned char buffer[512] = {};
    // Marks the first and last byte, so a copy shorter than 512 bytes would be noticed.
    buffer[0] = 0xAA;
    buffer[511] = 0x55;
    exec_(37, &i);
    exec_(50, &d);
    exec_(52, bytes);
    exec_(45, text);
    exec_(16, buffer);

    auto sent = GetSent();
    EXPECT_EQ(sent->intValue[37], 42);
    // 12.5 has an exact binary form and is copied bit for bit, so plain equality is enough.
    EXPECT_EQ(sent->doubleValue[50], 12.5);
    EXPECT_EQ(sent->bytes[52][7], 8);
    EXPECT_EQ(std::u16string(sent->text[45]), u"Сыр");
    EXPECT_EQ(sent->buffer[16][0], 0xAA);
    EXPECT_EQ(sent->buffer[16][511], 0x55);
}

TEST_F(StandinsStampryTest, ALabelIsPrintedByCode8ThenCode7) {
    EXPECT_EQ(exec_(8, nullptr), 0);
    EXPECT_EQ(exec_(7, nullptr), 0);
    EXPECT_EQ(exec_(7, nullptr), 0);   // no second label without a new code 8
    EXPECT_EQ(GetPrinterState().labelsPrinted, 1);

    // The update writes back the state it read, including labelsPrinted at 1, so the count carries
    // on. The failed code 8 begins no label, and the code 7 after it adds nothing.
    UpdatePrinter([](StampryState& s) { s.answer[8] = 6; });
    EXPECT_EQ(exec_(8, nullptr), 6);
    exec_(7, nullptr);
    EXPECT_EQ(GetPrinterState().labelsPrinted, 1);
}

}  // namespace
