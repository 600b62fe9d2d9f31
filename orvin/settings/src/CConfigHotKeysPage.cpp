/*
 * Edits the tile codes and group names of several screens through one set of edits. m_screen says
 * which screen those edits hold, so a new choice in the list first writes them under the old
 * index, then moves m_screen and reads the new screen. Apply therefore has to write only the shown
 * screen, the others having been written when they were left.
 */
#include "settings/CConfigHotKeysPage.h"

#include <string>

#include <storage/config.h>
#include <uikit/ShowMessage.h>

#include <platform/text.h>

using namespace platform::literals;

namespace {
constexpr int kSetUpWhileWorking = 1015;
constexpr int kHideNumbers = 1016;
constexpr int kSetUpWhileWorkingKey = 401;
constexpr int kScreenCountKey = 402;
constexpr int kHideNumbersKey = 403;
constexpr std::size_t kLongestCode = 8;
constexpr std::size_t kLongestGroupName = 40;

}  // namespace

CConfigHotKeysPage::CConfigHotKeysPage(CZRConfig* config)
    : CConfigPage(kTemplateId, config, "Быстрый доступ"_cp1251.data()) {}

platform::BOOL CConfigHotKeysPage::OnInitDialog() {
    ReadCheck(kSetUpWhileWorking, kSetUpWhileWorkingKey);
    ReadCheck(kHideNumbers, kHideNumbersKey);
    ReadText(kScreenCount, kScreenCountKey);
    ResetContent(kScreenList);
    // The list counts from 1 while keys are built from a screen index counted from 0, so the entry
    // "1" is screen 0.
    for (int screen = 1; screen <= kScreens; ++screen) AddString(kScreenList, std::to_string(screen));
    SetCurSel(kScreenList, 0);
    // Selecting an entry from code sends no selection message, so the first screen is set and read
    // here directly.
    m_screen = 0;
    ReadScreen(m_screen);
    return platform::TRUE;
}

void CConfigHotKeysPage::ReadScreen(int screen) {
    for (int tile = 0; tile < kTiles; ++tile) ReadText(kCodeIds[tile], CodeKey(screen, tile));
    ReadText(kGroupName, GroupNameKey(screen));
}

void CConfigHotKeysPage::WriteScreen(int screen) {
    for (int tile = 0; tile < kTiles; ++tile) WriteText(kCodeIds[tile], CodeKey(screen, tile), kLongestCode);
    WriteText(kGroupName, GroupNameKey(screen), kLongestGroupName);
}

platform::BOOL CConfigHotKeysPage::OnMessage(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam,
                                             platform::LRESULT* result) {
    if (IsSelectionChange(msg, wParam) && CommandId(wParam) == kScreenList) {
        int selected = GetCurSel(kScreenList);
        if (selected >= 0 && selected < kScreens) {
            // The write has to come before m_screen changes, or the old screen's codes would land
            // under the new screen's keys.
            WriteScreen(m_screen);
            m_screen = selected;
            ReadScreen(m_screen);
        }
        return platform::TRUE;
    }
    if (IsEditChange(msg, wParam) && CommandId(wParam) == kScreenCount) {
        Apply();
        return platform::TRUE;
    }
    return CConfigPage::OnMessage(msg, wParam, lParam, result);
}

void CConfigHotKeysPage::Apply() {
    WriteScreen(m_screen);
    WriteCheck(kSetUpWhileWorking, kSetUpWhileWorkingKey);
    WriteCheck(kHideNumbers, kHideNumbersKey);
    WriteScreenCount();
}

// 0 to 20 screens are written as typed; more are replaced by 20 with a message.
void CConfigHotKeysPage::WriteScreenCount() {
    std::string typed = GetDlgItemText(kScreenCount);
    // Typing 25 puts 20 in the edit and stores "20". A text without a leading number, an empty one
    // included, gives -1 and is stored as typed.
    if (LeadingNumber(typed) > kScreens) {
        SetDlgItemInt(kScreenCount, kScreens, platform::FALSE);
        SetItemFocus(kScreenCount);
        ShowMessage("Введены неверные данные!"_cp1251.data(), "Конфигурация"_cp1251.data(), 0);
        typed = std::to_string(kScreens);
    }
    Config()->SetString(kScreenCountKey, typed);
}
