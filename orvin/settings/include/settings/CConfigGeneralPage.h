// The general settings page: the scale's number and description, the timings, the switches,
// the decimals of price and cost and the reset of the chosen product.
#pragma once

#include "settings/CConfigPage.h"

class CConfigGeneralPage : public CConfigPage {
public:
    static constexpr int kTemplateId = 150;
    explicit CConfigGeneralPage(CZRConfig* config);
    void Apply() override;

protected:
    platform::BOOL OnInitDialog() override;
    platform::BOOL OnMessage(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam,
                             platform::LRESULT* result) override;

private:
    void ShowResetTime();
};
