// CServiceWizardDlg: start, navigation, the live voltages and the end of the wizard.
#include "CServiceWizardDlg.h"

#include <cstdio>
#include <string_view>

#include <platform/resource.h>
#include <platform/window.h>

#include "CMessageDlg.h"
#include "ServiceTexts.h"

using namespace platform;

namespace {

constexpr int kTitleFontHeight = 24;
constexpr int kTitleFontWeight = 700;

// Status bits of the printer's reply that the wizard shows.
constexpr LONG kRulActiveBit = 1 << 0;
constexpr LONG kLabActiveBit = 1 << 1;
constexpr LONG kLabelSensorOnBit = 1 << 6;
constexpr LONG kPeActiveBit = 1 << 10;

// A picture that is not found leaves an empty CPicture; the wizard still starts.
CPicture LoadPictureResource(UINT id) {
    CPicture picture;
    if (const auto bytes = FindPictureResource(id)) picture.LoadFromMemory(bytes->data(), bytes->size());
    return picture;
}

}  // namespace

// Only the page objects are made here; their windows follow in CreatePages once the wizard has a
// window. A page's slot must match its Step value, because the list position, the name string and
// the special cases for single steps all go by that index.
CServiceWizardDlg::CServiceWizardDlg() : Dialog(kTemplateId) {
    m_pages[kLinkStep] = std::make_unique<CLinkTestPage>();
    m_pages[kSramStep] = std::make_unique<CSramTestPage>();
    m_pages[kTmStep] = std::make_unique<CTmSensorPage>();
    m_pages[kHeadUpStep] = std::make_unique<CHeadUpSensorPage>();
    m_pages[kRulStep] = std::make_unique<CRulSensorPage>();
    m_pages[kPeStep] = std::make_unique<CPeSensorPage>();
    m_pages[kFeedStep] = std::make_unique<CFeedTestPage>();
    m_pages[kLabStep] = std::make_unique<CLabSensorPage>();
    m_pages[kTestPrintStep] = std::make_unique<CTestPrintPage>();
    m_pages[kStabilityStep] = std::make_unique<CStabilityTestPage>();
    m_pages[kOffsetStep] = std::make_unique<COffsetPage>();
}

// Destroying the window here lets WM_DESTROY still reach this class's OnMessage and OnDestroy.
// Left to the base destructor, the override would no longer be called and the members would
// already be gone.
CServiceWizardDlg::~CServiceWizardDlg() {
    // The window goes first, so that its clean-up runs while the pages still exist.
    DestroyWindow();
}

// The label control comes first because the pages and the timer use it; on failure the end code -1
// reaches DoModal's caller. The pages and the list selection must exist before ShowSelectedPage,
// and the timer starts last, so that a tick finds the pages and both bulb pictures ready.
BOOL CServiceWizardDlg::OnInitDialog() {
    if (!AttachLabelControl()) {
        EndDialog(-1);
        return FALSE;
    }
    PlaceServiceDialog(GetSafeHwnd());
    const DialogTemplate* tpl = Template();
    m_titleFont = CFont::Create(kTitleFontHeight, kTitleFontWeight, false, RUSSIAN_CHARSET,
                                tpl != nullptr ? tpl->fontFace : std::string());
    m_counters = std::make_unique<CServiceCounters>();
    g_pServiceCounters = m_counters.get();
    CreatePages();
    ShowSelectedPage();
    m_litBulb = LoadPictureResource(kLitBulbId);
    m_unlitBulb = LoadPictureResource(kUnlitBulbId);
    SetTimer(GetSafeHwnd(), kVoltageTimer, kVoltageEveryMs);
    return TRUE;
}

// The label control sits in the place of the template's control item; without it the
// wizard cannot work and ends at once.
bool CServiceWizardDlg::AttachLabelControl() {
    const DialogTemplate* tpl = Template();
    const ControlTemplate* item = tpl != nullptr ? tpl->Find(kLabelControlId) : nullptr;
    // The template item's class name holds the class id text that Attach expects.
    if (item != nullptr && m_label.Attach(item->className, GetDlgItem(kLabelControlId), kLabelControlId)) return true;
    std::fprintf(stderr, "tagrex: the label control cannot be created: %s\n",
                 item != nullptr ? m_label.LastErrorText().c_str() : "the dialog has no control item");
    return false;
}

// List entries are added in step order, so a list position equals a step index. The name strings
// are numbered from 1: step 0 loads string 1 and step 10 string 11. A page that cannot be made is
// reported and the loop goes on with the next one.
void CServiceWizardDlg::CreatePages() {
    for (int step = 0; step < kSteps; ++step) {
        AddString(kStepListId, LoadString(static_cast<UINT>(step + 1)));
        CServicePage& page = *m_pages[step];
        if (!page.Create(GetSafeHwnd()))
            std::fprintf(stderr, "tagrex: the page of step %d (template %d) cannot be made\n", step, 129 + step);
        page.SetItemFont(CServicePage::kTitleId, m_titleFont);
        // From here on the page routes its button clicks to OnButton.
        page.SetLabel(&m_label);
    }
    SetCurSel(kStepListId, 0);
}

