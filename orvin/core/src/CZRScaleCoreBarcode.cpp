// The barcode text of the label: the product's own barcode, or the scale's own layout of a
// prefix, the product code and the weight, quantity or cost shown on the commodity window;
// with an EAN-13 check digit when the barcode type is EAN-13. A barcode that cannot be built
// shows "ОШИБКА!" in red while goods lie on the platform (the print is then refused).
#include <cmath>
#include <optional>

#include <gol/GOLNumber.h>

#include "core/CZRScaleCore.h"
#include "CZRScaleCoreCost.h"
#include "CZRScaleCoreStatusObjects.h"
#include "CZRScaleCoreText.h"

namespace {

constexpr int kKeyBarcodeFromProduct = 39;
constexpr int kKeyBarcodeType = 301;
constexpr int kKeyWeighedPrefix = 303;
constexpr int kKeyPiecePrefix = 304;
constexpr int kKeyWeighedFormat = 305;
constexpr int kKeyPieceFormat = 306;
constexpr int kKeyCodeDigits = 307;
constexpr int kKeyCodeCheckDigit = 308;

constexpr int kTypeEan13 = 0;
constexpr int kProductCodeField = 0;
constexpr int kProductBarcodeField = 1;

// An EAN-13 is 12 digits and one check digit. Formats 0 to 3 give 12 characters: a prefix of
// 2 + a code field of n + a value field of 10 − n. Format 4 gives 2 + n + "00" + 5.
constexpr std::size_t kEanBody = 12;
constexpr std::size_t kPrefixLength = 2;
constexpr std::size_t kCodeAndValue = 10;
constexpr std::size_t kShortValue = 5;
constexpr int kMaxCodeDigits = 8;

constexpr platform::UINT kStrErrorCaps = 14;  // "ОШИБКА!"
constexpr platform::COLORREF kWhite = 0xFFFFFF;
constexpr platform::COLORREF kRed = 0x0000FF;

// Layouts of the body: which value, and whether it comes before the code.
enum Format { kCodeWeight = 0, kCodeCost = 1, kWeightCode = 2, kCostCode = 3, kCodeZeroWeight = 4 };

// What the barcode is made of, gathered from the settings, the product and the screen.
struct BarcodeParts {
    int type = 0;
    bool fromProduct = false;
    std::string productBarcode;
    std::string productCode;
    std::string prefixText;
    int prefixNumber = 0;
    int format = 0;
    int codeDigits = 0;
    bool codeCheckDigit = false;
    std::string weightText;  // weight or piece quantity
    std::string costText;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string DigitsOf(const std::string& text) {
    std::string digits;
    for (char c : text)
        if (IsDigit(c)) digits += c;
    return digits;
}

std::string PadLeft(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), '0') + text;
}

// The code field: the code padded to n digits, or to n − 1 digits and the sum of the code's
// digits modulo 10 (code 123 with n = 5 gives 01236).
std::optional<std::string> CodeField(const BarcodeParts& parts) {
    int n = parts.codeDigits;
    if (n < 1 || n > kMaxCodeDigits) return std::nullopt;
    std::size_t width = static_cast<std::size_t>(n);
    const std::string& code = parts.productCode;
    if (code.size() > width) return std::nullopt;
    if (!parts.codeCheckDigit) return PadLeft(code, width);
    if (code.size() > width - 1) return std::nullopt;
    int sum = 0;
    for (char c : code)
        if (IsDigit(c)) sum += c - '0';
    return PadLeft(code, width - 1) + static_cast<char>('0' + sum % 10);
}

std::optional<std::string> ValueField(const BarcodeParts& parts) {
    std::string value;
    switch (parts.format) {
    case kCodeWeight:
    case kWeightCode:
    case kCodeZeroWeight: value = DigitsOf(parts.weightText); break;
    case kCodeCost:
    case kCostCode: value = DigitsOf(parts.costText); break;
    default: return std::nullopt;
    }
    std::size_t width = parts.format == kCodeZeroWeight ? kShortValue
                                                        : kCodeAndValue - static_cast<std::size_t>(parts.codeDigits);
    if (parts.format == kCodeZeroWeight && parts.type == kTypeEan13) return std::nullopt;
    if (value.size() > width) return std::nullopt;
    return PadLeft(value, width);
}

