// Base of the barcode family: options, bit helpers, the EAN check digit and the drawing
// steps that every linear symbology shares.
#include "TBarcode.h"

#include <algorithm>
#include <vector>

#include "TModuleRow.h"

namespace etikon {

namespace {
constexpr platform::COLORREF kWhite = platform::RGB(255, 255, 255);
constexpr std::uint32_t kBlackPixel = 0xFF000000u;
}  // namespace

TBarcode::TBarcode() = default;
TBarcode::~TBarcode() = default;

void TBarcode::SetCode(const std::string& code) {
    // Setting an equal value returns early, so Changed is raised only by a real difference; the
    // other setters here do the same.
    if (code == Code) return;
    Code = code;
    Changed = true;
}

void TBarcode::SetOption(int) {}

bool TBarcode::Draw() { return false; }

void TBarcode::SetShowText(bool show) {
    if (show == ShowText) return;
    ShowText = show;
    Changed = true;
}

void TBarcode::SetModule(int module) {
    // A module outside 1 to 9 is ignored without notice and the previous one stays in force.
    if (module < 1 || module > 9 || module == Module) return;
    Module = static_cast<std::uint8_t>(module);
    Changed = true;
}

void TBarcode::SetBit(std::uint8_t& byte, int bit, char value) {
    SetBitFromInt(byte, bit, value == '1' ? 1 : 0);
}

// Bits count from the most significant end and wrap at eight: bit 0 is 0x80, bit 10 is 0x20. Only
// the lowest bit of value counts, so 2 clears the bit.
void TBarcode::SetBitFromInt(std::uint8_t& byte, int bit, int value) {
    const auto mask = static_cast<std::uint8_t>(0x80u >> (bit & 7));
    byte = (value & 1) ? static_cast<std::uint8_t>(byte | mask)
                       : static_cast<std::uint8_t>(byte & ~mask);
}

// Weights run 1, 3, 1, 3 from the left, and a non-digit counts as 0. For "400638133393" the sum is
// 89, giving '1'; the outer % 10 turns a result of 10 into 0.
char TBarcode::EanCheckDigit(const std::string& digits) {
    int sum = 0;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const char c = digits[i];
        const int d = (c >= '0' && c <= '9') ? c - '0' : 0;
        sum += (i % 2 == 0) ? d : 3 * d;
    }
    return static_cast<char>('0' + (10 - sum % 10) % 10);
}

std::string TBarcode::AppendEanCheck(const std::string& text) {
    // Text shorter than 12 characters comes back without a check digit. Longer text is cut to 12
    // and the digit computed anew, so a 13th character supplied by the caller is dropped.
    if (text.size() <= 11) return text;
    const std::string digits = text.substr(0, 12);
    return digits + EanCheckDigit(digits);
}

void TBarcode::DrawModule(int x, int barHeight, int module) {
    const int left = std::max(x, 0);
    const int right = std::min(x + module, Image.Width());
    const int bottom = std::min(barHeight, Image.Height());
    for (int y = 0; y < bottom; ++y) {
        std::uint32_t* row = Image.Row(y);
        // For a module wholly outside the image, right falls below left; the max then makes the
        // range empty instead of reversed.
        std::fill(row + left, row + std::max(left, right), kBlackPixel);
    }
}

bool TBarcode::DrawSpreadSymbol(int width, const TModuleRow& row, const std::string& text) {
    int barHeight = 0;
    // StartLinear must come first: it creates the image and sets the bar height that the drawing
    // steps use.
    if (!StartLinear(width, SpreadTextSpace(), barHeight)) return false;
    DrawRow(row, 0, barHeight);
    if (ShowText) DrawSpreadText(text);
    return true;
}

// A MaxWidth below 1 means no width limit. A negative MaxHeight selects 30 modules, so 60 pixels
// at module 2; otherwise it must exceed 10 with text or 0 without. On false, Image keeps its
// former content.
bool TBarcode::StartLinear(int width, int textSpace, int& barHeight) {
    if (MaxWidth >= 1 && width > MaxWidth) return false;
    int height = 0;
    if (MaxHeight < 0)
        height = 30 * Module;
    else if ((ShowText && MaxHeight > 10) || (!ShowText && MaxHeight > 0))
        height = MaxHeight;
    else
        return false;
    barHeight = ShowText ? height - textSpace : height;
    if (barHeight <= 0) return false;
    Image = platform::CBitmap(width, height, kWhite);
    return true;
}

// Expects the fresh white image from StartLinear, since only black is written. Bars past the right
// edge are clipped, but the left is not, so firstModule must not be negative.
void TBarcode::DrawRow(const TModuleRow& row, int firstModule, int barHeight) {
    const int width = Image.Width();
    const int rows = std::min(barHeight, Image.Height());
    if (rows <= 0) return;
    // One scan line of the bars, copied into every bar row.
    std::uint32_t* line = Image.Row(0);
    for (int k = 0; k < row.Size(); ++k) {
        if (!row.Module(k)) continue;
        const int x = (k + firstModule) * Module;
        std::fill(line + std::min(x, width), line + std::min(x + Module, width), kBlackPixel);
    }
    for (int y = 1; y < rows; ++y) std::copy(line, line + width, Image.Row(y));
}

// The condensed face, seven eighths of the cell high: a digit of the regular face is wider
// than the 7 modules an EAN or UPC digit has, and would run into the guard bars.
platform::CFont BarcodeTextFont(int cellHeight) {
    return platform::CFont::Create(cellHeight * 7 / 8, platform::FW_NORMAL, false, platform::DEFAULT_CHARSET,
                                   "Arial Narrow");
}

void TBarcode::DrawSpreadText(const std::string& text) {
    const int n = static_cast<int>(text.size());
    const int width = Image.Width();
    std::vector<TTextCell> cells;
    // Splits the width into n + 1 equal steps and starts each cell two modules left of its step.
    // With width 200, four characters and module 2, the cells start at 36, 76, 116 and 156.
    for (int i = 1; i <= n; ++i) cells.push_back({width * i / (n + 1) - 2 * Module, text[i - 1]});
    DrawTextCells(Image, cells, Image.Height() - 8 * Module, 8 * Module);
}

}  // namespace etikon
