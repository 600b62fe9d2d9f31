// The demonstration label templates of the default working folder.
#pragma once

#include "TemplateWriter.h"

#include <string>
#include <vector>

namespace etikon {

struct TDemoTemplate {
    std::string fileName;  // "Price58x60.lpr"
    TTemplateDescription description;
    bool pieces = false;   // a label of piece goods: the host clears WeightMark for it
};

// Price58x60: name, dates, weight, price per kilogram, cost and the sale's EAN-13 on a
// 58 x 60 mm label; Piece58x60: the same for piece goods, with the number of pieces and the
// price per piece.
// List58x60: the sale's list as a PDF417 symbol with a heading, for baskets (a template has
// one symbology for all its barcodes, so the list has a label of its own).
std::vector<TDemoTemplate> DemoTemplates();

}  // namespace etikon
