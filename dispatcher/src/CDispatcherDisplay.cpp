// The dispatcher's side of the customer display: the display object is made with access to
// the dispatcher's records, and the dispatcher's refresh, warm-up, show and paint reach it
// through these calls.
#include "dispatcher/CByerDisplay.h"
#include "dispatcher/CDispatcher.h"

bool CDispatcher::CreateDisplay() {
    ByerDisplayRecords records;
    records.settings = &m_settings;
    records.texts = &m_texts;
    records.goods = &m_goods;
    records.state = &m_state;
    records.indicators = &m_indicators;
    records.info = &m_info;
    records.rangeMax = m_rangeMax;
    m_pDisplay = new CByerDisplay(m_hWnd, records);
    return true;
}

void CDispatcher::DeleteDisplay() {
    delete m_pDisplay;
    m_pDisplay = nullptr;
}

int CDispatcher::UpdateDisplay(bool relayout) { return m_pDisplay ? m_pDisplay->Update(relayout) : 1; }

int CDispatcher::ShowWarmUpStep(int step) { return m_pDisplay ? m_pDisplay->ShowWarmUp(step) : 0; }

void CDispatcher::ShowByerWindow(bool show) {
    if (m_pDisplay) m_pDisplay->ShowByerWindow(show);
}

void CDispatcher::MarkFullRedraw() {
    if (m_pDisplay) m_pDisplay->MarkFullRedraw();
}

void CDispatcher::PaintDisplay() {
    if (m_pDisplay) m_pDisplay->Paint();
}

bool CDispatcher::DisplayShowsDash() const { return m_pDisplay && m_pDisplay->ShowsDash(); }
