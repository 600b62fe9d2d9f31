// RefreshMainWindow: the main window shows and redraws itself.
#include "uikit/RefreshMainWindow.h"

#include <platform/window.h>

#include "uikit/ReportErrorCode.h"

void RefreshMainWindow(const char* text) {
    if (g_hMainWindow == nullptr) return;
    platform::SendMessage(g_hMainWindow, WM_SCALE_RAISE, 0, reinterpret_cast<platform::LPARAM>(text));
}
