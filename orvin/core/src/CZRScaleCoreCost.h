// What the cost and the label barcode read of the current product.
#pragma once

#include <storage/record.h>

// Piece goods (product field 3 = 1) show a quantity where weighed goods show the weight.
inline bool IsPieceGoods(CZRRecordProduct& product) {
    constexpr int kProductTypeField = 3;
    constexpr int kPieceGoods = 1;
    int type = 0;
    product.GetInt(&type, kProductTypeField);
    return type == kPieceGoods;
}
