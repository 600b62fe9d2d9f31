// EAN-13 encoder: digit patterns of the EAN/UPC standard, the first digit chosen by the
// parity of the left half, the human-readable digits under the bars.
#include "TEAN13.h"

namespace etikon {

namespace {

// Seven-module digit patterns: left odd (L), left even (G) and right (R).
const std::uint8_t kPatternL[10] = {0b0001101, 0b0011001, 0b0010011, 0b0111101, 0b0100011,
                                    0b0110001, 0b0101111, 0b0111011, 0b0110111, 0b0001011};
const std::uint8_t kPatternG[10] = {0b0100111, 0b0110011, 0b0011011, 0b0100001, 0b0011101,
                                    0b0111001, 0b0000101, 0b0010001, 0b0001001, 0b0010111};
const std::uint8_t kPatternR[10] = {0b1110010, 0b1100110, 0b1101100, 0b1000010, 0b1011100,
                                    0b1001110, 0b1010000, 0b1000100, 0b1001000, 0b1110100};
// Which of digits 2 to 7 take G, by the first digit.
const char* const kParity[10] = {"LLLLLL", "LLGLGG", "LLGGLG", "LLGGGL", "LGLLGG",
                                 "LGGLLG", "LGGGLL", "LGLGLG", "LGLGGL", "LGGLGL"};

constexpr int kDigits = 12;

}  // namespace

TEAN13::TEAN13() { Code = std::string(kDigits, '0'); }

void TEAN13::SetCode(const std::string& code) {
    std::string digits = code.substr(0, kDigits);
    digits.resize(kDigits, '0');
    for (char& c : digits)
        if (c < '0' || c > '9') c = '0';
    TBarcode::SetCode(digits);
}

std::string TEAN13::FullCode() const { return Code + EanCheckDigit(Code); }

TModuleRow TEAN13::ModuleRow() const {
    const std::string digits = FullCode();
    const char* parity = kParity[digits[0] - '0'];
    TModuleRow row;
    row.Append(0b0, 1);
    row.Append(0b101, 3);
    for (int i = 1; i <= 6; ++i) {
        const int d = digits[i] - '0';
        row.Append(parity[i - 1] == 'G' ? kPatternG[d] : kPatternL[d], 7);
    }
    row.Append(0b01010, 5);
    for (int i = 7; i <= 12; ++i) row.Append(kPatternR[digits[i] - '0'], 7);
    row.Append(0b101, 3);
    return row;
}

bool TEAN13::Draw() {
    int barHeight = 0;
    if (!StartLinear(SymbolWidth(), 5 * Module, barHeight)) return false;  // bars H - 5X with the text
    DrawRow(ModuleRow(), 8, barHeight);
    if (ShowText) DrawText(FullCode());
    return true;
}

void TEAN13::DrawText(const std::string& digits) {
    const int x = Module;
    std::vector<TTextCell> cells{{x, digits[0]}};
    for (int p = 2; p <= 13; ++p) cells.push_back({(p <= 7 ? 7 * p - 2 : 7 * p + 2) * x, digits[p - 1]});
    DrawTextCells(Image, cells, Image.Height() + 2 * x - 16 * x, 16 * x);
}

}  // namespace etikon
