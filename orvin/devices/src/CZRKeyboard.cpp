// CZRKeyboard: loads the keyboard library, registers the callback and starts it on the
// first port that answers; unregisters, stops and unloads it when deleted.
#include "devices/CZRKeyboard.h"

#include "devices/KeyboardCallback.h"

using namespace platform;

namespace {
constexpr int kPortCount = 4;  // ports 0 to 3 are tried in turn
}

CZRKeyboard::CZRKeyboard() {
    m_hLibrary = LoadLibrary("Klavrin.dll");
    if (!m_hLibrary) return;
    m_pSetKBFunction = GetProc<SetKBFunctionFn>(m_hLibrary, "SetKBFunction");
    m_pStart = GetProc<StartFn>(m_hLibrary, "Start");
    m_pStop = GetProc<StopFn>(m_hLibrary, "Stop");
    m_pGetConnected = GetProc<GetConnectedFn>(m_hLibrary, "GetConnected");
    m_bLoaded = m_pSetKBFunction && m_pStart && m_pStop && m_pGetConnected;
    if (!m_bLoaded) {
        FreeLibrary(m_hLibrary);
        m_hLibrary = nullptr;
    }
}

CZRKeyboard::~CZRKeyboard() {
    if (!m_bLoaded) return;
    m_pSetKBFunction(nullptr);
    m_pStop();
    FreeLibrary(m_hLibrary);
}

int CZRKeyboard::Start() {
    if (!m_bLoaded) return 0;
    m_pSetKBFunction(&KeyboardCallback);
    int result = 0;
    for (int port = 0; port < kPortCount; ++port) {
        result = m_pStart(port);
        if (result > 0) break;
    }
    return result;
}
