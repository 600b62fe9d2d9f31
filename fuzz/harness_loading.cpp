// The loading protocol as a back-office program speaks it over TCP: the input is cut into
// pieces, each sent on one connection as the sender's writes (frames may span pieces or share
// one), every answer left unread; the connection then ends and the core has taken it all.
#include <string>

#include "CoreWorld.h"
#include "FuzzInput.h"
#include "core/CNotifySocket.h"
#include "platform/socket.h"
#include "platform/testing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CZRScaleCore& core = coreworld::Core();
    coreworld::Reset();
    core.ResetLoadingProtocol();
    platform::AsyncSocket client;
    if (!client.Connect("127.0.0.1", core.m_pListenSocket->LocalPort())) return 0;
    platform::testing::PumpUntil([&] { return core.m_pConnectionSocket != nullptr; }, 5000);
    FuzzInput in(data, size);
    while (!in.AtEnd()) {
        const std::string piece = in.Section();
        if (!piece.empty()) client.Send(piece.data(), piece.size());
        platform::testing::PumpMessages(1);
    }
    client.Close();
    platform::testing::PumpUntil([&] { return core.m_pConnectionSocket == nullptr; }, 5000);
    return 0;
}
