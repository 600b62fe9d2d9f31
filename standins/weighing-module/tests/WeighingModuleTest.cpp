// The weighing-module control called by dispatch id through a control host: the link's
// port and rate rule and rate switch, zero and tare with their refusals, the status bits, the
// readings, limits and versions, forced failures, and the state shared by the instances.
#include <functional>
#include <optional>

#include "ModuleFixture.h"

#include "platform/registry.h"
#include "platform/text.h"

namespace standins::weighing {
namespace {

using namespace platform::literals;

// ---- dispatch ids, kinds and types -----------------------------------------------------

struct MemberCase {
    DISPID id;
    WORD kind;
    VARTYPE type;   // the result's type (gets and methods) or the value's type (puts)
};

// The members the control must answer. A member that can be both read and written, such as the
// baud rate or the tare weight, has a row for each kind.
const MemberCase kMembers[] = {
    {kIdConnect, DISPATCH_METHOD, VT_I4},         {kIdConnected, DISPATCH_PROPERTYGET, VT_BOOL},
    {kIdDriverVersionLS, DISPATCH_PROPERTYGET, VT_I4}, {kIdDriverVersionMS, DISPATCH_PROPERTYGET, VT_I4},
    {kIdDeviceVersion, DISPATCH_PROPERTYGET, VT_BSTR}, {kIdApplyBaudRate, DISPATCH_METHOD, VT_I4},
    {kIdZero, DISPATCH_METHOD, VT_I4},            {kIdTare, DISPATCH_METHOD, VT_I4},
    {kIdPresetTare, DISPATCH_METHOD, VT_I4},      {kIdReadWeight, DISPATCH_METHOD, VT_I4},
    {kIdTimeout, DISPATCH_PROPERTYPUT, VT_I4},    {kIdBaudRate, DISPATCH_PROPERTYGET, VT_I4},
    {kIdBaudRate, DISPATCH_PROPERTYPUT, VT_I4},   {kIdPortNumber, DISPATCH_PROPERTYPUT, VT_I4},
    {kIdStatus, DISPATCH_PROPERTYGET, VT_I4},     {kIdTareWeight, DISPATCH_PROPERTYGET, VT_R8},
    {kIdTareWeight, DISPATCH_PROPERTYPUT, VT_R8}, {kIdWeight, DISPATCH_PROPERTYGET, VT_R8},
    {kIdMaxWeight, DISPATCH_PROPERTYGET, VT_R8},  {kIdReadLimits, DISPATCH_METHOD, VT_I4},
    {kIdCompleteConnect, DISPATCH_METHOD, VT_I4}, {kIdLimitsOption, DISPATCH_PROPERTYPUT, VT_I4},
    {kIdMinWeight, DISPATCH_PROPERTYGET, VT_R8},  {kIdTareLimit, DISPATCH_PROPERTYGET, VT_R8},
    {kIdInterval1, DISPATCH_PROPERTYGET, VT_R8},  {kIdInterval2, DISPATCH_PROPERTYGET, VT_R8},
    {kIdInterval3, DISPATCH_PROPERTYGET, VT_R8},  {kIdInterval4, DISPATCH_PROPERTYGET, VT_R8},
};

TEST_F(StandinsModuleTest, EveryDispatchIdAnswersWithItsKindAndType) {
    for (const MemberCase& m : kMembers) {
        SCOPED_TRACE("dispatch id " + std::to_string(m.id));
        if (m.kind == DISPATCH_PROPERTYPUT) {
            if (m.type == VT_R8) EXPECT_NO_THROW(module_.PutDouble(m.id, 0.5));
            else EXPECT_NO_THROW(module_.PutLong(m.id, m.id == kIdPortNumber ? 1 : 0));
            continue;
        }
        // Asking for a VARIANT leaves the result in the type the control chose. Asking for the
        // expected type could hide a mismatch behind a conversion.
        VARIANT result;
        VariantInit(&result);
        EXPECT_NO_THROW(module_.Host().InvokeHelper(m.id, m.kind, VT_VARIANT, &result));
        EXPECT_EQ(result.vt, m.type);
        // Frees the string that a VT_BSTR result owns; for the numeric types it only resets the
        // variant.
        VariantClear(&result);
    }
}

TEST_F(StandinsModuleTest, CallsOfAnUnknownIdOrKindAreRefused) {
    const MemberCase refused[] = {
        {2, DISPATCH_METHOD, VT_I4},                    // no such id
        {kIdPortNumber, DISPATCH_PROPERTYGET, VT_I4},   // put only
        {kIdWeight, DISPATCH_PROPERTYPUT, VT_R8},       // get only
    };
    for (const MemberCase& m : refused) {
        SCOPED_TRACE("dispatch id " + std::to_string(m.id));
        try {
            if (m.kind == DISPATCH_PROPERTYPUT) module_.PutDouble(m.id, 1);
            else module_.Host().InvokeHelper(m.id, m.kind, VT_I4, nullptr);
            // Reached only when the call went through. Without this line a member that wrongly
            // answers would pass the test.
            ADD_FAILURE() << "no exception";
        } catch (const ComException& e) {
            EXPECT_EQ(e.Error(), DISP_E_MEMBERNOTFOUND);
        }
    }
}

// ---- the link --------------------------------------------------------------------------

TEST_F(StandinsModuleTest, ConnectsOnlyAtTheAnsweringPortAndRate) {
    // Port 2 and rate 3 differ from the control's initial port 1 and rate 6, so a connection
    // cannot succeed merely because a put was ignored.
    UpdateModule([](ModuleState& s) {
        s.answerPort = 2;
        s.answerRate = 3;
    });
    // Tries all 4 x 7 = 28 pairs, of which one answers. The pair after it, port 2 with rate 4,
    // also shows that a failed attempt drops the link made just before.
    for (LONG port = 1; port <= 4; ++port) {
        for (LONG rate = 0; rate <= 6; ++rate) {
            SCOPED_TRACE("port " + std::to_string(port) + " rate " + std::to_string(rate));
            const bool answers = port == 2 && rate == 3;
            EXPECT_EQ(module_.ConnectAt(port, rate), answers ? kDone : kNoAnswer);
            EXPECT_EQ(module_.Bool(kIdConnected), answers);
        }
    }
}

TEST_F(StandinsModuleTest, ASilentOrFailingModuleDoesNotConnect) {
    struct Case {
        const char* name;
        // Applied to a freshly reset module. A nonzero entry in commandError makes that command
        // answer with the entry itself, here 77, in place of its normal result.
        std::function<void(ModuleState&)> change;
        LONG result;
    };
    const Case cases[] = {
        {"silent", [](ModuleState& s) { s.answering = false; }, kNoAnswer},
        {"forced", [](ModuleState& s) { s.commandError[static_cast<int>(Command::Connect)] = 77; }, 77},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without the reset, the silence set by the first row would still be in force in the
        // second, which would then answer kNoAnswer and not 77.
        ResetModule();
        UpdateModule(c.change);
        EXPECT_EQ(module_.ConnectAt(1, 6), c.result);
        EXPECT_FALSE(module_.Bool(kIdConnected));
        EXPECT_EQ(module_.Method(kIdReadWeight), kNoAnswer);
    }
}

TEST_F(StandinsModuleTest, ASilentModuleFailsItsCommandsUntilItAnswersAgain) {
    ASSERT_EQ(module_.ConnectAt(1, 6), kDone);
    // Silence makes commands fail but does not end the session: once the module answers again, the
    // reading succeeds without another connect.
    UpdateModule([](ModuleState& s) { s.answering = false; });
    EXPECT_EQ(module_.Method(kIdReadWeight), kNoAnswer);
    EXPECT_EQ(module_.Method(kIdZero), kNoAnswer);
    UpdateModule([](ModuleState& s) { s.answering = true; });
    EXPECT_EQ(module_.Method(kIdReadWeight), kDone);
}

TEST_F(StandinsModuleTest, RateSwitchPutsTheNewRateIntoEffect) {
    UpdateModule([](ModuleState& s) { s.answerRate = 4; });
    ASSERT_EQ(module_.ConnectAt(1, 4), kDone);
    // Putting the rate does not move the module by itself; ApplyBaudRate does. The switch from 4
    // to 6 keeps the link up, and the module answers at the new rate from then on.
    module_.PutLong(kIdBaudRate, 6);
    EXPECT_EQ(module_.Method(kIdApplyBaudRate), kDone);
    EXPECT_EQ(module_.Long(kIdBaudRate), 6);
    EXPECT_TRUE(module_.Bool(kIdConnected));
    EXPECT_EQ(GetModuleState().answerRate, 6);
    // The old rate must be dead after the switch. This failed attempt also closes the link, so the
    // next line connects afresh at the new rate.
    EXPECT_EQ(module_.ConnectAt(1, 4), kNoAnswer);
    EXPECT_EQ(module_.ConnectAt(1, 6), kDone);
}

TEST_F(StandinsModuleTest, FailedRateSwitchLeavesTheModuleAtItsRate) {
    UpdateModule([](ModuleState& s) {
        s.answerRate = 4;
        // Makes the switch itself fail with code 9, after the new rate has been put. The module
        // must stay at 4, or the host would lose it at the only rate it is known to answer.
        s.commandError[static_cast<int>(Command::ApplyBaudRate)] = 9;
    });
    ASSERT_EQ(module_.ConnectAt(1, 4), kDone);
    module_.PutLong(kIdBaudRate, 6);
    EXPECT_EQ(module_.Method(kIdApplyBaudRate), 9);
    EXPECT_EQ(GetModuleState().answerRate, 4);
}

TEST_F(StandinsModuleTest, RateSwitchNeedsALink) {
    // The put is accepted without a link; the two commands that need the module to take part are
    // the ones refused.
    module_.PutLong(kIdBaudRate, 6);
    EXPECT_EQ(module_.Method(kIdApplyBaudRate), kNoAnswer);
    EXPECT_EQ(module_.Method(kIdCompleteConnect), kNoAnswer);
}

TEST_F(StandinsModuleTest, ChangingThePortClosesTheLink) {
    ASSERT_EQ(module_.ConnectAt(1, 6), kDone);
    // Port 1 is already in use, and putting the same value again leaves the link alone. Only a
    // real change, to 2, closes it.
    module_.PutLong(kIdPortNumber, 1);
    EXPECT_TRUE(module_.Bool(kIdConnected));
    module_.PutLong(kIdPortNumber, 2);
    EXPECT_FALSE(module_.Bool(kIdConnected));
}

TEST_F(StandinsModuleTest, PortAndRateOutsideTheirRangesAreRefused) {
    // One step beyond each end of the ranges: ports run from 1 to 4 and rates from 0 to 6.
    const std::pair<DISPID, LONG> refused[] = {{kIdPortNumber, 0}, {kIdPortNumber, 5}, {kIdBaudRate, -1},
                                               {kIdBaudRate, 7}};
    for (const auto& [id, value] : refused) {
        SCOPED_TRACE(std::to_string(id) + " := " + std::to_string(value));
        EXPECT_THROW(module_.PutLong(id, value), ComException);
    }
    // A refused put leaves the stored value as it was, here the port and rate the module has after
    // a reset.
    EXPECT_EQ(GetModuleState().port, 1);
    EXPECT_EQ(GetModuleState().rate, 6);
}

// ---- zero and tare -----------------------------------------------------------------------

class StandinsConnectedModuleTest : public StandinsModuleTest {
protected:
    void SetUp() override {
        StandinsModuleTest::SetUp();
        // Port 1 with rate 6 is where a reset module answers. If this fails, the test body is
        // skipped and does not report a string of follow-on errors.
        ASSERT_EQ(module_.ConnectAt(1, 6), kDone);
    }
    // Weight and tare as the module reports them.
    std::pair<double, double> Read() {
        // The weight and tare properties hold the last reading, so a new one must be taken first.
        // EXPECT is used because the ASSERT macros return without a value and cannot be used in a
        // function that returns one.
        EXPECT_EQ(module_.Method(kIdReadWeight), kDone);
        return {module_.Double(kIdWeight), module_.Double(kIdTareWeight)};
    }
};

// One command run on a prepared pan: before sets the scene, command runs once, and result, weight
// and tare are what must be seen afterwards. A refused command must leave the weight and tare as
// they were.
struct CommandCase {
    const char* name;
    std::function<void(ModuleState&)> before;
    DISPID command;             // kIdZero, kIdTare or kIdPresetTare
    std::optional<double> preset;   // the tare put through dispatch id 63 first
    LONG result;
    double weight;              // reported afterwards
    double tare;
};

// Taken from a default state so the cases follow the module's own limit. It must stay above the
// table, which copies it while being initialised; objects at namespace scope in one file are
// initialised from top to bottom.
const double kLimit = ModuleState{}.tareLimit;

// Weights are net. A load of 3 with a preset tare of 2 reads 1; taring a load of 1.5 reads 0 with
// a tare of 1.5. The limit itself is still accepted, and only a value above it is refused. Zeroing
// accepts a load of 0.25 and refuses 0.5.
const CommandCase kCommandCases[] = {
    {"tare of the load", [](ModuleState& s) { s.load = 1.5; }, kIdTare, {}, kDone, 0, 1.5},
    {"tare at the limit", [](ModuleState& s) { s.load = kLimit; }, kIdTare, {}, kDone, 0, kLimit},
    {"tare above the limit", [](ModuleState& s) { s.load = kLimit + 0.5; }, kIdTare, {}, kTareAboveLimit,
     kLimit + 0.5, 0},
    {"tare of a moving load",
     [](ModuleState& s) {
         // A moving load has no weight that could be taken as tare, so the command is refused and
         // the full 1 remains.
         s.load = 1;
         s.stable = false;
     },
     kIdTare, {}, kNotStable, 1, 0},
    {"tare during a measurement fault",
     [](ModuleState& s) {
         s.load = 1;
         // forcedStatus is a mask, so the bit number has to be shifted into place.
         s.forcedStatus = 1u << kBitMeasureFault;
     },
     kIdTare, {}, kModuleFault, 1, 0},
    {"tare of an empty pan clears the tare", [](ModuleState& s) { s.tare = 0.4; }, kIdTare, {}, kDone, 0, 0},
    {"forced tare failure",
     [](ModuleState& s) {
         s.load = 1;
         // The forced code wins over a load that could otherwise be tared: 21 comes back and no
         // tare is set.
         s.commandError[static_cast<int>(Command::Tare)] = 21;
     },
     kIdTare, {}, 21, 1, 0},
    {"preset tare", [](ModuleState& s) { s.load = 3; }, kIdPresetTare, 2.0, kDone, 1, 2},
    {"preset tare above the limit", [](ModuleState& s) { s.load = 3; }, kIdPresetTare, kLimit + 0.01,
     kTareAboveLimit, 3, 0},
    {"negative preset tare", [](ModuleState& s) { s.load = 3; }, kIdPresetTare, -1.0, kBadParameter, 3, 0},
    {"preset tare of a moving load",
     [](ModuleState& s) {
         // Unlike taring the load on the pan, a preset tare does not depend on what is being
         // weighed and is accepted while the load moves: 3 - 1 = 2.
         s.load = 3;
         s.stable = false;
     },
     kIdPresetTare, 1.0, kDone, 2, 1},
    {"zero within its range", [](ModuleState& s) { s.load = 0.25; }, kIdZero, {}, kDone, 0, 0},
    {"zero clears the tare",
     [](ModuleState& s) {
         // The net weight is already 0 here. Zeroing works on the load of 0.1, which is within
         // range, and drops the tare with it.
         s.load = 0.1;
         s.tare = 0.1;
     },
     kIdZero, {}, kDone, 0, 0},
    {"zero outside its range", [](ModuleState& s) { s.load = 0.5; }, kIdZero, {}, kOutsideZeroRange, 0.5, 0},
    {"zero of a moving load",
     [](ModuleState& s) {
         // The load is within the zero range, so instability alone is the reason for the refusal.
         s.load = 0.1;
         s.stable = false;
     },
     kIdZero, {}, kNotStable, 0.1, 0},
    {"zero during an overload",
     [](ModuleState& s) {
         // Again a load that could be zeroed, so the refusal comes from the forced overload bit.
         s.load = 0.1;
         s.forcedStatus = 1u << kBitOverload;
     },
     kIdZero, {}, kModuleFault, 0.1, 0},
};

TEST_F(StandinsConnectedModuleTest, ZeroAndTareTakeOrRefuseTheLoad) {
    for (const CommandCase& c : kCommandCases) {
        SCOPED_TRACE(c.name);
        // Clears each field a row may set or a command may change before applying the row's own
        // change. The fields are written one by one, so the link made in SetUp stays up for the
        // whole table.
        UpdateModule([&](ModuleState& s) {
            s.load = 0;
            s.zero = 0;
            s.tare = 0;
            s.stable = true;
            s.forcedStatus = 0;
            // A forced failure stays until it is cleared; the 21 of one row would otherwise come
            // back in the later tare rows.
            for (LONG& code : s.commandError) code = 0;
            c.before(s);
        });
        // Only stores the value for the command that follows. The refused preset rows show this,
        // as they end with a tare of 0.
        if (c.preset) module_.PutDouble(kIdTareWeight, *c.preset);
        EXPECT_EQ(module_.Method(c.command), c.result);
        // Lifts the row's motion and faults before the reading, and leaves the load, zero and tare
        // as the command left them.
        UpdateModule([](ModuleState& s) {
            s.stable = true;
            s.forcedStatus = 0;
        });
        const auto [weight, tare] = Read();
        // The net weight comes out of subtractions in floating point, so an exact comparison could
        // fail on rounding.
        EXPECT_NEAR(weight, c.weight, 1e-9);
        EXPECT_NEAR(tare, c.tare, 1e-9);
    }
}

TEST_F(StandinsModuleTest, ZeroAndTareNeedALink) {
    // The plain fixture never connects. Each of these commands must report the missing link as a
    // result code and not as an exception.
    for (DISPID command : {kIdZero, kIdTare, kIdPresetTare, kIdReadWeight, kIdReadLimits}) {
        SCOPED_TRACE(command);
        EXPECT_EQ(module_.Method(command), kNoAnswer);
    }
}

// ---- status bits -------------------------------------------------------------------------

struct StatusCase {
    const char* name;
    std::function<void(ModuleState&)> state;
    LONG bits;
};

// Turns a bit number into its mask, so B(3) is 8.
constexpr LONG B(int bit) { return LONG{1} << bit; }

// The weighable bit needs a stable net load from 0.04 up to the maximum, so 0.02 gives only the
// stable bit. The top has two steps: 15.01 is above the maximum without being an overload, while
// 15.1 is both.
const StatusCase kStatusCases[] = {
    {"empty pan", [](ModuleState&) {}, B(kBitAtZero) | B(kBitStable)},
    {"weighable load", [](ModuleState& s) { s.load = 1; }, B(kBitWeighable) | B(kBitStable)},
    {"moving load",
     [](ModuleState& s) {
         // A load of 1 would be weighable if it stood still. Motion removes the weighable bit
         // together with the stable one, which leaves 0.
         s.load = 1;
         s.stable = false;
     },
     0},
    {"below the minimum", [](ModuleState& s) { s.load = 0.02; }, B(kBitStable)},
    {"at the minimum", [](ModuleState& s) { s.load = 0.04; }, B(kBitWeighable) | B(kBitStable)},
    {"within a quarter interval of zero", [](ModuleState& s) { s.load = 0.0004; }, B(kBitAtZero) | B(kBitStable)},
    {"tare of the whole load",
     [](ModuleState& s) {
         // The net weight is 0, yet the at-zero bit stays off: it follows the load on the pan, not
         // the net weight.
         s.load = 0.5;
         s.tare = 0.5;
     },
     B(kBitTare) | B(kBitStable)},
    {"net below zero",
     [](ModuleState& s) {
         // The net weight is 0.2 - 0.5 = -0.3, which sets the negative bit beside the tare bit.
         s.load = 0.2;
         s.tare = 0.5;
     },
     B(kBitNegative) | B(kBitTare) | B(kBitStable)},
    {"above the maximum", [](ModuleState& s) { s.load = 15.01; }, B(kBitStable) | B(kBitAboveMax)},
    {"overload", [](ModuleState& s) { s.load = 15.1; }, B(kBitStable) | B(kBitOverload) | B(kBitAboveMax)},
    {"overload set by hand",
     [](ModuleState& s) {
         // A forced overload removes the weighable bit but does not set the above-maximum bit,
         // because the load itself is only 1.
         s.load = 1;
         s.forcedStatus = B(kBitOverload);
     },
     B(kBitStable) | B(kBitOverload)},
    {"power-on zero fault",
     [](ModuleState& s) {
         s.load = 1;
         s.forcedStatus = B(kBitZeroFault);
     },
     B(kBitStable) | B(kBitZeroFault)},
    {"measurement fault",
     [](ModuleState& s) {
         s.load = 1;
         s.forcedStatus = B(kBitMeasureFault);
     },
     B(kBitStable) | B(kBitMeasureFault)},
    {"bits above 8 are not reported",
     [](ModuleState& s) {
         // Sets every bit from 9 upwards and none of the reported ones. The status must equal that
         // of a plain load of 1, so these bits neither show nor count as a fault.
         s.load = 1;
         s.forcedStatus = 0xFFFFFE00u;
     },
     B(kBitWeighable) | B(kBitStable)},
};

TEST_F(StandinsConnectedModuleTest, StatusBitsFollowTheLoadAndTheFaults) {
    for (const StatusCase& c : kStatusCases) {
        SCOPED_TRACE(c.name);
        // Starts every row from the same empty pan, so that a fault or tare set by one row cannot
        // reach the next.
        UpdateModule([&](ModuleState& s) {
            s.load = 0;
            s.tare = 0;
            s.stable = true;
            s.forcedStatus = 0;
            c.state(s);
        });
        // The status property is filled by a reading; without this call it would still describe
        // the previous row.
        ASSERT_EQ(module_.Method(kIdReadWeight), kDone);
        EXPECT_EQ(module_.Long(kIdStatus), c.bits);
    }
}

// ---- readings, limits, versions ------------------------------------------------------------

TEST_F(StandinsConnectedModuleTest, ReadingsStayUntilTheNextGoodReading) {
    UpdateModule([](ModuleState& s) { s.load = 1.25; });
    ASSERT_EQ(module_.Method(kIdReadWeight), kDone);
    // The pan now holds 2 but the next reading is made to fail. Neither the change of load nor the
    // failed command may disturb the 1.25 and the status read before.
    UpdateModule([](ModuleState& s) {
        s.load = 2;
        s.commandError[static_cast<int>(Command::ReadWeight)] = 5;
    });
    EXPECT_DOUBLE_EQ(module_.Double(kIdWeight), 1.25);
    EXPECT_EQ(module_.Method(kIdReadWeight), 5);
    EXPECT_DOUBLE_EQ(module_.Double(kIdWeight), 1.25);
    EXPECT_EQ(module_.Long(kIdStatus), B(kBitWeighable) | B(kBitStable));
    // Clearing the code lets the reading through, and only then does the new load appear.
    UpdateModule([](ModuleState& s) { s.commandError[static_cast<int>(Command::ReadWeight)] = 0; });
    EXPECT_EQ(module_.Method(kIdReadWeight), kDone);
    EXPECT_DOUBLE_EQ(module_.Double(kIdWeight), 2);
}

TEST_F(StandinsConnectedModuleTest, LimitsArriveWithReadLimits) {
    // Seven different values, so that two properties mixed up with each other would be noticed.
    UpdateModule([](ModuleState& s) {
        s.minWeight = 0.1;
        s.maxWeight = 30;
        s.tareLimit = 9.998;
        s.interval[0] = 0.005;
        s.interval[1] = 0.01;
        s.interval[2] = 0.02;
        s.interval[3] = 0.05;
    });
    const DISPID values[] = {kIdMinWeight, kIdMaxWeight, kIdTareLimit, kIdInterval1,
                             kIdInterval2, kIdInterval3, kIdInterval4};
    // Having a link is not enough: the limits read as 0 until ReadLimits has succeeded once.
    for (DISPID id : values) EXPECT_EQ(module_.Double(id), 0) << id;
    module_.PutLong(kIdLimitsOption, 0);
    ASSERT_EQ(module_.Method(kIdReadLimits), kDone);
    // In the same order as the ids in values; the loop pairs them by index.
    const double expected[] = {0.1, 30, 9.998, 0.005, 0.01, 0.02, 0.05};
    for (int i = 0; i < 7; ++i) EXPECT_DOUBLE_EQ(module_.Double(values[i]), expected[i]) << values[i];
}

TEST_F(StandinsConnectedModuleTest, LimitsRefusedKeepTheValuesReadBefore) {
    ASSERT_EQ(module_.Method(kIdReadLimits), kDone);
    // Changes the module after a good reading, so a refused ReadLimits that still copied values
    // would show 60.
    UpdateModule([](ModuleState& s) { s.maxWeight = 60; });
    // Option 1 is refused with kBadParameter. Option 0 is put back before the second attempt, so
    // that its failure comes from the forced code 8 alone.
    module_.PutLong(kIdLimitsOption, 1);
    EXPECT_EQ(module_.Method(kIdReadLimits), kBadParameter);
    module_.PutLong(kIdLimitsOption, 0);
    UpdateModule([](ModuleState& s) { s.commandError[static_cast<int>(Command::ReadLimits)] = 8; });
    EXPECT_EQ(module_.Method(kIdReadLimits), 8);
    EXPECT_DOUBLE_EQ(module_.Double(kIdMaxWeight), ModuleState{}.maxWeight);
}

TEST_F(StandinsModuleTest, VersionsOfTheDriverAndOfTheModule) {
    const std::string device = "ВМ-15 в1.07"_cp1251.data();
    UpdateModule([&](ModuleState& s) {
        s.driverVersionMS = 0x00020005;
        // The value has its top bit set and does not fit a positive LONG. It is stored as the same
        // 32 bits and turned back to unsigned for the comparison below.
        s.driverVersionLS = static_cast<LONG>(0x80000001u);
        // The version sits in a fixed array of the shared state; the size given here keeps the
        // copy within it and terminated.
        std::snprintf(s.deviceVersion, sizeof s.deviceVersion, "%s", device.c_str());
    });
    // The driver's version can be read without a link, while the device version has to come from
    // the module.
    EXPECT_EQ(module_.Long(kIdDriverVersionMS), 0x00020005);
    EXPECT_EQ(static_cast<std::uint32_t>(module_.Long(kIdDriverVersionLS)), 0x80000001u);
    EXPECT_EQ(module_.Text(kIdDeviceVersion), "");   // the module says nothing before the link
    ASSERT_EQ(module_.ConnectAt(1, 6), kDone);
    EXPECT_EQ(module_.Text(kIdDeviceVersion), device);
}

// ---- forced dispatch failures --------------------------------------------------------------

TEST_F(StandinsModuleTest, AFailingDispatchIdRaisesTheHostsException) {
    // Makes one member fail at the dispatch level. The host then sees an exception, not a result
    // code as with commandError.
    UpdateModule([](ModuleState& s) { s.failingDispId = kIdReadWeight; });
    try {
        module_.Method(kIdReadWeight);
        ADD_FAILURE() << "no exception";
    } catch (const ComException& e) {
        EXPECT_EQ(e.Error(), DISP_E_EXCEPTION);
        // The outer code only says that the member raised an exception; the cause it gave is
        // carried separately.
        EXPECT_EQ(e.ServerCode(), E_FAIL);
    }
    // The failure is tied to one id, so another member still works.
    EXPECT_NO_THROW(module_.Method(kIdConnect));
}

// ---- shared state, call record, registration -----------------------------------------------

TEST_F(StandinsModuleTest, InstancesShareTheModuleAndTheLastOneClosesTheLink) {
    HostedModule second;
    ASSERT_TRUE(second.Create(parent_)) << second.Error();
    // The fixture's own control is the other one counted.
    EXPECT_EQ(GetModuleState().liveControls, 2);
    ASSERT_EQ(module_.ConnectAt(1, 6), kDone);
    // The link was made through the first control but belongs to the shared module, so the second
    // sees it. The tare goes the other way: taken through the second, read through the first.
    EXPECT_TRUE(second.Bool(kIdConnected));
    UpdateModule([](ModuleState& s) { s.load = 2; });
    ASSERT_EQ(second.Method(kIdTare), kDone);
    ASSERT_EQ(module_.Method(kIdReadWeight), kDone);
    EXPECT_DOUBLE_EQ(module_.Double(kIdTareWeight), 2);
    // Two controls live, so the first to go leaves the link open; the count reaching 0 closes it.
    second.Destroy();
    EXPECT_TRUE(GetModuleState().connected);
    module_.Destroy();
    EXPECT_FALSE(GetModuleState().connected);
    EXPECT_EQ(GetModuleState().liveControls, 0);
    EXPECT_EQ(GetModuleState().tare, 2);   // the module itself keeps its tare
}

TEST_F(StandinsModuleTest, EveryCallIsRecordedInOrder) {
    // Drops whatever was recorded before this point, so the indexes below count from the test's
    // own first call.
    ClearModuleCalls();
    module_.PutLong(kIdTimeout, 150);
    module_.PutDouble(kIdTareWeight, 0.75);
    module_.Method(kIdConnect);
    module_.Bool(kIdConnected);
    const std::vector<CallRecord> calls = ModuleCalls();
    // Fatal, because the lines below index the record up to 3.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].id, kIdTimeout);
    EXPECT_EQ(calls[0].kind, DISPATCH_PROPERTYPUT);
    // The record keeps the value put, whether it was a whole number or a fraction.
    EXPECT_EQ(calls[0].value, 150);
    EXPECT_EQ(calls[1].value, 0.75);
    EXPECT_EQ(calls[2].id, kIdConnect);
    EXPECT_EQ(calls[2].kind, DISPATCH_METHOD);
    EXPECT_EQ(calls[3].kind, DISPATCH_PROPERTYGET);
    EXPECT_EQ(GetModuleState().timeout, 150);
}

TEST_F(StandinsModuleTest, UnregisteredControlCannotBeHosted) {
    // The class must be registered at the start, or the refusal at the end would prove nothing.
    const auto path = RegGetString(HKEY_CLASSES_ROOT, "CLSID\\" + GuidToString(CLSID_WeighingModule) + "\\InprocServer32");
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(std::filesystem::path(*path).filename(), "libDrvKV.so");
    // Writable arrays, because argv holds pointers to non-const char and string literals cannot be
    // used for that. The count passed is 4 and leaves out the closing null.
    char tool[] = "scale-regsvr", undo[] = "-u", silent[] = "-s", library[] = "DrvKV.dll";
    char* argv[] = {tool, undo, silent, library, nullptr};
    std::ostringstream out, err;
    ASSERT_EQ(RunRegisterServerTool(4, argv, out, err), 0) << err.str();
    HostedModule other;
    EXPECT_FALSE(other.Create(parent_));
    // Checks the reason too: creation has to fail because the class is not registered, not for
    // some other cause.
    EXPECT_EQ(other.Host().LastError(), REGDB_E_CLASSNOTREG);
}

}  // namespace
}  // namespace standins::weighing
