// T2OF5: interleaved 2 of 5 (wide = 2 modules, narrow = 1) with an optional check digit.
#pragma once

#include "TBarcode.h"
#include "TModuleRow.h"

namespace etikon {

class T2OF5 : public TBarcode {
public:
    // Every character that is not a digit becomes "0".
    void SetCode(const std::string& code) override;
    // Option 1 appends the check digit, 0 leaves it off.
    void SetOption(int option) override;
    bool Draw() override;

    // The digits drawn: the code, its check digit when on, a leading "0" for an even count.
    std::string Digits() const;
    // Start, the digit pairs, stop.
    TModuleRow ModuleRow() const;
    // (7 n + 8) modules for the n digits drawn.
    int SymbolWidth() const;

private:
    std::uint8_t CheckDigit = 0;
};

}  // namespace etikon
