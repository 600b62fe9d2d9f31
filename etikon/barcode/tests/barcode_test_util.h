// Test support of the barcode encoders: the reference encoder's module rows (zint's
// command-line tool) and decoding of drawn symbols (zxing).
#pragma once

#include <string>
#include <vector>

#include "platform/paint.h"

namespace etikon::test {

// The module rows that `zint --dump` prints for the data, as strings of "1" and "0" (the
// dump is padded to whole hex digits). `options` are further zint arguments.
std::vector<std::string> ZintRows(int symbology, const std::string& data, const std::string& options = "");

// Bar and space widths of a module string, starting with its first bar.
std::vector<int> ElementWidths(const std::string& modules);

struct TDecoded {
    bool ok = false;
    std::string format;
    std::string bytes;  // the decoded content, byte for byte
};

enum class TSymbology { EAN13, Code39, Code128, ITF, PDF417 };

// Decodes a drawn symbol after adding a white margin of `quiet` dots on every side.
TDecoded Decode(const platform::CBitmap& symbol, int quiet, TSymbology symbology, bool validateCheck = false);

// True when every pixel is pure black or pure white.
bool IsBlackAndWhite(const platform::CBitmap& image);
bool IsBlack(const platform::CBitmap& image, int x, int y);

}  // namespace etikon::test
