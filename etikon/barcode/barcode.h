// Barcode facade of the label renderer: draws one symbol of the five symbologies into a
// bitmap and tells whether a PDF417 symbol fits its field. Symbols are drawn black on white
// without quiet zones. The renderer passes the field's barcode text by reference; it is
// rewritten with the code the symbology actually encodes (EAN-13: its 12 digits,
// interleaved 2 of 5: digits only).
#pragma once

#include <string>

#include "platform/paint.h"

namespace etikon {

enum TBarcodeType : int {
    btEAN13 = 0,
    btCODE39 = 1,
    btCODE128 = 2,
    bt2OF5 = 3,
    btPDF417 = 4,
};

// options = level * 256 + option bit: the bit is the check-digit switch of Code 39 and
// interleaved 2 of 5 and the automatic-level switch of PDF417; the level (0 to 8) is the
// PDF417 error-correction level. maxHeight and maxWidth are in dots, taken as unsigned
// 16-bit values; 0 is no limit for the width and for PDF417's height. `target` receives
// the symbol, or an empty bitmap when it was not drawn (too wide or tall, height too small);
// an unknown type leaves target and code untouched.
void DrawBarcode(platform::CBitmap& target, std::string& code, int type, int module, int maxHeight,
                 int maxWidth, bool printText, int options);

// Whether the PDF417 symbol of `code` fits maxWidth x maxHeight dots (the code is
// rewritten as by DrawBarcode).
bool Pdf417Fits(std::string& code, int module, int maxHeight, int maxWidth, int options);

}  // namespace etikon
