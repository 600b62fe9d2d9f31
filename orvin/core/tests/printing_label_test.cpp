// Printing a label end to end: the core sets the sale's fields through CZRDriver into Etikon's
// label control, which prints on the printer emulator; the label comes out as a PNG whose
// barcode an independent decoder reads back. Also the label counter, the sale records, the
// basket label with its list barcode, the print errors and the loading of label formats.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include <devices/CZRDriver.h>
#include <platform/dialog.h>
#include <platform/picture.h>
#include <platform/text.h>
#include <uikit/MessageDialog.h>

#include "../../uikit/tests/DialogAnswer.h"
#include "../src/CZRScaleCoreBasket.h"
#include "../src/CZRScaleCoreText.h"
#include "Decode.h"
#include "DemoTemplates.h"
#include "DevicesTestSupport.h"
#include "FieldTexts.h"
#include "TemplateWriter.h"
#include "PrinterEmulator.h"
#include "WeighingModuleSim.h"
#include "printing_fixture.h"

using namespace platform::literals;

namespace {

// Drives CZRScaleCore through a real CZRDriver to an emulated printer and judges the result by the
// PNG files, the sales database, the log and the core's own fields. A typical test loads a label
// format, puts a sale into the commodity window with ShowSale, calls a print method and then reads
// the outcome. The template files must exist before a format is loaded, and the product must be
// shown before it goes into the basket. Counter, settings, log and sale table carry over within
// one test, so its cases either reset them or rely on their order.
constexpr int kPriceFormat = 1, kListFormat = 2;

class PrintingLabel : public PrintingCore {
protected:
    // The order matters: the base class makes the core and its databases, the labels folder exists
    // before the emulator starts, and the emulator's device path is in the environment before the
    // driver connects. The driver is handed to the core once it is connected.
    void SetUp() override {
        PrintingCore::SetUp();
        std::filesystem::create_directories(world.Dir() / "labels");
        ASSERT_TRUE(emu.Start());
        ::setenv("ETIKON_PRINTER_DEVICE", emu.DevicePath().c_str(), 1);
        std::string reason;
        ASSERT_TRUE(devices_test::RegisterServerLibrary("Etikon.dll", &reason)) << reason;
        driver.SetShowErrors(FALSE);
        ASSERT_EQ(driver.Connect(world.owner, 0, DRIVER_PRINTER), 0);
        core->SetDriver(&driver);
        for (const auto& t : etikon::DemoTemplates())
            ASSERT_TRUE(etikon::WriteTemplate((world.Dir() / "Shared" / t.fileName).string(), t.description));
        // The file names are relative to the shared folder, which the base fixture sets through
        // key 6. The templates are written first because loading a format reads its file.
        AddLabelFormat(kPriceFormat, "Price", "Price58x60.lpr");
        AddLabelFormat(kListFormat, "List", "List58x60.lpr");
        // With key 608 at 1 a print stores its sale; at 0 it prints and counts without storing.
        // Key 216 names the format used for the basket label.
        core->m_Config.SetInt(608, 1);
        core->m_Config.SetInt(216, kListFormat);
        // A start of 77 shows which number a label takes: the label and its sale carry 77, and the
        // counter stands at 78 afterwards.
        core->m_nNavigation[CZRScaleCore::kNavLabelCounter] = 77;
    }
    // Runs before the members are destroyed, so the driver lets go of the printer while the
    // emulator still exists. Removing the variable keeps a later test from inheriting a dead
    // device path.
    void TearDown() override {
        driver.Release();
        ::unsetenv("ETIKON_PRINTER_DEVICE");
    }
    // The record is thrown away; what counts is the template the core now holds. A failed ASSERT
    // here ends this helper but not the test that called it.
    void LoadPriceFormat() {
        CZRRecordLabel label;
        ASSERT_TRUE(core->LoadLabelById(&label, kPriceFormat));
    }
    // The barcode of the n-th label printed (1 first), read from its PNG.
    std::string DecodedLabel(int n, ZXing::BarcodeFormat format) {
        // The number is padded to four digits, so label 1 is read from label-0001.png. A missing
        // file gives a text that equals no barcode, so the comparison fails with a readable
        // message.
        char name[32];
        std::snprintf(name, sizeof name, "label-%04d.png", n);
        platform::CPicture png;
        if (!png.Load((world.Dir() / "labels" / name).string())) return "<no label>";
        // The decoder wants a yes or no for each dot. The mask drops the top byte of the pixel,
        // and pure black alone counts as a printed dot.
        return etikon::test::DecodeDots(png.Width(), png.Height(), [&](int x, int y) {
            return (png.Bitmap().GetPixel(x, y) & 0xFFFFFF) == 0;
        }, format);
    }
    int Counter() const { return core->m_nNavigation[CZRScaleCore::kNavLabelCounter]; }

