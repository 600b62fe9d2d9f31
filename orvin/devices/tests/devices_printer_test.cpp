// CZRDriver's label-printer operations against Etikon's control (created by class id from
// libEtikon.so, registered in the test's root) driving the printer emulator: a real print
// comes out as a PNG whose barcode decodes to what the sale set.
#include "DevicesTestSupport.h"

#include "Decode.h"
#include "DemoTemplates.h"
#include "PrinterEmulator.h"

#include <devices/CZRDriver.h>

#include <platform/picture.h>
#include <platform/text.h>
#include <uikit/ReportErrorCode.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <regex>

using namespace platform;

namespace {

const std::string kUnknown(std::string("Неизвестна!"_cp1251));
// A complete EAN-13 number. The first twelve digits give 7 in the odd places and 11 in the even
// ones; 7 + 3 * 11 = 40, so the check digit is 0. A changed digit needs a new check digit.
const std::string kSaleBarcode = "2200123005120";

class DevicesPrinterTest : public devices_test::TDriverTest {
protected:
    void SetUp() override {
        // The emulator was given this directory when it was constructed, so it is created before
        // the emulator starts.
        std::filesystem::create_directories(root.Path() / "labels");
        ASSERT_TRUE(emu.Start());
        ::setenv("ETIKON_PRINTER_DEVICE", emu.DevicePath().c_str(), 1);
        std::string reason;
        // Connect creates the control by its class id, so the class has to be registered in this
        // test's root beforehand.
        ASSERT_TRUE(devices_test::RegisterServerLibrary("Etikon.dll", &reason)) << reason;
    }
    void TearDown() override {
        // The driver belongs to the base fixture and would outlive the emulator, so its control is
        // released here, while the emulator still exists.
        driver.Release();
        ::unsetenv("ETIKON_PRINTER_DEVICE");
    }
    void ConnectPrinter() { ASSERT_EQ(Connect(DRIVER_PRINTER), 0); }
    // The printer works its commands in order: once a command with a reply is answered,
    // every setting sent before it has taken effect.
    printeremu::TPrinterState StateAfterSettings() {
        BOOL flags[CZRDriver::kPrinterFlags];
        // Asking for the status is the command with a reply; the flags themselves are not used.
        EXPECT_EQ(driver.GetPrinterStatus(flags), 0);
        return emu.State();
    }
    // Writes a demonstration template into the root and loads it.
    void LoadTemplate(const std::string& fileName) {
        // The loop returns at the matching template, so FAIL below is reached only for an unknown
        // name. A fatal failure in this helper ends the helper, not the test that called it.
        for (const auto& t : etikon::DemoTemplates()) {
            if (t.fileName != fileName) continue;
            const std::string path = (root.Path() / fileName).string();
            ASSERT_TRUE(etikon::WriteTemplate(path, t.description));
            ASSERT_EQ(driver.LoadLabel(path), 0);
            return;
        }
        FAIL() << "no demonstration template " << fileName;
    }
    void SetSaleFields() {
        // SetLabelField takes a text, an integer and a number together; a row fills the one its
        // field uses and leaves the others empty or 0.
        struct Field {
            int index;
            std::string text;
            int integer;
            double number;
        };
        // Index 13 is left out because the driver refuses it. The numbers agree with each other:
        // 0.512 * 450.0 = 230.4 in fields 3, 4 and 5.
        const Field fields[] = {
            {0, "", 12, 0},       {1, kSaleBarcode, 0, 0},   {2, std::string("Сыр"_cp1251), 0, 0},
            {3, "", 0, 0.512},    {4, "", 0, 450.0},         {5, "", 0, 230.4},
            {6, "", 5, 0},        {7, "24.12.2026", 0, 0},   {8, "", 0, 0.01},
            {9, "", 77, 0},       {10, "", 3, 0},            {11, "", 0, 0},
            {12, std::string("Магазин"_cp1251), 0, 0},       {14, "", 0, 0},
            {15, "", 0, 0},       {16, "", 0, 1.5},          {17, "", 42, 0},
        };
        for (const Field& f : fields) EXPECT_EQ(driver.SetLabelField(f.index, f.text, f.integer, f.number), 0)
                                          << "field " << f.index;
        // The date and time go through their own call and are not part of the field table.
        EXPECT_EQ(driver.SetLabelDateTime(LocalTime{2026, 12, 19, 10, 30, 15}), 0);
    }

