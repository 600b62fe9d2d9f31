// The error reporter of the GOL layer, the device connection and the manager.
#include "uikit/ReportErrorCode.h"

#include <cstdio>

#include <platform/text.h>
#include <platform/window.h>

#include "uikit/ShowMessage.h"

using namespace platform::literals;

// Composes an error text, shows it on request and posts the code to the main window, whose handle
// is kept here and also passed to DoModal by the message boxes.
platform::HWND g_hMainWindow = nullptr;

std::string FormatErrorText(const char* place, unsigned code) {
    static constexpr std::string_view kFormat = "%s\n\nКод ошибки: %04u\n\n"_cp1251;
    char buf[300];
    // Code 7 becomes "0007", while 12345 keeps all five digits.
    std::snprintf(buf, sizeof buf, kFormat.data(), place != nullptr ? place : "", code);
    return buf;
}

platform::BOOL ReportErrorCode(const char* place, unsigned code, const char* caption,
                               platform::BOOL show) {
    std::string text = FormatErrorText(place, code);
    // The box is modal, so the post below waits until it is closed.
    if (show) ShowMessage(text.c_str(), caption, 0);
    if (g_hMainWindow == nullptr) return platform::FALSE;
    return platform::PostMessage(g_hMainWindow, WM_SCALE_ERRORCODE, code, 0);
}
