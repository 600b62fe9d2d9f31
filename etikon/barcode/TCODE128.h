// TCODE128: Code 128 in code sets B and C, with its modulo-103 check character.
#pragma once

#include <vector>

#include "TBarcode.h"
#include "TModuleRow.h"

namespace etikon {

class TCODE128 : public TBarcode {
public:
    bool Draw() override;

    // Symbol character values from the start to the check character inclusive.
    std::vector<int> Values() const;
    // Every symbol character's 11 modules, then the stop's 13.
    TModuleRow ModuleRow() const;
    // (11 s + 13) modules for s symbol characters (start to check inclusive).
    int SymbolWidth() const;
    // What the symbol encodes: bytes outside 32 to 127 are shown as the space they are
    // encoded as.
    std::string HumanText() const;

    static constexpr int kCodeC = 99;
    static constexpr int kCodeB = 100;
    static constexpr int kStartB = 104;
    static constexpr int kStartC = 105;
};

}  // namespace etikon
