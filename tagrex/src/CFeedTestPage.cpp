// Step 6: a test feed; the printer's result as text (codes without a text leave it empty).
#include "CheckPages.h"
#include "ServiceTexts.h"

using namespace platform;

void CFeedTestPage::OnButton(int id) {
    if (id == kFeedId) RunFeed();
}

void CFeedTestPage::RunFeed() {
    ShowText(kResultId, "");
    FeedInto(kResultId);
}