// The key's first two characters, or the product barcode's when the key reads 0 or is missing.
std::string Prefix(const BarcodeParts& parts) {
    const std::string& source = parts.prefixNumber != 0 ? parts.prefixText : parts.productBarcode;
    return source.substr(0, kPrefixLength);
}

std::optional<std::string> ComposeBody(const BarcodeParts& parts) {
    if (parts.fromProduct) return PadLeft(parts.productBarcode.substr(0, kEanBody), kEanBody);
    // The code field first: it checks the number of code digits that the value field's
    // width depends on.
    std::optional<std::string> code = CodeField(parts);
    if (!code) return std::nullopt;
    std::optional<std::string> value = ValueField(parts);
    if (!value) return std::nullopt;
    std::string prefix = Prefix(parts);
    switch (parts.format) {
    case kWeightCode:
    case kCostCode: return prefix + *value + *code;
    case kCodeZeroWeight: return prefix + *code + "00" + *value;
    default: return prefix + *code + *value;
    }
}

// Digits at odd positions (from 1) count once, at even positions three times.
char Ean13CheckDigit(const std::string& body) {
    int sum = 0;
    for (std::size_t i = 0; i < kEanBody; ++i) sum += (body[i] - '0') * (i % 2 == 0 ? 1 : 3);
    return static_cast<char>('0' + (10 - sum % 10) % 10);
}

std::optional<std::string> ComposeBarcode(const BarcodeParts& parts) {
    std::optional<std::string> body = ComposeBody(parts);
    if (!body || parts.type != kTypeEan13) return body;
    // An EAN-13 holds digits only: a body of any other length or with other characters
    // has no check digit.
    if (body->size() != kEanBody || DigitsOf(*body).size() != kEanBody) return std::nullopt;
    return *body + Ean13CheckDigit(*body);
}

// Whether the weight field shows goods: piece goods by the whole quantity (sign and digits),
// weighed goods by whole grams of the weight.
bool ShowsGoods(const std::string& weightText, bool pieceGoods) {
    if (!pieceGoods) return std::trunc(GOLParseNumber(weightText.c_str()) * 1000) > 0;
    std::size_t at = weightText.find_first_not_of(' ');
    if (at == std::string::npos) return false;
    bool negative = weightText[at] == '-';
    if (weightText[at] == '+' || negative) ++at;
    bool nonzero = false;
    for (; at < weightText.size() && IsDigit(weightText[at]); ++at) nonzero = nonzero || weightText[at] != '0';
    return nonzero && !negative;
}

}  // namespace

void CZRScaleCore::UpdateBarcode() {
    bool pieceGoods = IsPieceGoods(m_Product);

    BarcodeParts parts;
    parts.type = m_Config.GetIntValue(kKeyBarcodeType);
    parts.fromProduct = m_Config.GetIntValue(kKeyBarcodeFromProduct) != 0;
    parts.productBarcode = m_Product.Field(kProductBarcodeField);
    parts.productCode = m_Product.Field(kProductCodeField);
    int prefixKey = pieceGoods ? kKeyPiecePrefix : kKeyWeighedPrefix;
    m_Config.GetString(prefixKey, parts.prefixText);
    parts.prefixNumber = m_Config.GetIntValue(prefixKey);
    parts.format = m_Config.GetIntValue(pieceGoods ? kKeyPieceFormat : kKeyWeighedFormat);
    parts.codeDigits = m_Config.GetIntValue(kKeyCodeDigits);
    parts.codeCheckDigit = m_Config.GetIntValue(kKeyCodeCheckDigit) != 0;
    parts.weightText = CoreObject(*this, txtWeight).Text();
    parts.costText = CoreObject(*this, txtCost).Text();

    CoreObject barcode(*this, txtBarcode);
    if (std::optional<std::string> result = ComposeBarcode(parts)) {
        barcode.SetText(*result);
        barcode.SetColours(kWhite, kWhite);
    } else if (ShowsGoods(parts.weightText, pieceGoods) || parts.fromProduct) {
        barcode.SetText(CoreString(kStrErrorCaps));
        barcode.SetColours(kRed, kRed);
    } else {
        barcode.SetText("");
        barcode.SetColours(kWhite, kWhite);
    }
}
