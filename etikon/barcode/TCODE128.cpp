// Code 128 encoder, code sets B and C: pairs of digits in set C where a long enough even
// run of digits allows it, everything else in set B.
#include "TCODE128.h"

namespace etikon {

namespace {

// Bar/space widths of the symbol characters 0 to 105, six elements of 11 modules.
const char* const kPatterns[106] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212",
    "221213", "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221",
    "223211", "221132", "221231", "213212", "223112", "312131", "311222", "321122", "321221",
    "312212", "322112", "322211", "212123", "212321", "232121", "111323", "131123", "131321",
    "112313", "132113", "132311", "211313", "231113", "231311", "112133", "112331", "132131",
    "113123", "113321", "133121", "313121", "211331", "231131", "213113", "213311", "213131",
    "311123", "311321", "331121", "312113", "312311", "332111", "314111", "221411", "431111",
    "111224", "111422", "121124", "121421", "141122", "141221", "112214", "112412", "122114",
    "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111", "111242",
    "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311",
    "113141", "114131", "311141", "411131", "211412", "211214", "211232",
};
// The stop character: seven elements, 13 modules.
const char kStop[] = "2331112";

// The buffer holds seven elements, enough for the stop, the longest pattern. A six-element
// character starts with a bar and ends with a space, so the next one can follow directly.
void AppendWidths(TModuleRow& row, const char* widths) {
    std::uint8_t w[7];
    int n = 0;
    for (; widths[n] != '\0'; ++n) w[n] = static_cast<std::uint8_t>(widths[n] - '0');
    row.AppendWidths(w, n);
}

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// Counts from pos up to the first non-digit or the end of the code, so it gives 0 when pos is not
// on a digit.
int DigitRun(const std::string& code, std::size_t pos) {
    int n = 0;
    while (pos + n < code.size() && IsDigit(static_cast<unsigned char>(code[pos + n]))) ++n;
    return n;
}

// Set B values are the character code less 32, so 'A' (65) becomes 33. Anything outside 32 to 127
// becomes 0, the space, which keeps the result a valid index into kPatterns.
int SetBValue(unsigned char c) { return (c >= 32 && c <= 127) ? c - 32 : 0; }

}  // namespace

// Code "12" gives 105, 12 and the check value (105 + 1 * 12) % 103 = 14.
std::vector<int> TCODE128::Values() const {
    const std::size_t n = Code.size();
    // Starting in set C saves a code change when the code is exactly two digits or opens with at
    // least four.
    const bool startC = (n == 2 && DigitRun(Code, 0) == 2) || (n >= 4 && DigitRun(Code, 0) >= 4);
    bool setC = startC;
    std::vector<int> values{startC ? kStartC : kStartB};
    int checksum = values.front();
    // The start character is already in the checksum unweighted; the characters after it, code
    // changes included, weigh 1, 2, 3 and so on.
    int weight = 0;
    auto emit = [&](int value) {
        values.push_back(value);
        checksum += ++weight * value;
    };
    for (std::size_t pos = 0; pos < n;) {
        const int digits = DigitRun(Code, pos);
        // A code change leaves pos alone, and the next pass encodes the character in the new set.
        // Fewer than two digits remain here, so that pass cannot switch straight back to C.
        if (setC && digits < 2) {
            emit(kCodeB);
            setC = false;
        } else if (setC) {
            emit(10 * (Code[pos] - '0') + (Code[pos + 1] - '0'));
            // An odd run first gives up one digit in set B, which leaves an even run: "A12345"
            // becomes A, 1, code C, 23, 45.
            pos += 2;
        } else if (digits > 3 && digits % 2 == 0) {
            emit(kCodeC);
            setC = true;
        } else {
            emit(SetBValue(static_cast<unsigned char>(Code[pos])));
            ++pos;
        }
    }
    values.push_back(checksum % 103);
    return values;
}

TModuleRow TCODE128::ModuleRow() const {
    TModuleRow row;
    for (int value : Values()) AppendWidths(row, kPatterns[value]);
    AppendWidths(row, kStop);
    return row;
}

// Values() leaves out the stop, whose 13 modules are added here. For "12" that is 11 * 3 + 13 = 46
// modules.
int TCODE128::SymbolWidth() const {
    const int s = static_cast<int>(Values().size());
    return (11 * s + 13) * Module;  // symbol characters + stop
}

std::string TCODE128::HumanText() const {
    std::string text = Code;
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 127) c = ' ';
    return text;
}

bool TCODE128::Draw() { return DrawSpreadSymbol(SymbolWidth(), ModuleRow(), HumanText()); }

}  // namespace etikon
