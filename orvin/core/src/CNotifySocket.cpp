// CNotifySocket: the socket notifications as messages of the main window.
#include "core/CNotifySocket.h"

#include "core/MainWindowMessages.h"

namespace {

// Routes a socket's accept, receive and close notifications to the target window as three private
// messages, registered together with the socket's id.
platform::SocketMessages MainWindowSocketMessages() {
    platform::SocketMessages messages;
    messages.accept = WM_SOCKET_ACCEPT;
    messages.receive = WM_SOCKET_RECEIVE;
    messages.close = WM_SOCKET_CLOSE;
    return messages;
}

}  // namespace

CNotifySocket::CNotifySocket(platform::HWND targetWindow) : m_hTargetWindow(targetWindow) {
    SetNotify(m_hTargetWindow, MainWindowSocketMessages(), m_nSocketId);
}

void CNotifySocket::SetSocketId(int id) {
    m_nSocketId = id;
    // Registers again so that later notifications go out under the new id.
    SetNotify(m_hTargetWindow, MainWindowSocketMessages(), m_nSocketId);
}
