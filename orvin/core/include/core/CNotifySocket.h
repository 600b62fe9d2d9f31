// CNotifySocket: a TCP socket whose notifications reach the manager as posted messages of
// the main window: WM_SOCKET_ACCEPT, WM_SOCKET_RECEIVE and WM_SOCKET_CLOSE with the socket
// error code in wParam and the socket id in lParam. So the loading protocol goes through the
// same event pump and busy rule as every other event. Nothing is posted while the target
// window handle is null.
//
// The listening socket keeps id 0; the loading protocol gives the connection it accepts id 1.
// Unread data are announced again until they are read, so a receive notification dropped by
// a busy manager does not stall the connection.
#pragma once

#include <platform/socket.h>
#include <platform/types.h>

class CNotifySocket : public platform::AsyncSocket {
public:
    explicit CNotifySocket(platform::HWND targetWindow);

    int GetSocketId() const { return m_nSocketId; }
    // Later notifications carry this id.
    void SetSocketId(int id);
    platform::HWND GetTargetWindow() const { return m_hTargetWindow; }

private:
    platform::HWND m_hTargetWindow;
    int m_nSocketId = 0;
};
