// CZREventLog: the line of an event byte for byte, the log switch, and pruning by date.
#include "storage/eventlog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>

#include "platform/clock.h"
#include "platform/text.h"
#include "storage/config.h"
#include "working_folder.h"

using platform::literals::operator""_cp1251;

namespace {

// Members are built in the order folder_, clock_, config_, log_ and destroyed in reverse, so log_
// goes before the config it was attached to. GoogleTest makes a new fixture for each test, so
// settings changed in one test do not reach the next.
class EventLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock_.SetNow(platform::LocalTime{2026, 3, 30, 10, 0, 0});
        // The platform holds a pointer to a member of this fixture. TearDown puts nullptr back
        // before the members are destroyed, which keeps that pointer from outliving clock_.
        platform::SetClock(&clock_);
        // The value of key 1 comes out as "НВ:002" in the expected lines.
        config_.SetString(1, "2");
        // The 5 and the 1 come out as "ПР:005" and "П"; the test that attaches again with 0 and 0
        // gets "ПР:000" and "А".
        log_.Attach(&config_, 5, 1);
    }
    void TearDown() override { platform::SetClock(nullptr); }

    WorkingFolder folder_;
    platform::FakeClock clock_;
    CZRConfig config_;
    CZREventLog log_;
};

TEST_F(EventLogTest, SaleLineByteForByte) {
    // The numbers do not stand in the line in argument order: 10 goes to ОП, 123 to ТВ, the 0
    // after it to ТР, 7 to ЭТ, the next 0 to ОШ, then 1.5 to МС and 0 to МТ. A zero leaves blanks
    // of the field's full width, so the columns stay aligned.
    ASSERT_EQ(log_.Write(10, 123, 0, 7, 0, 1.5, 0, "Sale", "30.03.26", "10:00:00"), 1);
    const std::string expected = std::string(
        "30.03.26; 10:00:00; НВ:002; ПР:005; П; ОП:10; ТВ:000123; ТР:    ; ЭТ:0007; МС:001.500; МТ:       ; ОШ:    ; Sale\r\n"_cp1251);
    EXPECT_EQ(WorkingFolder::Get("Log.txt"), expected);
}

TEST_F(EventLogTest, EmptyEventAndOutOfRangeWeightsUseTheBlankForms) {
    log_.Attach(&config_, 0, 0);
    // 1000.0 does not fit the three digits before the point and -1.0 is negative, so both weights
    // become seven blanks, as wide as "001.500". The write still reports 1.
    ASSERT_EQ(log_.Write(1, 0, 0, 0, 0, 1000.0, -1.0, "", "01.04.26", "08:30:00"), 1);
    // A null event text gives the same empty end of line as the "" above.
    log_.Write(2, 0, 12, 0, 2014, 0.5, 0.25, nullptr, "01.04.26", "08:31:00");
    const std::string expected = std::string(
        "01.04.26; 08:30:00; НВ:002; ПР:000; А; ОП:01; ТВ:      ; ТР:    ; ЭТ:    ; МС:       ; МТ:       ; ОШ:    ; \r\n"
        "01.04.26; 08:31:00; НВ:002; ПР:000; А; ОП:02; ТВ:      ; ТР:0012; ЭТ:    ; МС:000.500; МТ:000.250; ОШ:2014; \r\n"_cp1251);
    EXPECT_EQ(WorkingFolder::Get("Log.txt"), expected);
}

TEST_F(EventLogTest, NothingIsWrittenWhileTheLogIsOff) {
    // Key 606 set to "0" turns the log off. Write then reports 1 all the same, so a caller cannot
    // tell from the result whether a line was stored.
    config_.SetString(606, "0");
    EXPECT_EQ(log_.Write(1, 0, 0, 0, 0, 0, 0, "x", "30.03.26", "10:00:00"), 1);
    EXPECT_FALSE(std::filesystem::exists("Log.txt"));
    // A log that was never attached to a config behaves in Write like one that is switched off.
    CZREventLog detached;
    EXPECT_EQ(detached.Write(1, 0, 0, 0, 0, 0, 0, "x", "30.03.26", "10:00:00"), 1);
    EXPECT_FALSE(std::filesystem::exists("Log.txt"));
}

