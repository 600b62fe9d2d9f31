// The calendar clock (local time) and the millisecond tick counter, both replaceable by
// tests, and the one way to set the machine's clock.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// A local calendar time, as the system reads and sets it.
struct LocalTime {
    int year = 2000;
    int month = 1;        // 1..12
    int day = 1;          // 1..31
    int hour = 0;         // 0..23
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    int dayOfWeek = 6;    // 0 = Sunday .. 6 = Saturday (2000-01-01 was a Saturday)

    bool operator==(const LocalTime&) const = default;
};

// Calendar arithmetic on dates (proleptic Gregorian).
bool IsLeapYear(int year);
int DaysInMonth(int year, int month);                   // 0 for a bad month
int DayOfWeek(int year, int month, int day);            // 0 = Sunday
bool IsValidDate(int year, int month, int day);
bool IsValidLocalTime(const LocalTime& t);              // date, 0..23:0..59:0..59
// Adds (or subtracts) whole days to the date; the time of day is kept, dayOfWeek recomputed.
LocalTime AddDays(const LocalTime& t, int days);
// Days from 1970-01-01 to the date (negative before).
long long DaysFromEpoch(int year, int month, int day);

// Source of the current time. The process has one; tests replace it.
class IClock {
public:
    virtual ~IClock() = default;
    virtual LocalTime Now() = 0;
    // Milliseconds since an arbitrary start; wraps after 2^32 ms (about 49.7 days).
    virtual std::uint32_t TickCount() = 0;
};

// The machine's clock: local time of the system, tick from the monotonic clock.
class SystemClock : public IClock {
public:
    LocalTime Now() override;
    std::uint32_t TickCount() override;
};

// A clock that moves only when told to.
class FakeClock : public IClock {
public:
    explicit FakeClock(LocalTime start = {}, std::uint32_t tick = 0) : now_(start), tick_(tick) {}
    LocalTime Now() override { return now_; }
    std::uint32_t TickCount() override { return tick_; }

    void SetNow(const LocalTime& t);       // dayOfWeek recomputed
    void SetTick(std::uint32_t tick) { tick_ = tick; }
    // Moves both the calendar and the tick (which wraps) forward by ms milliseconds.
    void Advance(std::uint32_t ms);

private:
    LocalTime now_;
    std::uint32_t tick_;
};

// The process clock: GetLocalTime and GetTickCount read it. SetClock(nullptr) restores the
// machine's clock. The caller keeps the replacement alive while it is set.
void SetClock(IClock* clock);
IClock& CurrentClock();
LocalTime GetLocalTime();
std::uint32_t GetTickCount();

// Result of an action on the machine (setting its clock, switching it off).
enum class MachineResult {
    Done,      // carried out (or, for power off, requested)
    Disabled,  // not carried out: the setting that allows it is off
    Failed,    // tried and refused by the system (bad value, no permission)
};

// False when the environment variable SCALE_MACHINE_ACTIONS is "off": then the real clock
// setter and power switch report Disabled whatever the caller's setting says. The test
// launcher and the desktop demonstration set it, so neither can ever change the machine.
bool MachineActionsAllowed();

// Setting the machine's clock. The real implementation acts only when the caller passes
// enabled = true (from its own setting); a bad time is Failed without touching the clock.
class IClockSetter {
public:
    virtual ~IClockSetter() = default;
    virtual MachineResult SetLocalTime(const LocalTime& t, bool enabled) = 0;
};

// Sets the system clock (needs the right to do so).
class SystemClockSetter : public IClockSetter {
public:
    MachineResult SetLocalTime(const LocalTime& t, bool enabled) override;
};

// Records every request and changes nothing; the result of an enabled call with a valid time
// is chosen by the test (an invalid time is Failed, as with the real setter).
class RecordingClockSetter : public IClockSetter {
public:
    struct Call {
        LocalTime time;
        bool enabled;
    };
    MachineResult SetLocalTime(const LocalTime& t, bool enabled) override;
    std::vector<Call> calls;
    MachineResult result = MachineResult::Done;  // returned for enabled calls
    // When given, an enabled call also sets this fake clock (so reads see the new time).
    FakeClock* clock = nullptr;
};

// The process's clock setter (SystemClockSetter unless replaced; nullptr restores it).
void SetClockSetter(IClockSetter* setter);
IClockSetter& CurrentClockSetter();
// Sets the machine's clock through the current setter.
MachineResult SetMachineLocalTime(const LocalTime& t, bool enabled);

}  // namespace platform
