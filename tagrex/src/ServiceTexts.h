// Texts the service pages share: the printer's result codes, the no-link message and a
// printf-style formatter for the cp1251 messages with numbers.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <platform/text.h>
#include <platform/types.h>

// The cp1251 literals of the messages.
using namespace platform::literals;

inline constexpr std::string_view kNoLinkText = "Нет связи"_cp1251;
inline constexpr std::string_view kNoErrorsText = "Ошибок нет"_cp1251;

// The text of a printer result code (aResultCode); none for 7, 8 and unknown codes.
std::optional<std::string> PrinterResultText(platform::LONG code);

// printf into a string; the format is cp1251 (its bytes above 127 are copied as they are).
std::string FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The printer's firmware version major.minor is at least the given one.
bool FirmwareAtLeast(platform::LONG major, platform::LONG minor, int wantMajor, int wantMinor);
