/*
 * Edits the self-service settings and manages the scenario files in the scenario folder. FillFiles
 * lists the folder and chooses an entry from the stored file name; SelectedFile gives that choice
 * to Apply, to the deletion and to the assign and preview dialogs. CreateScenario runs two dialogs
 * over one shared data block, then generates and saves a file. Creating and deleting both end in
 * FillFiles, so the list follows the disk.
 */
#include "settings/CConfigSelfServicePage.h"

#include <cstring>

#include <gol/CGOL.h>
#include <platform/files.h>
#include <platform/text.h>
#include <selfservice/CScenario.h>
#include <selfservice/CScenarioAssignDlg.h>
#include <selfservice/CScenarioGenerator.h>
#include <selfservice/CScenarioLayoutDlg.h>
#include <selfservice/CScenarioPreviewDlg.h>
#include <selfservice/CScenarioStyleDlg.h>
#include <storage/config.h>
#include <storage/dbmodule.h>
#include <uikit/AskYesNo.h>

using namespace platform::literals;

namespace {

constexpr int kFileKey = 952;
constexpr int kReloadKey = 953;
constexpr int kIdleReturnKey = 955;

constexpr CConfigPage::TextField kTexts[] = {
    {CConfigSelfServicePage::kFolder, 951, 60},
    {CConfigSelfServicePage::kReloadFlag, 954, 60},
    {CConfigSelfServicePage::kIdleSeconds, 956, 4},
};

constexpr CConfigPage::CheckField kChecks[] = {
    {1052, 40}, {1015, 41}, {1029, 31}, {1016, 32},
    {CConfigSelfServicePage::kReload, kReloadKey}, {CConfigSelfServicePage::kIdleReturn, kIdleReturnKey}, {1019, 957},
};

// Cuts spaces at both ends and keeps those inside: "  a b " has its first other character at 2 and
// its last at 4, so three characters remain. A text of spaces alone gives an empty string.
std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Existence is tested by opening for reading, so a file that cannot be read counts as not there.
bool Opens(const std::string& path) {
    platform::File file;
    return file.Open(Trimmed(path), platform::OpenMode::Read);
}

}  // namespace

CConfigSelfServicePage::CConfigSelfServicePage(CZRConfig* config)
    : CConfigPage(kTemplateId, config, "Самообслуживание"_cp1251.data()) {}

platform::BOOL CConfigSelfServicePage::OnInitDialog() {
    ReadFields(kTexts, kChecks);
    EnableDependents();
    FillFiles();
    return platform::TRUE;
}

void CConfigSelfServicePage::EnableDependents() {
    // The states come from the boxes on the page and not from the keys, so this also works
    // straight after a click.
    EnableItem(kReloadFlag, IsDlgButtonChecked(kReload) == platform::BST_CHECKED ? platform::TRUE : platform::FALSE);
    EnableItem(kIdleSeconds, IsDlgButtonChecked(kIdleReturn) == platform::BST_CHECKED ? platform::TRUE : platform::FALSE);
}

// The ".ssc" files of the scenario folder as the store resolved it; the configured file is
// chosen, else the first one.
void CConfigSelfServicePage::FillFiles() {
    ResetContent(kFiles);
    // Off until entries are counted, so an empty folder leaves the list disabled.
    EnableItem(kFiles, platform::FALSE);
    for (const platform::FolderEntry& entry : platform::ListFolder(Config()->GetScenarioFolder(), "*.ssc"))
        if (!entry.isFolder) AddString(kFiles, entry.name);
    const int count = GetCount(kFiles);
    if (count > 0) EnableItem(kFiles, platform::TRUE);
    std::string configured;
    Config()->GetString(kFileKey, configured);
    // The stored name only has to be the start of an entry, so "main" finds "main.ssc". The first
    // match wins, and an empty stored name matches the first entry.
    int chosen = -1;
    for (int i = 0; i < count && chosen < 0; ++i)
        if (GetItemString(kFiles, i).starts_with(configured)) chosen = i;
    if (chosen < 0 && count > 0) chosen = 0;
    // With no files, chosen is still -1 and the list is left without a selection.
    SetCurSel(kFiles, chosen);
}

