/*
 * Runs the settings dialog over the live store, which the pages change directly while it is open.
 * The constructor copies the store first, so that everything can be undone. Continue and exit make
 * each page write its values, compare the store with the copy and ask whether to keep the changes.
 * The answer stays in m_bSave until the window is destroyed, when Close saves the store to disk or
 * copies the backup over it.
 */
#include "settings/CConfigDlg.h"

#include <storage/config.h>
#include <uikit/AskYesNo.h>

#include <platform/text.h>
#include <platform/window.h>

#include "settings/CConfigAboutPage.h"
#include "settings/CConfigBarcodePage.h"
#include "settings/CConfigDatabasePage.h"
#include "settings/CConfigGeneralPage.h"
#include "settings/CConfigHotKeysPage.h"
#include "settings/CConfigPrintPage.h"
#include "settings/CConfigReportsPage.h"
#include "settings/CConfigSelfServicePage.h"
#include "settings/CConfigUsersPage.h"

using namespace platform::literals;

namespace {

constexpr const char* kConfigFile = "Config.txt";
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
constexpr int kPageAreaBottom = 600;

// In the order of PageIndex, because a tab's position is used directly as the index of its page.
constexpr std::string_view kTabTexts[CConfigDlg::kPageCount] = {
    "Общие параметры"_cp1251, "База данных"_cp1251,  "Быстрый доступ"_cp1251,
    "Штрих-код"_cp1251,       "Печать  "_cp1251,      "Пользователи"_cp1251,
    "Отчетность  "_cp1251,    "Самообслуживание"_cp1251, "О программе "_cp1251,
};

const char* Caption() { return "Конфигурация"_cp1251.data(); }

// Only the pointer is passed on, so the question must be null-terminated.
bool Ask(std::string_view question) { return AskYesNo(question.data(), Caption(), 0) != platform::FALSE; }

}  // namespace

CConfigDlg::CConfigDlg(CZRConfig* config)
    : platform::Dialog(kTemplateId), m_pConfig(config), m_pBackup(std::make_unique<CZRConfig>()) {
    m_pBackup->SetDefaults();
    m_pBackup->ResetVersionKeys();
    // Must happen before any page exists, since pages write into the live store as soon as a text
    // is edited.
    m_pBackup->CopyFrom(*m_pConfig);
}

// The window is destroyed here and not left to the base class, so that its WM_DESTROY still
// reaches this class's OnMessage while the pages and the backup exist.
CConfigDlg::~CConfigDlg() { DestroyWindow(); }

platform::BOOL CConfigDlg::OnInitDialog() {
    // Lets Close do its work again if the same object is shown a second time.
    m_closed = false;
    for (int i = 0; i < kPageCount; ++i) InsertTab(kTabs, i, kTabTexts[i]);
    platform::MoveWindow(GetSafeHwnd(), 0, 0, kScreenWidth, kScreenHeight);
    ShowWindow(platform::SW_SHOW);
    BuildPages(true);
    return platform::TRUE;
}

// The pages of this dialog. The about page is kept when it is not asked for.
void CConfigDlg::BuildPages(bool withAbout) {
    m_pages[kGeneral] = std::make_unique<CConfigGeneralPage>(m_pConfig);
    m_pages[kDatabase] = std::make_unique<CConfigDatabasePage>(m_pConfig);
    m_pages[kHotKeys] = std::make_unique<CConfigHotKeysPage>(m_pConfig);
    m_pages[kBarcode] = std::make_unique<CConfigBarcodePage>(m_pConfig);
    m_pages[kPrint] = std::make_unique<CConfigPrintPage>(m_pConfig);
    m_pages[kUsers] = std::make_unique<CConfigUsersPage>(m_pConfig);
    m_pages[kReports] = std::make_unique<CConfigReportsPage>(m_pConfig);
    m_pages[kSelfService] = std::make_unique<CConfigSelfServicePage>(m_pConfig);
    if (withAbout) m_pages[kAbout] = std::make_unique<CConfigAboutPage>(m_pConfig);

    // The page area control gives only the left and top edges; right and bottom are fixed at 1024
    // and 600. With a corner at (10, 40), pages would be 1014 wide and 560 high.
    platform::RECT area{};
    platform::GetWindowRect(GetDlgItem(kPageArea), &area);
    area.right = kScreenWidth;
    area.bottom = kPageAreaBottom;
    platform::POINT topLeft{area.left, area.top};
    // Child windows are placed in client coordinates. The size is still taken from the screen
    // rectangle, which this conversion does not touch.
    platform::ScreenToClient(GetSafeHwnd(), &topLeft);

    for (int i = 0; i < kPageCount; ++i) {
        // A kept about page already has its window and must not be created again.
        bool made = i < kAbout || withAbout;
        if (!made || !m_pages[i]) continue;
        if (!m_pages[i]->Create(GetSafeHwnd())) {
            // A page whose window cannot be made becomes null, and the loops over the pages skip
            // it.
            m_pages[i].reset();
            continue;
        }
        platform::MoveWindow(m_pages[i]->GetSafeHwnd(), topLeft.x, topLeft.y, area.right - area.left,
                             area.bottom - area.top);
    }
}