    // Declared in the derived fixture, so it is built after the root whose path it uses and
    // destroyed before that root is removed.
    printeremu::TPrinterEmulator emu{(root.Path() / "labels").string()};
};

TEST_F(DevicesPrinterTest, ConnectReadsThePrinterVersions) {
    // The current state is taken, changed and put back before connecting, because the versions are
    // read during Connect.
    auto state = emu.State();
    state.major = 2;
    state.minor = 5;
    emu.SetState(state);
    ConnectPrinter();
    std::string driverVersion, configVersion, libraryVersion, deviceVersion;
    EXPECT_EQ(driver.GetPrinterVersions(&driverVersion, &configVersion, &libraryVersion, &deviceVersion), 0);
    EXPECT_EQ(deviceVersion, "2.5");
    // The three library versions depend on the build, so only their shape of four numbers is
    // checked.
    const std::regex fourParts(R"(\d+\.\d+\.\d+\.\d+)");
    EXPECT_TRUE(std::regex_match(driverVersion, fourParts)) << driverVersion;
    EXPECT_TRUE(std::regex_match(configVersion, fourParts)) << configVersion;
    EXPECT_TRUE(std::regex_match(libraryVersion, fourParts)) << libraryVersion;
    // Null outputs are skipped and the call still succeeds.
    EXPECT_EQ(driver.GetPrinterVersions(nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_TRUE(ReportedCodes().empty());
}

TEST_F(DevicesPrinterTest, ASilentPrinterLeavesItsDeviceVersionUnknownButConnects) {
    // Silenced before Connect, so the request for the device version gets no answer;
    // ConnectPrinter still expects 0.
    emu.SetReplyMode(printeremu::TReplyMode::Silent);
    ConnectPrinter();
    std::string deviceVersion;
    driver.GetPrinterVersions(nullptr, nullptr, nullptr, &deviceVersion);
    EXPECT_EQ(deviceVersion, kUnknown);
}

TEST_F(DevicesPrinterTest, APrintedSaleComesOutAsAPngWithItsBarcode) {
    ConnectPrinter();
    LoadTemplate("Price58x60.lpr");
    std::string description;
    EXPECT_EQ(driver.GetLabelDescription(&description), 0);
    EXPECT_EQ(description, std::string("Ценник весового товара 58 x 60"_cp1251));
    // A start value that is not expected back, so the 0 below must have been written by the
    // driver.
    int type = -5;
    EXPECT_EQ(driver.GetBarcodeType(&type), 0);
    EXPECT_EQ(type, 0);  // EAN-13
    SetSaleFields();
    // Checked after the fields are set, since the barcode text is one of them.
    EXPECT_EQ(driver.CheckBarcodeSize(), 0);

    ASSERT_EQ(driver.PrintLabel(), 0);
    CPicture png;
    // The emulator numbers its pictures; the first label it prints in this test is 0001.
    ASSERT_TRUE(png.Load((root.Path() / "labels" / "label-0001.png").string()));
    // The decoder asks for single dots. A dot counts as dark when its three colour bytes are 0;
    // the mask drops the fourth byte.
    const std::string decoded = etikon::test::DecodeDots(png.Width(), png.Height(), [&](int x, int y) {
        return (png.Bitmap().GetPixel(x, y) & 0xFFFFFF) == 0;
    }, ZXing::BarcodeFormat::EAN13);
    EXPECT_EQ(decoded, kSaleBarcode);
    // The copy comes out as a second label without another call of PrintLabel.
    EXPECT_EQ(driver.PrintCopy(), 0);
    EXPECT_EQ(emu.Labels().size(), 2u);
}

TEST_F(DevicesPrinterTest, ThePrintersResultCodesAreMappedAfterPrintFeedAndCopy) {
    ConnectPrinter();
    LoadTemplate("Price58x60.lpr");
    SetSaleFields();
    ASSERT_EQ(driver.PrintLabel(), 0);  // a label to copy
    struct Case {
        std::uint8_t printerCode;
        int expected;
    };
    // 7 and 8 are no condition of the driver's: the operation succeeds.
    const Case cases[] = {{1, 42}, {2, 43}, {3, 44}, {4, 45}, {5, 46},  {6, 47},
                          {7, 0},  {8, 0},  {9, 48}, {10, 49}, {11, 50}};
    // Wrapped as callables so that the 11 printer codes are tried on the three operations alike,
    // 33 checks in all.
    const std::pair<const char*, std::function<int()>> operations[] = {
        {"PrintLabel", [&] { return driver.PrintLabel(); }},
        {"Feed", [&] { return driver.Feed(); }},
        {"PrintCopy", [&] { return driver.PrintCopy(); }},
    };
    for (const Case& c : cases) {
        // The fault stays set over the three operations, because each of them reads the printer's
        // result for itself.
        emu.SetFault(c.printerCode);
        for (const auto& [name, operation] : operations)
            EXPECT_EQ(operation(), c.expected) << name << " with printer result " << int(c.printerCode);
    }
    // With the fault cleared the same driver succeeds again, so an earlier condition does not
    // stick to it.
    emu.SetFault(0);
    EXPECT_EQ(driver.Feed(), 0);
}

TEST_F(DevicesPrinterTest, BrightnessIsClampedTo1To15) {
    ConnectPrinter();
    // The pairs lie on both sides of each bound: 0 and 1 are both sent as 1, 15 and 16 both as 15.
    const std::pair<int, int> cases[] = {{-3, 1}, {0, 1}, {1, 1}, {8, 8}, {15, 15}, {16, 15}, {20, 15}};
    for (const auto& [level, sent] : cases) {
        EXPECT_EQ(driver.SetBrightness(level), 0) << level;
        // This checks what the printer received; the lines below check what the control reports
        // back.
        EXPECT_EQ(StateAfterSettings().brightness, sent) << "level " << level;
        int brightness = -1;
        // The offset is not wanted here, which also tries the null output.
        EXPECT_EQ(driver.GetPrinterSettings(&brightness, nullptr), 0);
        EXPECT_EQ(brightness, sent) << "level " << level;
    }
}

TEST_F(DevicesPrinterTest, PaperSensorAndStatusFlags) {
    ConnectPrinter();
    // A flag other than 0 or 1 shows that the driver reduces it before sending: 5 arrives as mode
    // 1.
    EXPECT_EQ(driver.SetPaper(5), 0);
    EXPECT_EQ(StateAfterSettings().paperMode, 1);
    EXPECT_EQ(driver.SetPaper(0), 0);
    EXPECT_EQ(StateAfterSettings().paperMode, 0);
    EXPECT_EQ(driver.SetSensor(0), 0);
    EXPECT_FALSE(StateAfterSettings().labelSensor);

    // One state field to turn on, and the index of the flag it should appear in.
    struct Case {
        std::function<void(printeremu::TPrinterState&)> set;
        int bit;
    };
    // Bit 5 has no case of its own; it is still checked to stay clear in the others.
    const Case cases[] = {
        {[](auto& s) { s.rulActive = true; }, 0},
        {[](auto& s) { s.labActive = true; }, 1},
        {[](auto& s) { s.labelPositioned = true; }, 2},
        {[](auto& s) { s.headOpen = true; }, 3},
        {[](auto& s) { s.copyPossible = true; }, 4},
        {[](auto& s) { s.labelSensor = true; }, 6},
    };
    for (const Case& c : cases) {
        printeremu::TPrinterState state;
        // These are cleared first so that the field turned on by the case is the one expected
        // flag.
        state.labelSensor = state.rulActive = state.labelPositioned = false;
        c.set(state);
        emu.SetState(state);
        BOOL flags[CZRDriver::kPrinterFlags];
        ASSERT_EQ(driver.GetPrinterStatus(flags), 0);
        // The other flags are compared too, so a shifted or doubled bit would fail.
        for (int bit = 0; bit < CZRDriver::kPrinterFlags; ++bit)
            EXPECT_EQ(flags[bit] != FALSE, bit == c.bit) << "bit " << bit << " for the case of bit " << c.bit;
    }
}

TEST_F(DevicesPrinterTest, LabelFieldsOutsideTheTableGive13) {
    ConnectPrinter();
    // Index 13 is a gap inside the table, 18 lies just past its end, and -1 and 1000 are far
    // outside. The expected 13 is the result code and has nothing to do with the index 13.
    for (int index : {13, 18, -1, 1000}) EXPECT_EQ(driver.SetLabelField(index, "x", 1, 1.0), 13) << index;
}

TEST_F(DevicesPrinterTest, LoadAndImageFailures) {
    ConnectPrinter();
    // PrintLabel stops at CreateImage, before the printer is involved.
    EXPECT_EQ(driver.PrintLabel(), 11);  // no template loaded: the image cannot be made
    EXPECT_EQ(driver.LoadLabel((root.Path() / "Missing.lpr").string()), 9);
    // A null description is accepted before anything is read, so it succeeds although no template
    // is loaded.
    EXPECT_EQ(driver.GetLabelDescription(nullptr), 0);
}

TEST_F(DevicesPrinterTest, AnUnreachablePrinterGivesEachOperationsFailureCode) {
    ConnectPrinter();
    // The template and fields are set while the printer still answers, so the failures below come
    // from the operations themselves.
    LoadTemplate("Price58x60.lpr");
    SetSaleFields();
    emu.SetReplyMode(printeremu::TReplyMode::Silent);
    BOOL flags[CZRDriver::kPrinterFlags];
    EXPECT_EQ(driver.GetPrinterStatus(flags), 38);
    EXPECT_EQ(driver.Feed(), 28);
    EXPECT_EQ(driver.PrintCopy(), 29);
    // The result is 10 and not 11: the image is still made without the printer, and it is the
    // printing that fails.
    EXPECT_EQ(driver.PrintLabel(), 10);
    ::setenv("ETIKON_PRINTER_DEVICE", (root.Path() / "no-printer").c_str(), 1);
    // The three settings are tried against a device path that does not exist, instead of a printer
    // that is merely silent.
    EXPECT_EQ(driver.SetBrightness(8), 30);
    EXPECT_EQ(driver.SetPaper(1), 37);
    EXPECT_EQ(driver.SetSensor(1), 39);
}

// Without Etikon's control (the class is not registered in this root).
using DevicesNoLabelControlTest = devices_test::TDriverTest;

TEST_F(DevicesNoLabelControlTest, ConnectReportsCode3003AndEachOperationGives1Or7) {
    // Connect returns the driver's own code 7, while the main window is told 3003; the two numbers
    // go different ways.
    EXPECT_EQ(Connect(DRIVER_PRINTER), 7);
    EXPECT_EQ(ReportedCodes(), std::vector<WPARAM>{3003});

    std::string versions[4];
    driver.GetPrinterVersions(&versions[0], &versions[1], &versions[2], &versions[3]);
    // Even after a failed connection the four texts are filled in, so a caller can show them
    // without a check.
    for (const std::string& v : versions) EXPECT_EQ(v, kUnknown);

    BOOL flags[CZRDriver::kPrinterFlags];
    std::string description;
    // One variable serves several outputs, since these calls return before they store anything.
    int value = 0;
    struct Case {
        const char* name;
        int expected;
        std::function<int()> call;
    };
    // The missing control has two codes: the five queries give 1, the nine operations that load,
    // set, feed or print give 7.
    const Case cases[] = {
        {"GetPrinterStatus", 1, [&] { return driver.GetPrinterStatus(flags); }},
        {"GetLabelDescription", 1, [&] { return driver.GetLabelDescription(&description); }},
        {"GetPrinterSettings", 1, [&] { return driver.GetPrinterSettings(&value, &value); }},
        {"GetBarcodeType", 1, [&] { return driver.GetBarcodeType(&value); }},
        {"CheckBarcodeSize", 1, [&] { return driver.CheckBarcodeSize(); }},
        {"LoadLabel", 7, [&] { return driver.LoadLabel("a.lpr"); }},
        {"SetLabelField", 7, [&] { return driver.SetLabelField(0, "", 1, 0); }},
        {"SetLabelDateTime", 7, [&] { return driver.SetLabelDateTime(LocalTime{}); }},
        {"PrintLabel", 7, [&] { return driver.PrintLabel(); }},
        {"Feed", 7, [&] { return driver.Feed(); }},
        {"PrintCopy", 7, [&] { return driver.PrintCopy(); }},
        {"SetBrightness", 7, [&] { return driver.SetBrightness(5); }},
        {"SetPaper", 7, [&] { return driver.SetPaper(1); }},
        {"SetSensor", 7, [&] { return driver.SetSensor(1); }},
    };
    for (const Case& c : cases) EXPECT_EQ(c.call(), c.expected) << c.name;
}

}  // namespace
