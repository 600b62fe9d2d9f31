// CZREventLog: Orvin's event log "Log.txt" in the working folder: one line per event, 13
// columns joined by "; ", CR LF, code page 1251; written only while settings key 606 is set,
// pruned to the last key-607 days through "Copy.tmp".
//
// Callers pass the free text of an event; it is written as given, so no caller may pass a
// password or another secret.
#pragma once

#include <ctime>
#include <string>

#include "common/textfile.h"

class CZRConfig;

class CZREventLog {
public:
    static constexpr const char* kLogFile = "Log.txt";
    static constexpr const char* kCopyFile = "Copy.tmp";
    static constexpr int kLogId = 9999;
    static constexpr int kCopyId = 9998;
    static constexpr std::size_t kMaxLine = 258;  // characters of a line, CR LF not counted

    CZREventLog();

    // Remembers the settings store and sets the scale, operator and role columns (role 0 is
    // an administrator). Closes the file.
    int Attach(const CZRConfig* config, unsigned operatorNumber, int role);
    // Writes one event line; 1 also when the log is off. A weight or tare above 999.999 or
    // below 0 is written blank, as 0 is.
    int Write(unsigned event, unsigned long product, unsigned long number, unsigned long label, unsigned long error,
              double weight, double tare, const char* text, const char* date, const char* time);
    // While held (the holds counted), the log stays open after a line and is not flushed;
    // the last release flushes and closes it once for the lines of the hold. For the events of
    // one step that follow each other at once, such as a product cleared and the next shown.
    void HoldFlush() { ++held_; }
    void ReleaseFlush();
    class Hold {
    public:
        explicit Hold(CZREventLog& log) : log_(log) { log_.HoldFlush(); }
        ~Hold() { log_.ReleaseFlush(); }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        CZREventLog& log_;
    };

    // Keeps the lines dated from the cut-off day on (key 607 days before today); the kept
    // lines are written to "Copy.tmp", which then replaces "Log.txt".
    int DropOld();

    // The line Write would write (without CR LF), for its callers' checks.
    std::string ComposeLine(unsigned event, unsigned long product, unsigned long number, unsigned long label,
                            unsigned long error, double weight, double tare, const char* text, const char* date,
                            const char* time) const;

private:
    CZRTextFile file_;
    std::string scale_, operator_, role_;
    const CZRConfig* config_ = nullptr;
    int held_ = 0;
};

// The date at the start of a log line ("dd.mm.yy") at 00:00 local time; 1 January 2000 when
// it cannot be read.
std::time_t ParseLogDate(const char* text);
// Midnight of the day `days` calendar days before today (local time, so a change of summer
// time in between moves nothing).
std::time_t LogCutoffDate(int days);
