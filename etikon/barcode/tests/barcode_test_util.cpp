// Test support: zint's module rows and zxing's decoding of drawn symbols.
#include "barcode_test_util.h"

#include <ZXing/ReadBarcode.h>

#include <array>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace etikon::test {

namespace {

// Inside single quotes the shell takes every character literally except the quote itself, so that
// one closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string ShellQuote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Each hex digit gives four modules, high bit first, so "A3" becomes "10100011". A character that
// is neither a space nor a hex digit makes std::stoi throw.
std::string HexToBits(const std::string& hex) {
    std::string bits;
    for (char c : hex) {
        if (c == ' ') continue;
        const int v = std::stoi(std::string(1, c), nullptr, 16);
        for (int b = 3; b >= 0; --b) bits += ((v >> b) & 1) ? '1' : '0';
    }
    return bits;
}

}  // namespace

std::vector<std::string> ZintRows(int symbology, const std::string& data, const std::string& options) {
    // Only the data is quoted; the options go in bare so that one string can carry several
    // arguments. Error output joins the dump, so a message from zint reaches HexToBits as if it
    // were a row.
    const std::string command =
        "zint -b " + std::to_string(symbology) + " --dump " + options + " -d " + ShellQuote(data) + " 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) throw std::runtime_error("cannot run zint");
    std::string out;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe.get())) out += buffer.data();
    std::vector<std::string> rows;
    std::size_t start = 0;
    while (start < out.size()) {
        std::size_t end = out.find('\n', start);
        if (end == std::string::npos) end = out.size();
        const std::string line = out.substr(start, end - start);
        // The padding stays in the row: 103 modules arrive as 26 digits, or 104 characters, and
        // the caller has to cut it.
        if (!line.empty()) rows.push_back(HexToBits(line));
        start = end + 1;
    }
    return rows;
}

// Light modules outside the first and last bar are dropped, so "0110010" gives 2, 2, 1. Without a
// bar the result is empty.
std::vector<int> ElementWidths(const std::string& modules) {
    std::vector<int> widths;
    const std::size_t first = modules.find('1');
    const std::size_t last = modules.rfind('1');
    if (first == std::string::npos) return widths;
    for (std::size_t i = first; i <= last;) {
        std::size_t j = i;
        while (j <= last && modules[j] == modules[i]) ++j;
        widths.push_back(static_cast<int>(j - i));
        i = j;
    }
    return widths;
}

TDecoded Decode(const platform::CBitmap& symbol, int quiet, TSymbology symbology, bool validateCheck) {
    const int w = symbol.Width() + 2 * quiet;
    const int h = symbol.Height() + 2 * quiet;
    // The buffer starts white, so the margin needs no drawing; a 103 x 24 symbol with a quiet zone
    // of 10 becomes 123 x 44.
    std::vector<std::uint8_t> lum(static_cast<std::size_t>(w) * h, 255);
    for (int y = 0; y < symbol.Height(); ++y)
        for (int x = 0; x < symbol.Width(); ++x)
            lum[static_cast<std::size_t>(y + quiet) * w + x + quiet] = IsBlack(symbol, x, y) ? 0 : 255;
    ZXing::DecodeHints hints;
    // Allowing one format makes a symbol that reads only as another type fail.
    switch (symbology) {
        case TSymbology::EAN13: hints.setFormats(ZXing::BarcodeFormat::EAN13); break;
        case TSymbology::Code39: hints.setFormats(ZXing::BarcodeFormat::Code39); break;
        case TSymbology::Code128: hints.setFormats(ZXing::BarcodeFormat::Code128); break;
        case TSymbology::ITF: hints.setFormats(ZXing::BarcodeFormat::ITF); break;
        case TSymbology::PDF417: hints.setFormats(ZXing::BarcodeFormat::PDF417); break;
    }
    // validateCheck matters for Code 39 and ITF alone.
    hints.setValidateCode39CheckSum(validateCheck);
    hints.setValidateITFCheckSum(validateCheck);
    hints.setTryRotate(false);
    hints.setCharacterSet("ISO-8859-1");
    const ZXing::Result result =
        ZXing::ReadBarcode(ZXing::ImageView(lum.data(), w, h, ZXing::ImageFormat::Lum), hints);
    TDecoded decoded;
    decoded.ok = result.isValid();
    decoded.format = ZXing::ToString(result.format());
    const ZXing::ByteArray& bytes = result.bytes();
    decoded.bytes.assign(bytes.begin(), bytes.end());
    return decoded;
}

// The mask ignores the top byte. Grey counts as not black, so Decode turns it white;
// IsBlackAndWhite is what detects it.
bool IsBlack(const platform::CBitmap& image, int x, int y) { return (image.Row(y)[x] & 0xFFFFFFu) == 0; }

bool IsBlackAndWhite(const platform::CBitmap& image) {
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            const std::uint32_t rgb = image.Row(y)[x] & 0xFFFFFFu;
            if (rgb != 0 && rgb != 0xFFFFFFu) return false;
        }
    return true;
}

}  // namespace etikon::test
