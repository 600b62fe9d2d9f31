// The read-only page about the program: the versions the core filled in, the free memory and
// the serial number of the usage counters.
#pragma once

#include "settings/CConfigPage.h"

class CConfigAboutPage : public CConfigPage {
public:
    static constexpr int kTemplateId = 170;
    explicit CConfigAboutPage(CZRConfig* config);
    // Nothing of this page is written to the store.
    void Apply() override {}

protected:
    platform::BOOL OnInitDialog() override;
};
