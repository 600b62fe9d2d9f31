// TCODE39: Code 39 with an optional modulo-43 check character.
#pragma once

#include <vector>

#include "TBarcode.h"
#include "TModuleRow.h"

namespace etikon {

class TCODE39 : public TBarcode {
public:
    // Option 1 appends the check character, 0 leaves it off.
    void SetOption(int option) override;
    bool Draw() override;

    // Values 0 to 42 of the code's characters, the check character's last when it is on.
    std::vector<int> Values() const;
    // Start, each character with its gap, stop.
    TModuleRow ModuleRow() const;
    // (13 n + 25) modules for n encoded characters (the check character counts).
    int SymbolWidth() const;
    // What the symbol encodes, character by character (lower case shown as upper case,
    // characters without a value as the space they are encoded as).
    std::string HumanText() const;

    static int CharValue(unsigned char c);

private:
    std::uint8_t CheckDigit = 0;
};

}  // namespace etikon
