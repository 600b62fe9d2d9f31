// Minimal forms of what the dispatcher calls in the device bindings, the poll threads and the
// customer display, until their code lands. Each does the least that keeps the dispatcher
// running; the feature's code replaces it:
// - disp-devices replaces the functions of "Device bindings and poll threads" (delete them
//   here in the same commit that adds yours);
// - disp-display replaces the functions of "Customer display" and the placeholder class
//   CByerDisplay below (delete them here in the same commit that adds yours).
#include "dispatcher/CDispatcher.h"

using namespace dispatcher;

// Device bindings and poll threads: no binding exists, so both devices report "no binding".

void CDispatcher::CreatePollThreads() {}

void CDispatcher::ConnectPLDriver() {
    m_state.plState = kDeviceNoBinding;
}

void CDispatcher::ConnectKVDriver() {
    m_state.kvState = kDeviceNoBinding;
}

void CDispatcher::StartPollThreads() {}

void CDispatcher::DeletePollThreads() {}

void CDispatcher::FreeDrivers() {}

void CDispatcher::PollKV() {
    m_kvReread = false;
}

void CDispatcher::UpdatePLStatus(int notify) {
    if (notify == 1) {
        m_plReread = false;
    }
}

void CDispatcher::ExecKVCommand() {
    m_commandResult = kDeviceNoBinding;
}

void CDispatcher::ExecPLCommand() {
    m_commandResult = kDeviceNoBinding;
}

void CDispatcher::PushPLSettings() {}

// Customer display: a display object that draws nothing.

class CByerDisplay {};

bool CDispatcher::CreateDisplay() {
    m_pDisplay = new CByerDisplay;
    return true;
}

void CDispatcher::DeleteDisplay() {
    delete m_pDisplay;
    m_pDisplay = nullptr;
}

int CDispatcher::UpdateDisplay(bool) {
    return 1;
}

int CDispatcher::ShowWarmUpStep(int) {
    return 1;
}

void CDispatcher::ShowByerWindow(bool) {}

void CDispatcher::MarkFullRedraw() {}

void CDispatcher::PaintDisplay() {}

bool CDispatcher::DisplayShowsDash() const {
    return false;
}
