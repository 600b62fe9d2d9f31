// The reports page over the live store: its keys in and out, texts cut to their lengths, and
// the report area following the sales switch.
#include <platform/window.h>
#include <settings/CConfigReportsPage.h>

#include "settings_fixture.h"

using settings_test::SettingsTest;

namespace {

constexpr int kReports = CConfigDlg::kReports;

bool Enabled(platform::HWND page, int id) {
    return platform::IsWindowEnabled(platform::GetDlgItem(page, id)) != platform::FALSE;
}

}  // namespace

TEST_F(SettingsTest, ReportsPageWritesItsKeysAndCutsTheTexts) {
    // With this key at 1 the fields typed into below are enabled; the next test shows them
    // disabled at 0.
    config_.SetString(608, "1");
    const std::string logBefore = Key(606);
    Open();
    Type(kReports, 1024, "/reports/out.txt");
    Type(kReports, 1022, std::string(70, 'f'));
    // This field keeps three characters, so 12345 is stored as 123; the 70 letters above are cut
    // to 60.
    Type(kReports, 1028, "12345");
    Type(kReports, 1029, "30");
    // The old value of key 606 was noted before opening, so the test depends only on this click
    // changing it, not on its default.
    Click(kReports, 1017);
    Page(kReports).Apply();
    EXPECT_EQ(Key(602), "/reports/out.txt");
    EXPECT_EQ(Key(605), std::string(60, 'f'));
    EXPECT_EQ(Key(603), "123");
    EXPECT_EQ(Key(607), "30");
    EXPECT_EQ(Key(608), "1");
    EXPECT_NE(Key(606), logBefore);
    EXPECT_FALSE(boxes_.Shown().empty());
    // The two trailing blanks belong to the title.
    EXPECT_EQ(boxes_.Shown().front().title, "Отчетность  "_cp1251);
}

TEST_F(SettingsTest, ReportsPageAreaFollowsTheSalesSwitch) {
    struct Case {
        const char* sales;
        bool enabled;
    };
    for (const Case& c : {Case{"0", false}, Case{"1", true}}) {
        SCOPED_TRACE(c.sales);
        config_.SetString(608, c.sales);
        Open();
        platform::HWND page = PageWindow(kReports);
        for (int id : {1015, 1016, 1022, 1024, 1028, 1026, 1008, 1011, 1012}) EXPECT_EQ(Enabled(page, id), c.enabled) << id;
        // The switch itself stays disabled and 1017 enabled in both cases; neither follows the
        // key.
        EXPECT_FALSE(Enabled(page, CConfigReportsPage::kSalesSwitch));
        EXPECT_TRUE(Enabled(page, 1017));
        Page(kReports).Apply();
        EXPECT_EQ(Key(608), c.sales);
        Close();
    }
}
