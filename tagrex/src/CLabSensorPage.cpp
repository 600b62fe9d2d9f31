// Step 7: the LAB sensor's feed. A missing link or a printer fault is shown in a box; a
// clean feed shows nothing.
#include "CMessageDlg.h"
#include "CheckPages.h"
#include "ServiceTexts.h"

#include <optional>
#include <string>

using namespace platform;

void CLabSensorPage::OnButton(int id) {
    if (id == kFeedId) RunFeed();
}

void CLabSensorPage::RunFeed() {
    std::optional<std::string> fault;
    if (Label().Feed() != 0) {
        fault = std::string(kNoLinkText);
    } else if (const LONG code = Label().GetaResultCode(); code != 0) {
        fault = PrinterResultText(code);
    }
    if (fault) CMessageDlg::ShowInfo(*fault, "ОШИБКА!"_cp1251, GetSafeHwnd());
}
