// The private messages of Orvin's main window. Every component that is not the manager
// reaches the manager only by posting one of these to the main window (g_hMainWindow);
// the main window's event pump turns them into one ExecuteZREvent call each.
#pragma once

#include <platform/types.h>

#include <gol/GOLTypes.h>              // WM_GOL_EVENT (0x464), WM_GOL_TIMER (0x465)
#include <devices/KeyboardCallback.h>  // WM_SCALE_KEYBOARD (0x46A), posted by the keyboard callback
#include <uikit/RefreshMainWindow.h>   // WM_SCALE_RAISE (0x402), sent
#include <uikit/ReportErrorCode.h>     // WM_SCALE_ERRORCODE (0x401), g_hMainWindow

enum : platform::UINT {
    WM_SCALE_START = platform::WM_USER + 102,     // create the manager and start
    WM_SCALE_STOP = platform::WM_USER + 103,      // shut down; wParam: power-off request
    WM_SCALE_EVENT = platform::WM_USER + 104,     // wParam: event type (posted by nobody)
    WM_SCALE_COMMAND = platform::WM_USER + 105,   // wParam: command kind, lParam: argument
    WM_SOCKET_RECEIVE = platform::WM_USER + 150,  // wParam: socket error, lParam: socket id
    WM_SOCKET_CLOSE = platform::WM_USER + 151,    // wParam: socket error, lParam: socket id
    WM_SOCKET_ACCEPT = platform::WM_USER + 152,   // wParam: socket error, lParam: socket id
};

// Kinds of WM_SCALE_COMMAND (event type 6).
enum : int {
    ZR_COMMAND_ERROR_BOXES = 1,   // argument: show the manager's error boxes
    ZR_COMMAND_IMPORT = 2,        // import data and apply the settings
    ZR_COMMAND_EXPORT_DATA = 3,   // export data
    ZR_COMMAND_EXPORT_REPORT = 4, // argument: report number
};

// Event types of ExecuteZREvent.
enum : int {
    ZR_EVENT_TIMER = 1,     // kind: GOL window id
    ZR_EVENT_OBJECT = 2,    // kind: GOL object id
    ZR_EVENT_KEY = 3,       // kind: key or character code; argument 0 key code, 1 character
    ZR_EVENT_STOP = 4,      // kind: power-off request
    ZR_EVENT_COMMAND = 6,   // kind: command (ZR_COMMAND_...), argument: its argument
    ZR_EVENT_KEYBOARD = 7,  // kind: key function of the keyboard library
    ZR_EVENT_SOCKET = 8,    // kind: 0 accept, 1 receive, 2 close; argument: socket id
};

// Kinds of the socket events.
enum : int { ZR_SOCKET_ACCEPT = 0, ZR_SOCKET_RECEIVE = 1, ZR_SOCKET_CLOSE = 2 };
