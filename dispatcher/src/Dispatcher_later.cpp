// Minimal forms of what the dispatcher calls in the device bindings, the poll threads and the
// customer display, until their code lands. Each does the least that keeps the dispatcher
// running; the feature's code replaces it:
// - disp-display replaces the functions of "Customer display" and the placeholder class
//   CByerDisplay below (delete them here in the same commit that adds yours).
#include "dispatcher/CDispatcher.h"

using namespace dispatcher;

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
