// The data export and the report export: the files' lines, the questions before overwriting
// a file the back office has not taken, the report numbering and the Reports rows, the flag
// file, the exchange timer's modes and the housekeeping of old reports.
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <platform/testing.h>
#include <platform/text.h>
#include <uikit/MessageDialog.h>

#include "../../uikit/tests/DialogAnswer.h"
#include "exchange_fixture.h"

using namespace platform::literals;
namespace fs = std::filesystem;

namespace {

// Drives the core's data export, report export, exchange timer and FilterLog on a fixture made
// anew for each test, then compares the bytes of the files, the table rows and the general error
// slot. Sales and reports go straight into the tables by number, and the expected report lines are
// built from the same numbers. Where a call opens a box, a DialogAnswer holding a click must
// already be alive. Configuration keys are set before the call they steer.
DialogAnswer::Action Click(int id) {
    return [id](platform::Dialog& dlg) { platform::testing::ClickItem(dlg.GetSafeHwnd(), id); };
}

// A sale of 1.5 kg at 100 costing 150.
void AddSale(int number) {
    // The number must stay within 1 to 9, because it is pasted behind a fixed zero: sale 3 gets
    // the time 08:03:00.
    const std::string n = std::to_string(number);
    CZRRecordSale sale;
    for (const auto& [column, text] : std::initializer_list<std::pair<int, std::string>>{
             {0, n}, {1, "07.03.26"}, {3, "2"}, {4, "12"}, {21, "08:0" + n + ":00"}, {22, "1"},
             {23, "1.5"}, {24, "100"}, {25, "150"}})
        sale.SetString(text, column);
    // A fatal assertion returns from this helper alone, so the calling test runs on after a failed
    // save.
    ASSERT_TRUE(DbSells()->Save(&sale, 1));
}

// Columns 1 and 2 hold the first and last sale of the report, both included: from 2 to 3 covers
// two sales. The row is saved directly, so no report file appears.
void AddReport(int number, int from, int to, const char* date) {
    CZRRecordReport report;
    report.SetString(std::to_string(number), 0);
    report.SetString(std::to_string(from), 1);
    report.SetString(std::to_string(to), 2);
    report.SetString(date, 21);
    ASSERT_TRUE(DbReports()->Save(&report, 1));
}

std::string SaleLine(int number) {
    const std::string n = std::to_string(number);
    return n + ";07.03.26;08:0" + n + ":00;99;;1;2;12;;00100.00;001.500;00150.00\r\n";
}

// The names of the files in a folder.
std::vector<std::string> FilesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string GeneralText(const CZRScaleCore& core) { return core.m_sErrorText[CZRScaleCore::kSlotGeneral].c_str(); }

}  // namespace

using ExchangeExport = ExchangeTest;

TEST_F(ExchangeExport, DataExportWritesHeaderSettingsAndTablesInTheirOrder) {
    for (const char* name : {"Milk", "Kefir"}) {
        CZRRecordProduct p = Row<CZRRecordProduct>({{0, name[0] == 'M' ? "12" : "13"}, {1, "461"}, {2, name}});
        ASSERT_TRUE(DbSaveProduct(&p, 1));
    }
    core_->m_Config.SetString(1, "7");
    for (const auto& [key, value] : {std::pair{804, "1"}, {805, "0"}, {806, "1"}, {807, "1"}, {808, "0"}})
        core_->m_Config.SetString(key, value);
    DialogAnswer written(Click(CZRMessageDlg::kContinueId));
    ASSERT_EQ(core_->ExportData(), TRUE);
    EXPECT_TRUE(written.Acted());

    const std::string content = Read(DataExportFile());
    ASSERT_EQ(content.substr(0, 8), "#\r\n7\r\n\r\n");
    const std::size_t settings = content.find("<N   1; 7\r\n");
    const std::size_t users = content.find("\r\n\r\n<D 12;461;Milk;");  // empty operators table
    const std::size_t kefir = content.find("\r\n<D 13;461;Kefir;");
    EXPECT_NE(settings, std::string::npos);
    ASSERT_NE(users, std::string::npos);
    EXPECT_LT(settings, users);
    EXPECT_LT(users, kefir);
    EXPECT_EQ(content.find("<U"), std::string::npos);
    EXPECT_EQ(content.find("<L"), std::string::npos);
    const std::string milk = content.substr(users + 4, content.find("\r\n", users + 4) - users - 4);
    EXPECT_EQ(std::count(milk.begin(), milk.end(), ';'), 40) << milk;
    EXPECT_EQ(content.substr(content.size() - 2), "\r\n");
    EXPECT_EQ(FilesIn(DataExportFile().parent_path()), std::vector<std::string>{"Export.txt"});
}

