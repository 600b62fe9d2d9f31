/*
 * Fills the page once when it opens: version texts come from the settings store, the free memory
 * percentage is measured at that moment, and the serial number comes from the current usage
 * counters.
 */
#include "settings/CConfigAboutPage.h"

#include <string>

#include <storage/usagecounters.h>
#include <uikit/GetFreeMemoryPercent.h>

#include <platform/text.h>

using namespace platform::literals;

namespace {

struct VersionField {
    int id;
    int key;
};
constexpr VersionField kVersions[] = {
    {1000, 18}, {1002, 19}, {1003, 20}, {1004, 21}, {1005, 22}, {1006, 23}, {1007, 24},
};
constexpr int kFreeMemory = 1008;
constexpr int kSerialValue = 1009;
constexpr int kSerialLabel = 1011;
constexpr std::uint32_t kLargestSerial = 99999;

}  // namespace

CConfigAboutPage::CConfigAboutPage(CZRConfig* config)
    : CConfigPage(kTemplateId, config, "О программе "_cp1251.data()) {}

platform::BOOL CConfigAboutPage::OnInitDialog() {
    for (const VersionField& f : kVersions) ReadText(f.id, f.key);
    SetDlgItemInt(kFreeMemory, GetFreeMemoryPercent());
    // Stays 0, which counts as unknown, when there are no current counters.
    std::uint32_t serial = 0;
    if (const CZRUsageCounters* counters = CZRUsageCounters::Current()) serial = counters->GetSerialNumber();
    // Only 1 to 99999 is shown; for 0 or 100000 both the value and its label are hidden.
    bool known = serial >= 1 && serial <= kLargestSerial;
    if (known) SetDlgItemText(kSerialValue, std::to_string(serial));
    ShowItem(kSerialValue, known ? platform::TRUE : platform::FALSE);
    ShowItem(kSerialLabel, known ? platform::TRUE : platform::FALSE);
    return platform::TRUE;
}
