// KeyboardCallback: the keyboard library may call it on a thread of its own, so it does
// nothing but post the key function to the main window; the key is handled on the GUI
// thread when the message arrives.
#include "devices/KeyboardCallback.h"

#include <platform/window.h>
#include <uikit/ReportErrorCode.h>

void KeyboardCallback(int keyFunction) {
    platform::HWND mainWindow = g_hMainWindow;
    if (mainWindow) platform::PostMessage(mainWindow, WM_SCALE_KEYBOARD, static_cast<platform::WPARAM>(keyFunction), 0);
}
