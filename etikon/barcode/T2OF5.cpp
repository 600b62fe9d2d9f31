// Interleaved 2 of 5 encoder: digits in pairs, the first digit of a pair in the bars and
// the second in the spaces between them.
#include "T2OF5.h"

namespace etikon {

namespace {

// Five elements of each digit: n narrow, w wide.
const char* const kPatterns[10] = {"nnwwn", "wnnnw", "nwnnw", "wwnnn", "nnwnw",
                                   "wnwnn", "nwwnn", "nnnww", "wnnwn", "nwnwn"};

std::uint8_t Width(char element) { return element == 'w' ? 2 : 1; }

}  // namespace

void T2OF5::SetCode(const std::string& code) {
    std::string digits = code;
    for (char& c : digits)
        if (c < '0' || c > '9') c = '0';
    TBarcode::SetCode(digits);
}

void T2OF5::SetOption(int option) {
    const std::uint8_t check = option == 1 ? 1 : 0;
    if (check == CheckDigit) return;
    CheckDigit = check;
    Changed = true;
}

std::string T2OF5::Digits() const {
    std::string digits = Code;
    if (CheckDigit == 1) {
        int sum = 0;
        bool three = true;  // weight 3 on the rightmost digit
        for (auto it = digits.rbegin(); it != digits.rend(); ++it, three = !three)
            sum += (*it - '0') * (three ? 3 : 1);
        digits += static_cast<char>('0' + (10 - sum % 10) % 10);
    }
    if (digits.size() % 2 == 1) digits.insert(digits.begin(), '0');
    return digits;
}

TModuleRow T2OF5::ModuleRow() const {
    const std::string digits = Digits();
    TModuleRow row;
    row.Append(0b1010, 4);
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2) {
        const char* bars = kPatterns[digits[i] - '0'];
        const char* spaces = kPatterns[digits[i + 1] - '0'];
        for (int e = 0; e < 5; ++e) {
            const std::uint8_t pair[2] = {Width(bars[e]), Width(spaces[e])};
            row.AppendWidths(pair, 2);
        }
    }
    row.Append(0b1101, 4);
    return row;
}

int T2OF5::SymbolWidth() const {
    const int n = static_cast<int>(Digits().size());
    return (7 * n + 8) * Module;  // start (4) + 7 per digit + stop (4)
}

bool T2OF5::Draw() { return DrawSpreadSymbol(SymbolWidth(), ModuleRow(), Digits()); }

}  // namespace etikon