TEST_F(ExchangeExport, DataExportFileNotTakenYetIsKeptWhenTheAnswerIsNo) {
    // The leading "#" is what marks the file as not taken yet and brings up the question.
    Write(DataExportFile(), "#\r\nold\r\n");
    DialogAnswer no(Click(CZRMessageDlg::kNoId));
    // Answering no is not an error: the call returns TRUE and leaves the old bytes alone.
    EXPECT_EQ(core_->ExportData(), TRUE);
    EXPECT_TRUE(no.Acted());
    EXPECT_EQ(Read(DataExportFile()), "#\r\nold\r\n");
}

TEST_F(ExchangeExport, ExportFilesLeadAnywhereInsideTheScalesFoldersAndNoFurther) {
    fs::create_directories(world_->Dir() / "Office");
    // The name is taken relative to the shared folder, so one step up reaches a sibling folder
    // that is still inside the working folder.
    core_->m_Config.SetString(802, "..\\Office\\Export.txt");
    {
        DialogAnswer written(Click(CZRMessageDlg::kContinueId));
        EXPECT_EQ(core_->ExportData(), TRUE);
    }
    EXPECT_EQ(Read(world_->Dir() / "Office" / "Export.txt").substr(0, 3), "#\r\n");

    struct Case {
        int key;
        int code;
    };
    for (const Case& c : {Case{802, 5082}, Case{602, 5083}}) {
        // Gives the report something to write, since with no new sale ExportReport returns TRUE
        // without producing a file.
        AddSale(1);
        // Two steps up go from the shared folder past the working folder, which is where the name
        // is refused.
        core_->m_Config.SetString(c.key, "..\\..\\outside.txt");
        EXPECT_EQ(c.key == 802 ? core_->ExportData() : core_->ExportReport(FALSE, 0, FALSE), FALSE) << c.key;
        EXPECT_EQ(core_->m_nErrorCode[CZRScaleCore::kSlotGeneral], c.code);
        EXPECT_FALSE(fs::exists(world_->Dir().parent_path() / "outside.txt"));
        const auto entries = ScaleCoreWorld::LogEntries();
        ASSERT_FALSE(entries.empty());
        // The refusal is the latest log entry and carries the same code as the error slot.
        EXPECT_EQ(entries.back().event, 21u);
        EXPECT_EQ(entries.back().error, static_cast<unsigned>(c.code));
    }
}

namespace {

// While it lives, writes that would make a file longer than `bytes` fail (the process's file
// size limit, with its signal ignored so that the write reports the failure).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        // Done before the limit is lowered, because the default action of SIGXFSZ would end the
        // whole test process.
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        // Only the soft limit goes down. The hard limit stays, so the destructor can raise the
        // soft one again without special rights.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        // The old handler returns only after the limit is lifted, so no write can meet the
        // signal's default action in between.
        std::signal(SIGXFSZ, previous_);
    }
    // A copy would restore the limit and the handler a second time when it is destroyed.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*previous_)(int) = SIG_DFL;
};

}  // namespace

