#include "settings/CConfigPage.h"

#include <algorithm>
#include <cstdio>

#include <storage/config.h>
#include <uikit/ShowMessage.h>

#include <platform/text.h>

#include "settings/LimitTextLength.h"

using namespace platform::literals;

CConfigPage::CConfigPage(platform::UINT templateId, CZRConfig* config, const char* caption)
    : platform::Dialog(templateId), m_pConfig(config), m_caption(caption) {}

void CConfigPage::ShowTableFailure(const char* pattern, int code) {
    char text[256];
    std::snprintf(text, sizeof text, pattern, code);
    ShowMessage(text, MessageCaption(), 0);
}

void CConfigPage::ReadText(int id, int key) {
    std::string value;
    m_pConfig->GetString(key, value);
    SetDlgItemText(id, value);
}

void CConfigPage::ReadCheck(int id, int key) {
    CheckDlgButton(id, m_pConfig->GetIntValue(key) != 0 ? platform::BST_CHECKED : platform::BST_UNCHECKED);
}

void CConfigPage::ReadSelection(int id, int key) { SetCurSel(id, m_pConfig->GetIntValue(key)); }

std::string CConfigPage::TakeText(int id, std::size_t maximum) {
    std::string text = GetDlgItemText(id);
    // When the length check returns false, the text as that call left it goes back into the
    // control, so the screen and the stored value agree.
    if (!LimitTextLength(text, Caption(), maximum)) SetDlgItemText(id, text);
    return text;
}

void CConfigPage::WriteText(int id, int key, std::size_t maximum) { m_pConfig->SetString(key, TakeText(id, maximum)); }

void CConfigPage::WriteCheck(int id, int key) {
    // Any state other than checked is stored as 0.
    m_pConfig->SetInt(key, IsDlgButtonChecked(id) == platform::BST_CHECKED ? 1 : 0);
}

void CConfigPage::WriteSelection(int id, int key, const char* caption) {
    int selection = GetCurSel(id);
    // No selection arrives as a negative index. It is replaced by entry 0, with a message, and 0
    // is stored.
    if (selection < 0 || selection >= GetCount(id)) {
        SetCurSel(id, 0);
        ShowMessage("Введены неверные данные!"_cp1251.data(), caption, 0);
        selection = 0;
    }
    m_pConfig->SetInt(key, selection);
}

void CConfigPage::FillList(int id, std::initializer_list<std::string_view> entries) {
    ResetContent(id);
    for (std::string_view entry : entries) AddString(id, entry);
}

// The low word holds the control id and the high word the notification: 0x03000400 is EN_CHANGE
// from control 1024.
int CConfigPage::CommandId(platform::WPARAM wParam) { return static_cast<int>(wParam & 0xFFFF); }

static int NotifyCode(platform::WPARAM wParam) { return static_cast<int>((wParam >> 16) & 0xFFFF); }

const char* CConfigPage::MessageCaption() { return "Конфигурация"_cp1251.data(); }

bool CConfigPage::IsEditChange(platform::UINT msg, platform::WPARAM wParam) {
    return msg == platform::WM_COMMAND && NotifyCode(wParam) == platform::EN_CHANGE;
}

bool CConfigPage::IsSelectionChange(platform::UINT msg, platform::WPARAM wParam) {
    return msg == platform::WM_COMMAND && NotifyCode(wParam) == platform::CBN_SELCHANGE;
}

bool CConfigPage::IsClick(platform::UINT msg, platform::WPARAM wParam) {
    // BN_CLICKED is 0, which menu commands also carry in the high word, so the caller has to
    // compare the id too.
    return msg == platform::WM_COMMAND && NotifyCode(wParam) == platform::BN_CLICKED;
}

void CConfigPage::ReadFields(std::span<const TextField> texts, std::span<const CheckField> checks) {
    for (const TextField& f : texts) ReadText(f.id, f.key);
    for (const CheckField& f : checks) ReadCheck(f.id, f.key);
}

void CConfigPage::WriteFields(std::span<const TextField> texts, std::span<const CheckField> checks) {
    for (const TextField& f : texts) WriteText(f.id, f.key, f.maximum);
    for (const CheckField& f : checks) WriteCheck(f.id, f.key);
}

int CConfigPage::LeadingNumber(const std::string& text) {
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos || text[i] < '0' || text[i] > '9') return -1;
    int n = 0;
    // Capping at 1000 on each step keeps a long run of digits from overflowing: "12345" goes 1,
    // 12, 123, 1000, 1000. Reading stops at the first other character, so "7a" gives 7.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) n = std::min(n * 10 + (text[i] - '0'), 1000);
    return n;
}
