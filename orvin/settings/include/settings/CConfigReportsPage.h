// The reports page: whether the log and the reports are kept, for how many days, and the files
// of the report export; and the stored reports, listed with the details of the chosen one,
// deleted all at once or up to the chosen one, or exported. The whole report area follows the
// sales switch, which the page shows but never changes.
#pragma once

#include <vector>

#include <storage/record.h>

#include "settings/CConfigPage.h"

class CConfigReportsPage : public CConfigPage {
public:
    static constexpr int kTemplateId = 159;
    static constexpr int kSalesSwitch = 1018;
    static constexpr int kList = 1026;
    static constexpr int kDeleteAll = 1008;
    static constexpr int kDelete = 1011;
    static constexpr int kExport = 1012;
    static constexpr int kFirstSale = 1000;
    static constexpr int kLastSale = 1002;
    static constexpr int kDate = 1003;
    static constexpr int kTime = 1010;
    static constexpr int kUser = 1005;
    static constexpr int kTotalSales = 1001;

    explicit CConfigReportsPage(CZRConfig* config);
    void Apply() override;

    const std::vector<CZRRecordReport>& Reports() const { return m_reports; }

protected:
    platform::BOOL OnInitDialog() override;
    platform::BOOL OnMessage(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam,
                             platform::LRESULT* result) override;

private:
    void EnableReportArea();
    void FillReports();
    void ShowReports();
    void SelectByNumber();
    void DeleteAll();
    void DeleteUpToSelected();
    void ExportSelected();

    std::vector<CZRRecordReport> m_reports;
    int m_nSelected = -1;
    bool m_bReadFailed = false;  // the list ends in "ОШИБКА!"
};