TEST_F(EventLogTest, LongTextsAreCutToTheLineLimit) {
    log_.Write(3, 0, 0, 0, 0, 0, 0, std::string(400, 't').c_str(), "30.03.26", "10:00:00");
    std::string file = WorkingFolder::Get("Log.txt");
    // kMaxLine does not count the CR LF, hence the 2 added here.
    EXPECT_EQ(file.size(), CZREventLog::kMaxLine + 2);
    EXPECT_EQ(file.substr(file.size() - 3), "t\r\n");
}

TEST_F(EventLogTest, ATornLastLineDoesNotSwallowTheNextEvent) {
    WorkingFolder::Put("Log.txt", "29.03.26; 23:59:59; half a li");
    log_.Write(4, 0, 0, 0, 0, 0, 0, "next", "30.03.26", "10:00:00");
    std::string file = WorkingFolder::Get("Log.txt");
    // The torn text has 29 characters; with the CR LF put after it the new event starts at offset
    // 31.
    EXPECT_EQ(file.substr(0, 31), "29.03.26; 23:59:59; half a li\r\n");
    EXPECT_EQ(file.substr(31, 9), "30.03.26;");
}

// Lines written under a hold are in the file in their order at once, and a torn last line
// is still ended before the first of them; after the release the log is written as always.
TEST_F(EventLogTest, LinesUnderAHoldAreWrittenInOrderAndFlushedAtTheRelease) {
    WorkingFolder::Put("Log.txt", "29.03.26; 23:59:59; half a li");
    {
        CZREventLog::Hold hold(log_);
        // A second hold on the same log must be possible; inner is released first, at the end of
        // the block.
        CZREventLog::Hold inner(log_);
        log_.Write(7, 1, 0, 0, 0, 0, 0, "a", "30.03.26", "10:00:00");
        log_.Write(8, 2, 0, 0, 0, 0, 0, "b", "30.03.26", "10:00:01");
        // Read while both holds are still alive, so the two lines must have reached the file
        // before any release.
        const std::string file = WorkingFolder::Get("Log.txt");
        EXPECT_EQ(file.substr(0, 31), "29.03.26; 23:59:59; half a li\r\n");
        EXPECT_NE(file.find("; a\r\n30.03.26; 10:00:01;"), std::string::npos);
    }
    log_.Write(9, 3, 0, 0, 0, 0, 0, "c", "30.03.26", "10:00:02");
    const std::string file = WorkingFolder::Get("Log.txt");
    EXPECT_EQ(file.substr(file.size() - 5), "; c\r\n");
    // The four line feeds are those of the torn line, a, b and c; a fifth would mean that the torn
    // line was ended twice.
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 4);
}

