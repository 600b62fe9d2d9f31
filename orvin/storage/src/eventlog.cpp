// CZREventLog: composing event lines and pruning the log.
#include "storage/eventlog.h"

#include <cstdio>
#include <cstring>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/text.h"
#include "storage/config.h"

using platform::literals::operator""_cp1251;

namespace {

// Column forms (string table ids 86 to 98 and 180 to 185 of the program).
constexpr std::string_view kScale = "НВ:"_cp1251;          // 88 "НВ:%03u"
constexpr std::string_view kOperator = "ПР:"_cp1251;       // 89 "ПР:%03u"
constexpr std::string_view kRoleAdmin = "А"_cp1251;        // 87
constexpr std::string_view kRoleOperator = "П"_cp1251;     // 86
constexpr std::string_view kEvent = "ОП:"_cp1251;          // 90 "ОП:%02u"
constexpr std::string_view kProduct = "ТВ:"_cp1251;        // 91 "ТВ:%06u", 182 blank
constexpr std::string_view kNumber = "ТР:"_cp1251;         // 92 "ТР:%04u", 183 blank
constexpr std::string_view kLabel = "ЭТ:"_cp1251;          // 93 "ЭТ:%04u", 184 blank
constexpr std::string_view kWeight = "МС:"_cp1251;         // 97 "МС:%07.3f", 180 blank
constexpr std::string_view kTare = "МТ:"_cp1251;           // 98 "МТ:%07.3f", 181 blank
constexpr std::string_view kError = "ОШ:"_cp1251;          // 94 "ОШ:%04u", 185 blank

constexpr std::size_t kLineChunk = 4096;

// prefix + the number in its format, or prefix + blanks of the filled form's width when 0.
std::string Unsigned(std::string_view prefix, const char* format, int width, unsigned long value) {
    char digits[32];
    if (value == 0)
        std::snprintf(digits, sizeof digits, "%*s", width, "");
    else
        std::snprintf(digits, sizeof digits, format, value);
    return std::string(prefix) + digits;
}

std::string Kilograms(std::string_view prefix, double kg) {
    if (!(kg > 0) || kg > 999.999) return std::string(prefix) + "       ";
    char digits[32];
    std::snprintf(digits, sizeof digits, "%07.3f", kg);
    return std::string(prefix) + digits;
}

// Leading digits (at most max) at p; advances p. -1 when there are none.
int Digits(const char*& p, int max) {
    int v = -1, n = 0;
    while (n < max && *p >= '0' && *p <= '9') {
        v = (v < 0 ? 0 : v * 10) + (*p++ - '0');
        ++n;
    }
    return v;
}

std::time_t Midnight(int year, int month, int day) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

// Gives each line of the file to `take` until it answers false (then false): lines of any
// length whole, and a last line without its line feed too, so that no line younger than the
// limit is lost.
template <class Take>
bool ReadLines(CZRTextFile& file, Take take) {
    std::string line, part;
    for (;;) {
        int end = file.ReadTokenUntil(part, kLineChunk, "\n");
        line += part;
        if (end == 0 && part.size() >= kLineChunk) continue;
        if (end == 0 && line.empty()) return true;
        if (!take(line)) return false;
        line.clear();
        if (end == 0) return true;
    }
}

}  // namespace

// Until the first Attach: scale and operator 0, an administrator.
CZREventLog::CZREventLog()
    : scale_(std::string(kScale) + "000"), operator_(std::string(kOperator) + "000"), role_(kRoleAdmin) {}

int CZREventLog::Attach(const CZRConfig* config, unsigned operatorNumber, int role) {
    config_ = config;
    file_.Close();
    char number[16];
    std::snprintf(number, sizeof number, "%03u", config ? static_cast<unsigned>(config->GetIntValue(1)) : 0u);
    scale_ = std::string(kScale) + number;
    std::snprintf(number, sizeof number, "%03u", operatorNumber);
    operator_ = std::string(kOperator) + number;
    role_ = std::string(role == 0 ? kRoleAdmin : kRoleOperator);
    return 1;
}

