// Symbol tables of PDF417: the codeword patterns of the three clusters.
#pragma once

#include <cstdint>

namespace etikon {

// kPdf417Patterns[cluster / 3][value]: the 17 modules of codeword `value` (0 to 928) in
// cluster 0, 3 or 6 without the leading bar; bit 15 is module 1, bit 0 module 16.
extern const std::uint16_t kPdf417Patterns[3][929];

}  // namespace etikon
