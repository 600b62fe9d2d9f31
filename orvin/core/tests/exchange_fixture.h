// Fixture of the import and export tests: the core object on a temporary working folder with
// its database files open, the shared folder's import and export folders made, the event log
// attached, and helpers to write exchange files and to put rows into the tables.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <platform/text.h>
#include <storage/dbmodule.h>
#include <uikit/MessageDialog.h>
#include <uikit/ProgressDialog.h>
#include <uikit/WaitDialog.h>

#include "../../uikit/tests/DialogAnswer.h"
#include "core/CZRScaleCore.h"
#include "scalecore_fixture.h"

class ExchangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        world_ = std::make_unique<ScaleCoreWorld>();
        world_->MakeDatabases();
        const std::pair<int (*)(const char*), const char*> databases[] = {
            {DbOpenResources, kDbFileResources}, {DbOpenProducts, kDbFileProducts}, {DbOpenUsers, kDbFileUsers},
            {DbOpenLabels, kDbFileLabels},       {DbOpenHelp, kDbFileHelp},         {DbOpenSells, kDbFileSells},
            {DbOpenReports, kDbFileReports}};
        for (const auto& [open, file] : databases) ASSERT_EQ(open(file), 0) << file;
        core_ = &world_->MakeCore();
        core_->m_Log.Attach(&core_->m_Config, 0, 0);
        // An operator without administrator rights: errors of screen objects that the tests
        // do not build are logged, not shown in boxes.
        core_->m_Operator.SetString("1", 0);
        core_->m_Operator.SetString("1", 2);
        core_->m_sDate.Assign("07.03.26");
        core_->m_sTime.Assign("08:05:09");
        for (const char* sub : {"Import", "Export"}) std::filesystem::create_directories(Shared() / sub);
        unanswered_ = std::make_unique<UnansweredDialogs>(CZRMessageDlg::kMessageId);
    }

    void TearDown() override {
        CloseWaitDialog();
        CloseProgressDialog();
        unanswered_.reset();
        world_.reset();
    }

    std::filesystem::path Shared() const { return world_->Dir() / "Shared"; }
    std::filesystem::path ImportFile() const { return Shared() / "Import" / "Lumera.txt"; }
    std::filesystem::path ImportFlag() const { return Shared() / "Import" / "Lumera.flz"; }
    std::filesystem::path ReportFile() const { return Shared() / "Export" / "ReportExport.txt"; }
    std::filesystem::path ReportFlag() const { return Shared() / "Export" / "ReportExport.flz"; }
    std::filesystem::path DataExportFile() const { return Shared() / "Export" / "Export.txt"; }

    static void Write(const std::filesystem::path& path, const std::string& content) {
        std::ofstream(path, std::ios::binary) << content;
    }
    static std::string Read(const std::filesystem::path& path) { return ScaleCoreWorld::Read(path); }

    // The import file: its header, line 2 ("#..." while new) and the record lines.
    void WriteImport(const std::vector<std::string>& lines, const std::string& second = "#new") {
        std::string content = "##@@&&\r\n" + second + "\r\n";
        for (const std::string& line : lines) content += line + "\r\n";
        Write(ImportFile(), content);
    }

    // A record of the kind with the given columns (index, text).
    template <class Record>
    static Record Row(std::initializer_list<std::pair<int, std::string>> columns) {
        Record r;
        for (const auto& [index, text] : columns) r.SetString(text, index);
        return r;
    }

    static std::string ProductName(unsigned long code) {
        CZRRecordProduct p;
        DbFindProduct(&p, code);
        return p.Field(0).empty() ? std::string("<none>") : p.Field(2);
    }

    static std::vector<unsigned> Events() {
        std::vector<unsigned> out;
        for (const ScaleCoreLogEntry& e : ScaleCoreWorld::LogEntries()) out.push_back(e.event);
        return out;
    }

    std::unique_ptr<ScaleCoreWorld> world_;
    std::unique_ptr<UnansweredDialogs> unanswered_;
    CZRScaleCore* core_ = nullptr;
};