std::string CZREventLog::ComposeLine(unsigned event, unsigned long product, unsigned long number, unsigned long label,
                                     unsigned long error, double weight, double tare, const char* text,
                                     const char* date, const char* time) const {
    char eventText[16];
    std::snprintf(eventText, sizeof eventText, "%02u", event);
    const std::string columns[12] = {date ? date : "",
                                     time ? time : "",
                                     scale_,
                                     operator_,
                                     role_,
                                     std::string(kEvent) + eventText,
                                     Unsigned(kProduct, "%06lu", 6, product),
                                     Unsigned(kNumber, "%04lu", 4, number),
                                     Unsigned(kLabel, "%04lu", 4, label),
                                     Kilograms(kWeight, weight),
                                     Kilograms(kTare, tare),
                                     Unsigned(kError, "%04lu", 4, error)};
    std::string line;
    for (const std::string& c : columns) line += c + "; ";
    // Only the free text can make a line too long: its end is cut, so the date stays first
    // and every line stays readable by the pruning.
    std::string free = text ? text : "";
    if (line.size() + free.size() > kMaxLine) free.resize(line.size() < kMaxLine ? kMaxLine - line.size() : 0);
    return line + free;
}

int CZREventLog::Write(unsigned event, unsigned long product, unsigned long number, unsigned long label,
                       unsigned long error, double weight, double tare, const char* text, const char* date,
                       const char* time) {
    if (!config_ || config_->GetIntValue(606) == 0) return 1;
    const bool open = held_ > 0 && file_.IsOpen();
    if (!open && !file_.OpenExisting(kLogId, kLogFile)) return 0;
    std::string line = ComposeLine(event, product, number, label, error, weight, tare, text, date, time);
    // A line cut short by a power cut is ended first, so it cannot swallow this one.
    int result = open || file_.EndsWithNewLine() ? 1 : file_.WriteNewLine();
    result = result && file_.WriteLine(line.c_str());
    if (held_ == 0) file_.Close();
    return result;
}

void CZREventLog::ReleaseFlush() {
    if (held_ > 0 && --held_ == 0) file_.Close();
}

int CZREventLog::DropOld() {
    if (!config_) return 0;
    int days = config_->GetIntValue(607);
    if (config_->GetIntValue(606) == 0 || days < 1) return 1;
    const std::time_t cutoff = LogCutoffDate(days);
    file_.Close();
    if (!file_.OpenExisting(kLogId, kLogFile)) return 0;
    // A log with no line to drop stays as it is: the pruning runs at every login and load, and
    // rewriting the file costs two flushes of the disk.
    const bool recent = ReadLines(file_, [&](const std::string& line) { return ParseLogDate(line.c_str()) >= cutoff; });
    file_.Close();
    if (recent) return 1;
    if (!file_.OpenExisting(kLogId, kLogFile)) return 0;
    CZRTextFile copy;
    if (!copy.Open(kCopyId, kCopyFile, 1, 1)) {
        file_.Close();
        return 0;
    }
    bool ok = ReadLines(file_, [&](const std::string& line) {
        if (ParseLogDate(line.c_str()) < cutoff) return true;
        return copy.Append(line) && copy.WriteNewLine();
    });
    file_.Close();
    if (!ok) {
        copy.Truncate();
        copy.Close();
        return 0;
    }
    ok = copy.Sync();
    copy.Close();
    // The new log replaces the old one in one step.
    return ok && platform::MoveReplace(kCopyFile, kLogFile) ? 1 : 0;
}

std::time_t ParseLogDate(const char* text) {
    const std::time_t fallback = Midnight(2000, 1, 1);
    if (!text) return fallback;
    const char* p = text;
    int day = Digits(p, 2);
    if (day < 1 || day > 31 || !(p = std::strchr(p, '.'))) return fallback;
    ++p;
    int month = Digits(p, 2);
    if (month < 1 || month > 12 || !(p = std::strchr(p, '.'))) return fallback;
    ++p;
    int year = Digits(p, 4);
    if (year < 0) return fallback;
    if (year <= 99) year += 2000;
    if (year < 2000) return fallback;
    return Midnight(year, month, day);
}

std::time_t LogCutoffDate(int days) {
    platform::LocalTime day = platform::AddDays(platform::GetLocalTime(), -days);
    return Midnight(day.year, day.month, day.day);
}
