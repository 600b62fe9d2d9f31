// The reports page: whether the log and the reports are kept, for how many days, and the files
// of the report export. The whole report area follows the sales switch, which the page shows
// but never changes.
#pragma once

#include "settings/CConfigPage.h"

class CConfigReportsPage : public CConfigPage {
public:
    static constexpr int kTemplateId = 159;
    static constexpr int kSalesSwitch = 1018;
    explicit CConfigReportsPage(CZRConfig* config);
    void Apply() override;

protected:
    platform::BOOL OnInitDialog() override;
    platform::BOOL OnMessage(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam,
                             platform::LRESULT* result) override;

private:
    void EnableReportArea();
};
