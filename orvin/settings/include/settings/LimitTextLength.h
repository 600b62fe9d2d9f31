// The length check of the settings pages' texts.
#pragma once

#include <cstddef>
#include <string>

// A text not longer than maximum (at most 254) is left alone: true. A longer one is cut to
// its first maximum characters after the message "Введены неверные данные!" with the maximum
// on a second line is shown under caption: false.
bool LimitTextLength(std::string& text, const char* caption, std::size_t maximum);
