// Step 3: the head switch (status bit 3: head open), checked once closed and once open.
#include "CheckPages.h"
#include "ServiceTexts.h"

using namespace platform;

namespace {
constexpr LONG kHeadOpenBit = 1 << 3;
}  // namespace

void CHeadUpSensorPage::OnButton(int id) {
    if (id == kCheck1Id) RunHeadCheck(false);
    if (id == kCheck2Id) RunHeadCheck(true);
}

// GetStatus must come first: it makes the exchange, and GetaStatus only reads the reply that
// exchange left. One bit serves both checks with opposite meanings: a status of 8 has bit 3 set,
// so it is an error when headMustBeOpen is false and a pass when it is true.
void CHeadUpSensorPage::RunHeadCheck(bool headMustBeOpen) {
    const int resultId = headMustBeOpen ? kResult2Id : kResult1Id;
    if (Label().GetStatus() != 0) {
        SetDlgItemText(resultId, kNoLinkText);
        return;
    }
    const bool open = (Label().GetaStatus() & kHeadOpenBit) != 0;
    if (headMustBeOpen)
        SetDlgItemText(resultId, open ? "Ошибок нет (головка принтера открыта)"_cp1251
                                      : "ОШИБКА! Головка принтера закрыта."_cp1251);
    else
        SetDlgItemText(resultId, open ? "ОШИБКА! Головка принтера открыта."_cp1251
                                      : "Ошибок нет (головка принтера закрыта)"_cp1251);
}