// The header "#", "1" and an empty line make 8 bytes; each part of the export that cannot be
// written gives its own code, and a settings dump that fails does not keep the tables out.
// An export that stops part-way is not announced as written (no "Файл экспорта записан!"),
// nor one whose file cannot be emptied or does not reach the disk whole. The file held an
// earlier export the back office had taken: a failed export leaves it as it was, with no part
// of the new export in it or beside it, so nothing that begins with "#" is left half written.
TEST_F(ExchangeExport, EachPartThatCannotBeWrittenGivesItsCode) {
    using platform::testing::FileCall;
    CZRRecordUser user = Row<CZRRecordUser>({{0, "4"}, {1, "Anna"}, {2, "1"}});
    ASSERT_TRUE(DbSaveUser(&user, 1));
    const std::string taken = "taken\r\n\r\n<D 12;461;Old\r\n";
    struct Case {
        const char* name;
        rlim_t limit;
        std::vector<int> keysOn;  // of 804 to 808
        int code;
        std::optional<FileCall> fails{};
    } cases[] = {
        {"header", 4, {804, 806}, 5076},
        {"settings only", 8, {804}, 5077},
        {"settings, then the operators all the same", 8, {804, 806}, 5078},
        {"an operator row", 10, {806}, 5078},
        {"products", 8, {807}, 5079},
        {"labels", 8, {808}, 5080},
        {"help topics", 8, {805}, 5081},
        {"the file cannot be emptied", RLIM_INFINITY, {804, 806}, 5076, FileCall::Truncate},
        {"the file does not reach the disk", RLIM_INFINITY, {804, 806}, 5076, FileCall::Sync},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int key = 804; key <= 808; ++key) core_->m_Config.SetInt(key, 0);
        for (int key : c.keysOn) core_->m_Config.SetInt(key, 1);
        core_->m_nErrorCode[CZRScaleCore::kSlotGeneral] = 0;
        Write(DataExportFile(), taken);
        DialogAnswer box(Click(CZRMessageDlg::kContinueId));
        platform::BOOL result = TRUE;
        {
            FileSizeLimit limit(c.limit);
            std::optional<platform::testing::FailingFileCalls> failing;
            if (c.fails) failing.emplace(*c.fails);
            result = core_->ExportData();
        }
        EXPECT_FALSE(box.Acted());
        EXPECT_EQ(result, FALSE);
        EXPECT_EQ(core_->m_nErrorCode[CZRScaleCore::kSlotGeneral], c.code);
        EXPECT_EQ(Read(DataExportFile()), taken);
        EXPECT_EQ(FilesIn(DataExportFile().parent_path()), std::vector<std::string>{"Export.txt"});
    }
    core_->m_Config.SetString(802, "Missing\\Export.txt");  // its folder does not exist
    EXPECT_EQ(core_->ExportData(), FALSE);
    EXPECT_EQ(core_->m_nErrorCode[CZRScaleCore::kSlotGeneral], 5082);
}

TEST_F(ExchangeExport, NewReportsContinueTheNumberingAndRecordTheirSales) {
    for (int n = 1; n <= 3; ++n) AddSale(n);
    // Number 0 asks for a new report; any other number names an existing one.
    ASSERT_EQ(core_->ExportReport(FALSE, 0, FALSE), TRUE);
    // The third header line is the report number.
    EXPECT_EQ(Read(ReportFile()), "#\r\n1\r\n1\r\n\r\n" + SaleLine(1) + SaleLine(2) + SaleLine(3));
    CZRRecordReport first;
    ASSERT_TRUE(DbFindReport(&first, 1));
    // The range in the row is padded to eight digits, while the file's header and sale lines keep
    // the plain number.
    EXPECT_EQ(first.Field(1), "00000001");
    EXPECT_EQ(first.Field(2), "00000003");
    EXPECT_EQ(first.Field(21), "07.03.26");
    EXPECT_EQ(first.Field(22), "08:05:09");
    EXPECT_EQ(first.Field(23), "1");

    // Nothing new: nothing written.
    ASSERT_EQ(core_->ExportReport(FALSE, 0, FALSE), TRUE);
    EXPECT_EQ(GeneralText(*core_), "Нет новых продаж. Отчет не записан!"_cp1251);
    EXPECT_EQ(DbCountReports(), 1);

    // A new sale while the back office has not taken the report: kept unless the key allows.
    AddSale(4);
    const std::string untaken = Read(ReportFile());
    ASSERT_EQ(core_->ExportReport(FALSE, 0, FALSE), TRUE);
    EXPECT_EQ(GeneralText(*core_), "Отчет еще не обработан!"_cp1251);
    EXPECT_EQ(Read(ReportFile()), untaken);
    core_->m_Config.SetString(604, "0");
    ASSERT_EQ(core_->ExportReport(FALSE, 0, FALSE), TRUE);
    // The refused call added no report row, so sale 4 was still new and number 2 still free.
    EXPECT_EQ(Read(ReportFile()), "#\r\n1\r\n2\r\n\r\n" + SaleLine(4));
    CZRRecordReport second;
    ASSERT_TRUE(DbFindReport(&second, 2));
    EXPECT_EQ(second.Field(1), "00000004");
    EXPECT_EQ(second.Field(2), "00000004");
}

