// TEAN13: EAN-13. The code is kept as 12 digits; Draw appends the check digit.
#pragma once

#include "TBarcode.h"
#include "TModuleRow.h"

namespace etikon {

class TEAN13 : public TBarcode {
public:
    TEAN13();
    // Pads with "0" on the right to 12 characters, cuts to 12, non-digits become "0".
    void SetCode(const std::string& code) override;
    bool Draw() override;

    // The 12 digits of Code and their check digit.
    std::string FullCode() const;
    // One white module, then the symbol's 95 modules.
    TModuleRow ModuleRow() const;
    // 104 modules: 8 never drawn, the white module and the 95 of the symbol.
    int SymbolWidth() const { return 104 * Module; }

private:
    void DrawText(const std::string& digits);
};

}  // namespace etikon
