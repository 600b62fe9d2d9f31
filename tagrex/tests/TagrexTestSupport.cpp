// Test support of the service program's tests (see TagrexTestSupport.h).
#include "TagrexTestSupport.h"

#include <cstdlib>
#include <filesystem>

#include <platform/files.h>
#include <platform/testing.h>

#include "ServiceSleep.h"
#include "ServiceTexts.h"

using namespace platform;

namespace tagrex_test {

// Prepares and drives the wizard for the tests. The constructor puts a recording wait in place,
// SetUp starts the emulator and registers the control, and OpenWizard then creates the dialog, so
// a test sets its printer state and folders before that call. Clicks and selections run until the
// message loop is idle, after which texts and counters can be read.
const std::string kNoLink(kNoLinkText);
const std::string kNoErrors(kNoErrorsText);

void TBoxSeen::Arm(int button) {
    // The handler keeps a pointer to this object, which must therefore stay in place while armed.
    // Arming again replaces the earlier handler.
    answer_ = std::make_unique<DialogAnswer>([this, button](Dialog& box) {
        if (dynamic_cast<CMessageDlg*>(&box) == nullptr) return;
        shown = true;
        // Both texts are read before the click, which closes the box.
        title = box.GetDlgItemText(CMessageDlg::kTitleId);
        text = box.GetDlgItemText(CMessageDlg::kTextId);
        platform::testing::ClickItem(box.GetSafeHwnd(), button);
    });
}

TWizardTest::TWizardTest() {
    SetServiceSleep([this](DWORD ms) {
        std::string text;
        // The text is taken before onWait runs, so it shows the page as it was when the wait
        // began. Without a chosen step it stays empty.
        if (waitResultStep >= 0 && wizard) text = wizard->Page(waitResultStep).GetDlgItemText(waitResultId);
        waits.push_back({ms, text});
        if (onWait) onWait(ms);
    });
}

TWizardTest::~TWizardTest() {
    // The wizard goes first, while the recording wait and the device path are still in place. The
    // wait captures this fixture, so it must not outlive it.
    wizard.reset();
    SetServiceSleep({});
    ::unsetenv("ETIKON_PRINTER_DEVICE");
}

void TWizardTest::SetUp() {
    ASSERT_TRUE(emu.Start());
    ::setenv("ETIKON_PRINTER_DEVICE", emu.DevicePath().c_str(), 1);
    std::string reason;
    ASSERT_TRUE(devices_test::RegisterServerLibrary(controlLibrary, &reason)) << reason;
}

void TWizardTest::OpenWizard() {
    if (makeProductFolder) std::filesystem::create_directories(root.Path() / "c" / "Tessmar");
    wizard = std::make_unique<CServiceWizardDlg>();
    ASSERT_TRUE(wizard->Create(nullptr));
    ASSERT_TRUE(wizard->LabelControl().IsCreated());
    wizard->ShowWindow(SW_SHOW);
    platform::testing::WaitIdle(1000);
}

void TWizardTest::Select(int step) {
    platform::testing::SelectItem(wizard->GetSafeHwnd(), CServiceWizardDlg::kStepListId, step);
    platform::testing::WaitIdle(1000);
}

void TWizardTest::Click(int step, int id) {
    // A step that is already current is not selected again, so repeated clicks do not cause a page
    // change.
    if (wizard->GetCurSel(CServiceWizardDlg::kStepListId) != step) Select(step);
    platform::testing::ClickItem(wizard->Page(step).GetSafeHwnd(), id);
    platform::testing::WaitIdle(1000);
}

std::string TWizardTest::Text(int step, int id) { return wizard->Page(step).GetDlgItemText(id); }

void TWizardTest::Unplug() { ::setenv("ETIKON_PRINTER_DEVICE", (root.Path() / "no-printer").c_str(), 1); }

void TWizardTest::SetPrinter(const std::function<void(printeremu::TPrinterState&)>& change) {
    // Changes a copy of the current state, so fields the test does not name keep their values.
    printeremu::TPrinterState state = emu.State();
    change(state);
    emu.SetState(state);
}

std::uint32_t TWizardTest::FileWord(std::size_t offset) {
    std::string data;
    if (!ReadWholeFile("c:\\Windows\\scpc.dat", data) || data.size() < offset + 4) return 0;
    std::uint32_t value = 0;
    // The file holds the low byte first, so the loop starts at the highest: bytes 01 00 01 00 give
    // 0x10001.
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<std::uint8_t>(data[offset + i]);
    return value;
}

bool TWizardTest::CounterFileExists() { return FileExists("c:\\Windows\\scpc.dat"); }

}  // namespace tagrex_test
