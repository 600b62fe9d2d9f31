// Error diffusion of the drawn label to one bit per dot: rows from the bottom up, each left
// to right, shares 7/16 right, and 3/16, 5/16, 1/16 to the row visited next (the row above),
// each share truncated toward zero by itself. The result is written back into the image
// (black or white) and into the print image (bit 1 where the dot is black).
#pragma once

#include "TCreateLabel.h"

namespace etikon {

// Grey of a 0xAARRGGBB dot: (76 R + 151 G + 29 B) div 256.
int GreyOf(std::uint32_t pixel);

TMonoImage DitherImage(platform::CBitmap& image);

}  // namespace etikon
