// The barcode facade: builds the symbol object of a type, sets it up from the renderer's
// arguments, draws it and hands the image over.
#include <cstdint>
#include <memory>

#include "T2OF5.h"
#include "TCODE128.h"
#include "TCODE39.h"
#include "TEAN13.h"
#include "TPDF417.h"
#include "barcode.h"

namespace etikon {

namespace {

std::unique_ptr<TBarcode> CreateSymbol(int type) {
    switch (type) {
        case btEAN13: return std::make_unique<TEAN13>();
        case btCODE39: return std::make_unique<TCODE39>();
        case btCODE128: return std::make_unique<TCODE128>();
        case bt2OF5: return std::make_unique<T2OF5>();
        case btPDF417: return std::make_unique<TPDF417>();
        default: return nullptr;
    }
}

// Keeps the low 16 bits, so -1 becomes 65535 and 65536 becomes 0; the limit setters are never
// passed a negative number.
int AsUnsigned16(int value) { return static_cast<std::uint16_t>(value); }

// A symbol may alter the text it is given, as T2OF5 turns "12A4" into "1204"; the caller's string
// then takes the altered text.
void WriteBack(const TBarcode& symbol, std::string& code) {
    if (symbol.GetCode() != code) code = symbol.GetCode();
}

}  // namespace

void DrawBarcode(platform::CBitmap& target, std::string& code, int type, int module, int maxHeight,
                 int maxWidth, bool printText, int options) {
    std::unique_ptr<TBarcode> symbol = CreateSymbol(type);
    // An unknown type leaves target and code untouched, whereas a failed draw below replaces
    // target with an empty bitmap.
    if (!symbol) return;
    const int optionBit = options & 1;
    auto* pdf = dynamic_cast<TPDF417*>(symbol.get());
    if (pdf) pdf->SetAutoEcc(optionBit != 0);
    symbol->SetShowText(printText);
    symbol->SetCode(code);
    symbol->SetModule(module);
    // PDF417 takes its option from the bits above the low byte and its automatic ECC flag from bit
    // 0: 769 gives option 3 with the flag on. Other types receive only bit 0.
    symbol->SetOption(pdf ? options / 256 : optionBit);
    symbol->SetMaxHeight(AsUnsigned16(maxHeight));
    symbol->SetMaxWidth(AsUnsigned16(maxWidth));
    WriteBack(*symbol, code);
    target = symbol->Draw() ? symbol->TakeImage() : platform::CBitmap();
}

// Repeats the PDF417 setup of DrawBarcode without drawing, so both must unpack options alike.
// Although a query, it can still rewrite code.
bool Pdf417Fits(std::string& code, int module, int maxHeight, int maxWidth, int options) {
    TPDF417 symbol;
    symbol.SetAutoEcc((options & 1) != 0);
    symbol.SetCode(code);
    symbol.SetModule(module);
    symbol.SetOption(options / 256);
    symbol.SetMaxHeight(AsUnsigned16(maxHeight));
    symbol.SetMaxWidth(AsUnsigned16(maxWidth));
    WriteBack(symbol, code);
    int width = 0;
    int height = 0;
    return symbol.Fits(width, height);
}

}  // namespace etikon