// A report file that cannot be emptied, whose sale line cannot be written or whose lines do not
// reach the disk, is a failed report: no row marks its sales as reported, so the next report
// takes them again, and the report file the back office had taken is left as it was, with
// no part of the failed report in it or beside it.
TEST_F(ExchangeExport, AReportThatCannotBeWrittenWholeRecordsNoSales) {
    using platform::testing::FileCall;
    AddSale(1);
    core_->m_Config.SetString(604, "0");
    const std::string taken = "taken\r\n";
    const struct {
        const char* name;
        rlim_t limit;  // the header "#", "1", "1" and an empty line make 11 bytes
        std::optional<FileCall> fails;
        int code;
    } cases[] = {
        {"the file cannot be emptied", RLIM_INFINITY, FileCall::Truncate, 5084},
        {"a sale line", 12, std::nullopt, 5089},
        {"the file does not reach the disk", RLIM_INFINITY, FileCall::Sync, 5089},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Write(ReportFile(), taken);
        core_->m_nErrorCode[CZRScaleCore::kSlotGeneral] = 0;
        platform::BOOL result = TRUE;
        {
            FileSizeLimit limit(c.limit);
            std::optional<platform::testing::FailingFileCalls> failing;
            if (c.fails) failing.emplace(*c.fails);
            result = core_->ExportReport(FALSE, 0, FALSE);
        }
        EXPECT_EQ(result, FALSE);
        EXPECT_EQ(core_->m_nErrorCode[CZRScaleCore::kSlotGeneral], c.code);
        EXPECT_EQ(DbCountReports(), 0);
        EXPECT_EQ(Read(ReportFile()), taken);
        EXPECT_EQ(FilesIn(ReportFile().parent_path()), std::vector<std::string>{"ReportExport.txt"});
    }
    ASSERT_EQ(core_->ExportReport(FALSE, 0, FALSE), TRUE);
    EXPECT_EQ(Read(ReportFile()), "#\r\n1\r\n1\r\n\r\n" + SaleLine(1));
    EXPECT_EQ(FilesIn(ReportFile().parent_path()), std::vector<std::string>{"ReportExport.txt"});
}

TEST_F(ExchangeExport, ExistingReportIsWrittenAgainWithoutANewRow) {
    for (int n = 1; n <= 4; ++n) AddSale(n);
    AddReport(1, 1, 1, "01.03.26");
    // Number 2 is left out on purpose: the report must be found by its number, not by its place in
    // the table.
    AddReport(3, 2, 3, "02.03.26");
    ASSERT_EQ(core_->ExportReport(FALSE, 3, FALSE), TRUE);
    // Only sales 2 to 3 of the row's range are written; sale 4 belongs to no report and stays out.
    EXPECT_EQ(Read(ReportFile()), "#\r\n1\r\n3\r\n\r\n" + SaleLine(2) + SaleLine(3));
    EXPECT_EQ(DbCountReports(), 2);

    // The file just written still begins with "#", and with the key unchanged that alone keeps
    // ExportReport from writing.
    core_->m_Config.SetString(604, "0");
    EXPECT_EQ(core_->ExportReport(FALSE, 9, FALSE), FALSE);
    EXPECT_EQ(core_->m_nErrorCode[CZRScaleCore::kSlotGeneral], 5085);
}

TEST_F(ExchangeExport, FlaggedReportIsWrittenOnlyWhileTheFlagFileIsThere) {
    AddSale(1);
    // Without the flag file a flagged call returns TRUE and writes nothing, even though a sale is
    // waiting.
    ASSERT_EQ(core_->ExportReport(FALSE, 0, TRUE), TRUE);
    EXPECT_FALSE(fs::exists(ReportFile()));
    Write(ReportFlag(), "");
    ASSERT_EQ(core_->ExportReport(FALSE, 0, TRUE), TRUE);
    // The flag is used up by the report, so the next flagged one needs a new file.
    EXPECT_FALSE(fs::exists(ReportFlag()));
    EXPECT_EQ(Read(ReportFile()), "#\r\n1\r\n1\r\n\r\n" + SaleLine(1));
}

