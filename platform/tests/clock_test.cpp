// Calendar arithmetic, the replaceable process clock, and the clock and power actions that
// act only when enabled (tests use the recording fakes: the machine is never touched).
#include "platform/clock.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/power.h"

using namespace platform;

namespace {

LocalTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    LocalTime t;
    t.year = y, t.month = mo, t.day = d, t.hour = h, t.minute = mi, t.second = s, t.millisecond = ms;
    t.dayOfWeek = DayOfWeek(y, mo, d);
    return t;
}

// Restores the process clock, clock setter and power switch after each test.
class ClockTest : public ::testing::Test {
protected:
    void TearDown() override {
        SetClock(nullptr);
        SetClockSetter(nullptr);
        SetPowerSwitch(nullptr);
    }
};

}  // namespace

TEST(Calendar, DaysOfMonthAndWeek) {
    struct Case {
        int y, m, days;
    } months[] = {{2024, 2, 29}, {2023, 2, 28}, {1900, 2, 28}, {2000, 2, 29}, {2026, 4, 30}, {2026, 12, 31}, {2026, 13, 0}, {2026, 0, 0}};
    for (const Case& c : months) EXPECT_EQ(DaysInMonth(c.y, c.m), c.days) << c.y << "-" << c.m;
    struct Dow {
        int y, m, d, dow;
    } days[] = {{1970, 1, 1, 4}, {2000, 1, 1, 6}, {2026, 12, 19, 6}, {1899, 12, 30, 6}, {2024, 2, 29, 4}, {2038, 1, 19, 2}};
    for (const Dow& c : days) EXPECT_EQ(DayOfWeek(c.y, c.m, c.d), c.dow) << c.y << "-" << c.m << "-" << c.d;
    EXPECT_FALSE(IsValidDate(2023, 2, 29));
    EXPECT_TRUE(IsValidDate(2024, 2, 29));
    EXPECT_FALSE(IsValidLocalTime(At(2024, 1, 1, 24)));
    EXPECT_FALSE(IsValidLocalTime(At(2024, 1, 1, 0, 60)));
    EXPECT_TRUE(IsValidLocalTime(At(2024, 1, 1, 23, 59, 59, 999)));
    EXPECT_EQ(DaysFromEpoch(1970, 1, 1), 0);
    EXPECT_EQ(DaysFromEpoch(1899, 12, 30), -25569);  // the OLE date origin
}

TEST(Calendar, AddDaysCrossesMonthsYearsAndLeapDays) {
    struct Case {
        LocalTime from;
        int days;
        LocalTime to;
    } cases[] = {
        {At(2024, 2, 28, 13, 5), 1, At(2024, 2, 29, 13, 5)},
        {At(2023, 2, 28), 1, At(2023, 3, 1)},
        {At(2026, 12, 31, 23, 59, 59), 1, At(2027, 1, 1, 23, 59, 59)},
        {At(2027, 1, 1), -1, At(2026, 12, 31)},
        {At(2024, 3, 1), -1, At(2024, 2, 29)},
        {At(2026, 1, 31), 30, At(2026, 3, 2)},
        {At(2000, 1, 1), 366 + 365, At(2002, 1, 1)},
        {At(2026, 6, 15), 0, At(2026, 6, 15)},
    };
    for (const Case& c : cases) {
        LocalTime r = AddDays(c.from, c.days);
        EXPECT_EQ(r, c.to) << c.from.year << "-" << c.from.month << "-" << c.from.day << " + " << c.days;
    }
}