std::string CConfigSelfServicePage::SelectedFile() const {
    const int selected = GetCurSel(kFiles);
    // An empty string means no choice, and the file commands test for it before they act. Apply
    // stores it as it is.
    return selected >= 0 ? GetItemString(kFiles, selected) : std::string();
}

void CConfigSelfServicePage::Apply() {
    Config()->SetString(kFileKey, SelectedFile());
    WriteFields(kTexts, kChecks);
}

void CConfigSelfServicePage::DeleteScenario() {
    const std::string file = SelectedFile();
    if (file.empty() || !AskYesNo("Вы хотите удалить сценарий?"_cp1251.data(), "", 0)) return;
    // A file that cannot be deleted is not reported.
    platform::RemoveFile(Config()->GetScenarioFolder() + file);
    // The stored name is not changed by the deletion. If it was the deleted file, the first
    // remaining entry that matches, or else the first one, is chosen, and the key follows at the
    // next Apply.
    FillFiles();
}

void CConfigSelfServicePage::AssignButtons() {
    const std::string file = SelectedFile();
    if (file.empty()) return;
    // The dialog gets a bare pointer into the file string, which lives until the modal call has
    // returned.
    CScenarioAssignDlg dialog(Config(), file.c_str());
    dialog.DoModal(GetSafeHwnd());
}

void CConfigSelfServicePage::Preview() {
    const std::string file = SelectedFile();
    if (file.empty()) return;
    CScenarioPreviewDlg dialog(Config(), file.c_str());
    dialog.DoModal(GetSafeHwnd());
}

// The wizard's two steps, then the generated scenario saved under the name chosen.
void CConfigSelfServicePage::CreateScenario() {
    CScenarioWizardData data;
    const std::string folder = Config()->GetScenarioFolder();
    // The field carries the folder into the dialogs. Below, the path puts the folder in front of
    // it again, so by then it has to hold the bare file name.
    std::strncpy(data.fileName, folder.c_str(), sizeof data.fileName - 1);
    // DoModal gives 1, the value of IDOK, when the dialog was confirmed. Any other result ends the
    // wizard before a file is touched.
    if (CScenarioLayoutDlg(&data).DoModal(GetSafeHwnd()) != 1) return;
    if (CScenarioStyleDlg(&data).DoModal(GetSafeHwnd()) != 1) return;
    const std::string path = folder + data.fileName + ".ssc";
    if (Opens(path)) {
        // Refusing to replace the file leaves it as it was and drops the wizard's data.
        if (!AskYesNo("Файл существует. Заменить?"_cp1251.data(), "", 0)) return;
        platform::RemoveFile(Trimmed(path));
    }
    {
        // The inner block destroys the scenario before the folder is listed again.
        CScenario scenario(0, 1.0, platform::TRUE, CGOL::Main());
        scenario.Generate(data);
        // A file that cannot be written is not reported; the page goes on.
        scenario.Save(path.c_str());
    }
    // The new file appears in the list, but the choice still follows the stored name and not the
    // file just made.
    FillFiles();
}

platform::BOOL CConfigSelfServicePage::OnMessage(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam,
                                                 platform::LRESULT* result) {
    if (IsEditChange(msg, wParam)) {
        Apply();
        return platform::TRUE;
    }
    if (!IsClick(msg, wParam)) return CConfigPage::OnMessage(msg, wParam, lParam, result);
    switch (CommandId(wParam)) {
        case kReload:
        case kIdleReturn:
            // Apply stores the clicked box together with the rest of the page; EnableDependents
            // then opens or closes the edit that belongs to it.
            Apply();
            EnableDependents();
            break;
        case kCreate: CreateScenario(); break;
        case kDelete: DeleteScenario(); break;
        case kAssign: AssignButtons(); break;
        case kPreview: Preview(); break;
        default: return CConfigPage::OnMessage(msg, wParam, lParam, result);
    }
    return platform::TRUE;
}
