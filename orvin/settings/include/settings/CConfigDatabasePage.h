// The database page: the exchange folder and files, the update period and what is exported
// and imported.
#pragma once

#include "settings/CConfigPage.h"

class CConfigDatabasePage : public CConfigPage {
public:
    static constexpr int kTemplateId = 153;
    explicit CConfigDatabasePage(CZRConfig* config);
    void Apply() override;

protected:
    platform::BOOL OnInitDialog() override;
    platform::BOOL OnMessage(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam,
                             platform::LRESULT* result) override;
};
