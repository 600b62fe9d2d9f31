// The listening socket of the loading protocol: TCP port 22222 on every local address, one
// connection at a time, its notifications posted to the main window. A port that cannot be
// taken leaves the loading protocol unavailable without a message.
#include <uikit/ReportErrorCode.h>

#include "core/CNotifySocket.h"
#include "core/CZRScaleCore.h"

namespace {

constexpr std::uint16_t kLoadingPort = 22222;
constexpr int kBacklog = 5;

}  // namespace

// The platform's sockets need no library start; the listener is made once.
void CZRScaleCore::StartListening() {
    if (m_pListenSocket) return;
    m_pListenSocket = std::make_unique<CNotifySocket>(g_hMainWindow);
    m_pListenSocket->Listen(kLoadingPort, kBacklog);
}
