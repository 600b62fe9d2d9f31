// The code field of the scale's own barcodes, for a barcode typed into the search.
#include "CZRScaleCoreSearch.h"

namespace hotkeys {

namespace {

constexpr int kKeyPrefixWeighed = 303, kKeyPrefixPiece = 304;
constexpr int kKeyLayoutWeighed = 305, kKeyLayoutPiece = 306;
constexpr int kKeyCodeDigits = 307, kKeyCheckDigit = 308;
constexpr int kBarcodeLength = 13;
constexpr int kPrefixLength = 2;

bool PrefixMatches(const CZRConfig& config, int key, const std::string& barcode) {
    std::string prefix;
    config.GetString(key, prefix);
    return prefix.size() >= kPrefixLength && barcode.compare(0, kPrefixLength, prefix, 0, kPrefixLength) == 0;
}

// Layouts 2 and 3 put the value before the code.
bool ValueFirst(const CZRConfig& config, int key) {
    const int layout = config.GetIntValue(key);
    return layout == 2 || layout == 3;
}

}  // namespace

bool OwnBarcodeCode(const CZRConfig& config, const std::string& barcode, std::string* code) {
    if (barcode.size() != kBarcodeLength) return false;
    const bool piece = PrefixMatches(config, kKeyPrefixPiece, barcode);
    const bool weighed = PrefixMatches(config, kKeyPrefixWeighed, barcode);
    if (!piece && !weighed) return false;

    int digits = config.GetIntValue(kKeyCodeDigits);
    int check = config.GetIntValue(kKeyCheckDigit);
    if (digits - check < 0) digits = check = 0;
    // The field lies after the prefix; a longer setting cannot reach past the barcode.
    if (digits > kBarcodeLength - kPrefixLength) digits = kBarcodeLength - kPrefixLength;
    if (check > digits) check = digits;
    const bool valueFirst = (piece && ValueFirst(config, kKeyLayoutPiece)) ||
                            (weighed && ValueFirst(config, kKeyLayoutWeighed));
    const int start = valueFirst ? kBarcodeLength - 1 - digits : kPrefixLength;
    *code = barcode.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(digits - check));
    return true;
}

}  // namespace hotkeys