TEST_F(EventLogTest, PruningKeepsEveryLineFromTheCutoffDayOn) {
    // Today is 26 October 2026, the day after the end of summer time in Berlin: a day of the
    // week before had 25 hours, and 7 days are kept from 19 October on all the same.
    const char* oldTz = std::getenv("TZ");
    // A copy is needed, because setenv may invalidate the text that getenv pointed to.
    std::string savedTz = oldTz ? oldTz : "";
    ::setenv("TZ", "Europe/Berlin", 1);
    ::tzset();
    // Counting back 7 times 24 hours from midnight of the 26th would land on 01:00 of the 19th,
    // and the line of 19.10.26, dated at midnight, would be lost.
    clock_.SetNow(platform::LocalTime{2026, 10, 26, 10, 0, 0});
    config_.SetString(607, "7");
    std::string lines = "01.01.00; old\r\n18.10.26; 23:59:59; too old\r\n19.10.26; 00:00:00; kept\r\n";
    // The line without a date is dropped like an old one. The next has 610 characters, more than
    // Write puts in a line, and must be carried over whole.
    lines += "no date at all\r\n" + std::string("25.10.26; ") + std::string(600, 'L') + "\r\n";
    lines += "26.10.26; last line without its line feed";
    WorkingFolder::Put("Log.txt", lines);
    int result = log_.DropOld();
    if (oldTz)
        ::setenv("TZ", savedTz.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
    // Checked only after TZ is restored: a failing ASSERT leaves the test at once, and later tests
    // would run in the Berlin zone.
    ASSERT_EQ(result, 1);
    // When the file is rewritten, the unfinished last line gains its CR LF.
    EXPECT_EQ(WorkingFolder::Get("Log.txt"), "19.10.26; 00:00:00; kept\r\n25.10.26; " + std::string(600, 'L') +
                                                 "\r\n26.10.26; last line without its line feed\r\n");
    EXPECT_FALSE(std::filesystem::exists("Copy.tmp"));
}

// Nothing old: the log is not rewritten, byte for byte (a torn last line is ended by the
// next event, see above).
TEST_F(EventLogTest, PruningLeavesALogWithoutOldLinesAsItIs) {
    clock_.SetNow(platform::LocalTime{2026, 10, 26, 10, 0, 0});
    config_.SetString(607, "7");
    const std::string lines = "20.10.26; 08:00:00; kept\r\n26.10.26; 09:00:00; torn";
    WorkingFolder::Put("Log.txt", lines);
    EXPECT_EQ(log_.DropOld(), 1);
    EXPECT_EQ(WorkingFolder::Get("Log.txt"), lines);
    EXPECT_FALSE(std::filesystem::exists("Copy.tmp"));
}

TEST_F(EventLogTest, PruningDoesNothingWhenOffOrUnlimited) {
    WorkingFolder::Put("Log.txt", "01.01.00; old\r\n");
    // Both 0 and a negative number of days mean no limit, so even a line of the year 2000 stays.
    for (const char* days : {"0", "-1"}) {
        config_.SetString(607, days);
        EXPECT_EQ(log_.DropOld(), 1);
    }
    config_.SetString(607, "7");
    config_.SetString(606, "0");
    EXPECT_EQ(log_.DropOld(), 1);
    EXPECT_EQ(WorkingFolder::Get("Log.txt"), "01.01.00; old\r\n");
    CZREventLog detached;
    // Unlike Write, DropOld reports 0 without a config.
    EXPECT_EQ(detached.DropOld(), 0);
}

TEST(LogDate, ParsesDayMonthAndYear) {
    // Gives local midnight of the day. tm_isdst of -1 leaves it to mktime to find out whether
    // summer time holds on that date.
    auto date = [](int y, int m, int d) {
        std::tm tm{};
        tm.tm_year = y - 1900;
        tm.tm_mon = m - 1;
        tm.tm_mday = d;
        tm.tm_isdst = -1;
        return std::mktime(&tm);
    };
    // One-digit days and months, four-digit years and text after the date are accepted. A day 32,
    // a month 13, a missing year, 1999 or no date at all gives 1 January 2000.
    struct Case {
        const char* text;
        std::time_t expected;
    } cases[] = {{"05.12.26; x", date(2026, 12, 5)}, {"5.1.2027", date(2027, 1, 5)}, {"01.01.00", date(2000, 1, 1)},
                 {"32.01.26", date(2000, 1, 1)},     {"10.13.26", date(2000, 1, 1)}, {"10.10", date(2000, 1, 1)},
                 {"10.10.1999", date(2000, 1, 1)},   {"", date(2000, 1, 1)},         {"ab.cd.ef", date(2000, 1, 1)}};
    for (const Case& c : cases) EXPECT_EQ(ParseLogDate(c.text), c.expected) << c.text;
    EXPECT_EQ(ParseLogDate(nullptr), date(2000, 1, 1));
}

}  // namespace
