// Step 10: the print offset. Read from the printer whenever the page is shown or hidden,
// written when the slider moves and read back, so the slider always shows what the printer
// keeps.
#include "PrintPages.h"
#include "ServiceTexts.h"

using namespace platform;

namespace {
constexpr LONG kReadOffset = -1;
constexpr int kHundredthsPerStep = 25;  // 0.25 mm
constexpr int kPageSize = 1;            // a click beside the thumb moves it one step
}  // namespace

BOOL COffsetPage::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (msg == WM_SHOWWINDOW) {
        Refresh();
    } else if (msg == WM_HSCROLL) {
        OnSliderMoved(GetSliderPos(kSliderId));
        *result = 0;
        return TRUE;
    }
    return CServicePage::OnMessage(msg, wParam, lParam, result);
}

void COffsetPage::OnButton(int id) {
    if (id == kFeedId) FeedInto(kResultId);
}

void COffsetPage::Refresh() {
    m_offset = kNoShift;
    SetSliderRange(kSliderId, kMinOffset, kMaxOffset);
    SetSliderPageSize(kSliderId, kPageSize);
    SetSliderPos(kSliderId, kNoShift);
    EnableItem(kSliderId, FALSE);
    if (Label().GetStatus() != 0) {
        SetDlgItemText(kResultId, kNoLinkText);
        return;
    }
    if (!FirmwareAtLeast(Label().GetMajorVersion(), Label().GetMinorVersion(), 2, 7)) {
        SetDlgItemText(kResultId, "Версия принтера ниже 2.7. Установка смещения не поддерживается."_cp1251);
        return;
    }
    if (!ReadOffset()) {
        SetDlgItemText(kResultId, kNoLinkText);
        return;
    }
    SetSliderPos(kSliderId, m_offset);
    EnableItem(kSliderId, TRUE);
    ShowOffset();
}

void COffsetPage::OnSliderMoved(int pos) {
    if (pos == m_offset) return;
    Label().Offset(pos);
    ReadOffset();
    SetSliderPos(kSliderId, m_offset);
    ShowOffset();
}

bool COffsetPage::ReadOffset() {
    if (Label().Offset(kReadOffset) != 0) return false;
    const LONG reported = Label().GetaOffset();
    m_offset = reported == 0 ? kNoShift : static_cast<int>(reported);
    return true;
}

void COffsetPage::ShowOffset() {
    // The shift in hundredths of a millimetre, written with a point whatever the locale.
    const int hundredths = (m_offset - kNoShift) * kHundredthsPerStep;
    const int whole = hundredths < 0 ? -hundredths : hundredths;
    SetDlgItemText(kResultId, FormatText("Смещение печати %d (%s%d.%02d мм)"_cp1251.data(), m_offset,
                                         hundredths < 0 ? "-" : "", whole / 100, whole % 100));
}
