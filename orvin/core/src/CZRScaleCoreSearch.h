// The search entry's editing: the code cut out of the scale's own weight and piece barcodes.
#pragma once

#include <string>

#include <storage/config.h>

namespace hotkeys {

// The code field of a 13-digit barcode whose first two digits are the scale's own prefix
// for weighed (key 303) or piece goods (key 304), taken as its layout (keys 305, 306), field
// length (307) and check digit (308) say; false for any other barcode.
bool OwnBarcodeCode(const CZRConfig& config, const std::string& barcode, std::string* code);

}  // namespace hotkeys
