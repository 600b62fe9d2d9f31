// Barcode texts as a template's field receives them: any symbology, a module of 1 to 9 dots (as
// templates give it), any field size in dots (16-bit, as the renderer passes it), text switch and
// options; drawn and fit-tested.
#include <string>

#include "FuzzInput.h"
#include "FuzzWorld.h"
#include "barcode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzworld::Application();
    FuzzInput in(data, size);
    const int type = in.U8() % 6;  // 5: an unknown symbology
    const int module = 1 + in.U8() % 9;
    const int maxHeight = in.U16(), maxWidth = in.U16();
    const bool printText = (in.U8() & 1) != 0;
    const int options = in.U16();
    std::string code = in.Rest();
    std::string fitCode = code;
    platform::CBitmap target;
    etikon::DrawBarcode(target, code, type, module, maxHeight, maxWidth, printText, options);
    etikon::Pdf417Fits(fitCode, module, maxHeight, maxWidth, options);
    return 0;
}
