// The program-wide error reporter: shows "<place>\n\nКод ошибки: NNNN\n\n" in a message box
// under the caller's caption when asked, and always tells the main window about the code.
#pragma once

#include <string>

#include <platform/types.h>

// WM_USER+1: first parameter the error code, second 0; posted to the main window.
constexpr platform::UINT WM_SCALE_ERRORCODE = platform::WM_USER + 1;

// The main window's handle, recorded by the application at start-up (null until then).
extern platform::HWND g_hMainWindow;

// The composed text: place text, two line feeds, "Код ошибки: " and the code with at least
// four digits, two line feeds (cp1251).
std::string FormatErrorText(const char* place, unsigned code);

// Shows the box (centred, modal) when show is set; then posts WM_SCALE_ERRORCODE(code) to
// the main window when one is recorded. Returns the result of the post (0 without a window).
platform::BOOL ReportErrorCode(const char* place, unsigned code, const char* caption,
                               platform::BOOL show);