void CConfigDlg::ShowPage(int index) {
    for (int i = 0; i < kPageCount; ++i)
        if (m_pages[i]) m_pages[i]->ShowWindow(i == index ? platform::SW_SHOW : platform::SW_HIDE);
}

void CConfigDlg::DestroyPages(bool keepAbout) {
    for (int i = 0; i < kPageCount; ++i) {
        if (keepAbout && i == kAbout) continue;
        m_pages[i].reset();  // the page's window goes with it
    }
}

// Pages read the store when they open, so new ones are made to show its changed values. The old
// ones go without Apply, which would write their outdated controls back over the store.
void CConfigDlg::RebuildPages() {
    DestroyPages(true);
    BuildPages(false);
    SetCurTab(kTabs, 0);
    ShowPage(0);
}

void CConfigDlg::ApplyAll() {
    // Every page must write before the comparison, or a change still held only in a control would
    // be missed.
    for (auto& page : m_pages)
        if (page) page->Apply();
    // Without differences no question is asked and m_bSave becomes 0; copying the backup back then
    // changes nothing.
    m_bSave = m_pConfig->Differs(*m_pBackup) && Ask("ВНИМАНИЕ! Данные были изменены! Сохранить изменения?"_cp1251)
                  ? 1
                  : 0;
}

void CConfigDlg::OnExitToSystem() {
    ApplyAll();
    // Declining leaves the dialog open. The answer about saving is then asked for afresh by the
    // next ApplyAll.
    if (Ask("Вы хотите выйти из программы в ОПЕРАЦИОННУЮ СИСТЕМУ?"_cp1251)) EndDialog(kResultExit);
}

platform::BOOL CConfigDlg::OnMessage(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam,
                                     platform::LRESULT* result) {
    if (msg == platform::WM_DESTROY) {
        Close();
        return platform::TRUE;
    }
    if (msg != platform::WM_COMMAND) return platform::Dialog::OnMessage(msg, wParam, lParam, result);
    // The low word of wParam is the control id and the high word its notification code.
    int id = static_cast<int>(wParam & 0xFFFF);
    int code = static_cast<int>((wParam >> 16) & 0xFFFF);
    if (id == kTabs && code == platform::TCN_SELCHANGE) {
        ShowPage(GetCurTab(kTabs));
    } else if (code != platform::BN_CLICKED) {
        return platform::Dialog::OnMessage(msg, wParam, lParam, result);
    } else if (id == kContinue) {
        ApplyAll();
        EndDialog(kResultContinue);
    } else if (id == kExitToSystem) {
        OnExitToSystem();
    } else if (id == kDefaults) {
        if (Ask("Вы хотите создать конфигурацию ПО УМОЛЧАНИЮ?"_cp1251)) {
            // Only the live store is reset. The backup keeps the earlier values, so they can still
            // be restored afterwards.
            m_pConfig->SetDefaults();
            RebuildPages();
        }
    } else if (id == kRestore) {
        if (Ask("ВОССТАНОВИТЬ ПРЕЖНИЕ значения? Все изменения будут потеряны!"_cp1251)) {
            m_pConfig->CopyFrom(*m_pBackup);
            RebuildPages();
        }
    }
    // Enter, Esc and the hidden button do nothing.
    return platform::TRUE;
}

// The window goes: the pages with it, then the live store is saved or put back as it was.
void CConfigDlg::Close() {
    // Makes a repeated call harmless, so the store is saved or put back once for each time the
    // dialog is shown.
    if (m_closed) return;
    m_closed = true;
    DestroyPages(false);
    // Putting the backup back also undoes what the pages wrote during editing, not just the last
    // Apply.
    if (m_bSave)
        m_pConfig->Save(kConfigFile);
    else
        m_pConfig->CopyFrom(*m_pBackup);
}