BOOL CServiceWizardDlg::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    switch (msg) {
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            const WORD code = HIWORD(wParam);
            if (id == kStepListId && code == LBN_SELCHANGE) {
                ShowSelectedPage();
            } else if (code == BN_CLICKED && id == kNextId) {
                OnNext();
            } else if (code == BN_CLICKED && id == kBackId) {
                OnBack();
            } else if (code == BN_CLICKED && id == kExitId) {
                OnExit();
            } else {
                // Other commands and list notifications leave the switch and go to the base
                // dialog.
                break;
            }
            *result = 0;
            return TRUE;
        }
        case WM_TIMER:
            if (wParam == kVoltageTimer) OnVoltageTimer();
            *result = 0;
            return TRUE;
        case WM_DESTROY:
            OnDestroy();
            // Not marked as handled: the base dialog must see WM_DESTROY too.
            break;
        default:
            break;
    }
    return Dialog::OnMessage(msg, wParam, lParam, result);
}

// Makes an exchange with the printer on each call. When that fails, the answer is false without a
// look at the version properties, so a page without a link keeps the texts it has.
bool CServiceWizardDlg::FirmwareAtLeast24() {
    return m_label.GetDeviceVersion() == 0 &&
           ::FirmwareAtLeast(m_label.GetMajorVersion(), m_label.GetMinorVersion(), 2, 4);
}

// Hides the other pages before showing the selected one, so two pages never overlap. The firmware
// is asked again at each selection of the RUL or PE step, and the texts are changed before the
// page appears. With no selection (-1) all pages stay hidden and both buttons are enabled.
void CServiceWizardDlg::ShowSelectedPage() {
    const int selected = GetCurSel(kStepListId);
    for (int step = 0; step < kSteps; ++step)
        if (step != selected) m_pages[step]->ShowWindow(SW_HIDE);
    if (selected >= 0 && selected < kSteps) {
        if ((selected == kRulStep || selected == kPeStep) && FirmwareAtLeast24())
            VoltagePageOf(selected)->UseNewerFirmwareTexts();
        m_pages[selected]->ShowWindow(SW_SHOW);
        if (selected == kStabilityStep)
            static_cast<CStabilityTestPage&>(*m_pages[selected])
                .SetLabelSensorBox((m_label.GetaStatus() & kLabelSensorOnBit) != 0);
    }
    EnableItem(kBackId, selected != kLinkStep);
    EnableItem(kNextId, selected != kOffsetStep);
}

void CServiceWizardDlg::OnNext() {
    const int selected = GetCurSel(kStepListId);
    if (selected >= kOffsetStep) return;
    // With nothing selected, "next" goes to step 0. Setting the selection from code sends no
    // LBN_SELCHANGE, so the page has to be switched explicitly, here and in OnBack.
    SetCurSel(kStepListId, selected < 0 ? 0 : selected + 1);
    ShowSelectedPage();
}

void CServiceWizardDlg::OnBack() {
    const int selected = GetCurSel(kStepListId);
    // Covers both the first step and an empty selection (-1).
    if (selected <= 0) return;
    SetCurSel(kStepListId, selected - 1);
    ShowSelectedPage();
}

void CServiceWizardDlg::OnExit() {
    if (CMessageDlg::AskYesNo("Уверены, что хотите выйти?"_cp1251, "Подтверждение выхода"_cp1251, GetSafeHwnd()))
        EndDialog(IDOK);
}

// The cast is unchecked: the constructor must keep pages derived from CSensorVoltagePage in these
// three slots. Any other step, or no selection, gives null.
CSensorVoltagePage* CServiceWizardDlg::VoltagePageOf(int step) {
    if (step != kRulStep && step != kPeStep && step != kLabStep) return nullptr;
    return static_cast<CSensorVoltagePage*>(m_pages[step].get());
}

// On steps without a voltage the tick ends before any exchange, so it sends nothing to the printer
// there. On the sensor steps one GetStatus supplies both the voltage and the bulb's bit, so the
// two belong to the same reply. On the PE step, for example, a status of 0x400 has bit 10 set and
// lights the bulb.
void CServiceWizardDlg::OnVoltageTimer() {
    const int selected = GetCurSel(kStepListId);
    CSensorVoltagePage* page = VoltagePageOf(selected);
    if (page == nullptr) return;
    if (m_label.GetStatus() != 0) {
        page->ShowNoLink();
        return;
    }
    const LONG status = m_label.GetaStatus();
    LONG voltage = 0;
    bool lit = false;
    switch (selected) {
        case kRulStep: voltage = m_label.GetaSnsrRUL(); lit = (status & kRulActiveBit) != 0; break;
        case kPeStep: voltage = m_label.GetaSnsrPE(); lit = (status & kPeActiveBit) != 0; break;
        default: voltage = m_label.GetaSnsrLAB(); lit = (status & kLabActiveBit) != 0; break;
    }
    page->ShowVoltage(voltage, lit ? m_litBulb : m_unlitBulb);
}

// The pages go first, while the label control they point to still exists; Page() must not be used
// afterwards. The global pointer is cleared before the counters are deleted, and only if it points
// to this wizard's own. When the start failed before the counters were made, m_counters is null
// and there is no record to write.
void CServiceWizardDlg::OnDestroy() {
    for (auto& page : m_pages) page.reset();
    KillTimer(GetSafeHwnd(), kVoltageTimer);
    if (g_pServiceCounters == m_counters.get()) g_pServiceCounters = nullptr;
    m_counters.reset();  // writes the record a last time
}
