// Code 39 encoder: 43 characters and the start/stop character, nine elements each (three
// wide), wide = 2 modules and narrow = 1, a narrow gap between characters.
#include "TCODE39.h"

namespace etikon {

namespace {

// The characters in value order, then the start/stop character.
const char kAlphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%*";
constexpr int kStartStop = 43;

// Bar, space, bar, ... of each value: n narrow, w wide.
const char* const kPatterns[44] = {
    "nnnwwnwnn", "wnnwnnnnw", "nnwwnnnnw", "wnwwnnnnn", "nnnwwnnnw",  // 0-4
    "wnnwwnnnn", "nnwwwnnnn", "nnnwnnwnw", "wnnwnnwnn", "nnwwnnwnn",  // 5-9
    "wnnnnwnnw", "nnwnnwnnw", "wnwnnwnnn", "nnnnwwnnw", "wnnnwwnnn",  // A-E
    "nnwnwwnnn", "nnnnnwwnw", "wnnnnwwnn", "nnwnnwwnn", "nnnnwwwnn",  // F-J
    "wnnnnnnww", "nnwnnnnww", "wnwnnnnwn", "nnnnwnnww", "wnnnwnnwn",  // K-O
    "nnwnwnnwn", "nnnnnnwww", "wnnnnnwwn", "nnwnnnwwn", "nnnnwnwwn",  // P-T
    "wwnnnnnnw", "nwwnnnnnw", "wwwnnnnnn", "nwnnwnnnw", "wwnnwnnnn",  // U-Y
    "nwwnwnnnn", "nwnnnnwnw", "wwnnnnwnn", "nwwnnnwnn", "nwnwnwnnn",  // Z - . space $
    "nwnwnnnwn", "nwnnnwnwn", "nnnwnwnwn", "nwnnwnwnn",               // / + % *
};
constexpr int kSpaceValue = 38;

void AppendCharacter(TModuleRow& row, int value) {
    std::uint8_t widths[9];
    for (int e = 0; e < 9; ++e) widths[e] = kPatterns[value][e] == 'w' ? 2 : 1;
    row.AppendWidths(widths, 9);
}

}  // namespace

int TCODE39::CharValue(unsigned char c) {
    if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 'a' + 'A');
    for (int v = 0; v < kStartStop; ++v)
        if (static_cast<unsigned char>(kAlphabet[v]) == c) return v;
    return kSpaceValue;
}

void TCODE39::SetOption(int option) {
    const std::uint8_t check = option == 1 ? 1 : 0;
    if (check == CheckDigit) return;
    CheckDigit = check;
    Changed = true;
}

std::vector<int> TCODE39::Values() const {
    std::vector<int> values;
    int sum = 0;
    for (unsigned char c : Code) {
        values.push_back(CharValue(c));
        sum += values.back();
    }
    if (CheckDigit == 1) values.push_back(sum % 43);
    return values;
}

TModuleRow TCODE39::ModuleRow() const {
    TModuleRow row;
    AppendCharacter(row, kStartStop);
    row.AppendModule(false);
    for (int value : Values()) {
        AppendCharacter(row, value);
        row.AppendModule(false);
    }
    AppendCharacter(row, kStartStop);
    return row;
}

int TCODE39::SymbolWidth() const {
    const int n = static_cast<int>(Values().size());
    // start + gap (13) + n characters with their gaps (13 n) + stop (12)
    return (13 * n + 25) * Module;
}

std::string TCODE39::HumanText() const {
    std::string text;
    for (unsigned char c : Code) text += kAlphabet[CharValue(c)];
    return text;
}

bool TCODE39::Draw() { return DrawSpreadSymbol(SymbolWidth(), ModuleRow(), HumanText()); }

}  // namespace etikon
