// Packed module row of the linear barcodes.
#include "TModuleRow.h"

#include "TBarcode.h"

namespace etikon {

void TModuleRow::AppendModule(bool bar) {
    // A fresh zero byte is needed at each multiple of eight, so bytes_.back() is always the byte
    // that takes the next module.
    if (size_ % 8 == 0) bytes_.push_back(0);
    TBarcode::SetBitFromInt(bytes_.back(), size_ % 8, bar ? 1 : 0);
    ++size_;
}

void TModuleRow::Append(std::uint32_t bits, int count) {
    for (int i = count - 1; i >= 0; --i) AppendModule(((bits >> i) & 1u) != 0);
}

void TModuleRow::AppendWidths(const std::uint8_t* widths, int count, bool bar) {
    // The colour flips after each element, even one of width 0.
    for (int e = 0; e < count; ++e, bar = !bar)
        for (int m = 0; m < widths[e]; ++m) AppendModule(bar);
}

bool TModuleRow::Module(int k) const {
    // Positions outside the row read as spaces.
    if (k < 0 || k >= size_) return false;
    // Mirrors the bit order used when appending: module 10 is in byte 1, shifted down by 5.
    return ((bytes_[k / 8] >> (7 - k % 8)) & 1u) != 0;
}

std::string TModuleRow::ToString() const {
    std::string s;
    s.reserve(size_);
    for (int k = 0; k < size_; ++k) s += Module(k) ? '1' : '0';
    return s;
}

}  // namespace etikon
