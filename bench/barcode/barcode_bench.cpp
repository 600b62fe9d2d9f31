// Encoding and drawing speed of our barcode encoders beside zint's library, same data in the
// same run: an EAN-13 (with and without its digits) and a 300-byte PDF417. Each iteration
// builds the symbol from its text to a finished bitmap, as a label does.
#include <benchmark/benchmark.h>
#include <zint.h>

#include <cstdlib>
#include <string>

#include "barcode.h"
#include "platform/paint.h"

namespace {

const std::string kEan = "460700123456";

// 300 bytes of a label's data: text, numbers, punctuation and code-page-1251 letters.
std::string Pdf417Data() {
    std::string data;
    for (int i = 0; data.size() < 300; ++i)
        data += "Item " + std::to_string(1000 + i) + " \xD6\xE5\xED\xE0 12.50/kg; 0.456 kg = 5.70 ";
    data.resize(300);
    return data;
}

void OursEan13(benchmark::State& state, bool text) {
    for (auto _ : state) {
        std::string code = kEan;
        platform::CBitmap image;
        etikon::DrawBarcode(image, code, etikon::btEAN13, 2, 60, 0, text, 0);
        benchmark::DoNotOptimize(image.Row(0));
    }
}

void ZintRun(benchmark::State& state, int symbology, const std::string& data, bool text) {
    for (auto _ : state) {
        zint_symbol* symbol = ZBarcode_Create();
        symbol->symbology = symbology;
        symbol->show_hrt = text ? 1 : 0;
        symbol->input_mode = DATA_MODE;
        if (symbology == BARCODE_EANX) symbol->height = 30.0f;
        const int error = ZBarcode_Encode_and_Buffer(
            symbol, reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()), 0);
        if (error >= ZINT_ERROR) state.SkipWithError(symbol->errtxt);
        benchmark::DoNotOptimize(symbol->bitmap);
        ZBarcode_Delete(symbol);
    }
}

void BM_Ean13_Ours(benchmark::State& state) { OursEan13(state, true); }
void BM_Ean13_Zint(benchmark::State& state) { ZintRun(state, BARCODE_EANX, kEan, true); }
void BM_Ean13NoText_Ours(benchmark::State& state) { OursEan13(state, false); }
void BM_Ean13NoText_Zint(benchmark::State& state) { ZintRun(state, BARCODE_EANX, kEan, false); }

void BM_Pdf417_300_Ours(benchmark::State& state) {
    const std::string data = Pdf417Data();
    for (auto _ : state) {
        std::string code = data;
        platform::CBitmap image;
        etikon::DrawBarcode(image, code, etikon::btPDF417, 2, 0, 0, false, 1);
        benchmark::DoNotOptimize(image.Row(0));
    }
}
void BM_Pdf417_300_Zint(benchmark::State& state) { ZintRun(state, BARCODE_PDF417, Pdf417Data(), false); }

BENCHMARK(BM_Ean13_Ours);
BENCHMARK(BM_Ean13_Zint);
BENCHMARK(BM_Ean13NoText_Ours);
BENCHMARK(BM_Ean13NoText_Zint);
BENCHMARK(BM_Pdf417_300_Ours);
BENCHMARK(BM_Pdf417_300_Zint);

}  // namespace
