// TBarcode: base of the barcode family. Holds the code, the drawing options and the drawn
// symbol (a black-and-white image without quiet zones), and the helpers that the linear
// symbologies share: module rows, bar drawing and the human-readable line.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "BarcodeGlyphs.h"
#include "platform/paint.h"

namespace etikon {

class TModuleRow;

class TBarcode {
public:
    TBarcode();
    virtual ~TBarcode();
    TBarcode(const TBarcode&) = delete;
    TBarcode& operator=(const TBarcode&) = delete;

    // Stores the code (normalised by the symbology) and sets Changed when it differs.
    virtual void SetCode(const std::string& code);
    // The symbology's option: check digit, or error-correction level for PDF417.
    virtual void SetOption(int option);
    // Draws the symbol into Image; false when it was not drawn (too wide, bad height).
    virtual bool Draw();

    const std::string& GetCode() const { return Code; }
    const platform::CBitmap& GetImage() const { return Image; }
    // Hands the drawn image over, leaving Image empty (the facade's last step).
    platform::CBitmap TakeImage() { return std::move(Image); }
    int ImageWidth() const { return Image.Width(); }
    int ImageHeight() const { return Image.Height(); }
    bool IsChanged() const { return Changed; }

    void SetShowText(bool show);
    void SetModule(int module);  // 1 to 9; any other value is ignored
    void SetMaxWidth(int width) { MaxWidth = width; }
    void SetMaxHeight(int height) { MaxHeight = height; }

    // Bit `bit` of `byte` (0 = most significant): value '1' sets it, anything else clears it.
    static void SetBit(std::uint8_t& byte, int bit, char value);
    static void SetBitFromInt(std::uint8_t& byte, int bit, int value);
    // Texts of 11 characters or fewer stay as they are; longer ones are cut to 12 and get
    // the EAN check digit.
    static std::string AppendEanCheck(const std::string& text);
    // EAN check digit of the digits given (weights 1, 3, 1, ... from the first).
    static char EanCheckDigit(const std::string& digits);

    // Fills x .. x + module - 1, 0 .. barHeight - 1 in black.
    void DrawModule(int x, int barHeight, int module);

    static constexpr int kDefaultModule = 9;

protected:
    // Steps shared by the linear symbologies: the width must fit MaxWidth, the height comes
    // from MaxHeight (30 modules by default), and the bars, textSpace dots shorter than the
    // image when the text is shown, must keep at least one dot (a symbol without bars would
    // be no symbol). On success Image is a new white image and `barHeight` is set; otherwise
    // Image stays as it was.
    bool StartLinear(int width, int textSpace, int& barHeight);
    // Draws the row's bars, module k at x = (k + firstModule) * Module, barHeight dots high.
    void DrawRow(const TModuleRow& row, int firstModule, int barHeight);
    // The human-readable line of Code 39, Code 128 and interleaved 2 of 5: character i
    // (1 to n) at x = W * i div (n + 1) - 2X, cells 8X high at the bottom of the image.
    void DrawSpreadText(const std::string& text);
    // The bars of that layout leave 8X + 1 dots for the text: H - 8X - 1 high.
    int SpreadTextSpace() const { return 8 * Module + 1; }
    // The whole drawing of a symbol of that layout: the row from the left edge, and the
    // text under it when ShowText is set.
    bool DrawSpreadSymbol(int width, const TModuleRow& row, const std::string& text);

    platform::CBitmap Image;
    std::string Code;
    bool Changed = true;
    bool ShowText = true;
    std::uint8_t Module = kDefaultModule;
    std::int32_t MaxWidth = -1;
    std::int32_t MaxHeight = -1;
};

// Human-readable font: Arial Narrow, seven eighths of the given cell height (the digits keep
// clear of the bars around them), drawn without antialiasing.
platform::CFont BarcodeTextFont(int cellHeight);

}  // namespace etikon
