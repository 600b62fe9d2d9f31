// What the service program's tests share: a temporary root that looks like a scale (the
// product folder exists, so the usage counters are kept), Etikon's control registered in it
// and driving the printer emulator, the wizard made modeless, the print tests' waits recorded
// instead of slept, and reading the counter record back from its file.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <DialogAnswer.h>

#include "CMessageDlg.h"
#include "CServiceWizardDlg.h"
#include "DevicesTestSupport.h"
#include "PrinterEmulator.h"

namespace tagrex_test {

extern const std::string kNoLink;
extern const std::string kNoErrors;

// Records the message dialog (CMessageDlg) that the code under test shows and closes it with
// "Продолжить" or the given button. Armed right before that code runs, so that its answer is
// taken inside the dialog's loop.
struct TBoxSeen {
    bool shown = false;
    std::string title, text;
    void Arm(int button = CMessageDlg::kContinueId);

private:
    std::unique_ptr<DialogAnswer> answer_;
};

// One wait of a print test: its length and the page's result text when it began.
struct TWait {
    platform::DWORD ms;
    std::string text;
};

class TWizardTest : public ::testing::Test {
protected:
    TWizardTest();
    ~TWizardTest() override;
    void SetUp() override;

    // Makes the wizard (after the printer and the folders are set as the test wants).
    void OpenWizard();
    // Selects a step in the list as a person does.
    void Select(int step);
    // Presses a button of a step's page (selecting the step first, as only its page shows).
    void Click(int step, int id);
    std::string Text(int step, int id);
    platform::Dialog& Page(int step) { return wizard->Page(step); }
    // The printer is unplugged: its device path leads nowhere.
    void Unplug();
    void SetPrinter(const std::function<void(printeremu::TPrinterState&)>& change);
    // Test labels the printer has printed.
    std::size_t PrintedLabels() const { return emu.Labels().size(); }

    // A word of the counter record as the file holds it (0 when there is no file).
    static std::uint32_t FileWord(std::size_t offset);
    static bool CounterFileExists();

    // What each wait does besides being recorded (a test cools the head with it).
    std::function<void(platform::DWORD)> onWait;
    std::vector<TWait> waits;
    int waitResultStep = -1;  // whose result text a wait records
    int waitResultId = 0;

    devices_test::TTempRoot root;
    printeremu::TPrinterEmulator emu;
    std::unique_ptr<CServiceWizardDlg> wizard;
    bool makeProductFolder = true;
    std::string controlLibrary = "Etikon.dll";  // registered as the label control
};

}  // namespace tagrex_test
