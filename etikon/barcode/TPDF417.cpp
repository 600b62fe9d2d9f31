// PDF417 symbol: options, the encoding steps (segments, level, rows and columns, pads,
// correction), the fit test and the drawing of rows with their row indicators.
#include "TPDF417.h"

#include <algorithm>
#include <cmath>

#include "TPDF417Table.h"

namespace etikon {

namespace {

constexpr int kPad = 900;
constexpr std::uint32_t kBlackPixel = 0xFF000000u;

// Bar/space widths, bar first, as a module pattern (highest bit = first module).
template <std::size_t N>
constexpr std::uint32_t PatternOf(const std::uint8_t (&widths)[N]) {
    std::uint32_t bits = 0;
    for (std::size_t e = 0; e < N; ++e)
        for (int m = 0; m < widths[e]; ++m) bits = (bits << 1) | (e % 2 == 0 ? 1u : 0u);
    return bits;
}
constexpr std::uint8_t kStartWidths[8] = {8, 1, 1, 1, 1, 1, 1, 3};
constexpr std::uint8_t kStopWidths[9] = {7, 1, 1, 3, 1, 1, 1, 2, 1};
constexpr std::uint32_t kStart = PatternOf(kStartWidths);  // 17 modules
constexpr std::uint32_t kStop = PatternOf(kStopWidths);    // 18 modules

int CorrectionCount(int level) { return 1 << (level + 1); }

}  // namespace

void TPDF417::SetCode(const std::string& code) { TBarcode::SetCode(code); }

void TPDF417::SetOption(int level) {
    if (AutoEcc || level < 0 || level > kMaxLevel || level == EccLevel) return;
    EccLevel = static_cast<std::uint8_t>(level);
    Changed = true;
}

void TPDF417::SetAutoEcc(bool on) {
    if (on == AutoEcc) return;
    AutoEcc = on;
    Changed = true;
}

bool TPDF417::Put(int codeword) {
    if (Count >= kMaxCodewords) {
        Overflow = true;
        return false;
    }
    Codewords[Count++] = static_cast<std::uint16_t>(codeword);
    return true;
}

bool TPDF417::Encode() {
    Count = 1;  // codeword 0 is the length descriptor
    Rows = Columns = 0;
    Overflow = false;
    Mode = TMode::Text;
    EncodeSegments();
    const int data = Count;
    if (AutoEcc) EccLevel = data <= 40 ? 2 : data <= 160 ? 3 : data <= 320 ? 4 : 5;
    const int correction = CorrectionCount(EccLevel);
    const int n = data + correction;
    if (Overflow || n > kMaxCodewords || !ChooseRowsColumns(n)) {
        Rows = Columns = 0;
        return false;
    }
    const int withPads = Rows * Columns - correction;
    std::fill(Codewords.begin() + data, Codewords.begin() + withPads, kPad);
    Codewords[0] = static_cast<std::uint16_t>(withPads);
    Correction(Codewords.data(), withPads, EccLevel, Codewords.data() + withPads);
    Count = Rows * Columns;
    return true;
}

bool TPDF417::ChooseRowsColumns(int n) {
    if (MaxWidth <= 0 || MaxHeight <= 0) {
        Rows = static_cast<int>(std::sqrt(3.0 * n) + 0.9999);
    } else {
        // Rows that give the symbol about the field's proportions: the root of
        // 4W R^2 - 69H R - 17H n = 0, except that the root holds 2H * 69H where the exact
        // solution has (69H)^2; labels are laid out with this rule, so it stays. Halves go
        // to the even integer.
        const std::int64_t h = MaxHeight;
        const std::int64_t w = MaxWidth;
        const double root = std::sqrt(static_cast<double>(2 * h * (69 * h + 136 * w * n)));
        Rows = static_cast<int>(std::nearbyint((root + 69.0 * h) / (8.0 * w)));
    }
    Rows = std::clamp(Rows, kMinRows, kMaxRows);
    Rows = std::min(Rows, n);
    Columns = (n + Rows - 1) / Rows;
    // Fewest rows for those columns; a symbol keeps at least three rows.
    while (Rows > kMinRows && (Rows - 1) * Columns >= n) --Rows;
    return Columns <= kMaxColumns && Rows * Columns <= kMaxCodewords;
}

bool TPDF417::SizeAllowed() const {
    return (MaxWidth < 1 || SymbolWidth() <= MaxWidth) && (MaxHeight < 1 || SymbolHeight() <= MaxHeight);
}

bool TPDF417::Fits(int& width, int& height) {
    if (!Encode()) {
        width = height = 0;
        return false;
    }
    width = SymbolWidth();
    height = SymbolHeight();
    return SizeAllowed();
}

bool TPDF417::Draw() {
    if (!Changed) return true;
    if (!Encode() || !SizeAllowed()) return false;
    Image = platform::CBitmap(SymbolWidth(), SymbolHeight(), platform::RGB(255, 255, 255));
    for (int r = 0; r < Rows; ++r) DrawSymbolRow(r);
    Changed = false;
    return true;
}

int TPDF417::RowIndicator(int row, bool left) const {
    const int q = 30 * (row / 3);
    const int rowsPart = (Rows - 1) / 3;
    const int levelPart = 3 * EccLevel + (Rows - 1) % 3;
    const int columnsPart = Columns - 1;
    switch (row % 3) {
        case 0: return q + (left ? rowsPart : columnsPart);
        case 1: return q + (left ? levelPart : rowsPart);
        default: return q + (left ? columnsPart : levelPart);
    }
}

void TPDF417::DrawSymbolRow(int row) {
    const std::uint16_t* patterns = kPdf417Patterns[row % 3];
    const int top = 4 * Module * row;
    std::uint32_t* line = Image.Row(top);
    int k = 0;  // the next module of the row
    auto put = [&](std::uint32_t bits, int count) {
        for (int i = count - 1; i >= 0; --i, ++k)
            if ((bits >> i) & 1u) std::fill(line + k * Module, line + (k + 1) * Module, kBlackPixel);
    };
    auto codeword = [&](int value) { put(0x10000u | patterns[value], 17); };
    put(kStart, 17);
    codeword(RowIndicator(row, true));
    for (int c = 0; c < Columns; ++c) codeword(Codewords[row * Columns + c]);
    codeword(RowIndicator(row, false));
    put(kStop, 18);
    for (int y = top + 1; y < top + 4 * Module; ++y) std::copy(line, line + Image.Width(), Image.Row(y));
}

}  // namespace etikon