    // Declared before the driver, so it is destroyed after it. The initializer may use world
    // because base class members are constructed first.
    printeremu::TPrinterEmulator emu{(world.Dir() / "labels").string()};
    CZRDriver driver;
};

TEST_F(PrintingLabel, AWeighedSaleComesOutWithItsBarcodeAndLeavesItsSaleRecord) {
    LoadPriceFormat();
    ShowSale(12, "2200123005120", std::string("Сыр"_cp1251), false, "0.512", "450.00", "230.40");
    ASSERT_TRUE(core->PrintLabel());
    EXPECT_EQ(DecodedLabel(1, ZXing::BarcodeFormat::EAN13), "2200123005120");

    const auto sales = Sales();
    ASSERT_EQ(sales.size(), 1u);
    EXPECT_EQ(sales[0][0], "12");
    // Compared as numbers, so a different count of trailing zeros in the stored text does not
    // matter.
    EXPECT_DOUBLE_EQ(std::stod(sales[0][1]), 0.512);
    EXPECT_DOUBLE_EQ(std::stod(sales[0][2]), 450.0);
    EXPECT_DOUBLE_EQ(std::stod(sales[0][3]), 230.4);
    EXPECT_EQ(sales[0][4], "77");  // the number this label carried
    EXPECT_EQ(Counter(), 78);
    EXPECT_EQ(Setting(215), "78");
    EXPECT_TRUE(LoggedPrintErrors().empty());
    EXPECT_TRUE(core->m_bClearWhenEmptied);  // key 7 = 1: weighed goods go when taken off
}

// Every field of a sale reaches the label with the value the print's table of fields gives it:
// the label the core prints is the label of the same template printed from those values put
// one by one. The template shows each field kind but the barcode (decoded above) as a text.
TEST_F(PrintingLabel, EveryFieldOfASaleReachesTheLabel) {
    // One row for each field kind, 5 high and starting at 1 + 5 * kind, so rows never overlap:
    // kind 3 runs from 16 to 21, where kind 4 begins. The skipped barcode leaves its row blank.
    etikon::TTemplateDescription all;
    all.heightMm = 95;
    for (int kind = 0; kind < etikon::kFieldKinds; ++kind) {
        if (kind == etikon::fkBarcode) continue;
        etikon::TTemplateObject field;
        field.kind = static_cast<std::uint8_t>(kind);
        field.left = 1;
        field.top = static_cast<std::int16_t>(1 + 5 * kind);
        field.width = 52;
        field.height = 5;
        field.points = 8;
        all.objects.push_back(field);
    }
    ASSERT_TRUE(etikon::WriteTemplate((world.Dir() / "Shared" / "All.lpr").string(), all));
    AddLabelFormat(3, "All", "All.lpr");
    CZRRecordLabel label;
    ASSERT_TRUE(core->LoadLabelById(&label, 3));

    // No sale record is needed here. The values set next come back in the reference table: key 1
    // as field 10, key 202 as field 12 and the operator as field 17. The fixed tick time gives the
    // compared labels the same date and time.
    core->m_Config.SetInt(608, 0);
    core->m_Config.SetString(1, "3");
    core->m_Config.SetString(202, std::string("Лавка"_cp1251));
    core->m_Operator.SetString("7", 0);
    core->m_LastTickTime = {2026, 3, 7, 8, 5, 9, 0, 6};
    const std::string name("Сыр"_cp1251), description("Хранить в холоде"_cp1251);
    ShowSale(12, "2200123005120", name, false, "0.512", "450.00", "230.40");
    // ShowSale fills product fields 0 to 3 and six window texts; what the template shows beyond
    // those is set by hand.
    core->m_Product.SetString("RU-1", 21);
    Put(txtTare, "0.015");
    Put(txtCardShelfLife, "5");
    Put(txtCardSaleBy, "12.03.26");
    Put(txtCardDescription, description);
    ASSERT_TRUE(core->PrintLabel());

    // Prints the same template straight through the driver, past the core's own table. A row uses
    // one of text, integer and number and leaves the others empty or zero: the code goes as
    // integer 12, the weight as number 0.512. Field 9 is a literal 77, since the core's counter
    // has already moved to 78.
    auto printReference = [&](double price) {
        const struct {
            int field;
            std::string text;
            int integer;
            double number;
        } fields[] = {{0, "", 12, 0},      {4, "", 0, price},   {3, "", 0, 0.512},  {6, "", 5, 0},
                      {7, "12.03.26", 0, 0}, {15, "RU-1", 0, 0}, {14, "", 0, 0},     {8, "", 0, 0.015},
                      {11, description, 0, 0}, {1, "2200123005120", 0, 0}, {5, "", 0, 230.40},
                      {2, name, 0, 0},     {12, std::string("Лавка"_cp1251), 0, 0}, {10, "", 3, 0},
                      {17, "", 7, 0},      {9, "", 77, 0}};
        for (const auto& f : fields) ASSERT_EQ(driver.SetLabelField(f.field, f.text, f.integer, f.number), 0);
        ASSERT_EQ(driver.SetLabelDateTime(core->m_LastTickTime), 0);
        ASSERT_EQ(driver.PrintLabel(), 0);
    };
    printReference(450.0);
    // The control print: a price changed by 1 must change the picture. Otherwise equal files would
    // prove nothing about the fields.
    printReference(451.0);
    const auto png = [&](int n) {
        char file[32];
        std::snprintf(file, sizeof file, "label-%04d.png", n);
        return ScaleCoreWorld::Read(world.Dir() / "labels" / file);
    };
    ASSERT_FALSE(png(1).empty());
    // Files are numbered in print order: 1 is the core's label, 2 the matching reference, 3 the
    // one with the other price. The whole files are compared byte by byte.
    EXPECT_TRUE(png(1) == png(2)) << "the printed label differs from its fields' values";
    EXPECT_FALSE(png(1) == png(3)) << "the template does not show the price";
}

// The road of a touch on ПЕЧАТЬ with nothing set by hand: the module's weight and the
// printer's status word polled through the stand-ins, the evaluation of the device state,
// the permission it gives or refuses, and the print. Each refusal names its printer problem.
TEST_F(PrintingLabel, ThePolledPrinterStatusDecidesThroughTheEvaluationWhetherATouchPrints) {
    std::string reason;
    ASSERT_TRUE(devices_test::RegisterServerLibrary(standins::weighing::kLibraryName, &reason)) << reason;
    standins::weighing::ResetModule();
    standins::weighing::UpdateModule([](standins::weighing::ModuleState& m) { m.load = 0.512; m.stable = true; });
    ASSERT_EQ(driver.Connect(world.owner, 0, DRIVER_SCALE), 0);
    core->m_Config.SetInt(16, 1);  // the printer polled on every full poll
    core->m_Config.SetInt(211, 7);  // the emulator's brightness (8): the settings check finds nothing
    core->m_bWeighingOK = core->m_bPrinterOK = TRUE;
    LoadPriceFormat();
    ShowSale(12, "2200123005120", "Item", false, "0.512", "450.00", "230.40");

    struct Case {
        const char* name;
        void (*set)(printeremu::TPrinterState&);
        std::string_view slotText;  // empty: the touch prints
    };
    const Case cases[] = {
        {"no paper", [](auto& s) { s.rulActive = false; }, "Нет бумаги! Установите новый рулон!"_cp1251},
        {"label not positioned", [](auto& s) { s.labelPositioned = false; },
         "Этикетка не спозиционирована! Нажмите клавишу промотки!"_cp1251},
        {"head open", [](auto& s) { s.headOpen = true; }, "Закройте головку принтера!"_cp1251},
        {"a ready printer, as after power-on", [](auto&) {}, ""},
    };
    for (const Case& c : cases) {
        printeremu::TPrinterState state;
        c.set(state);
        emu.SetState(state);
        core->m_bPrintAllowed = FALSE;
        core->m_dwLastPrint = platform::GetTickCount() - 2000;  // no print in the last second
        const std::size_t before = emu.Labels().size();
        core->PollDevices(TRUE);
        core->EvaluateStatus();
        core->PrintTouched();
        EXPECT_EQ(emu.Labels().size() - before, c.slotText.empty() ? 1u : 0u) << c.name;
        EXPECT_EQ(std::string(core->m_sErrorText[CZRScaleCore::kSlotPrinter].c_str()), std::string(c.slotText)) << c.name;
    }
    EXPECT_EQ(DecodedLabel(1, ZXing::BarcodeFormat::EAN13), "2200123005120");
}

TEST_F(PrintingLabel, TheCounterWrapsFrom9999To1AndThePrintWithoutSaleRecordsStoresNone) {
    LoadPriceFormat();
    ShowSale(3, "2200003001000", "Item", false, "1.000", "10.00", "10.00");
    // Labels carry 1 to 9999: 9998 is followed by 9999, and only 9999 by 1.
    for (const auto& [carried, next] : {std::pair{9998, 9999}, {9999, 1}}) {
        core->m_nNavigation[CZRScaleCore::kNavLabelCounter] = carried;
        const std::size_t before = Sales().size();
        ASSERT_TRUE(core->PrintLabel());
        ASSERT_EQ(Sales().size(), before + 1);
        EXPECT_EQ(Sales().back()[4], std::to_string(carried));
        EXPECT_EQ(Counter(), next);
        EXPECT_EQ(Setting(215), std::to_string(next));
    }

    core->m_Config.SetInt(608, 0);
    ASSERT_TRUE(core->PrintLabel());
    EXPECT_EQ(Sales().size(), 2u);
    EXPECT_EQ(Counter(), 2);
    EXPECT_EQ(emu.Labels().size(), 3u);
}

TEST_F(PrintingLabel, TheBasketLabelListsTheItemsBarcodesInItsPdf417AndRecordsEveryItem) {
    core->m_Config.SetString(309, "99");
    LoadPriceFormat();
    const char* barcodes[] = {"2200001005127", "2200002010001", "2200003002501"};
    for (int i = 0; i < 3; ++i) {
        ShowSale(i + 1, barcodes[i], "Item", false, "1.000", "10.00", "10.00");
        core->AddToBasket();
    }
    // Mode 3 makes PrintLabel print the basket with the format of key 216, although the price
    // format is the one loaded. The barcode text is the prefix of key 309 and then the items'
    // barcodes in the order added, each part closed by a semicolon.
    core->m_nMode = 3;
    ASSERT_TRUE(core->PrintLabel());
    EXPECT_EQ(DecodedLabel(1, ZXing::BarcodeFormat::PDF417), "99;2200001005127;2200002010001;2200003002501;");

    const auto sales = Sales();
    ASSERT_EQ(sales.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(sales[static_cast<std::size_t>(i)][0], std::to_string(i + 1));
        EXPECT_EQ(sales[static_cast<std::size_t>(i)][3], "10.00");
        EXPECT_EQ(sales[static_cast<std::size_t>(i)][4], "77");  // one label for all
    }
    EXPECT_EQ(Counter(), 78);
}

TEST_F(PrintingLabel, ThePrintKeyOnTheBasketScreenEmptiesThePrintedBasketOnlyWithKey35) {
    struct Case {
        int key35, basketFormat;
        bool printed;
        int itemsLeft;
    };
    const Case cases[] = {{1, kListFormat, true, 0}, {0, kListFormat, true, 2}, {1, 0, false, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key 35 " << c.key35 << ", format " << c.basketFormat);
        core->ClearBasket();
        core->m_nMode = 0;
        LoadPriceFormat();
        for (int code : {1, 2}) {
            ShowSale(code, "220000" + std::to_string(code) + "005127", "Item", false, "1.000", "10.00", "10.00");
            core->AddToBasket();
        }
        core->m_Config.SetInt(35, c.key35);
        core->m_Config.SetInt(216, c.basketFormat);
        core->m_nMode = 3;
        core->m_bPrintAllowed = TRUE;  // the evaluation after the last print withholds it for a second
        const std::size_t before = emu.Labels().size();
        core->PrintTouched();
        EXPECT_EQ(emu.Labels().size(), before + (c.printed ? 1 : 0));
        EXPECT_EQ(core->Basket().Count(), c.itemsLeft);
    }
}

TEST_F(PrintingLabel, APrintErrorIsLoggedAndShownAndNeitherStoresNorCounts) {
    struct Case {
        const char* name;
        int mode;
        int basketFormat;
        std::uint8_t printerFault;
        int expected;   // 0: any printer condition 42 to 50
        std::size_t listPrefix = 0;  // characters of the list text before the items (key 309)
    };
    // Format 9 was never stored, while the price format exists but has no list barcode. In the
    // long case the text is 250 prefix characters, a semicolon, a 13-digit barcode and a
    // semicolon, 265 in all.
    const Case cases[] = {
        {"basket format 0", 3, 0, 0, 5094},
        {"basket format missing", 3, 9, 0, 5095},
        {"basket format without a list barcode", 3, kPriceFormat, 0, 5098},
        {"basket list longer than the label takes", 3, kListFormat, 0, 5099, 250},
        {"no paper on a sale", 0, kListFormat, 1, 0},
    };
    for (const Case& c : cases) {
        core->m_Config.SetString(309, std::string(c.listPrefix, '9'));
        // Needed in every round, because the first three basket failures leave no template loaded.
        LoadPriceFormat();
        ShowSale(12, "2200123005120", "Item", false, "0.512", "450.00", "230.40");
        core->AddToBasket();
        core->m_nMode = c.mode;
        core->m_Config.SetInt(216, c.basketFormat);
        emu.SetFault(c.printerFault);
        const std::size_t printed = emu.Labels().size();
        EXPECT_FALSE(core->PrintLabel()) << c.name;
        emu.SetFault(0);
        ASSERT_FALSE(LoggedPrintErrors().empty()) << c.name;
        // The log is not emptied between cases, so the newest error is the one that belongs to
        // this print.
        const int code = static_cast<int>(LoggedPrintErrors().back());
        if (c.expected != 0)
            EXPECT_EQ(code, c.expected) << c.name;
        else
            EXPECT_TRUE(code >= 42 && code <= 50) << c.name << " gave " << code;
        EXPECT_EQ(core->m_nErrorCode[CZRScaleCore::kSlotPrinter], code) << c.name;
        // A search from position 0 compared with 0 tests that the line begins with this text; what
        // follows it is left open.
        EXPECT_EQ(Text(txtStatusLine).rfind("Ошибка печати!", 0), 0u) << c.name;
        if (c.mode == 3) {
            EXPECT_EQ(core->m_bLabelLoaded != FALSE, c.listPrefix != 0) << c.name;  // the format itself was fine
            EXPECT_EQ(emu.Labels().size(), printed) << c.name;
        }
        EXPECT_TRUE(Sales().empty()) << c.name;
        EXPECT_EQ(Counter(), 77) << c.name;
        // Without this the next case would start with the items of this one and its list text
        // would grow.
        core->ClearBasket();
    }
}

TEST_F(PrintingLabel, CopyAndFeedShowThePrintersConditionAndLogOnlyWhatWasDone) {
    LoadPriceFormat();
    ShowSale(12, "2200123005120", "Item", false, "0.512", "450.00", "230.40");
    ASSERT_TRUE(core->PrintLabel());  // a label to copy
    const std::pair<const char*, std::function<void()>> requests[] = {
        {"copy", [&] { core->PrintCopy(); }},
        {"feed", [&] { core->Feed(); }},
    };
    for (const auto& [name, request] : requests) {
        // The log and the error slot are cleared before both halves, so what is found afterwards
        // comes from this request alone. With no paper the feed still logs its request and the
        // copy logs nothing; on a working printer both log one entry.
        std::filesystem::remove("Log.txt");
        core->m_nErrorCode[CZRScaleCore::kSlotPrinter] = 0;
        emu.SetFault(1);  // no paper
        request();
        emu.SetFault(0);
        EXPECT_EQ(core->m_nErrorCode[CZRScaleCore::kSlotPrinter], 42) << name;
        // The text of the no-paper condition.
        EXPECT_EQ(world.Utf8(core->m_sErrorText[CZRScaleCore::kSlotPrinter].c_str()), world.Utf8(CoreString(730)))
            << name;
        const auto entries = ScaleCoreWorld::LogEntries();
        EXPECT_EQ(entries.size(), std::string(name) == "feed" ? 1u : 0u) << name;  // the feed request only

        std::filesystem::remove("Log.txt");
        core->m_nErrorCode[CZRScaleCore::kSlotPrinter] = 0;
        const std::size_t printed = emu.Labels().size();
        request();
        EXPECT_EQ(core->m_nErrorCode[CZRScaleCore::kSlotPrinter], 0) << name;
        ASSERT_EQ(ScaleCoreWorld::LogEntries().size(), 1u) << name;
        EXPECT_EQ(ScaleCoreWorld::LogEntries()[0].event, std::string(name) == "feed" ? 12u : 11u) << name;
        if (std::string(name) == "copy") { EXPECT_EQ(emu.Labels().size(), printed + 1) << name; }
    }
}

TEST_F(PrintingLabel, ATemplateIsLoadedOnceWhileItStaysLoadedAndAgainAfterAFailure) {
    LoadPriceFormat();
    const auto file = world.Dir() / "Shared" / "Price58x60.lpr";
    // With the file gone, a load can succeed only if the core recognises the path it already holds
    // and does not read it again.
    std::filesystem::remove(file);
    CZRRecordLabel label;
    EXPECT_TRUE(core->LoadLabelById(&label, kPriceFormat));  // the same path: not loaded again
    EXPECT_EQ(label.Field(1), "Price");
    EXPECT_FALSE(core->LoadLabelById(&label, kListFormat + 5));
    EXPECT_TRUE(core->m_bLabelLoaded);  // a format that is not found loads nothing

    core->m_bLabelLoaded = FALSE;
    EXPECT_FALSE(core->LoadLabelById(&label, kPriceFormat));  // the file is gone now
    EXPECT_FALSE(core->m_bLabelLoaded);
    // The list template's file still exists, so this refusal comes from the printer flag.
    core->m_bPrinterOK = FALSE;
    EXPECT_FALSE(core->LoadLabelById(&label, kListFormat));
}

// The list holds the visible formats whose templates load; the current format is selected,
// and when it is hidden or cannot be loaded the format listed after it takes its place (the
// list's last when none follows). Only a current format missing from the table is an error.
TEST_F(PrintingLabel, TheFormatListShowsTheVisibleLoadableFormatsAndSelectsTheCurrentOne) {
    // The table is in the order of the names: Broken, Extra, Hidden, List, Price, Zoo.
    AddLabelFormat(3, "Hidden", "List58x60.lpr", true);
    AddLabelFormat(4, "Broken", "Missing.lpr");
    AddLabelFormat(5, "Extra", "Price58x60.lpr");
    AddLabelFormat(6, "Zoo", "Price58x60.lpr", true);
    struct Case {
        int current;
        const char* selected;
        int row;
        int error;
    };
    const Case cases[] = {
        {kListFormat, "List", 1, 0},
        {3, "List", 1, 0},       // hidden
        {4, "Extra", 0, 0},      // its template cannot be loaded
        {6, "Price", 2, 0},      // hidden, and no format after it
        {9, "Extra", 0, 5025},   // not in the table
    };
    CGOLList* list = static_cast<CGOLList*>(world.gol->pObject(core->ObjectId(lstLabels)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        core->m_nErrorCode[CZRScaleCore::kSlotPrinter] = 0;
        core->m_Config.SetInt(213, c.current);
        core->FillLabelList();
        std::vector<std::string> names;
        for (int i = 0; i < list->RowCount(); ++i) names.push_back(list->RowText(i));
        EXPECT_EQ(names, (std::vector<std::string>{"Extra", "List", "Price"}));
        EXPECT_EQ(world.gol->GetStatus(core->ObjectId(lstLabels)), c.row);
        EXPECT_STREQ(world.gol->GetText(core->ObjectId(lstLabels)), c.selected);
        CZRRecordLabel chosen;
        ASSERT_TRUE(DbFindLabelByName(&chosen, std::string(c.selected).data()));
        EXPECT_EQ(Setting(213), chosen.Field(0));
        EXPECT_EQ(core->m_nErrorCode[CZRScaleCore::kSlotPrinter], c.error);
    }
}

TEST_F(PrintingLabel, TheSaleTableWarnsAsItFillsAndStopsPrintingWhenFull) {
    LoadPriceFormat();
    ShowSale(12, "2200123005120", "Item", false, "0.512", "450.00", "230.40");
    struct Case {
        unsigned long seed;   // the number of a sale stored before the print, 0 for none
        const char* message;  // the box shown, "" for none
        bool printerStopped;
    };
    // The prints get the sale numbers 29500, 29501 and 30000.
    const Case cases[] = {
        {29499, "До переполнения осталось 500 транзакциий! Необходима выгрузка!", false},
        {0, "", false},
        {29999, "Таблица транзакций переполнена! Необходима выгрузка!", true},
    };
    for (const Case& c : cases) {
        if (c.seed != 0) {
            char number[24];  // room for any unsigned long
            std::snprintf(number, sizeof number, "%08lu", c.seed);
            CZRRecordSale seed;
            seed.SetString(number, 0);
            ASSERT_NE(DbAddSale(&seed, 0), 0u);
        }
        // Set again so that a case does not depend on whether an earlier one stopped the printer.
        core->m_bPrinterOK = TRUE;
        std::string message;
        // Must exist before the print, as it answers the box the print brings up. If no box
        // appears, message stays empty, which is what the second case expects.
        DialogAnswer answer([&](platform::Dialog& d) {
            message = d.GetDlgItemText(CZRMessageDlg::kMessageId);
            d.EndDialog(platform::IDOK);
        });
        // Even the print that fills the table succeeds; the cleared printer flag affects what
        // comes after it.
        EXPECT_TRUE(core->PrintLabel()) << c.seed;
        platform::testing::WaitIdle(200);
        EXPECT_EQ(platform::Cp1251ToUtf8(message), c.message) << c.seed;
        EXPECT_EQ(core->m_bPrinterOK == FALSE, c.printerStopped) << c.seed;
    }
}

}  // namespace
