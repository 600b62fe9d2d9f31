// A row of barcode modules, packed as bits, most significant bit first (1 = bar, 0 = space).
// The linear symbologies build their row here before it is drawn, and tests compare it
// with a reference encoder's row.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace etikon {

class TModuleRow {
public:
    // Appends the lowest `count` bits of `bits`, the highest of them first.
    void Append(std::uint32_t bits, int count);
    // Appends elements of the given widths (in modules), alternating bar and space,
    // starting with a bar when `bar` is true.
    void AppendWidths(const std::uint8_t* widths, int count, bool bar = true);
    void AppendModule(bool bar);

    int Size() const { return size_; }
    bool Module(int k) const;
    // "1" for a bar, "0" for a space, module by module (for tests and diagnostics).
    std::string ToString() const;

private:
    std::vector<std::uint8_t> bytes_;
    int size_ = 0;
};

}  // namespace etikon
