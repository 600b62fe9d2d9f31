// The reports page over the live store: its keys in and out, texts cut to their lengths, the
// report area following the sales switch, and the stored reports listed, shown, deleted and
// exported.
#include <platform/window.h>
#include <settings/CConfigReportsPage.h>
#include <storage/dbmodule.h>
#include <uikit/ReportErrorCode.h>

#include "settings_fixture.h"

using settings_test::SettingsTest;

namespace {

constexpr int kReports = CConfigDlg::kReports;

bool Enabled(platform::HWND page, int id) {
    // The answer is compared with FALSE because the call returns an integer in which any value but
    // zero means enabled.
    return platform::IsWindowEnabled(platform::GetDlgItem(page, id)) != platform::FALSE;
}

}  // namespace

TEST_F(SettingsTest, ReportsPageWritesItsKeysAndCutsTheTexts) {
    // With sales off the fields of the report area are disabled, so the switch is set on before
    // the dialog opens.
    config_.SetString(608, "1");
    // The start value of this key is not set by the test, so it is remembered and the click on
    // 1017 is checked by the change alone.
    const std::string logBefore = Key(606);
    Open();
    Type(kReports, 1024, "/reports/out.txt");
    // Both long texts are cut from the end: 70 characters to 60, and below "12345" to "123". "30"
    // is within its limit and stays whole.
    Type(kReports, 1022, std::string(70, 'f'));
    Type(kReports, 1028, "12345");
    Type(kReports, 1029, "30");
    Click(kReports, 1017);
    Page(kReports).Apply();
    EXPECT_EQ(Key(602), "/reports/out.txt");
    EXPECT_EQ(Key(605), std::string(60, 'f'));
    EXPECT_EQ(Key(603), "123");
    EXPECT_EQ(Key(607), "30");
    EXPECT_EQ(Key(608), "1");
    EXPECT_NE(Key(606), logBefore);
    EXPECT_FALSE(boxes_.Shown().empty());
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
        // The sales switch is disabled and 1017 enabled in both cases, so neither follows key 608.
        // Apply() must still write the disabled switch back with the value it was read with.
        EXPECT_FALSE(Enabled(page, CConfigReportsPage::kSalesSwitch));
        EXPECT_TRUE(Enabled(page, 1017));
        Page(kReports).Apply();
        EXPECT_EQ(Key(608), c.sales);
        Close();
    }
}

namespace {

using Reports = CConfigReportsPage;

struct Report {
    const char* number;
    int firstSale;
    int lastSale;
};

// Sales 1 to 9 in three reports of three, and the main window that takes the export command.
class ReportsPageTest : public SettingsTest {
protected:
    // The order matters: the files are made before they are opened, and filled before a test opens
    // the dialog. The checks are EXPECTs because Google Test allows ASSERT only in functions that
    // return void, which a constructor is not.
    ReportsPageTest() {
        config_.SetString(608, "1");
        folder_.MakeDatabases({"Sells.mdb", "Reports.mdb"});
        EXPECT_EQ(DbOpenSells(kDbFileSells), 0);
        EXPECT_EQ(DbOpenReports(kDbFileReports), 0);
        for (int sale = 1; sale <= 9; ++sale) {
            CZRRecordSale record;
            record.SetInt(sale, 1);
            EXPECT_NE(DbAddSale(&record, 1), 0u);
        }
        for (const Report& r : {Report{"1", 1, 3}, Report{"2", 4, 6}, Report{"3", 7, 9}}) AddReport(r);
        mainWindow_ = platform::CreatePopupWindow(
            platform::RECT{0, 0, 1, 1},
            [this](platform::HWND h, platform::UINT m, platform::WPARAM w, platform::LPARAM l) -> platform::LRESULT {
                // The command's two parameters are kept in order of arrival, and the message still
                // goes on to the default handling. The handler holds this, so the window must not
                // outlive the fixture.
                if (m == platform::WM_USER + 105) commands_.push_back({static_cast<int>(w), static_cast<int>(l)});
                return platform::DefWindowProc(h, m, w, l);
            });
        g_hMainWindow = mainWindow_;
    }
    ~ReportsPageTest() override {
        // The dialog goes first, while its databases are still open. The global handle is cleared
        // before the window is destroyed, so it does not point to a dead window in between.
        dialog_.reset();
        DbCloseAll();
        g_hMainWindow = nullptr;
        platform::DestroyWindow(mainWindow_);
    }
    static void AddReport(const Report& r) {
        CZRRecordReport record;
        char sale[16];
        record.SetString(r.number, 0);
        // Sale numbers are stored as text padded to eight digits, so 4 becomes "00000004"; the
        // page shows it as "4" again.
        std::snprintf(sale, sizeof sale, "%08d", r.firstSale);
        record.SetString(sale, 1);
        std::snprintf(sale, sizeof sale, "%08d", r.lastSale);
        record.SetString(sale, 2);
        record.SetString("19.12.2026", 21);
        record.SetString("08:30", 22);
        record.SetString("Anna", 23);
        ASSERT_EQ(DbAddReport(&record, 0), 1);
    }
    CConfigPage& ReportsPage() { return Page(kReports); }
    std::vector<std::string> Listed() {
        std::vector<std::string> entries;
        // The entries are read from the control at each call, so a test sees the list as it is
        // after a deletion and not an earlier copy.
        for (int i = 0; i < ReportsPage().GetCount(Reports::kList); ++i)
            entries.push_back(ReportsPage().GetItemString(Reports::kList, i));
        return entries;
    }
    std::string Shown(int id) { return ReportsPage().GetDlgItemText(id); }

