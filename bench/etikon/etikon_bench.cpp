// Drawing and printing a demonstration label: CreateImage (texts, frames, barcodes,
// dithering) and PrintImage (the print job through the emulator's pseudo-terminal), beside
// zint encoding and rendering the same barcodes. The goal is under 5 % of the label's own
// print time at 100 mm/s: under 30 ms for the 60 mm label.
#include "DemoTemplates.h"
#include "PrinterEmulator.h"
#include "TCreateLabel.h"

#include "platform/com.h"
#include "platform/text.h"

#include <benchmark/benchmark.h>
#include <zint.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

using namespace etikon;
using namespace platform::literals;

// All 13 digits, with the check digit last: 7 + 3 x 11 = 40, so it is 0.
const std::string kEan = "2200123005120";
// Three lines of five fields, consistent in themselves: 0.512 x 450.00 = 230.40 and 2 x 45.50 =
// 91.00. The same text feeds the list label and zint's PDF417.
const std::string kList = "1;2200123005120;0.512;450.00;230.40\n2;4607001234562;1;89.90;89.90\n"
                          "3;4600000000017;2;45.50;91.00";

struct TSetup {
    std::filesystem::path folder;
    printeremu::TPrinterEmulator printer;
    // The folder name is fixed, so a later run finds it there and writes the templates again.
    TSetup() : folder(std::filesystem::temp_directory_path() / "etikon-bench") {
        std::filesystem::create_directories(folder);
        for (const auto& t : DemoTemplates()) WriteTemplate((folder / t.fileName).string(), t.description);
        printer.Start();
    }
};

// Built at the first use and shared by all the label benchmarks, so the templates are written and
// the emulator is started once, outside the timed loops.
TSetup& Setup() {
    static TSetup setup;
    return setup;
}

std::unique_ptr<TCreateLabel> LoadedLabel(const char* file, const std::string& barcode) {
    TSetup& s = Setup();
    // The label asks this function for its ports and gets the emulator's device alone. The
    // captured reference stays valid because the setup is static and outlives the label.
    auto label = std::make_unique<TCreateLabel>([&s] { return std::vector<std::string>{s.printer.DevicePath()}; });
    // The template is loaded first, then its fields are filled.
    label->LoadLabel((s.folder / file).string());
    label->SetText(fkName, std::string("Сыр Российский 45%, весовой"_cp1251));
    label->SetText(fkShopName, std::string("Магазин у дома"_cp1251));
    label->SetText(fkStringMessage, std::string("Ваша покупка"_cp1251));
    label->SetDate(platform::OleDateFromParts({2024, 7, 20, 9, 5}));
    label->SetWeight(0.512);
    label->SetPrice(450);
    // The cost is given, not worked out here, and agrees with the weight and price above: 0.512 x
    // 450 = 230.4.
    label->SetCost(230.4);
    label->SetText(fkBarcode, barcode);
    label->SetTimeout(1000);
    return label;
}

void DrawAndPrint(benchmark::State& state, const char* file, const std::string& barcode) {
    auto label = LoadedLabel(file, barcode);
    for (auto _ : state) {
        // Setting the text is part of the timed work, though the value stays the same.
        label->SetText(fkBarcode, barcode);
        // A label that could not be drawn is not sent to the printer; either failure marks the
        // benchmark as failed.
        if (label->CreateImage() != resOk || label->PrintImage() != 0) state.SkipWithError("label not printed");
    }
    // Drops what this benchmark printed, so that the emulator's log does not carry over into the
    // next one.
    Setup().printer.ClearLog();
}

void BM_CreateAndPrint_Price58x60(benchmark::State& state) { DrawAndPrint(state, "Price58x60.lpr", kEan); }
void BM_CreateAndPrint_List58x60(benchmark::State& state) { DrawAndPrint(state, "List58x60.lpr", kList); }

// The same label as in BM_CreateAndPrint_Price58x60 without the printing, so the difference
// between the two figures is roughly the cost of the print job.
void BM_CreateImage_Price58x60(benchmark::State& state) {
    auto label = LoadedLabel("Price58x60.lpr", kEan);
    for (auto _ : state) benchmark::DoNotOptimize(label->CreateImage());
}

// Creating and deleting the symbol is timed too, as each iteration starts from a fresh one.
void Zint(benchmark::State& state, int symbology, const std::string& data) {
    for (auto _ : state) {
        zint_symbol* symbol = ZBarcode_Create();
        symbol->symbology = symbology;
        symbol->scale = 1.5f;
        const int r = ZBarcode_Encode_and_Buffer(symbol, reinterpret_cast<const unsigned char*>(data.data()),
                                                 static_cast<int>(data.size()), 0);
        // Codes below ZINT_ERROR are warnings, after which zint still delivers a symbol.
        if (r >= ZINT_ERROR) state.SkipWithError(symbol->errtxt);
        // The bitmap belongs to the symbol, so it is used before the delete.
        benchmark::DoNotOptimize(symbol->bitmap);
        ZBarcode_Delete(symbol);
    }
}

// zint gets the first 12 digits and adds the check digit itself.
void BM_Zint_EAN13(benchmark::State& state) { Zint(state, BARCODE_EANX, kEan.substr(0, 12)); }
void BM_Zint_PDF417(benchmark::State& state) { Zint(state, BARCODE_PDF417, kList); }

}  // namespace

// Milliseconds, to be read directly against the goal of 30 ms.
BENCHMARK(BM_CreateAndPrint_Price58x60)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateAndPrint_List58x60)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateImage_Price58x60)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Zint_EAN13)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Zint_PDF417)->Unit(benchmark::kMillisecond);
