// Entry points of the slideshow, built in their own files later. They do the least that keeps the
// program running; the feature's code replaces this file.
#include "core/CZRScaleCore.h"

// Slideshow.
void CZRScaleCore::SlideshowTick() {}
void CZRScaleCore::SetSlideshow(platform::BOOL) {}
