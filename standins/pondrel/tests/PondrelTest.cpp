// The weight-module stand-in as a host sees it: ExecCommand of the library loaded by its
// Windows name, answering from the state a test set.
#include <gtest/gtest.h>

#include <cstring>

#include "PondrelSim.h"
#include "platform/library.h"
#include "../../common/ExecLibraryTest.h"
#include "platform/process.h"

using namespace standins::pondrel;

namespace {

// Each test sets the state through the PondrelSim functions and then sends commands through exec_,
// the pointer held by the base class, so both routes must reach the same module.
class StandinsPondrelTest : public ExecLibraryTest {
protected:
    StandinsPondrelTest() : ExecLibraryTest(kLibraryName, ResetModule) {}

    // Starts from -1 so that a code which writes nothing shows up as -1 and not as a plausible 0.
    double Double(int code) {
        double v = -1;
        exec_(code, &v);
        return v;
    }
    int Int(int code) {
        int32_t v = -1;
        exec_(code, &v);
        return v;
    }
    // Returns the command's result; the value itself travels in the buffer.
    int Send(int code, int32_t value) { return exec_(code, &value); }

};

TEST_F(StandinsPondrelTest, ReadingsAndMetrologyComeFromTheirCodes) {
    UpdateModule([](PondrelState& s) {
        s.weight = 1.25;
        s.tare = 0.1;
        s.status = 0x9;
        s.error = 7;
        s.minWeight = 0.02;
        s.maxWeight = 30;
        s.tareLimit = 9;
        s.interval[0] = 0.001;
        s.interval[1] = 0.002;
        s.interval[2] = 0.003;
        s.interval[3] = 0.004;
        s.rangeMax[0] = 3;
        s.rangeMax[1] = 6;
        s.rangeMax[2] = 30;
    });
    struct Case { int code; double expected; };
    // Exact comparison of doubles works here because the module copies their bytes without any
    // arithmetic.
    for (Case c : {Case{2, 1.25}, {11, 0.1}, {29, 0.02}, {30, 30}, {31, 9}, {36, 0.001}, {35, 0.002},
                   {34, 0.003}, {33, 0.004}, {25, 3}, {24, 6}, {23, 30}})
        EXPECT_EQ(Double(c.code), c.expected) << "code " << c.code;
    EXPECT_EQ(Int(1), 0x9);
    // The module error is the return value of code 84 and not something written to the buffer,
    // hence the null.
    EXPECT_EQ(exec_(84, nullptr), 7);

    char16_t name[kDeviceNameChars] = {};
    exec_(8, name);
    EXPECT_EQ(std::u16string(name), u"Pondrel KV-15");
    // Only ExecCommand calls are logged: setting the state above leaves no entry, and the codes
    // appear in the order they were sent.
    EXPECT_EQ(CallLog(), (std::vector<int>{2, 11, 29, 30, 31, 36, 35, 34, 33, 25, 24, 23, 1, 84, 8}));
}

TEST_F(StandinsPondrelTest, AnswersOnlyAtItsLinkSetting) {
    UpdateModule([](PondrelState& s) {
        s.linkOuter = 2;
        s.linkInner = 4;
    });
    // Nothing has been sent yet, so outer and inner are still 0 and do not match 2 and 4.
    EXPECT_NE(exec_(91, nullptr), 0);
    Send(49, 2);
    Send(66, 3);
    EXPECT_NE(exec_(91, nullptr), 0);
    Send(66, 4);
    EXPECT_EQ(exec_(91, nullptr), 0);
    // Inner is still 4 from before; changing outer alone is enough to lose the link.
    Send(49, 1);
    EXPECT_NE(exec_(91, nullptr), 0);

    UpdateModule([](PondrelState& s) { s.linkOuter = -1; });
    EXPECT_NE(exec_(91, nullptr), 0);
    // With linkOuter 0 the values sent earlier no longer matter, although outer is still 1.
    UpdateModule([](PondrelState& s) { s.linkOuter = 0; });
    EXPECT_EQ(exec_(91, nullptr), 0);
}

TEST_F(StandinsPondrelTest, OperationsChangeTheLoadUnlessTheyFail) {
    UpdateModule([](PondrelState& s) { s.weight = 2; });
    EXPECT_EQ(exec_(71, nullptr), 0);
    EXPECT_EQ(Double(11), 2);
    EXPECT_EQ(Double(2), 0);

    double preset = 0.5;
    // Code 43 only stores the preset; the tare stays 2 until code 70 applies it.
    exec_(43, &preset);
    EXPECT_EQ(exec_(70, nullptr), 0);
    EXPECT_EQ(Double(11), 0.5);

    UpdateModule([](PondrelState& s) {
        s.weight = 1;
        s.zeroResult = 3;
    });
    // A refused zero returns its code and must leave the weight of 1 alone.
    EXPECT_EQ(exec_(69, nullptr), 3);
    EXPECT_EQ(Double(2), 1);
}

TEST_F(StandinsPondrelTest, FileVersionIsRegisteredUnderTheLibraryName) {
    UpdateModule([](PondrelState& s) {
        s.fileVersion[0] = 5;
        s.fileVersion[3] = 9;
    });
    platform::FileVersion v;
    // The version is registered under the bare library name, while the lookup uses a path with
    // folders as a host would; both must lead to the same entry.
    ASSERT_TRUE(platform::GetModuleVersion("Storage Card//Lumera//Pondrel.dll", v));
    EXPECT_EQ(v.part[0], 5);
    EXPECT_EQ(v.part[3], 9);
}

TEST_F(StandinsPondrelTest, ResetRestoresTheDefaultsAndEmptiesTheLog) {
    UpdateModule([](PondrelState& s) { s.weight = 3; });
    // Puts one code in the log, so that finding it empty after the reset proves something.
    exec_(2, nullptr);
    ResetModule();
    EXPECT_TRUE(CallLog().empty());
    EXPECT_EQ(GetModuleState().weight, 0);
}

}  // namespace
