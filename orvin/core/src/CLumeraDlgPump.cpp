// The event pump: the main window's pre-translation of every queued message.
//
// | message            | event                                   |
// |--------------------|-----------------------------------------|
// | WM_KEYDOWN         | 3 (key code, 0), busy checked; space, digits and letters pass on
// |                    |   and come back as WM_CHAR                |
// | WM_CHAR            | 3 (character, 1), busy checked            |
// | WM_SYSKEYDOWN      | taken, nothing else (Alt combinations do nothing) |
// | WM_SCALE_ERRORCODE | the manager logs the code                |
// | WM_GOL_EVENT       | 2 (object id, lParam), busy checked       |
// | WM_GOL_TIMER       | 1 (window id, lParam), busy checked       |
// | WM_SCALE_START     | the manager is created and started        |
// | WM_SCALE_STOP      | 4 (power-off request, lParam)             |
// | WM_SCALE_EVENT     | wParam (0, 0), busy checked               |
// | WM_SCALE_COMMAND   | 6 (kind, argument), never refused for being busy |
// | WM_SCALE_KEYBOARD  | 7 (key function, lParam), busy checked    |
// | WM_SOCKET_RECEIVE  | 8 (1, socket id), busy checked            |
// | WM_SOCKET_CLOSE    | 8 (2, socket id), busy checked            |
// | WM_SOCKET_ACCEPT   | 8 (0, socket id), busy checked            |
//
// Keys typed into another dialog (a message box, the settings dialog) are that dialog's: it
// sees them before the main window does. The private messages count only when they are
// addressed to the main window.
#include "core/CLumeraDlg.h"

#include "core/CZRManager.h"
#include "core/MainWindowMessages.h"

namespace {

// Keys that produce a character: space, digits, letters and the codes between them.
bool TypesCharacter(platform::WPARAM virtualKey) {
    return virtualKey == platform::VK_SPACE || (virtualKey >= 0x30 && virtualKey <= 0x5A);
}

bool IsKeyMessage(platform::UINT msg) {
    return msg == platform::WM_KEYDOWN || msg == platform::WM_CHAR || msg == platform::WM_SYSKEYDOWN;
}

bool IsPrivateMessage(platform::UINT msg) {
    switch (msg) {
        case WM_SCALE_ERRORCODE:
        case WM_GOL_EVENT:
        case WM_GOL_TIMER:
        case WM_SCALE_START:
        case WM_SCALE_STOP:
        case WM_SCALE_EVENT:
        case WM_SCALE_COMMAND:
        case WM_SCALE_KEYBOARD:
        case WM_SOCKET_RECEIVE:
        case WM_SOCKET_CLOSE:
        case WM_SOCKET_ACCEPT:
            return true;
        default:
            return false;
    }
}

int Int(platform::WPARAM value) { return static_cast<int>(value); }
int Int(platform::LPARAM value) { return static_cast<int>(value); }

}  // namespace

platform::BOOL CLumeraDlg::IsForAnotherDialog(platform::HWND hwnd) const {
    const platform::Dialog* dialog = platform::Dialog::FromHandle(hwnd);
    return dialog != nullptr && dialog != this;
}

platform::BOOL CLumeraDlg::Execute(int type, int kind, int argument, platform::BOOL checkBusy) {
    ManagerCall call(*this);
    if (m_pManager) m_pManager->ExecuteZREvent(type, kind, argument, checkBusy);
    return platform::TRUE;
}

platform::BOOL CLumeraDlg::PreTranslateMessage(platform::MSG& msg) {
    if (IsKeyMessage(msg.message) && IsForAnotherDialog(msg.hwnd)) return platform::FALSE;
    if (IsPrivateMessage(msg.message) && msg.hwnd != GetSafeHwnd()) return platform::FALSE;
    const platform::UINT message = msg.message;
    const platform::WPARAM w = msg.wParam;
    const platform::LPARAM l = msg.lParam;
    switch (message) {
        case platform::WM_KEYDOWN:
            if (TypesCharacter(w)) return platform::FALSE;
            return Execute(ZR_EVENT_KEY, Int(w), 0, platform::TRUE);
        case platform::WM_CHAR: return Execute(ZR_EVENT_KEY, Int(w), 1, platform::TRUE);
        case platform::WM_SYSKEYDOWN: return platform::TRUE;
        case WM_SCALE_ERRORCODE: {
            ManagerCall call(*this);
            if (m_pManager) m_pManager->ShowErrorCode(static_cast<unsigned>(w));
            return platform::TRUE;
        }
        case WM_GOL_EVENT: return Execute(ZR_EVENT_OBJECT, Int(w), Int(l), platform::TRUE);
        case WM_GOL_TIMER: return Execute(ZR_EVENT_TIMER, Int(w), Int(l), platform::TRUE);
        case WM_SCALE_START: return StartManager();
        case WM_SCALE_STOP: return Execute(ZR_EVENT_STOP, Int(w), Int(l), platform::TRUE);
        case WM_SCALE_EVENT: return Execute(Int(w), 0, 0, platform::TRUE);
        case WM_SCALE_COMMAND: return Execute(ZR_EVENT_COMMAND, Int(w), Int(l), platform::FALSE);
        case WM_SCALE_KEYBOARD: return Execute(ZR_EVENT_KEYBOARD, Int(w), Int(l), platform::TRUE);
        case WM_SOCKET_RECEIVE: return Execute(ZR_EVENT_SOCKET, ZR_SOCKET_RECEIVE, Int(l), platform::TRUE);
        case WM_SOCKET_CLOSE: return Execute(ZR_EVENT_SOCKET, ZR_SOCKET_CLOSE, Int(l), platform::TRUE);
        case WM_SOCKET_ACCEPT: return Execute(ZR_EVENT_SOCKET, ZR_SOCKET_ACCEPT, Int(l), platform::TRUE);
        default: return platform::FALSE;
    }
}