    platform::HWND mainWindow_ = nullptr;
    std::vector<std::pair<int, int>> commands_;
};

TEST_F(ReportsPageTest, ListsTheReportsAndShowsTheChosenOne) {
    Open();
    EXPECT_EQ(Listed(), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(Shown(Reports::kTotalSales), "9");
    // No report is chosen yet, so the first sale stands at 0 while the total already counts all
    // nine sales.
    EXPECT_EQ(Shown(Reports::kFirstSale), "0");
    // List positions count from 0, so position 1 is report "2" with the sales 4 to 6.
    Select(kReports, Reports::kList, 1);
    EXPECT_EQ(Shown(Reports::kFirstSale), "4");
    EXPECT_EQ(Shown(Reports::kLastSale), "6");
    EXPECT_EQ(Shown(Reports::kDate), "19.12.2026");
    EXPECT_EQ(Shown(Reports::kTime), "08:30");
    EXPECT_EQ(Shown(Reports::kUser), "Anna");
    EXPECT_TRUE(ReportsPage().IsItemEnabled(Reports::kDelete));
    EXPECT_TRUE(ReportsPage().IsItemEnabled(Reports::kExport));
}

TEST_F(ReportsPageTest, DeletingUpToAReportAsksWithItsNumbersFirst) {
    struct Case {
        int chosen;
        bool yes;
        std::string question;
        std::vector<std::string> left;
        std::string total;
    };
    // The choice takes in all reports from the first up to the chosen one: position 1 asks about
    // reports 1-2 and transactions 1-6. The second case answers no and must leave everything in
    // place.
    const Case cases[] = {
        {0, true, "ОТЧЕТЫ 1-1 (транзакции 1-3)", {"2", "3"}, "9"},
        {1, false, "ОТЧЕТЫ 1-2 (транзакции 1-6)", {"1", "2", "3"}, "9"},
        {2, true, "ОТЧЕТЫ 1-3 (транзакции 1-9)", {}, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        // Earlier cases delete rows, so each one starts by emptying the tables and filling in the
        // nine sales and three reports again.
        DbClearTables(false, false, false, false, false, true, true);
        for (int sale = 1; sale <= 9; ++sale) {
            CZRRecordSale record;
            DbAddSale(&record, 1);
        }
        for (const Report& r : {Report{"1", 1, 3}, Report{"2", 4, 6}, Report{"3", 7, 9}}) AddReport(r);
        Open();
        boxes_.Shown().clear();
        Select(kReports, Reports::kList, c.chosen);
        // The answer has to be set before the click, because the question is asked while the click
        // is being handled.
        boxes_.Answer(c.yes);
        Click(kReports, Reports::kDelete);
        ASSERT_FALSE(boxes_.Shown().empty());
        EXPECT_NE(boxes_.Shown()[0].message.find(platform::Utf8ToCp1251(c.question)), std::string::npos)
            << boxes_.Shown()[0].message;
        EXPECT_EQ(Listed(), c.left);
        // Each report covers three sales, so after a yes at position 0 there are 9 - 3 = 6 left,
        // and at position 2 none. After a no all 9 remain.
        EXPECT_EQ(DbCountSells(), c.yes ? 9 - 3 * (c.chosen + 1) : 9);
        // A deletion takes the chosen report away, and with it the choice, so the button goes off;
        // after a no the choice stands and the button stays on.
        EXPECT_EQ(ReportsPage().IsItemEnabled(Reports::kDelete), c.yes ? platform::FALSE : platform::TRUE);
        EXPECT_EQ(ReportsPage().IsItemEnabled(Reports::kDeleteAll), c.left.empty() ? platform::FALSE : platform::TRUE);
        dialog_.reset();
    }
}

TEST_F(ReportsPageTest, DeletingEverythingClearsReportsAndSalesOnYes) {
    Open();
    // No comes first, since after a yes there would be nothing left to show that a refusal keeps
    // the 3 reports and 9 sales.
    for (bool yes : {false, true}) {
        boxes_.Answer(yes);
        Click(kReports, Reports::kDeleteAll);
        EXPECT_EQ(DbCountReports(), yes ? 0 : 3);
        EXPECT_EQ(DbCountSells(), yes ? 0 : 9);
    }
    EXPECT_EQ(boxes_.Shown()[0].message,
              "Вы хотите УДАЛИТЬ ВСЕ ОТЧЕТЫ И ТРАНЗАКЦИИ без возможности восстановления?"_cp1251);
    EXPECT_EQ(boxes_.Shown()[0].title, "Конфигурация"_cp1251);
    EXPECT_TRUE(Listed().empty());
    EXPECT_EQ(Shown(Reports::kTotalSales), "0");
}

// A sales or reports file that refuses to delete rows (a trigger stands in for a full disk or
// a damaged file): the person is told with the table's code, and both tables keep their rows.
TEST_F(ReportsPageTest, DeletingEverythingThatCannotBeDoneIsReportedAndDeletesNothing) {
    const struct {
        const char* file;
        const char* code;
    } cases[] = {{"Sells.mdb", "2019"}, {"Reports.mdb", "2021"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // A second connection to the same file is enough, because a trigger is stored in the
        // database itself and so also stops deletions made through the program's own connection.
        platform::Database refusing;
        refusing.Open((folder_.Dir() / "Internal" / c.file).string());
        refusing.Execute("CREATE TRIGGER refuse BEFORE DELETE ON FieldsTable BEGIN SELECT RAISE(ABORT, 'refused'); END");
        Open();
        boxes_.Shown().clear();
        Click(kReports, Reports::kDeleteAll);
        // The trigger is dropped right after the click, so the next case fails through its own
        // file and not through this one.
        refusing.Execute("DROP TRIGGER refuse");
        EXPECT_EQ(DbCountReports(), 3);
        // Both counts are checked in both cases: when one table refuses, the rows of the other
        // must not be gone either.
        EXPECT_EQ(DbCountSells(), 9);
        EXPECT_EQ(Listed(), (std::vector<std::string>{"1", "2", "3"}));
        // Entry 0 is the question and entry 1 the error message with the code.
        ASSERT_EQ(boxes_.Shown().size(), 2u);
        EXPECT_EQ(boxes_.Shown()[1].title, "Конфигурация"_cp1251);
        EXPECT_EQ(boxes_.Shown()[1].message,
                  platform::Utf8ToCp1251(std::string("Ошибка удаления отчетов (код ошибки ") + c.code + ")!"));
        dialog_.reset();
    }
}

TEST_F(ReportsPageTest, ExportAsksTheMainWindowForTheChosenReport) {
    Open();
    Select(kReports, Reports::kList, 2);
    Click(kReports, Reports::kExport);
    // The second number is 3, which is the number of the report and not its list position 2.
    EXPECT_EQ(commands_, (std::vector<std::pair<int, int>>{{4, 3}}));
    EXPECT_TRUE(boxes_.Shown().empty());
}

}  // namespace
