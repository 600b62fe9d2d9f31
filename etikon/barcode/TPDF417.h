// TPDF417: PDF417 encoder. Splits the code into numeric, text and byte segments, compacts
// them, adds the length descriptor, chooses the error-correction level and the rows and
// columns for the field, pads, appends the Reed-Solomon codewords and draws the rows with
// their row indicators.
#pragma once

#include <array>
#include <cstdint>

#include "TBarcode.h"

namespace etikon {

class TPDF417 : public TBarcode {
public:
    static constexpr int kStoreSize = 1024;    // the codeword store
    static constexpr int kMaxCodewords = 928;  // a symbol's codewords, correction included
    static constexpr int kMinRows = 3;
    static constexpr int kMaxRows = 90;
    static constexpr int kMaxColumns = 30;
    static constexpr int kMaxLevel = 8;

    // Stores the code unchanged (every byte can be encoded).
    void SetCode(const std::string& code) override;
    // The error-correction level 0 to 8, taken only while the automatic level is off.
    void SetOption(int level) override;
    // Encodes and draws; false when the symbol does not fit the limits or cannot be built.
    bool Draw() override;
    // Encodes, reports the symbol's size in dots, and answers whether it fits MaxWidth and
    // MaxHeight (a limit below 1 is no limit). False, with 0 x 0, when no symbol can be built.
    bool Fits(int& width, int& height);

    void SetAutoEcc(bool on);
    bool GetAutoEcc() const { return AutoEcc; }

    // Builds the codewords; false when the code or the field passes a limit of the symbol
    // (more than 928 codewords, more than 30 columns).
    bool Encode();
    int GetCount() const { return Count; }
    int GetRows() const { return Rows; }
    int GetColumns() const { return Columns; }
    int GetEccLevel() const { return EccLevel; }
    const std::uint16_t* GetCodewords() const { return Codewords.data(); }

    // Width and height in dots of the symbol last encoded.
    int SymbolWidth() const { return Module * (17 * Columns + 69); }
    int SymbolHeight() const { return 4 * Module * Rows; }

    // The 2^(level + 1) Reed-Solomon codewords of `data` (complemented, highest first).
    static void Correction(const std::uint16_t* data, int count, int level, std::uint16_t* out);

private:
    enum class TMode { Text, Byte, Numeric };

    bool Put(int codeword);
    void EncodeSegments();
    void EncodeNumeric(std::size_t pos, std::size_t length);
    void EncodeText(std::size_t pos, std::size_t length);
    void EncodeBytes(std::size_t pos, std::size_t length);
    void Latch(TMode mode, int codeword);
    bool ChooseRowsColumns(int n);
    bool SizeAllowed() const;
    void DrawSymbolRow(int row);
    int RowIndicator(int row, bool left) const;

    std::array<std::uint16_t, kStoreSize> Codewords{};
    std::int32_t Count = 0;
    std::int32_t Rows = 0;
    std::int32_t Columns = 0;
    std::uint8_t EccLevel = 0;
    bool AutoEcc = true;
    // Encoding state: the current compaction mode and whether a codeword was refused.
    TMode Mode = TMode::Text;
    bool Overflow = false;
};

}  // namespace etikon
