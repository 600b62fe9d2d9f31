// The settings dialog's tests: a working folder, a live store with the defaults, the dialog
// made modeless over it, and an answerer of the program's message boxes.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <platform/dialog.h>
#include <platform/testing.h>
#include <platform/text.h>
#include <platform/window.h>
#include <settings/CConfigDlg.h>
#include <storage/config.h>
#include <uikit/MessageDialog.h>

#include "../../storage/tests/working_folder.h"
#include "../../uikit/tests/BoxAnswerer.h"

using namespace platform::literals;

namespace settings_test {

class SettingsTest : public ::testing::Test {
protected:
    SettingsTest() {
        config_.SetDefaults();
        config_.SetString(1, "12");
    }

    // The dialog made modeless (the tests press its buttons and fill its pages).
    CConfigDlg& Open() {
        dialog_ = std::make_unique<CConfigDlg>(&config_);
        EXPECT_TRUE(dialog_->Create());
        platform::testing::WaitIdle();
        return *dialog_;
    }
    CConfigPage& Page(int index) { return *dialog_->Page(index); }
    platform::HWND PageWindow(int index) { return dialog_->Page(index)->GetSafeHwnd(); }

    void Press(int id) {
        platform::testing::ClickItem(dialog_->GetSafeHwnd(), id);
        platform::testing::WaitIdle();
    }
    // The page's tab chosen, as the user does before touching its controls.
    void ShowTab(int page) {
        if (dialog_->GetCurTab(CConfigDlg::kTabs) == page) return;
        platform::testing::SelectItem(dialog_->GetSafeHwnd(), CConfigDlg::kTabs, page);
        platform::testing::WaitIdle();
    }
    // Replaces a field's text as the user would: cleared, then typed.
    void Type(int page, int id, const std::string& text) {
        ShowTab(page);
        Page(page).SetDlgItemText(id, "");
        platform::testing::TypeItemText(PageWindow(page), id, text);
        platform::testing::WaitIdle();
    }
    void Click(int page, int id) {
        ShowTab(page);
        platform::testing::ClickItem(PageWindow(page), id);
        platform::testing::WaitIdle();
    }
    void Select(int page, int id, int index) {
        ShowTab(page);
        platform::testing::SelectItem(PageWindow(page), id, index);
        platform::testing::WaitIdle();
    }
    void Close() {
        dialog_->DestroyWindow();
        platform::testing::WaitIdle();
    }
    std::string Key(int key) const {
        std::string value;
        config_.GetString(key, value);
        return value;
    }
    bool ConfigFileWritten() const { return std::filesystem::exists(folder_.Dir() / "Config.txt"); }

    WorkingFolder folder_;
    CZRConfig config_;
    BoxAnswerer boxes_;
    std::unique_ptr<CConfigDlg> dialog_;
};

}  // namespace settings_test
