// CServicePage: what every step page of the service wizard shares: a child dialog of the
// wizard made from its own template, the wizard's label-control wrapper, and the routing of
// its buttons to OnButton.
#pragma once

#include <string_view>

#include <platform/dialog.h>
#include <platform/types.h>

#include "CCreateLabel1.h"

class CServicePage : public platform::Dialog {
public:
    static constexpr int kTitleId = 1006;

    explicit CServicePage(platform::UINT templateId);

    void SetLabel(CCreateLabel1* label) { m_pLabel = label; }

protected:
    // A button of the page was pressed.
    virtual void OnButton(int /*id*/) {}
    platform::BOOL OnMessage(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam,
                             platform::LRESULT* result) override;

    // Sets a text and paints the page at once, so that progress shows while a test keeps the
    // GUI thread busy.
    void ShowText(int id, std::string_view text);

    // Feeds the paper and shows the outcome in an item: no link, or the text of the printer's
    // result (a code without a text leaves the item as it was).
    void FeedInto(int resultId);

    CCreateLabel1& Label() { return *m_pLabel; }

private:
    CCreateLabel1* m_pLabel = nullptr;
};