TEST_F(ExchangeExport, ExchangeTimerWorksOnlyInItsModes) {
    struct Case {
        int mode;
        bool works;
    };
    // The report of mode 2 is still lying there untaken when mode 12 comes round, and would
    // otherwise hold up the second one.
    core_->m_Config.SetString(604, "0");
    int sale = 0;
    for (const Case& c : {Case{2, true}, Case{3, false}, Case{6, false}, Case{12, true}}) {
        AddSale(++sale);
        // Written anew in each round, because an import turns the "#" of the second line into "@"
        // and the next flagged import would skip the file.
        WriteImport({"<D 12;461;Milk"});
        Write(ImportFlag(), "");
        Write(ReportFlag(), "");
        core_->m_nMode = c.mode;
        core_->ExchangeTimer();
        EXPECT_EQ(fs::exists(ImportFlag()), !c.works) << c.mode;
        EXPECT_EQ(fs::exists(ReportFlag()), !c.works) << c.mode;
    }
    EXPECT_EQ(ProductName(12), "Milk");
    // Mode 2 reports sale 1. Sales 2 and 3 wait through the idle modes, and mode 12 reports them
    // together with sale 4.
    EXPECT_EQ(DbCountReports(), 2);
}

TEST_F(ExchangeExport, HousekeepingDropsReportsOlderThanTheirAgeWithTheirSales) {
    struct Case {
        const char* housekeeping;
        long reportsLeft, salesLeft;
    };
    // With key 601 off everything stays. With it on, report 1 goes and takes sales 1 and 2 along,
    // leaving 2 reports and 4 sales.
    for (const Case& c : {Case{"0", 3, 6}, Case{"1", 2, 4}}) {
        // Both rounds use the same sale and report numbers, so the tables are emptied first.
        DbClearTables(false, false, false, false, false, true, true);
        for (int n = 1; n <= 6; ++n) AddSale(n);
        // 65 days before 7 March, well past the age of 30 days set in key 603.
        AddReport(1, 1, 2, "01.01.26");
        AddReport(2, 3, 4, "05.02.26");  // 30 days before the clock's 7 March: kept from the cut-off day on
        AddReport(3, 5, 6, "06.03.26");
        core_->m_Config.SetString(601, c.housekeeping);
        core_->m_Config.SetString(603, "30");
        core_->FilterLog();
        EXPECT_EQ(DbCountReports(), c.reportsLeft) << c.housekeeping;
        EXPECT_EQ(DbCountSells(), c.salesLeft) << c.housekeeping;
    }
}

TEST_F(ExchangeExport, InteractiveReportAsksBeforeOverwritingAndTellsInABox) {
    AddSale(1);
    Write(ReportFile(), "#\r\nold\r\n");
    {
        DialogAnswer no(Click(CZRMessageDlg::kNoId));
        EXPECT_EQ(core_->ExportReport(TRUE, 0, FALSE), TRUE);
        EXPECT_TRUE(no.Acted());
    }
    EXPECT_EQ(Read(ReportFile()), "#\r\nold\r\n");
    // After a no, no report row is made, so sale 1 is still new and number 1 is still free for the
    // next call.
    EXPECT_EQ(DbCountReports(), 0);

    // A file that does not begin with "#" counts as taken, so the only box to answer is the one
    // that reports success.
    Write(ReportFile(), "taken\r\n");
    std::string shown;
    DialogAnswer written([&](platform::Dialog& d) {
        // The text has to be read before the click, which closes the box.
        shown = d.GetDlgItemText(CZRMessageDlg::kMessageId);
        platform::testing::ClickItem(d.GetSafeHwnd(), CZRMessageDlg::kContinueId);
    });
    EXPECT_EQ(core_->ExportReport(TRUE, 0, FALSE), TRUE);
    EXPECT_EQ(shown, "Отчет записан!"_cp1251);
    EXPECT_EQ(Read(ReportFile()), "#\r\n1\r\n1\r\n\r\n" + SaleLine(1));
}