TEST_F(ClockTest, FakeClockReplacesTheProcessClock) {
    FakeClock fake(At(2026, 12, 31, 23, 59, 59, 500), 0xFFFFFF00u);
    SetClock(&fake);
    EXPECT_EQ(GetLocalTime(), At(2026, 12, 31, 23, 59, 59, 500));
    EXPECT_EQ(GetTickCount(), 0xFFFFFF00u);
    fake.Advance(0x200);  // 512 ms: the tick wraps, the calendar moves into the new year
    EXPECT_EQ(GetTickCount(), 0x100u);
    EXPECT_EQ(GetLocalTime(), At(2027, 1, 1, 0, 0, 0, 12));
    EXPECT_EQ(GetLocalTime().dayOfWeek, 5);
    // Elapsed time across the wrap is still a plain unsigned difference.
    EXPECT_EQ(GetTickCount() - 0xFFFFFF00u, 0x200u);
    fake.SetNow(At(2025, 5, 5));
    EXPECT_EQ(GetLocalTime().dayOfWeek, 1);
    SetClock(nullptr);
    LocalTime real = GetLocalTime();
    EXPECT_TRUE(IsValidLocalTime(real));
    EXPECT_GE(real.year, 2024);
    EXPECT_EQ(real.dayOfWeek, DayOfWeek(real.year, real.month, real.day));
}

TEST_F(ClockTest, SettingTheClockGoesThroughTheReplaceableSetter) {
    RecordingClockSetter setter;
    FakeClock fake(At(2020, 1, 1));
    setter.clock = &fake;
    SetClockSetter(&setter);
    SetClock(&fake);
    EXPECT_EQ(SetMachineLocalTime(At(2026, 3, 8, 10, 30), false), MachineResult::Disabled);
    EXPECT_EQ(GetLocalTime(), At(2020, 1, 1));  // disabled: nothing changes
    EXPECT_EQ(SetMachineLocalTime(At(2026, 3, 8, 10, 30), true), MachineResult::Done);
    EXPECT_EQ(GetLocalTime(), At(2026, 3, 8, 10, 30));
    EXPECT_EQ(SetMachineLocalTime(At(2026, 2, 30), true), MachineResult::Failed);
    ASSERT_EQ(setter.calls.size(), 3u);
    EXPECT_FALSE(setter.calls[0].enabled);
    EXPECT_TRUE(setter.calls[1].enabled);
    EXPECT_EQ(setter.calls[1].time, At(2026, 3, 8, 10, 30));
    setter.result = MachineResult::Failed;
    EXPECT_EQ(SetMachineLocalTime(At(2026, 3, 9), true), MachineResult::Failed);
    EXPECT_EQ(GetLocalTime(), At(2026, 3, 8, 10, 30));
}

TEST_F(ClockTest, RealImplementationsDoNothingUnlessEnabled) {
    // Only the disabled path of the real classes may run in a test.
    SystemClockSetter realSetter;
    EXPECT_EQ(realSetter.SetLocalTime(At(2001, 1, 1), false), MachineResult::Disabled);
    SystemPowerSwitch realPower;
    EXPECT_EQ(realPower.PowerOff(false), MachineResult::Disabled);
}

TEST_F(ClockTest, MachineActionsSwitchedOffRefuseEvenEnabledRequests) {
    // The test launcher switches machine actions off; the real classes then refuse even an
    // enabled request, so no test can reach the system clock or power.
    ASSERT_STREQ(std::getenv("SCALE_MACHINE_ACTIONS"), "off");
    EXPECT_FALSE(MachineActionsAllowed());
    EXPECT_EQ(SystemClockSetter().SetLocalTime(At(2001, 1, 1), true), MachineResult::Disabled);
    EXPECT_EQ(SystemPowerSwitch().PowerOff(true), MachineResult::Disabled);
}

TEST_F(ClockTest, PowerOffGoesThroughTheReplaceableSwitch) {
    RecordingPowerSwitch power;
    SetPowerSwitch(&power);
    EXPECT_EQ(PowerOffMachine(false), MachineResult::Disabled);
    EXPECT_EQ(PowerOffMachine(true), MachineResult::Done);
    power.result = MachineResult::Failed;
    EXPECT_EQ(PowerOffMachine(true), MachineResult::Failed);
    EXPECT_EQ(power.enabledCalls, 2);
    EXPECT_EQ(power.disabledCalls, 1);
}
