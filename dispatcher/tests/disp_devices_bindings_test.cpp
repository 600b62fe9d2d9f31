// The two device bindings against the stand-in libraries: each operation sends its own code
// with its data, and a library that is not loaded answers 0 with zero outputs.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "PondrelSim.h"
#include "StamprySim.h"
#include "dispatcher/CPrinterDriver.h"
#include "dispatcher/CWeightDriver.h"

namespace pondrel = standins::pondrel;
namespace stampry = standins::stampry;

namespace {

// One operation of a binding with the code it must send.
template <class Driver>
struct Operation {
    // Printed with a failed expectation, since the loops over the table share one check.
    const char* name;
    int code;
    // Runs the operation with its arguments already bound, so that operations with different
    // signatures fit in one table.
    std::function<int(Driver&)> call;
};

using KVOperation = Operation<CWeightDriver>;
using PLOperation = Operation<CPrinterDriver>;

// The outputs of the reading operations.
double g_double = -7;
// Global, so that a test can still look at the output after the stored call has returned.
std::int32_t g_int = -7;

// The table serves two tests: with the library loaded each row must send its code, with the
// library absent each must answer 0. A new operation of the binding is covered by both once it has
// a row here.
std::vector<KVOperation> WeightOperations() {
    // Wraps a reading operation given as a member pointer. The pointer is captured by value
    // because the closure outlives this helper's parameter. The output is set to -7 first, so a 0
    // found afterwards was written by the binding.
    auto readDouble = [](int (CWeightDriver::*op)(double&)) {
        return [op](CWeightDriver& d) { g_double = -7; return (d.*op)(g_double); };
    };
    auto readInt = [](int (CWeightDriver::*op)(std::int32_t&)) {
        return [op](CWeightDriver& d) { g_int = -7; return (d.*op)(g_int); };
    };
    // The arguments in the rows, such as 150 or 3, play no part in the checks; only the code and,
    // without a library, the answer are compared.
    std::vector<KVOperation> ops = {
        {"GetStatus", 1, readInt(&CWeightDriver::GetStatus)},
        {"GetWeight", 2, readDouble(&CWeightDriver::GetWeight)},
        {"GetTare", 11, readDouble(&CWeightDriver::GetTare)},
        {"GetError", 84, [](CWeightDriver& d) { return d.GetError(); }},
        {"GetMin", 29, readDouble(&CWeightDriver::GetMin)},
        {"GetMax", 30, readDouble(&CWeightDriver::GetMax)},
        {"GetTareLimit", 31, readDouble(&CWeightDriver::GetTareLimit)},
        {"GetSetting", 39, readInt(&CWeightDriver::GetSetting)},
        {"GetAuxiliary", 94, readInt(&CWeightDriver::GetAuxiliary)},
        {"GetIdentifier", 95, readInt(&CWeightDriver::GetIdentifier)},
        {"SetTimeout", 42, [](CWeightDriver& d) { return d.SetTimeout(150); }},
        {"SetOuter", 49, [](CWeightDriver& d) { return d.SetOuter(3); }},
        {"SetMode", 55, [](CWeightDriver& d) { return d.SetMode(0); }},
        {"SetInner", 66, [](CWeightDriver& d) { return d.SetInner(6); }},
        {"Zero", 69, [](CWeightDriver& d) { return d.Zero(); }},
        {"PresetTare", 70, [](CWeightDriver& d) { return d.PresetTare(); }},
        {"Tare", 71, [](CWeightDriver& d) { return d.Tare(); }},
        {"CheckSetting", 75, [](CWeightDriver& d) { return d.CheckSetting(); }},
        {"Connected", 79, [](CWeightDriver& d) { return d.Connected(); }},
        {"CheckMode", 86, [](CWeightDriver& d) { return d.CheckMode(); }},
        {"Probe", 91, [](CWeightDriver& d) { return d.Probe(); }},
        {"NoIdentifier", 93, [](CWeightDriver& d) { return d.NoIdentifier(); }},
        {"SetPresetTare", 43, [](CWeightDriver& d) {
             // Eight bytes, the size of the double that a host puts into the command's parameter.
             const std::uint8_t parameter[8] = {};
             return d.SetPresetTare(parameter);
         }},
    };
    // The codes fall as the range rises: ranges 1, 2 and 3 send 25, 24 and 23.
    for (int range = 1; range <= 3; ++range)
        ops.push_back({"GetRangeMax", 26 - range, [range](CWeightDriver& d) {
                           // The range is captured by value, as the call runs long after the loop
                           // has ended.
                           g_double = -7;
                           return d.GetRangeMax(range, g_double);
                       }});
    // Falling codes again: intervals 1 to 4 send 36, 35, 34 and 33.
    for (int e = 1; e <= 4; ++e)
        ops.push_back({"GetInterval", 37 - e, [e](CWeightDriver& d) {
                           g_double = -7;
                           return d.GetInterval(e, g_double);
                       }});
    return ops;
}

// The counterpart for the printer. SendInt, SendDouble, SendBytes and SendText have no row because
// they take their code as an argument; the settings test at the end covers them.
std::vector<PLOperation> PrinterOperations() {
    auto readInt = [](int (CPrinterDriver::*op)(std::int32_t&)) {
        return [op](CPrinterDriver& d) { g_int = -7; return (d.*op)(g_int); };
    };
    return {
        {"GetError", 1, [](CPrinterDriver& d) { return d.GetError(); }},
        {"VersionsUnavailable", 3, [](CPrinterDriver& d) { return d.VersionsUnavailable(); }},
        {"SetParameter4", 4, [](CPrinterDriver& d) { return d.SetParameter4(1); }},
        {"FinishPrint", 7, [](CPrinterDriver& d) { return d.FinishPrint(); }},
        {"Print", 8, [](CPrinterDriver& d) { return d.Print(); }},
        {"Command9", 9, [](CPrinterDriver& d) { return d.Command9(); }},
        {"Command11", 11, [](CPrinterDriver& d) { return d.Command11(); }},
        {"SetParameter12", 12, [](CPrinterDriver& d) { return d.SetParameter12(1); }},
        {"SetParameter14", 14, [](CPrinterDriver& d) { return d.SetParameter14(1); }},
        {"SetParameter15", 15, [](CPrinterDriver& d) { return d.SetParameter15(1); }},
        {"SendBuffer16", 16, [](CPrinterDriver& d) {
             // The full kBufferBytes are supplied, as the operation receives a bare array. The
             // content does not matter here.
             std::uint8_t buffer[CPrinterDriver::kBufferBytes] = {};
             return d.SendBuffer16(buffer);
         }},
        {"SendBuffer17", 17, [](CPrinterDriver& d) {
             std::uint8_t buffer[CPrinterDriver::kBufferBytes] = {};
             return d.SendBuffer17(buffer);
         }},
        {"GetManagerVersionLow", 23, readInt(&CPrinterDriver::GetManagerVersionLow)},
        {"GetManagerVersionHigh", 24, readInt(&CPrinterDriver::GetManagerVersionHigh)},
        {"GetPrinterMajor", 25, readInt(&CPrinterDriver::GetPrinterMajor)},
        {"GetPrinterMinor", 26, readInt(&CPrinterDriver::GetPrinterMinor)},
        {"GetFlags", 30, readInt(&CPrinterDriver::GetFlags)},
        {"GetExtraResult", 31, readInt(&CPrinterDriver::GetExtraResult)},
        {"SetTimeout", 41, [](CPrinterDriver& d) { return d.SetTimeout(1000); }},
    };
}

class DispDevicesBindings : public ::testing::Test {
protected:
    void SetUp() override {
        pondrel::ResetModule();
        stampry::ResetPrinter();
    }
};

// Comparing the whole log with a single code catches a wrong code, a missing call and an
// additional one alike.
TEST_F(DispDevicesBindings, EachWeightOperationSendsItsCode) {
    CWeightDriver kv;
    ASSERT_TRUE(kv.Load("Pondrel.dll"));
    for (const KVOperation& op : WeightOperations()) {
        // Cleared for each row, which also drops anything logged while the library was loaded.
        pondrel::ClearCallLog();
        op.call(kv);
        EXPECT_EQ(pondrel::CallLog(), std::vector<int>{op.code}) << op.name;
    }
}

TEST_F(DispDevicesBindings, EachPrinterOperationSendsItsCode) {
    CPrinterDriver pl;
    ASSERT_TRUE(pl.Load("Stampry.dll"));
    for (const PLOperation& op : PrinterOperations()) {
        stampry::ClearCallLog();
        op.call(pl);
        EXPECT_EQ(stampry::CallLog(), std::vector<int>{op.code}) << op.name;
    }
}

// After a failed Load the bindings must stay callable: each operation answers 0, and readers
// overwrite their output with 0 rather than leave an old value behind.
TEST_F(DispDevicesBindings, AnAbsentLibraryAnswersZeroAndWritesZeros) {
    CWeightDriver kv;
    EXPECT_FALSE(kv.Load("NoSuchWeightModule.dll"));
    EXPECT_FALSE(kv.IsLoaded());
    for (const KVOperation& op : WeightOperations()) {
        // Readers set their output to -7 before the call; it must come back 0. Others leave
        // both at 99.
        g_double = g_int = 99;
        EXPECT_EQ(op.call(kv), 0) << op.name;
        EXPECT_TRUE(g_double == 0 || g_double == 99) << op.name << " wrote " << g_double;
        EXPECT_TRUE(g_int == 0 || g_int == 99) << op.name << " wrote " << g_int;
    }
    // The loop accepts an untouched 99 for operations without an output. Here a reader is called
    // directly, so only a written 0 passes.
    double weight = 5;
    kv.GetWeight(weight);
    EXPECT_EQ(weight, 0);
    // Starts with old text, so an empty name shows that the terminator was written without a
    // library.
    char16_t name[CWeightDriver::kDeviceNameChars] = u"old";
    EXPECT_EQ(kv.GetDeviceName(name), 0);
    EXPECT_EQ(name[0], u'\0');
    EXPECT_EQ(kv.VersionHigh(), 0u);
    EXPECT_EQ(kv.VersionLow(), 0u);

    CPrinterDriver pl;
    EXPECT_FALSE(pl.Load("NoSuchPrinterManager.dll"));
    for (const PLOperation& op : PrinterOperations()) {
        g_int = 99;
        EXPECT_EQ(op.call(pl), 0) << op.name;
        EXPECT_TRUE(g_int == 0 || g_int == 99) << op.name << " wrote " << g_int;
    }
    // The same direct check for a reader of the printer binding.
    std::int32_t flags = 5;
    pl.GetFlags(flags);
    EXPECT_EQ(flags, 0);
    EXPECT_TRUE(pondrel::CallLog().empty());
    EXPECT_TRUE(stampry::CallLog().empty());
}

TEST_F(DispDevicesBindings, WeightReadingsAndMetrologyArriveInTheirOutputs) {
    pondrel::UpdateModule([](pondrel::PondrelState& s) {
        s.weight = 1.5;
        s.tare = 0.25;
        s.status = 0x0D;
        s.error = 4;
        s.rangeMax[0] = 3;
        s.rangeMax[1] = 6;
        s.rangeMax[2] = 15;
        s.interval[0] = 0.001;
        s.interval[3] = 0.02;
    });
    CWeightDriver kv;
    ASSERT_TRUE(kv.Load("Pondrel.dll"));
    // All start at 0, which none of the expected values is, so an output that was never written
    // fails.
    double weight = 0, tare = 0, range1 = 0, range3 = 0, e1 = 0, e4 = 0;
    std::int32_t status = 0;
    kv.GetWeight(weight);
    kv.GetTare(tare);
    kv.GetStatus(status);
    kv.GetRangeMax(1, range1);
    kv.GetRangeMax(3, range3);
    kv.GetInterval(1, e1);
    kv.GetInterval(4, e4);
    EXPECT_EQ(weight, 1.5);
    EXPECT_EQ(tare, 0.25);
    EXPECT_EQ(status, 0x0D);
    // The error comes back as the answer itself, not through an output parameter.
    EXPECT_EQ(kv.GetError(), 4);
    EXPECT_EQ(range1, 3);
    EXPECT_EQ(range3, 15);
    EXPECT_EQ(e1, 0.001);
    EXPECT_EQ(e4, 0.02);
}

TEST_F(DispDevicesBindings, ADeviceNameThatFillsTheBufferStaysTerminated) {
    pondrel::UpdateModule([](pondrel::PondrelState& s) {
        for (char16_t& c : s.deviceName) c = u'W';
    });
    CWeightDriver kv;
    ASSERT_TRUE(kv.Load("Pondrel.dll"));
    // Deliberately left without a value: the string built below ends properly only if
    // GetDeviceName wrote the terminator.
    char16_t name[CWeightDriver::kDeviceNameChars];
    kv.GetDeviceName(name);
    EXPECT_EQ(std::u16string(name), std::u16string(CWeightDriver::kDeviceNameChars - 1, u'W'));
}

TEST_F(DispDevicesBindings, FileVersionIsReadFromTheLoadedLibrary) {
    // Set before Load, so the version is in place whenever the binding reads it.
    pondrel::UpdateModule([](pondrel::PondrelState& s) {
        s.fileVersion[0] = 3;
        s.fileVersion[1] = 4;
        s.fileVersion[2] = 5;
        s.fileVersion[3] = 6;
    });
    CWeightDriver kv;
    ASSERT_TRUE(kv.Load("Pondrel.dll"));
    EXPECT_EQ(kv.VersionHigh(), 0x00030004u);
    EXPECT_EQ(kv.VersionLow(), 0x00050006u);
}

TEST_F(DispDevicesBindings, SettingsDataReachThePrinterManagerWhole) {
    CPrinterDriver pl;
    ASSERT_TRUE(pl.Load("Stampry.dll"));
    char16_t text[CPrinterDriver::kTextChars];
    for (char16_t& c : text) c = u'x';   // a host slot without a terminator
    // Eight different bytes, so a shortened or reordered transfer shows in the comparison.
    const std::int32_t pair[2] = {0x01020304, 0x05060708};
    pl.SendText(45, text);
    pl.SendBytes(52, pair);
    pl.SendDouble(50, 12.75);
    // A negative number checks that the sign survives.
    pl.SendInt(37, -3);
    auto sent = stampry::GetSent();
    // The text had no terminator, so its last character gives way to one and kTextChars - 1
    // remain.
    EXPECT_EQ(std::u16string(sent->text[45]), std::u16string(CPrinterDriver::kTextChars - 1, u'x'));
    EXPECT_EQ(std::memcmp(sent->bytes[52], pair, 8), 0);
    EXPECT_EQ(sent->doubleValue[50], 12.75);
    EXPECT_EQ(sent->intValue[37], -3);
}

}  // namespace
