// Calendar arithmetic, the process clock (replaceable by tests) and setting the machine's
// clock (clock.h).
#include "platform/clock.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace platform {

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// A month outside 1 to 12 gives 0, which makes IsValidDate refuse every day of it without a month
// test of its own.
int DaysInMonth(int year, int month) {
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

bool IsValidDate(int year, int month, int day) {
    return year >= 1 && year <= 9999 && day >= 1 && day <= DaysInMonth(year, month);
}

bool IsValidLocalTime(const LocalTime& t) {
    return IsValidDate(t.year, t.month, t.day) && t.hour >= 0 && t.hour < 24 && t.minute >= 0 &&
           t.minute < 60 && t.second >= 0 && t.second < 60 && t.millisecond >= 0 && t.millisecond < 1000;
}

// Days from the civil date to 1970-01-01 (H. Hinnant's days_from_civil).
long long DaysFromEpoch(int year, int month, int day) {
    // The year is counted from 1 March, so a leap day falls at its very end and shifts no later
    // month. January and February belong to the year before: 2024-02-29 is worked out with y =
    // 2023.
    long long y = month <= 2 ? year - 1 : year;
    // Division truncates towards zero, so 399 is taken off a negative year first to round down and
    // keep yoe within 0 to 399.
    long long era = (y >= 0 ? y : y - 399) / 400;
    long long yoe = y - era * 400;
    // Months run from March = 0 to February = 11, and (153 * m + 2) / 5 is the number of days
    // before month m: April, m = 1, gives 31.
    long long doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years hold 146097 days, and 719468 is the count from 0000-03-01 to 1970-01-01. For
    // 1970-01-01 era is 4 and doe 135080, so 584388 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

namespace {

// Inverse of DaysFromEpoch, with the same March-based year. z = 0 gives era 4, doe 135080, yoe
// 369, doy 306 and mp 10, hence day 1, month 1 and, with the January carry, year 1970.
void CivilFromDays(long long z, int& year, int& month, int& day) {
    z += 719468;
    long long era = (z >= 0 ? z : z - 146096) / 146097;
    long long doe = z - era * 146097;
    // Takes the leap days out of doe before dividing, so that the last day of a leap year is not
    // counted into the next year.
    long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    long long mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

}  // namespace

int DayOfWeek(int year, int month, int day) {
    long long d = DaysFromEpoch(year, month, day);  // 1970-01-01 was a Thursday (4)
    // The remainder is negative before 1970, so 7 is added before the Thursday offset: d = -1
    // gives 10 % 7 = 3, a Wednesday, with Sunday as 0.
    return static_cast<int>(((d % 7) + 7 + 4) % 7);
}

// Works on the date alone: the time of day is carried over unchanged, and days may be negative.
LocalTime AddDays(const LocalTime& t, int days) {
    LocalTime r = t;
    CivilFromDays(DaysFromEpoch(t.year, t.month, t.day) + days, r.year, r.month, r.day);
    r.dayOfWeek = DayOfWeek(r.year, r.month, r.day);
    return r;
}

// ---- clocks --------------------------------------------------------------------------------

LocalTime SystemClock::Now() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    std::tm tm{};
    localtime_r(&ts.tv_sec, &tm);
    LocalTime t;
    t.year = tm.tm_year + 1900;
    t.month = tm.tm_mon + 1;
    t.day = tm.tm_mday;
    t.hour = tm.tm_hour;
    t.minute = tm.tm_min;
    // A leap second can be reported as 60, which IsValidLocalTime would refuse.
    t.second = tm.tm_sec > 59 ? 59 : tm.tm_sec;
    t.millisecond = static_cast<int>(ts.tv_nsec / 1000000);
    t.dayOfWeek = tm.tm_wday;
    return t;
}

std::uint32_t SystemClock::TickCount() {
    timespec ts{};
    // The monotonic clock does not jump when the calendar time is set, so intervals measured with
    // it survive SetLocalTime.
    clock_gettime(CLOCK_MONOTONIC, &ts);
    auto ms = static_cast<unsigned long long>(ts.tv_sec) * 1000ULL + static_cast<unsigned long long>(ts.tv_nsec / 1000000);
    return static_cast<std::uint32_t>(ms);  // wraps as the system's tick does
}

void FakeClock::SetNow(const LocalTime& t) {
    // The caller's dayOfWeek is ignored and worked out again from the date.
    now_ = t;
    now_.dayOfWeek = DayOfWeek(t.year, t.month, t.day);
}

void FakeClock::Advance(std::uint32_t ms) {
    tick_ += ms;  // unsigned: wraps
    // Milliseconds since midnight plus the step, in 64 bits because ms alone can span 49 days.
    // 23:59:59.500 plus 600 ms is 86400100: one day over, 100 ms left, so 00:00:00.100 on the next
    // day.
    long long total = now_.millisecond + 1000LL * (now_.second + 60LL * (now_.minute + 60LL * now_.hour)) + ms;
    const long long msPerDay = 86400000LL;
    int days = static_cast<int>(total / msPerDay);
    total %= msPerDay;
    now_ = AddDays(now_, days);
    now_.millisecond = static_cast<int>(total % 1000);
    now_.second = static_cast<int>(total / 1000 % 60);
    now_.minute = static_cast<int>(total / 60000 % 60);
    now_.hour = static_cast<int>(total / 3600000);
}

namespace {

SystemClock& MachineClock() {
    static SystemClock clock;
    return clock;
}

// Null selects the machine's clock. The pointer is not owned, so a clock set here must outlive its
// use.
std::atomic<IClock*> g_clock{nullptr};

}  // namespace

void SetClock(IClock* clock) { g_clock.store(clock); }

IClock& CurrentClock() {
    IClock* c = g_clock.load();
    return c ? *c : MachineClock();
}

LocalTime GetLocalTime() { return CurrentClock().Now(); }

std::uint32_t GetTickCount() { return CurrentClock().TickCount(); }

// ---- setting the clock ---------------------------------------------------------------------

bool MachineActionsAllowed() {
    // Only the exact text "off" forbids machine actions; an unset variable or another value allows
    // them.
    const char* value = std::getenv("SCALE_MACHINE_ACTIONS");
    return !(value && std::strcmp(value, "off") == 0);
}

MachineResult SystemClockSetter::SetLocalTime(const LocalTime& t, bool enabled) {
    if (!enabled || !MachineActionsAllowed()) return MachineResult::Disabled;
    if (!IsValidLocalTime(t)) return MachineResult::Failed;
    std::tm tm{};
    tm.tm_year = t.year - 1900;
    tm.tm_mon = t.month - 1;
    tm.tm_mday = t.day;
    tm.tm_hour = t.hour;
    tm.tm_min = t.minute;
    tm.tm_sec = t.second;
    // Leaves it to mktime to find out whether daylight saving time applies on that date.
    tm.tm_isdst = -1;
    time_t when = mktime(&tm);
    if (when == static_cast<time_t>(-1)) return MachineResult::Failed;
    timespec ts{when, static_cast<long>(t.millisecond) * 1000000L};
    return clock_settime(CLOCK_REALTIME, &ts) == 0 ? MachineResult::Done : MachineResult::Failed;
}

MachineResult RecordingClockSetter::SetLocalTime(const LocalTime& t, bool enabled) {
    // Recorded before the checks, so disabled and invalid requests appear in calls too.
    calls.push_back({t, enabled});
    if (!enabled) return MachineResult::Disabled;
    if (!IsValidLocalTime(t)) return MachineResult::Failed;
    // The attached clock follows only when the preset result is Done; a simulated failure leaves
    // the time as it was.
    if (result == MachineResult::Done && clock) clock->SetNow(t);
    return result;
}

namespace {

std::atomic<IClockSetter*> g_clockSetter{nullptr};

}  // namespace

void SetClockSetter(IClockSetter* setter) { g_clockSetter.store(setter); }

IClockSetter& CurrentClockSetter() {
    static SystemClockSetter machine;
    IClockSetter* s = g_clockSetter.load();
    return s ? *s : machine;
}

MachineResult SetMachineLocalTime(const LocalTime& t, bool enabled) {
    return CurrentClockSetter().SetLocalTime(t, enabled);
}

}  // namespace platform
