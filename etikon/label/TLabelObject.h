// One object of a label template: a data field, a picture or a text block, with the record
// bytes it was read from, its font, its lines (text blocks) and its bitmap (pictures, and the
// drawn symbol of barcodes).
#pragma once

#include "platform/paint.h"

#include <cstdint>
#include <string>
#include <vector>

namespace etikon {

enum TObjectClass : std::uint8_t { ocDataField = 0, ocPicture = 1, ocTextBlock = 2 };
constexpr std::uint8_t kKindBarcode = 3;
constexpr std::uint8_t kKindPicture = 100;
constexpr std::uint8_t kKindTextBlock = 200;

// Barcode flags as the renderer reads them.
constexpr std::uint32_t kFlagShowText = 0x80;
constexpr std::uint32_t kFlagOption = 0x40;

struct TLabelFont {
    platform::CFont font;
    platform::COLORREF colour = 0;
};

struct TLabelObject {
    // Record bytes 0 to 17.
    std::uint8_t cls = 0;
    std::uint8_t kind = 0;
    std::int16_t left = 0, top = 0, width = 0, height = 0;  // millimetres
    std::uint8_t byte10 = 0;      // a text block's line count
    std::uint8_t align = 0;       // alignment 0..8, or a barcode's symbology
    std::uint8_t visible = 0;
    std::uint8_t transparent = 0;
    std::uint8_t byte14 = 0;
    std::uint8_t frame = 0;
    std::uint8_t frameMode = 0;   // or a PDF417 error-correction level
    std::uint8_t frameShape = 0;

    std::uint32_t Flags = 0;      // barcodes: kFlagShowText, module width in bits 8..15, kFlagOption
    std::string Text;             // the record's string; a picture's full path
    TLabelFont Font;
    std::int16_t PictureMode = -1;  // 0 stretch, -1 own size
    std::vector<std::string> Lines;
    platform::CBitmap Bitmap;

    int Module() const { return static_cast<int>((Flags >> 8) & 0xFF); }
    // The field rectangle in dots (8 per millimetre).
    platform::RECT Field() const {
        return {left * 8, top * 8, (left + width) * 8, (top + height) * 8};
    }
};

}  // namespace etikon
