// Texts the service pages share.
#include "ServiceTexts.h"

#include <cstdarg>
#include <cstdio>

// Maps result codes to messages, formats numbers into text and compares firmware versions. The
// functions keep no state, and a code without a message gives an empty optional, so callers can
// leave their field alone.
std::optional<std::string> PrinterResultText(platform::LONG code) {
    switch (code) {
        case 0: return std::string(kNoErrorsText);
        case 1: return std::string("Нет бумаги"_cp1251);
        case 2: return std::string("Этикетка не спозиционирована"_cp1251);
        case 3: return std::string("Поднят рычаг прижима"_cp1251);
        case 4: return std::string("Не снята отпечатанная этикетка"_cp1251);
        case 5: return std::string("Перегрев печатной головки"_cp1251);
        case 6: return std::string("Перегрев печатной головки во время печати"_cp1251);
        case 9: return std::string("Печать прервана / неполная печать"_cp1251);
        case 10: return std::string("Буфер не заполнен"_cp1251);
        case 11: return std::string("Ошибка схемы питания принтера"_cp1251);
        default: return std::nullopt;
    }
}

std::string FormatText(const char* format, ...) {
    char buffer[512];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    // vsnprintf cuts longer output to 511 bytes and a terminator, so a long text is shortened;
    // only a formatting error gives an empty string.
    return n < 0 ? std::string() : std::string(buffer);
}

bool FirmwareAtLeast(platform::LONG major, platform::LONG minor, int wantMajor, int wantMinor) {
    // The minor number counts only when the majors are equal: 3.0 is at least 2.7, but 2.6 is not.
    return major > wantMajor || (major == wantMajor && minor >= wantMinor);
}
