/*
 * Cuts a text in place to a limit in chars and names that limit in a message box when it had to
 * cut.
 */
#include "settings/LimitTextLength.h"

#include <algorithm>
#include <cstdio>

#include <platform/text.h>
#include <uikit/ShowMessage.h>

using namespace platform::literals;

namespace {
constexpr std::size_t kLongestValue = 254;
}

bool LimitTextLength(std::string& text, const char* caption, std::size_t maximum) {
    // A maximum of 1000 becomes 254 here, before message and cut use it.
    maximum = std::min(maximum, kLongestValue);
    if (text.size() <= maximum) return true;
    char message[160];
    std::snprintf(message, sizeof message, "%s\n%s%zu!", "Введены неверные данные! "_cp1251.data(),
                  "Максимальное число символов равно "_cp1251.data(), maximum);
    ShowMessage(message, caption, 0);
    text.resize(maximum);
    return false;
}
